#include "main/game/rendering/SongViewEffectsStandIn.h"

namespace songviewfx
{
namespace
{
std::vector<Call>& Recorded()
{
    static std::vector<Call> s_calls;
    return s_calls;
}
} // namespace

const std::vector<Call>& Calls() { return Recorded(); }

void ClearCalls() { Recorded().clear(); }

bool CreateParticleEffect(const char* name, vantoMath::vector3 position)
{
    Recorded().push_back({std::string("particle ") + name, position});
    return true;
}

void PreRender() { Recorded().push_back({"prerender", vantoMath::vector3()}); }

void StopAnimesh(const char* name) { Recorded().push_back({std::string("stop ") + name, vantoMath::vector3()}); }

void ClearOutParticles() { Recorded().push_back({"clear", vantoMath::vector3()}); }
} // namespace songviewfx

TrilFXBase* TrilFXBaseTemplate::spawnEffectAt(float x, float y, float vx, float vy)
{
    m_Position = vantoMath::vector3(x, y, 0.0f);
    m_Velocity = vantoMath::vector3(vx, vy, 0.0f);
    return spawnEffect();
}

TrilFXBase* TrilFXBaseTemplate::spawnEffectAt(vantoMath::vector3 position)
{
    m_Position = position;
    return spawnEffect();
}

// The real manager owns live effects and ends dust after one update; the stand-in has no list, so it records
// the spawn and the template's caller gets nothing to hold.
TrilFXNoteDust::TrilFXNoteDust(TrilFXBaseTemplate* t) { songviewfx::Recorded().push_back({"notedust", t->m_Position}); }

TrilFXBase* TrilFXNoteDustTemplate::spawnEffect()
{
    TrilFXNoteDust dust(this);
    return nullptr;
}
