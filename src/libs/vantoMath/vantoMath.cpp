/*
 * Computes vector lengths, box tests and the easing curves that turn a fraction from 0 to 1 into
 * animation progress. The curves keep no state. Only the bouncing one holds its end value past 1;
 * the others don't clamp.
 */
#include "libs/vantoMath/vantoMath.h"

#include <cmath>

namespace vantoMath
{

namespace
{
const float kPi = 3.1415927f;

float HalfCosineEase(float s) { return (1.0f - std::cos(kPi * s)) * 0.5f; }
} // namespace

float vector3::Length() const { return std::sqrt(LengthSq()); }

float vector3::LengthSq() const { return mImpl.x * mImpl.x + mImpl.y * mImpl.y + mImpl.z * mImpl.z; }

bool AABBox::Contains(const vector3& v) const
{
    // Faces count as inside. TL must hold the smaller coordinate on each axis, or no point passes.
    return v.GetX() >= TL.GetX() && v.GetX() <= BR.GetX() && v.GetY() >= TL.GetY() && v.GetY() <= BR.GetY() &&
           v.GetZ() >= TL.GetZ() && v.GetZ() <= BR.GetZ();
}

void AABBox::GetCenter(vector3& v) const
{
    v.SetXYZ(TL.GetX() + (BR.GetX() - TL.GetX()) * 0.5f, TL.GetY() + (BR.GetY() - TL.GetY()) * 0.5f,
             TL.GetZ() + (BR.GetZ() - TL.GetZ()) * 0.5f);
}

float HermitInterp(float f) { return (3.0f - 2.0f * f) * f * f; }

float SinInterp(float f)
{
    const float a = f * kPi;
    const float r = 1.0f - (std::cos(a) + 1.0f) * 0.5f;
    // The cosine is even, so negative input needs its sign put back: -0.5 gives -0.5.
    return a < 0.0f ? -r : r;
}

float BoingInterp(float f) { return BoingInterp(0.0f, 1.0f, f); }

float BoingInterp(float valAt0, float valAt1, float fraction)
{
    const float d = valAt1 - valAt0;
    // Turning points of the bounce: from 10 to 20 it reaches 21, 19.5, 20.25, then 20.
    const float p0 = valAt0 + d * 1.1f;
    const float p1 = valAt0 + d * 0.95f;
    const float p2 = valAt0 + d * 1.025f;
    const float p3 = valAt0 + d * 1.0f;
    if (fraction < 0.6f)
    {
        // e runs from 0 to 1 by 0.6, ending on p0 so the next segment joins without a jump.
        const float e = 0.5f * (1.0f + std::sin(-kPi * 0.5f + kPi * fraction / 0.6f));
        return valAt0 + e * 1.1f * d;
    }
    if (fraction < 0.8f)
        return p0 + HalfCosineEase((fraction - 0.6f) / 0.2f) * (p1 - p0);
    if (fraction < 0.9f)
        return p1 + HalfCosineEase((fraction - 0.8f) / 0.1f) * (p2 - p1);
    if (fraction < 0.95f)
        return p2 + HalfCosineEase((fraction - 0.9f) / 0.05f) * (p3 - p2);
    return valAt1;
}

} // namespace vantoMath
