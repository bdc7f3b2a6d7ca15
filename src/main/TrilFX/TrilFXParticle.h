#pragma once

#include <memory>

#include "libs/vantoMath/vantoMath.h"
#include "main/TrilFX/TrilFXTypes.h"

namespace Colour
{
// Each channel times 255, packed 0xRRGGBBAA; no clamping.
unsigned int NormalisedFloat4ColourToUInt(float r, float g, float b, float a);
}

// One textured quad of the manager's pool: a rotating square, or a band stretched between its position and an
// older one (a trail). The emitter that activates it fills in every field; the manager updates and draws it.
class TrilFXParticle
{
public:
    static constexpr int kLaggedPositions = 9;

    TrilFXParticle();
    ~TrilFXParticle();
    TrilFXParticle(const TrilFXParticle&) = delete;
    TrilFXParticle& operator=(const TrilFXParticle&) = delete;

    void Activate(float maxTime, eVFXParticleTextures texture, int blendMode, eVFXParticleTypes type);
    // Born at once, the particle ages and is drawn onto its approach point as `flightLeft` runs down, and lands there
    // on the update it runs out: a spark's flight as the score keeper times it. Left alone with it (the keeper gone
    // before the spark counted), the particle just ends.
    void LandWith(std::shared_ptr<const float> flightLeft);
    void CollapsePositions();
    void Update(float dt);
    void Render();

    // The value of an envelope (birth, middle, death keys) at normalised age t.
    float Envelope(const vantoMath::vector3& keys, float t) const;

    eVFXParticleTypes m_Type;
    int m_BlendMode;
    eVFXParticleTextures m_TextureIndex;
    float m_NormalTime;
    float m_MaxTime;
    vantoMath::vector3 m_Pos;
    vantoMath::vector3 m_Vel;
    vantoMath::vector3 m_Acc;
    float m_MidPoint;
    vantoMath::vector3 m_VelDamp;
    vantoMath::vector3 m_MaxSquaredVel;
    vantoMath::vector3 m_Red;
    vantoMath::vector3 m_Green;
    vantoMath::vector3 m_Blue;
    vantoMath::vector3 m_Alpha;
    vantoMath::vector3 m_Scale;
    float m_Rot;
    vantoMath::vector3 m_RotV;
    int m_VBuffer;
    vantoMath::vector3 m_LaggedPositions[kLaggedPositions];
    int m_LagAmount;
    vantoMath::vector3 m_ApproachPoint;
    float m_ApproachDistanceSq;
    float m_ApproachMinDistanceSq;
    float m_ApproachStrength;
    // A timed landing's flight left, as it was at launch and at the last update; null for a particle that flies free.
    std::shared_ptr<const float> m_FlightLeft;
    float m_FlightAtLaunch;
    float m_FlightLeftBefore;

private:
    // Advances the age; false while the particle is not yet born.
    bool Age(float dt);
    void Move(float dt);
    void Damp(float dt);
    void Steer();
    // A timed particle's pull onto its approach point, so it gets there as its flight runs out.
    void PullToLanding();
    void Arrive();
    void UpdateStandard(float dt);
    void UpdateMotionBlur(float dt);
    void WriteTileCoordinates(int tile);
};
