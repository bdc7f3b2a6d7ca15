#pragma once

#include "libs/vantoMath/vantoMath.h"

// One cubic Bezier spline. Positions only: the curved note bars sample it,
// nothing needs tangents or arc length.
class BezierMath
{
public:
    BezierMath();

    // Argument order is end point, control, end point, control.
    void Create(vantoMath::vector3* ep1, vantoMath::vector3* cp1, vantoMath::vector3* ep2, vantoMath::vector3* cp2);
    void SetupVariables();
    void GetPosition(vantoMath::vector3* out, float t) const;

    vantoMath::vector3 m_vEndPoint1;
    vantoMath::vector3 m_vControlPoint1;
    vantoMath::vector3 m_vEndPoint2;
    vantoMath::vector3 m_vControlPoint2;

    float m_ax, m_ay, m_az;
    float m_bx, m_by, m_bz;
    float m_cx, m_cy, m_cz;
};
