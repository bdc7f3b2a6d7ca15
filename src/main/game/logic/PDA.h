#pragma once

// A pitch-detection algorithm working on the power spectrum its owner fills each frame.
class PDA
{
public:
    virtual ~PDA() {}
    virtual void SetTargetFrequency(float frequency) = 0;
    virtual void Calculate() = 0;
    virtual float GetFundamentalFrequency() const = 0; // Hz: what is reported, the target during an attack
    virtual float GetMeasuredFrequency() const = 0;    // Hz: what was heard, whatever the target
    virtual float GetCurrentAmplitude() = 0;
    virtual void SetLowestFundamental(float frequency) = 0; // Hz: no fundamental is looked for below it
};
