/*
 * Gives each engine effect a class with named setters in place of bare parameter numbers.
 * Constructing one creates its unit, and the inherited Attach and Detach put it in or out of a
 * chain. Values are held in the engine unit and not in these objects, so they can be set before or
 * after attaching and last as long as the effect. The numbers must match the engine's own
 * parameter order for that unit type.
 */
#pragma once

#include "libs/VantoSound/VantoDSPEffect.h"

// The effects the encore screens chain; each setter passes its value to the engine unit's parameter unchanged.
namespace VantoSound
{
class VantoDSPFlange : public VantoDSPEffect
{
public:
    VantoDSPFlange();
    void SetDryMix(float value) { SetParameter(0, value); }
    void SetWetMix(float value) { SetParameter(1, value); }
    void SetDepth(float value) { SetParameter(2, value); }
    void SetRate(float value) { SetParameter(3, value); }
};

// The constructor sets neither parameter, so the engine's defaults hold until these are called.
class VantoDSPPitchShift : public VantoDSPEffect
{
public:
    VantoDSPPitchShift();
    void SetShift(float value) { SetParameter(0, value); }
    void SetFFTSize(float value) { SetParameter(1, value); }
};

// The wet signal has three separate levels, at parameters 1 to 3, so changing the overall wet
// share takes three calls.
class VantoDSPChorus : public VantoDSPEffect
{
public:
    VantoDSPChorus();
    void SetDryMix(float value) { SetParameter(0, value); }
    void SetWetmix1(float value) { SetParameter(1, value); }
    void SetWetmix2(float value) { SetParameter(2, value); }
    void SetWetmix3(float value) { SetParameter(3, value); }
    void SetDelay(float value) { SetParameter(4, value); }
    void SetModulationRate(float value) { SetParameter(5, value); }
    void SetDepth(float value) { SetParameter(6, value); }
    // Callers have to use the name as it is spelled here.
    void SetFeebdback(float value) { SetParameter(7, value); }
};

// The constructor gives the resonance a starting value, which SetResonance may replace; the
// cut-off has no such value and stays at the engine's default until set.
class VantoDSPHighPass : public VantoDSPEffect
{
public:
    VantoDSPHighPass();
    void SetCutOff(float value) { SetParameter(0, value); }
    void SetResonance(float value) { SetParameter(1, value); }
};

// Only the cut-off has a setter. The resonance keeps the constructor's value unless SetParameter
// is called with index 1.
class VantoDSPLowPass : public VantoDSPEffect
{
public:
    VantoDSPLowPass();
    void SetCutOff(float value) { SetParameter(0, value); }
};

class VantoDSPEcho : public VantoDSPEffect
{
public:
    VantoDSPEcho();
    void SetDelay(float value) { SetParameter(0, value); }
    void SetDecayRatio(float value) { SetParameter(1, value); }
    // The numbering skips 2, which has no setter in this class, so the mix levels are 3 and 4 and
    // not 2 and 3.
    void SetDrymix(float value) { SetParameter(3, value); }
    void SetWetmix(float value) { SetParameter(4, value); }
};

// Has no setters: the constructor supplies fade time and threshold, and the remaining parameters
// stay at the engine's defaults.
class VantoDSPNormalize : public VantoDSPEffect
{
public:
    VantoDSPNormalize();
};

// Two mixer units: the first feeds the second twice, so the effect doubles its input.
class VantoDSPMultiply : public VantoDSPEffect
{
public:
    VantoDSPMultiply();
    ~VantoDSPMultiply() override;
    // What follows in the chain must be fed by the second unit, while the inherited GetInput still
    // answers the first. Splicing relies on this pair to treat the effect as one.
    FMOD::DSP* GetOutput() override { return m_MixFilter; }

protected:
    // The base version would remove the first unit alone and leave the second in the signal path.
    void RemoveFromNetwork() override;

private:
    // Owned by this class and released in its destructor; the first unit belongs to the base
    // class.
    FMOD::DSP* m_MixFilter = nullptr;
};

class VantoDSPCompress : public VantoDSPEffect
{
public:
    VantoDSPCompress();
    void SetThreshold(float value) { SetParameter(0, value); }
    void SetAttack(float value) { SetParameter(1, value); }
    void SetRelease(float value) { SetParameter(2, value); }
    void SetGainMakeup(float value) { SetParameter(3, value); }
};

class VantoDSPEqualise : public VantoDSPEffect
{
public:
    VantoDSPEqualise();
    void SetCentre(float value) { SetParameter(0, value); }
    void SetBandwidth(float value) { SetParameter(1, value); }
    void SetGain(float value) { SetParameter(2, value); }
};

// The setters cover parameters 0 to 14 without a gap, in the engine's order, so a new one must not
// shift the numbers of the others.
class VantoDSPSFXReverb : public VantoDSPEffect
{
public:
    VantoDSPSFXReverb();
    void SetDryLevel(float value) { SetParameter(0, value); }
    void SetRoom(float value) { SetParameter(1, value); }
    void SetRoomHF(float value) { SetParameter(2, value); }
    void SetRoomRollOffFactor(float value) { SetParameter(3, value); }
    void SetDecayTime(float value) { SetParameter(4, value); }
    void SetDecayHFRatio(float value) { SetParameter(5, value); }
    void SetReflectionsLevel(float value) { SetParameter(6, value); }
    void SetReflectionsDelay(float value) { SetParameter(7, value); }
    void SetReverbLevel(float value) { SetParameter(8, value); }
    void SetReverbDelay(float value) { SetParameter(9, value); }
    void SetDiffusion(float value) { SetParameter(10, value); }
    void SetDensity(float value) { SetParameter(11, value); }
    void SetHFReference(float value) { SetParameter(12, value); }
    void SetRoomLF(float value) { SetParameter(13, value); }
    void SetLFReference(float value) { SetParameter(14, value); }
};
}
