#pragma once

#include "libs/vantoMath/vantoMath.h"

#include <string>
#include <vector>

// What the front end and its pointer need of the effects manager until it lands: the catalogues' load, the ident
// scene that hides a background-video switch, and the pointer's spark effects. Knows no scenes, so the background
// video swaps without an ident; sparks are only recorded.
namespace frontendfx
{
enum AnimeshMode
{
    ANIMESH_MODE_PLAYANDEND,
    ANIMESH_MODE_PLAYANDSTICK,
};

// An animated-mesh scene as the front end drives one.
class AnimeshScene
{
public:
    virtual ~AnimeshScene() = default;
    virtual void Play(float x, float y, float z, AnimeshMode mode) = 0;
    virtual bool IsPlaying() const = 0;
    // Whether the scene's event `event` has fired since it was played.
    virtual bool EventTriggered(int event) const = 0;
};

void Load();
// Null: no scene catalogue yet.
AnimeshScene* GetAnimeshScene(const char* name);

const char* GetParticleEffect(const char* name);
void CreateParticleEffect(const char* effect, const vantoMath::vector3& position, const vantoMath::vector3& velocity);

struct ParticleEffect
{
    std::string m_effect;
    vantoMath::vector3 m_position;
    vantoMath::vector3 m_velocity;
};
// The effects started so far, oldest first; tests clear them.
std::vector<ParticleEffect>& CreatedParticleEffects();
}
