#pragma once

#include <memory>

#include "main/TrilFX/TrilFXBase.h"
#include "main/TrilFX/TrilFXTypes.h"

class TrilFXAnimeshScene;

// The emission parameters of one element of an effect file, with their built-in defaults. Angles in radians;
// envelopes hold the birth, middle and death keys.
struct TrilFXEmitterParameters
{
    float m_EmitterLifetime = 0.0f;
    bool m_CriticalEffect = false;
    vantoMath::vector3 m_EmitterOffset;
    TrilFXAnimeshScene* m_Animesh = nullptr;
    eVFXParticleTypes m_Type = VFX_PARTICLE_TYPE_2D;
    int m_NumParticles = 1;
    eVFXBlendModes m_BlendMode = VFX_BLEND_ADDITIVE;
    eVFXParticleTextures m_Texture = VFX_TEXTURE_BLOB;
    float m_TimeOffset = 0.0f;
    float m_TimeOffsetVariation = 0.0f;
    bool m_RegularTimeOffset = false;
    float m_Lifetime = 1.0f;
    float m_LifetimeVariation = 0.0f;
    float m_SpawnRadius = 0.0f;
    float m_SpawnRadiusVariation = 0.0f;
    vantoMath::vector3 m_ConeMinAngle;
    vantoMath::vector3 m_ConeMaxAngle{6.2831855f, 6.2831855f, 6.2831855f};
    float m_SpawnVelocity = 0.0f;
    float m_SpawnVelocityVariation = 0.0f;
    vantoMath::vector3 m_Acceleration;
    vantoMath::vector3 m_AccelerationVariation;
    float m_EnvelopeMidPoint = 0.5f;
    float m_EnvelopeMidPointVariation = 0.0f;
    vantoMath::vector3 m_Damping{1.0f, 1.0f, 1.0f};
    vantoMath::vector3 m_DampingVariation;
    vantoMath::vector3 m_MaxVelocity{-1.0f, -1.0f, -1.0f};
    vantoMath::vector3 m_MaxVelocityVariation;
    vantoMath::vector3 m_RedEnvelope{1.0f, 1.0f, 1.0f};
    vantoMath::vector3 m_GreenEnvelope{1.0f, 1.0f, 1.0f};
    vantoMath::vector3 m_BlueEnvelope{1.0f, 1.0f, 1.0f};
    vantoMath::vector3 m_AlphaEnvelope{1.0f, 1.0f, 1.0f};
    vantoMath::vector3 m_RedVariation;
    vantoMath::vector3 m_GreenVariation;
    vantoMath::vector3 m_BlueVariation;
    vantoMath::vector3 m_AlphaVariation;
    vantoMath::vector3 m_ScaleEnvelope{20.0f, 20.0f, 20.0f};
    vantoMath::vector3 m_ScaleVariation;
    float m_Orientation = 0.0f;
    float m_OrientationVariation = 0.0f;
    vantoMath::vector3 m_RotationEnvelope;
    bool m_FlipRotation = false;
    vantoMath::vector3 m_RotationVariation;
    float m_ApproachStrength = 0.0f;
};

class TrilFXEmitterTemplate : public TrilFXBaseTemplate, public TrilFXEmitterParameters
{
public:
    TrilFXBase* spawnEffect() override;
};

// For a while activates particles from the manager's pool with randomised starts drawn from its parameters, or
// plays its scene once instead.
class TrilFXEmitter : public TrilFXBase, public TrilFXEmitterParameters
{
public:
    explicit TrilFXEmitter(TrilFXEmitterTemplate* t);

    void Update(float dt) override;
    void emitParticles(int count);
    static void vectorVariation(vantoMath::vector3& out, const vantoMath::vector3& base,
                                const vantoMath::vector3& variation);

    float m_ParticlesToEmit = 0.0f;
    // A spark's emitter: the score keeper's flight left of the spark, whose steered particles land on the plate when
    // it runs out. Null for every other emitter, whose particles fly free.
    std::shared_ptr<const float> m_SparkFlightLeft;
};
