#pragma once

#include <string>
#include <vector>

#include "libs/vantoMath/vantoMath.h"

// The effects manager as the song view calls it, until it lands: effects started by name, the scene pre-render
// pass, and note dust spawned through its template. Nothing is drawn; every call is recorded (`Calls`).
namespace songviewfx
{
struct Call
{
    std::string what; // "particle <file>", "notedust", "prerender", "stop <scene>" or "clear"
    vantoMath::vector3 position;
};
const std::vector<Call>& Calls();
void ClearCalls();

bool CreateParticleEffect(const char* name, vantoMath::vector3 position);
void PreRender();
void StopAnimesh(const char* name);
void ClearOutParticles();
} // namespace songviewfx

class TrilFXBase
{
public:
    virtual ~TrilFXBase() {}
};

class TrilFXBaseTemplate
{
public:
    virtual ~TrilFXBaseTemplate() {}
    virtual TrilFXBase* spawnEffect() = 0;
    TrilFXBase* spawnEffectAt(float x, float y, float vx, float vy);
    TrilFXBase* spawnEffectAt(vantoMath::vector3 position);

    vantoMath::vector3 m_Position;
    vantoMath::vector3 m_Velocity;
    float m_LifeTime = 0.0f;
};

// Lives for one update in the real manager; here it is only recorded.
class TrilFXNoteDust : public TrilFXBase
{
public:
    explicit TrilFXNoteDust(TrilFXBaseTemplate* t);
};

class TrilFXNoteDustTemplate : public TrilFXBaseTemplate
{
public:
    TrilFXBase* spawnEffect() override;
};
