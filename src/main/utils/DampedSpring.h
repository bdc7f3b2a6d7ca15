#pragma once

// One step of a critically damped spring: `value` moves toward `target` with angular frequency `omega`, its
// velocity kept beside it. Fades and flying logos step it by a fixed 1/60 s a frame, so they look the same at any
// frame rate.
inline void DampedSpringStep(float& value, float& velocity, float target, float omega, float step)
{
    const float x = omega * step;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float d = value - target;
    const float t = (velocity + omega * d) * step;
    velocity = (velocity - omega * t) * e;
    value = target + (d + t) * e;
}
