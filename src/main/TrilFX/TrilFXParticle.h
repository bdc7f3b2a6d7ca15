#pragma once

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

private:
    // Advances the age; false while the particle is not yet born.
    bool Age(float dt);
    void Move(float dt);
    void Damp(float dt);
    void Steer();
    void Arrive();
    void UpdateStandard(float dt);
    void UpdateMotionBlur(float dt);
    void WriteTileCoordinates(int tile);
};
