/*
 * Turns the emission parameters of an effect file into live particles, or starts an animated scene
 * in their place. A template spawns an emitter holding its own copy of the parameters, and the
 * manager's update loop then drives it. Update works out how many particles are due; emitParticles
 * takes them from the shared pool and randomises their start values. From there the manager
 * updates and draws each particle, which can outlive its emitter.
 */
#include "main/TrilFX/TrilFXEmitter.h"

#include <cmath>
#include <initializer_list>

#include "main/TrilFX/TrilFXManager.h"
#include "main/TrilFX/TrilFXParticle.h"
#include "main/utils/ClampToInt.h"

namespace
{
// Non-critical emitters stop here so the rest of the pool stays free for critical ones.
constexpr int kNonCriticalShare = 300;

// The player plates' steering targets: positive strengths steer to the lower plate.
const vantoMath::vector3 kLowerPlate(375.0f, 702.0f, 0.0f);
const vantoMath::vector3 kUpperPlate(375.0f, 262.0f, 0.0f);
constexpr float kSteeringRadiusSq = 22500.0f;
constexpr float kArrivalRadiusSq = 2500.0f;

// Linear between keys at e = 0, 0.5 and 1: keys 0, 1 and 3 give 0.5 at e = 0.25 and 2 at e = 0.75.
// The caller clamps e, as other values would extrapolate.
float EnvelopeAt(const vantoMath::vector3& keys, float e)
{
    // The cone envelopes put their middle key at half the emitter's life.
    if (e < 0.5f)
        return keys.mImpl.x + (keys.mImpl.y - keys.mImpl.x) * (e / 0.5f);
    return keys.mImpl.y + (keys.mImpl.z - keys.mImpl.y) * ((e - 0.5f) / 0.5f);
}
} // namespace

TrilFXBase* TrilFXEmitterTemplate::spawnEffect() { return new TrilFXEmitter(this); }

TrilFXEmitter::TrilFXEmitter(TrilFXEmitterTemplate* t) : TrilFXBase(t), TrilFXEmitterParameters(*t) {}

// Each component draws its own random number, so the three keys of an envelope vary independently.
void TrilFXEmitter::vectorVariation(vantoMath::vector3& out, const vantoMath::vector3& base,
                                    const vantoMath::vector3& variation)
{
    out.mImpl.x = base.mImpl.x + variation.mImpl.x * FXRandomSigned();
    out.mImpl.y = base.mImpl.y + variation.mImpl.y * FXRandomSigned();
    out.mImpl.z = base.mImpl.z + variation.mImpl.z * FXRandomSigned();
}

void TrilFXEmitter::Update(float dt)
{
    m_LocalTime += dt;
    TrilFXManager* fx = TRIL_TrilFXManager();
    if (m_Animesh)
    {
        const vantoMath::vector3 centre(m_Position.mImpl.x + m_EmitterOffset.mImpl.x,
                                        m_Position.mImpl.y + m_EmitterOffset.mImpl.y,
                                        m_Position.mImpl.z + m_EmitterOffset.mImpl.z);
        fx->PlayAnimesh(m_Animesh, centre, ANIMESH_MODE_PLAYANDEND);
        // EndEffect only backdates the death time; the manager deletes the emitter in a later
        // pass, so this object is still valid here.
        fx->EndEffect(this);
        return;
    }
    if (m_EmitterLifetime <= 0.0f)
    {
        emitParticles(m_NumParticles);
    }
    else
    {
        // Fractions carry over: 30 particles over 2 seconds at dt 0.1 add 1.5 per update, and
        // whatever exceeds the whole number k waits. k is subtracted even when the pool gives
        // fewer, so missed particles are not made up later.
        m_ParticlesToEmit += (static_cast<float>(m_NumParticles) / m_EmitterLifetime) * dt;
        const int k = ClampToInt(m_ParticlesToEmit);
        emitParticles(k);
        m_ParticlesToEmit -= static_cast<float>(k);
    }
    if (m_LocalTime >= m_EmitterLifetime)
        fx->EndEffect(this);
}

