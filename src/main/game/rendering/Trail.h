#pragma once

#include <cstdint>

#include "libs/vantoMath/vantoMath.h"

// A ribbon of at most 64 points kept in a ring, widest at its newest point, fed from outside and rebuilt
// into one vertex buffer every frame. The song view runs two per singer behind the pitch ball.
class Trail
{
public:
    static constexpr int kMaxCrossSections = 64;
    static constexpr int kMaxVerts = 256;

    struct sCrossSection
    {
        vantoMath::vector3 midPoint;
        vantoMath::vector3 crossVector;
    };

    struct sTrailParameters
    {
        char textureName[64];
        int numSections;
        int blendMode; // 2 additive, anything else alpha blending
        float startWidth;
        float endWidth;
        bool fadeOnDeactivation;
        bool shrinkOnDeactivation;
        float textureTiles;
        float textureScroll;
        int maxCrossSections;
        vantoMath::vector3 startColour;
        vantoMath::vector3 endColour;
        float startAlpha;
        float endAlpha;
        bool forceUpCrossSection;
        bool updateColor;
    };

    // The song view's trail behind a pitch ball: upright, narrowing from 20 to 5, gone at the next update once
    // let go, drawn with the given texture.
    static sTrailParameters PitchTrailParameters(const char* texture);

    Trail();
    ~Trail();
    Trail(const Trail&) = delete;
    Trail& operator=(const Trail&) = delete;

    void Init(const sTrailParameters* params);
    void Clear();
    void Activate();
    void Deactivate() { m_active = false; }
    void AddNewPoint(vantoMath::vector3 p);
    void SetNewPoint(float x, float y);
    void Update();
    void Render();
    void Destroy();

    bool IsActive() const { return m_active; }
    int UsedCrossSections() const { return m_usedCrossSections; }
    int UsedVerts() const { return m_noOfUsedVerts; }
    // Point k counted from the newest.
    const sCrossSection& PointFromHead(int k) const;

private:
    void Build();
    vantoMath::vector3 BackToNewest(const vantoMath::vector3& p) const;

    sCrossSection m_crossSections[kMaxCrossSections];
    int m_TrailVB;
    uint32_t m_trailTex;
    int m_headIndex;
    int m_tailIndex;
    int m_currentIndex;
    int m_usedCrossSections;
    int m_noOfUsedVerts;
    sTrailParameters m_Parameters;
    float m_TextureOffset;
    vantoMath::vector3 m_lastMidPoint;
    vantoMath::vector3 m_lastDirection;
    bool m_active;
    float m_DeactivateFade;
};
