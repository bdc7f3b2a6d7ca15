#pragma once

#include "libs/vantoMath/vantoMath.h"

// A bar's (and a curved bar's) part in a run of curved notes on a page.
struct CurveMetadata
{
    CurveMetadata() { Clear(); }
    void Clear();

    int curveStartNote;
    int curveEndNote;
    float curveStartTime;
    float curveEndTime;
    int curveId;
    bool sigDiffDir; // the direction of travel turns markedly at this bar
    bool endPoint;   // a joint of the automatic spline
    bool startOfCurveHit;
    bool endOfCurveHit;
    int pageId;
    vantoMath::vector3 direction; // to the next bar's centre
};

// One note bar; also one sung segment of the fill, where the position is the segment's left edge.
struct Lozenge
{
    Lozenge() { Clear(); }
    void Clear();

    float m_width; // the body; the two 16-wide caps lie outside it
    float m_height;
    float m_screenPosx;
    float m_screenPosy;
    CurveMetadata m_curveMetadata;
    bool m_IsPartOfCurve;
    bool m_isRap;
    bool m_isSpoken;
    bool m_hitStart;
    bool m_hitEnd;
};