void TrilFXEmitter::emitParticles(int count)
{
    TrilFXManager* fx = TRIL_TrilFXManager();
    if (!m_CriticalEffect)
    {
        // With 290 particles active, a request for 25 is cut to 10.
        const int free = kNonCriticalShare - fx->m_CurrentlyActivedParticles;
        if (free < 1)
            return;
        if (count > free)
            count = free;
    }
    float f = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        TrilFXParticle* p = fx->GetParticle();
        if (!p)
            return;
        const float lifetime = m_Lifetime + m_LifetimeVariation * FXRandomSigned();
        p->Activate(lifetime, m_Texture, m_BlendMode, m_Type);

        // The sign only picks the plate: -3 becomes strength 3 towards the upper one. Zero takes
        // the else branch and stays zero.
        if (m_ApproachStrength > 0.0f)
        {
            p->m_ApproachPoint = kLowerPlate;
            p->m_ApproachStrength = m_ApproachStrength;
        }
        else
        {
            p->m_ApproachPoint = kUpperPlate;
            p->m_ApproachStrength = -m_ApproachStrength;
        }
        p->m_ApproachDistanceSq = kSteeringRadiusSq;
        p->m_ApproachMinDistanceSq = kArrivalRadiusSq;
        const bool landsWithTheCount = m_SparkFlightLeft != nullptr && m_ApproachStrength != 0.0f;
        if (landsWithTheCount)
            p->LandWith(m_SparkFlightLeft);

        // Regular spacing steps f by 1 / count: offset 1, variation 0.5 and 4 particles give
        // delays of 0.5, 0.75, 1 and 1.25. count is already clamped here, so a reduced batch still
        // spreads over the range.
        const float delay = m_RegularTimeOffset
                                ? (m_TimeOffset - m_TimeOffsetVariation) + 2.0f * f * m_TimeOffsetVariation
                                : m_TimeOffset + m_TimeOffsetVariation * FXRandomSigned();
        // A delay starts the normalised age below zero: 0.5 seconds on a 2 second life gives
        // -0.25. A life of zero or less starts at 1, the age at which the manager retires
        // particles.
        if (!landsWithTheCount)
            p->m_NormalTime = lifetime > 0.0f ? -delay / lifetime : 1.0f;

        float e = 0.0f;
        if (m_EmitterLifetime > 0.0f)
        {
            e = m_LocalTime / m_EmitterLifetime;
            e = e < 0.0f ? 0.0f : (e > 1.0f ? 1.0f : e);
        }
        const float a = EnvelopeAt(m_ConeMinAngle, e);
        const float b = EnvelopeAt(m_ConeMaxAngle, e);
        const float theta = a + (b - a) * FXRandom01();
        const float dirX = std::cos(theta);
        const float dirY = std::sin(theta);

        float birthX = 0.0f;
        float birthY = 0.0f;
        if (m_SpawnRadius > 0.0f)
        {
            const float radius = m_SpawnRadius + m_SpawnRadiusVariation * FXRandomSigned();
            birthX = radius * dirX;
            birthY = radius * dirY;
        }
        p->m_Pos = vantoMath::vector3(birthX + m_Position.mImpl.x + m_EmitterOffset.mImpl.x,
                                      birthY + m_Position.mImpl.y + m_EmitterOffset.mImpl.y,
                                      m_Position.mImpl.z + m_EmitterOffset.mImpl.z);
        const float speed = m_SpawnVelocity + m_SpawnVelocityVariation * (1.0f - 2.0f * FXRandom01());
        p->m_Vel = vantoMath::vector3(speed * dirX + m_Velocity.mImpl.x, speed * dirY + m_Velocity.mImpl.y,
                                      m_Velocity.mImpl.z);
        vectorVariation(p->m_Acc, m_Acceleration, m_AccelerationVariation);
        p->m_MidPoint = m_EnvelopeMidPoint + m_EnvelopeMidPointVariation * (1.0f - 2.0f * FXRandom01());

        vectorVariation(p->m_VelDamp, m_Damping, m_DampingVariation);
        vectorVariation(p->m_MaxSquaredVel, m_MaxVelocity, m_MaxVelocityVariation);
        // Squared after the variation, so 10 with variation 2 ends between 64 and 144. Squaring
        // the default -1 would turn it into a limit of 1, hence the test.
        for (float* key : {&p->m_MaxSquaredVel.mImpl.x, &p->m_MaxSquaredVel.mImpl.y, &p->m_MaxSquaredVel.mImpl.z})
        {
            if (*key > 0.0f)
                *key *= *key;
        }
        vectorVariation(p->m_Red, m_RedEnvelope, m_RedVariation);
        vectorVariation(p->m_Green, m_GreenEnvelope, m_GreenVariation);
        vectorVariation(p->m_Blue, m_BlueEnvelope, m_BlueVariation);
        vectorVariation(p->m_Alpha, m_AlphaEnvelope, m_AlphaVariation);
        vectorVariation(p->m_Scale, m_ScaleEnvelope, m_ScaleVariation);

        p->m_Rot = m_Orientation + m_OrientationVariation * FXRandomSigned();
        vectorVariation(p->m_RotV, m_RotationEnvelope, m_RotationVariation);
        if (m_FlipRotation)
        {
            // Each key has its own coin toss, so the spin may reverse between birth, middle and
            // death.
            for (float* key : {&p->m_RotV.mImpl.x, &p->m_RotV.mImpl.y, &p->m_RotV.mImpl.z})
            {
                if (FXRandom01() < 0.5f)
                    *key = -*key;
            }
        }
        f += 1.0f / static_cast<float>(count);
        if (m_Type == VFX_PARTICLE_TYPE_Z_TRAIL)
        {
            p->m_LagAmount = 3;
            p->CollapsePositions();
        }
    }
}
