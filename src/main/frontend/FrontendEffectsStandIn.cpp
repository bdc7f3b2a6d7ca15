/*
 * Answers the front end's effect calls without drawing: loading does nothing, scene lookups give
 * null, and started particle effects are appended to one list that lives as long as the program.
 */
#include "main/frontend/FrontendEffectsStandIn.h"

namespace frontendfx
{
void Load() {}

AnimeshScene* GetAnimeshScene(const char*) { return nullptr; }

const char* GetParticleEffect(const char* name) { return name; }

void CreateParticleEffect(const char* effect, const vantoMath::vector3& position, const vantoMath::vector3& velocity)
{
    CreatedParticleEffects().push_back({effect, position, velocity});
}

std::vector<ParticleEffect>& CreatedParticleEffects()
{
    static std::vector<ParticleEffect> s_effects;
    return s_effects;
}
}
