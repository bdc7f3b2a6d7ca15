#pragma once

#include "host/audio/EngineTypes.h"

namespace VantoSound
{
class VantoSamplePlayer;

// The engine's DSP unit type numbers.
enum DSPEffectType
{
    DSPEffectTypeInvalid = -1,
    DSPEffectTypeUnknown = 0,
    DSPEffectTypeMixer = 1,
    DSPEffectTypeOscillator = 2,
    DSPEffectTypeLowpass = 3,
    DSPEffectTypeITLowpass = 4,
    DSPEffectTypeHighpass = 5,
    DSPEffectTypeEcho = 6,
    DSPEffectTypeFlange = 7,
    DSPEffectTypeDistortion = 8,
    DSPEffectTypeNormalize = 9,
    DSPEffectTypeParamEQ = 10,
    DSPEffectTypePitchShift = 11,
    DSPEffectTypeChorus = 12,
    DSPEffectTypeReverb = 13,
    DSPEffectTypeVSTPlugin = 14,
    DSPEffectTypeWinampPlugin = 15,
    DSPEffectTypeITEcho = 16,
    DSPEffectTypeCompressor = 17,
    DSPEffectTypeSFXReverb = 18,
    DSPEffectTypeSimpleLowpass = 19,
    DSPEffectTypeNone = 127,
    DSPEffectTypeMax = 128,
};

// One effect of a chain spliced between a sample player's channel and where that channel's sound went before.
// Effects are linked both ways; the first one of a chain linked to a player knows the player.
class VantoDSPEffect
{
public:
    virtual ~VantoDSPEffect();
    // Bypass off / on; each answers the engine's result.
    virtual FMOD_RESULT Enable();
    virtual FMOD_RESULT Disable();
    // The unit that takes the chain's signal in, and the one that passes it on.
    virtual FMOD::DSP* GetInput() { return m_DSPFilter; }
    virtual FMOD::DSP* GetOutput() { return m_DSPFilter; }
    // Feeds unit into this effect's input at full level on both speakers.
    virtual void SetInput(FMOD::DSP* unit);

    void SetParameter(int index, float value);
    // How late this effect's sound is heard behind what went in, in seconds.
    float GetLatency();
    VantoDSPEffect* GetLast();
    // Makes this effect, with those after it, the player's chain, or appends it to the player's chain.
    void Attach(VantoSamplePlayer* player);
    // Appends this effect after the last effect of chain.
    void Attach(VantoDSPEffect* chain);
    // Takes this one effect out of its chain and out of the engine's network.
    void Detach();

    // Splicing steps, used by the sample player as its channel starts and stops.
    void LinkToSource(VantoSamplePlayer* player);
    void LinkToPrevious();
    // This effect and all after it leave the signal path as one piece, still joined among themselves.
    void UnLinkChain();
    // The player let go of this chain (its channel ended or the player went away); the chain stays spliced where it
    // was until it is attached again or unlinked.
    void ForgetSource() { m_source = nullptr; }

    VantoDSPEffect* GetPrevious() const { return m_previous; }
    VantoDSPEffect* GetNext() const { return m_next; }
    VantoSamplePlayer* GetSource() const { return m_source; }

protected:
    // A unit of the given type from the sound system's engine.
    explicit VantoDSPEffect(int type);
    static FMOD::DSP* CreateUnit(int type);
    // Takes the effect's units out of the engine's network, what fed them feeding what they fed.
    virtual void RemoveFromNetwork();
    // Takes the units from input to output out of the signal path; what fed input feeds output's destination.
    static void Bridge(FMOD::DSP* input, FMOD::DSP* output);

    FMOD::DSP* m_DSPFilter = nullptr;

private:
    // Splices the chain from this effect on between from and from's first destination.
    void SpliceAfter(FMOD::DSP* from);

    VantoDSPEffect* m_previous = nullptr;
    VantoDSPEffect* m_next = nullptr;
    VantoSamplePlayer* m_source = nullptr;
    // This effect heads a chain spliced after a channel, whether or not its player still knows it.
    bool m_splicedToChannel = false;
};
}
