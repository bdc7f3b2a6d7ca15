#pragma once

#include "libs/vantoMath/vantoMath.h"
#include "main/game/rendering/BezierMath.h"
#include "main/game/rendering/Lozenge.h"

// A run of curved notes drawn as one 32-wide ribbon along Bezier splines, filling where the run is sung
// correctly. Geometry is built once per page into two fixed vertex buffers; each frame only recolours the
// fill buffer's newly sung segments.
class CurvedLozenge
{
public:
    static constexpr int MAX_CROSS_SECTIONS = 256;
    static constexpr int MAX_VERTS = 1024;
    static constexpr int kMaxCaps = 32;
    static constexpr int kMaxSplines = 9;

    struct sCrossSection
    {
        vantoMath::vector3 midPoint;
        vantoMath::vector3 crossVector;
        vantoMath::vector3 direction; // back towards the previous sample
    };

    struct CurveCaps
    {
        sCrossSection crossSecCap;
        bool used;
        int crossSectionIndexNo;
    };

    CurvedLozenge();
    CurvedLozenge(const CurvedLozenge&) = delete;
    CurvedLozenge& operator=(const CurvedLozenge&) = delete;

    void Init();
    void Destroy();
    void Clear();
    void ClearCaps();
    void ResetForRebuild();
    void SetCurve(vantoMath::vector3 ep1, vantoMath::vector3 cp1, vantoMath::vector3 ep2, vantoMath::vector3 cp2);
    void SetActive(bool active) { m_Active = active; }
    bool IsActive() const { return m_Active; }
    void Update();
    void Render();
    void UpdateInput();
    bool IsSungCorrect();
    void ProcessFill();
    float CalculateLength(int from, int to) const;

    vantoMath::vector3 m_middleOfCurve;
    CurveMetadata m_curveMetaData;
    int m_TrailVB;
    int m_FillTrailVB;
    bool m_ForceUpdate;
    float m_Granularity;
    float m_TrailWidth;
    sCrossSection m_CrossSections[MAX_CROSS_SECTIONS];
    int m_usedCrossSections;
    int m_iFillFromCrossSection;
    CurveCaps m_CurveStartCap[kMaxCaps];
    int m_CurrentStartCap;
    CurveCaps m_CurveEndCap[kMaxCaps];
    int m_CurrentEndCap;
    int m_currentVertFront;
    bool m_SungCorrect;
    bool m_SungCorrectLastFrame;
    unsigned int m_playerId;
    int m_iCurrentSpline;
    int m_iUsedSplines;
    BezierMath m_LozShape[kMaxSplines];
    bool m_Active;

private:
    void BuildGeometry();
    void AddCrossSection(const vantoMath::vector3& point);
    void RenderCurveCaps();
    void RenderEdgeOfCurve(float x, float y, float dx, float dy, float angleOffset, unsigned int texture, float uLeft,
                           float vTop, float uRight, float vBottom);
    void PlaceCap(CurveCaps* caps, int& counter, int sample);
};
