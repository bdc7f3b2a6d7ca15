#pragma once

#include "main/gfx/Animesh/AnimeshPath.h"

#include <memory>

class TrilFXAnimeshScene;

namespace Frontend
{
// The scene that hides a switch of the video behind the menus, as the background video drives it: played once, then
// asked whether it still plays and whether its midpoint event has fired.
class IdentScene
{
public:
    virtual ~IdentScene() = default;
    virtual void Play(float x, float y, float z, eAnimeshPlayModes mode) = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool EventTriggered(int event) const = 0;
};

// An ident from the effects manager's scene catalogue.
class EffectsIdentScene : public IdentScene
{
public:
    // Null when the effects manager has no scene of that name.
    static std::unique_ptr<EffectsIdentScene> Find(const char* name);

    void Play(float x, float y, float z, eAnimeshPlayModes mode) override;
    bool IsPlaying() const override;
    bool EventTriggered(int event) const override;

private:
    explicit EffectsIdentScene(TrilFXAnimeshScene* scene) : m_scene(scene) {}

    TrilFXAnimeshScene* m_scene; // the manager's
};
}
