#pragma once

#include "libs/vantoGlScene/Component.h"

namespace glScene
{
// Shapes a command's progress: 0 at 0, 1 at 1, something in between.
class TimeCurve : public Component
{
public:
    using Component::Component;
    virtual float Evaluate(float value) const = 0;
};

class HermitCurve : public TimeCurve
{
public:
    using TimeCurve::TimeCurve;
    float Evaluate(float value) const override;
};

class SinCurve : public TimeCurve
{
public:
    using TimeCurve::TimeCurve;
    float Evaluate(float value) const override;
};

// Overshoots to 1.1 and settles on 1 by 0.95.
class BoingCurve : public TimeCurve
{
public:
    using TimeCurve::TimeCurve;
    float Evaluate(float value) const override;
};
} // namespace glScene
