#pragma once

#include <string>
#include <vector>

class LuaWrapper;

namespace VantoSound
{
class VantoDSPEffect;
class VantoDSPHighPass;
class VantoDSPLowPass;
class VantoDSPPitchShift;
class VantoDSPFlange;
class VantoDSPEqualise;
class VantoDSPCompress;
class VantoDSPSFXReverb;
class VantoDSPChorus;
class VantoDSPEcho;
class VantoDSPNormalize;
class VantoDSPMultiply;
class VantoSamplePlayer;
}

namespace Frontend
{
// One voice effect of the encore: a chain of the sound library's DSP units in the order an encore settings file names
// them ("Filters.Order"), set from the same file, spliced behind the front end's sample player. There is one unit of
// each kind, shared by every effect, so one effect is attached at a time; the units live from the first load that
// needs them until ReleaseDsp.
class PlaybackEffect
{
public:
    struct Flange
    {
        float m_DryMix;
        float m_WetMix;
        float m_Depth;
        float m_Rate;
    };
    // Handed to the units unchanged, in the units of their parameters.
    struct FilterSettings
    {
        float Cutoff, Resonance;
        float LPCutoff;
        float Centre, Bandwidth, Gain;
        float Threshold, Attack, Release, GainMakeup;
        float NCThreshold, NCAttack, NCRelease, NCGainMakeup;
        float DryLevel, SFXRoom, SFXRoomHF, RoomRollOffFactor, DecayTime, DecayHFRatio, ReflectionsLevel,
            ReflectionsDelay, ReverbLevel, ReverbDelay, Diffusion, Density, HFReference, RoomLF, LFReference;
        float ChorusDryMix, ChorusWetmix1, ChorusWetmix2, ChorusWetmix3, Delay, ModulationRate, Depth, Feebdback;
        float EchoDelay, EchoDecayRatio, EchoDrymix, EchoWetmix;
        float Shift, FFTSize;
        Flange m_Flange;
    };

    PlaybackEffect() = default;
    // Lets go of the chain; the shared units stay.
    ~PlaybackEffect() = default;
    PlaybackEffect(const PlaybackEffect&) = delete;
    PlaybackEffect& operator=(const PlaybackEffect&) = delete;

    void LoadEffect(const std::string& path) { LoadLuaSettings(path, m_filterSettings); }
    // Rebuilds the chain from the file. A file that cannot be read, has no Filters table or names no usable filter
    // leaves the chain empty: the voice then plays as it was. Unknown names, names without a table and names given
    // twice are skipped, each with a log line.
    void LoadLuaSettings(const std::string& path, FilterSettings& settings);
    // Reads the keys of one filter's table in "Filters" (on top of the stack); missing or non-numbers read as 0.
    void SetFields(const std::string& name, LuaWrapper& lua, FilterSettings& settings);

    void Attach(VantoSound::VantoSamplePlayer* player);
    void Detach();
    // Makes this effect the sample player's chain, with this effect's values in every unit, or takes it off.
    void TurnOn();
    void TurnOff();
    // This effect's values into every unit that exists, whether in this chain or not.
    void UpdateEffect();
    // How late the chain lets the voice be heard, in seconds: the sum of its units' own delays.
    float GetLatency() const;
    // Deletes every shared unit; the next load makes them anew.
    static void ReleaseDsp();

    FilterSettings m_filterSettings = {};
    std::vector<VantoSound::VantoDSPEffect*> m_effectsList;
    bool m_attached = false;

    static VantoSound::VantoDSPHighPass* m_pHighpass;
    static VantoSound::VantoDSPLowPass* m_pLowpass;
    static VantoSound::VantoDSPPitchShift* m_pPitchShift;
    static VantoSound::VantoDSPFlange* m_pFlange;
    static VantoSound::VantoDSPEqualise* m_pEqualise;
    static VantoSound::VantoDSPCompress* m_pNormalCompress;
    static VantoSound::VantoDSPCompress* m_pCompress;
    static VantoSound::VantoDSPSFXReverb* m_pSFXReverb;
    static VantoSound::VantoDSPChorus* m_pChorus;
    static VantoSound::VantoDSPEcho* m_pEcho;
    static VantoSound::VantoDSPNormalize* m_pNorm;
    static VantoSound::VantoDSPMultiply* m_pMultiply;
};
}
