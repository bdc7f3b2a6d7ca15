/*
 * Turns four points into one cubic curve and evaluates it. Create copies the points and derives
 * the polynomial coefficients through SetupVariables. GetPosition reads only the coefficients and
 * the first end point, so SetupVariables has to run again after a direct change to the public
 * points.
 */
#include "main/game/rendering/BezierMath.h"

BezierMath::BezierMath()
    : m_vEndPoint1(0.0f, 0.0f, 0.0f), m_vControlPoint1(0.0f, 0.0f, 0.0f), m_vEndPoint2(0.0f, 0.0f, 0.0f),
      m_vControlPoint2(0.0f, 0.0f, 0.0f), m_ax(0.0f), m_ay(0.0f), m_az(0.0f), m_bx(0.0f), m_by(0.0f), m_bz(0.0f),
      m_cx(0.0f), m_cy(0.0f), m_cz(0.0f)
{
}

void BezierMath::Create(vantoMath::vector3* ep1, vantoMath::vector3* cp1, vantoMath::vector3* ep2,
                        vantoMath::vector3* cp2)
{
    m_vEndPoint1 = *ep1;
    m_vControlPoint1 = *cp1;
    m_vEndPoint2 = *ep2;
    m_vControlPoint2 = *cp2;
    SetupVariables();
}

void BezierMath::SetupVariables()
{
    // Power-basis form of the spline, so GetPosition is three multiply-adds per axis.
    const vantoMath::vector3& p0 = m_vEndPoint1;
    const vantoMath::vector3& p1 = m_vControlPoint1;
    const vantoMath::vector3& p2 = m_vControlPoint2;
    const vantoMath::vector3& p3 = m_vEndPoint2;

    // c has to come first, then b, then a, as each uses the ones before. With x values 0, 10, 20
    // and 30 from p0 to p3, c is 30, b is 30 - 30 = 0 and a is 30 - 0 - 30 - 0 = 0, so x runs
    // evenly from 0 to 30.
    m_cx = 3.0f * (p1.GetX() - p0.GetX());
    m_bx = 3.0f * (p2.GetX() - p1.GetX()) - m_cx;
    m_ax = p3.GetX() - p0.GetX() - m_cx - m_bx;

    m_cy = 3.0f * (p1.GetY() - p0.GetY());
    m_by = 3.0f * (p2.GetY() - p1.GetY()) - m_cy;
    m_ay = p3.GetY() - p0.GetY() - m_cy - m_by;

    m_cz = 3.0f * (p1.GetZ() - p0.GetZ());
    m_bz = 3.0f * (p2.GetZ() - p1.GetZ()) - m_cz;
    m_az = p3.GetZ() - p0.GetZ() - m_cz - m_bz;
}

void BezierMath::GetPosition(vantoMath::vector3* out, float t) const
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    out->SetXYZ(m_ax * t3 + m_bx * t2 + m_cx * t + m_vEndPoint1.GetX(),
                m_ay * t3 + m_by * t2 + m_cy * t + m_vEndPoint1.GetY(),
                m_az * t3 + m_bz * t2 + m_cz * t + m_vEndPoint1.GetZ());
}
