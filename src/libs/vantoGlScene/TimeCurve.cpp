/*
 * Evaluates progress curves by passing library interpolations through one shared guard for the end
 * points.
 */
#include "libs/vantoGlScene/TimeCurve.h"

#include "base/vantoAssert.h"
#include "libs/vantoMath/vantoMath.h"

namespace glScene
{
namespace
{
float Ends(float value, float (*interp)(float))
{
    VANTO_ASSERT((value >= 0.0f) && (value <= 1.0f));
    // Exact ends bypass the interpolation, so its rounding cannot leave a finished move short of
    // 1.
    if (value == 1.0f)
        return 1.0f;
    if (value == 0.0f)
        return 0.0f;
    return interp(value);
}

// Fixes the range to 0..1 to fit the one-argument pointer Ends takes.
float Boing(float value) { return vantoMath::BoingInterp(0.0f, 1.0f, value); }
} // namespace

float HermitCurve::Evaluate(float value) const { return Ends(value, vantoMath::HermitInterp); }

float SinCurve::Evaluate(float value) const { return Ends(value, vantoMath::SinInterp); }

float BoingCurve::Evaluate(float value) const { return Ends(value, Boing); }
} // namespace glScene
