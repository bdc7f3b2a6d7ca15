#pragma once

#include <cstdint>
#include <string>

// The product logo: three textures side by side that fly in and out on a spring with a little overshoot.
class TrilloLogo
{
public:
    static const int kNumParts = 3;

    TrilloLogo();
    ~TrilloLogo();
    TrilloLogo(const TrilloLogo&) = delete;
    TrilloLogo& operator=(const TrilloLogo&) = delete;

    void Init();
    void Deinit() { m_logoLevelTarget = 0.0f; }
    void Draw();
    // The disc path of logo part 1..3 for the running program and language.
    static std::string PartPath(int part);

    float m_logoLevel = 0.0f;
    float m_logoLevelVel = 0.0f;
    float m_logoLevelTarget = 0.0f;
    uint32_t m_logoTex[kNumParts] = {};
};
