#pragma once

#include <string>

#include "main/TrilFX/TrilFXManager.h"

// An initialised effects manager of the test's own, the program's one while it lives, over a renderer with the
// null graphics service (the particles need its vertex pool).
class TestFx
{
public:
    TestFx();
    ~TestFx();
    TestFx(const TestFx&) = delete;
    TestFx& operator=(const TestFx&) = delete;

    // Reads an effect file of the current disc into the next catalogue slot.
    void AddEffect(const std::string& path);
    // Puts a scene of that name, without layers, into the next scene slot (it stops at its first update).
    TrilFXAnimeshScene* AddScene(const std::string& name);
    int LiveEffects() const;
    int LiveParticles() const;

    TrilFXManager& fx;

private:
    bool m_ownRenderer;
};
