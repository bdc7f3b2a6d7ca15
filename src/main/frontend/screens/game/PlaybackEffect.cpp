/*
 * Turns a Lua settings file into a chain of sound units and hangs that chain on the front end's
 * sample player. A table of filter kinds ties each name in the file to its shared unit and to the
 * settings its keys fill, so loading, name checks and field reading all work from one list.
 * Loading only fills the settings and the list of units; the values reach the units in
 * UpdateEffect, which TurnOn calls after attaching. The units are static and shared by all
 * instances, so an effect has to be loaded while detached, turned off before another is turned on,
 * and emptied once ReleaseDsp has run.
 */
#include "main/frontend/screens/game/PlaybackEffect.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/VantoSound/VantoDSPEffects.h"
#include "libs/VantoSound/VantoSamplePlayer.h"
#include "main/frontend/Frontend.h"
#include "main/io/LoadLua.h"
#include "main/io/LuaWrapper.h"

#include <algorithm>
#include <cmath>

namespace Frontend
{
using namespace VantoSound;

// Null means the unit has not been made yet or has been released. Shared fills these pointers
// while a file loads, and UpdateEffect skips the ones still null.
VantoDSPHighPass* PlaybackEffect::m_pHighpass = nullptr;
VantoDSPLowPass* PlaybackEffect::m_pLowpass = nullptr;
VantoDSPPitchShift* PlaybackEffect::m_pPitchShift = nullptr;
VantoDSPFlange* PlaybackEffect::m_pFlange = nullptr;
VantoDSPEqualise* PlaybackEffect::m_pEqualise = nullptr;
// Two compressors of one class, so that a single chain can hold both; each has its own name in the
// file and its own set of fields.
VantoDSPCompress* PlaybackEffect::m_pNormalCompress = nullptr;
VantoDSPCompress* PlaybackEffect::m_pCompress = nullptr;
VantoDSPSFXReverb* PlaybackEffect::m_pSFXReverb = nullptr;
VantoDSPChorus* PlaybackEffect::m_pChorus = nullptr;
VantoDSPEcho* PlaybackEffect::m_pEcho = nullptr;
VantoDSPNormalize* PlaybackEffect::m_pNorm = nullptr;
VantoDSPMultiply* PlaybackEffect::m_pMultiply = nullptr;

namespace
{
using Settings = PlaybackEffect::FilterSettings;
using Flange = PlaybackEffect::Flange;

// A key of a filter's table and the setting it fills: a field of the settings, or of their flange.
struct Key
{
    const char* name;
    // Exactly one of field and flangeField is set, through the two helpers below; SetFields tests
    // field and otherwise writes through flangeField.
    float Settings::*field;
    float Flange::*flangeField;
};

Key Field(const char* name, float Settings::*field) { return {name, field, nullptr}; }
Key FlangeField(const char* name, float Flange::*field) { return {name, nullptr, field}; }

// Takes the static pointer by reference, so the new unit is stored in the class and the next
// effect that names the same kind gets the same one.
template <class Unit>
VantoDSPEffect* Shared(Unit*& unit)
{
    if (unit == nullptr)
        unit = new Unit();
    return unit;
}

// The names a settings file may give in Order, the shared unit each stands for and the keys of its table.
struct FilterKind
{
    const char* name;
    // A function rather than a pointer to the unit, because this table outlives the units: after
    // ReleaseDsp the next call makes a new one, where a stored pointer would dangle.
    VantoDSPEffect* (*unit)();
    std::vector<Key> keys;
};

const std::vector<FilterKind>& Kinds()
{
    using P = PlaybackEffect;
    // Built on the first call and kept from then on. The strings are matched exactly against the
    // settings files, so changing one makes existing files read 0 for that key or lose that
    // filter. Equal key names in different tables fill different fields: Cutoff goes to Cutoff
    // under Highpass but to LPCutoff under Lowpass. The order of the entries has no effect on the
    // sound, since the chain follows Order in the file. Normalize and Multiply take no keys, yet
    // the file must still give each a table, even an empty one.
    static const std::vector<FilterKind> kKinds = {
        {"Highpass",
         [] { return Shared(P::m_pHighpass); },
         {Field("Cutoff", &Settings::Cutoff), Field("Resonance", &Settings::Resonance)}},
        {"Lowpass", [] { return Shared(P::m_pLowpass); }, {Field("Cutoff", &Settings::LPCutoff)}},
        {"PitchShift",
         [] { return Shared(P::m_pPitchShift); },
         {Field("Shift", &Settings::Shift), Field("FFTSize", &Settings::FFTSize)}},
        {"Flange",
         [] { return Shared(P::m_pFlange); },
         {FlangeField("Depth", &Flange::m_Depth), FlangeField("DryMix", &Flange::m_DryMix),
          FlangeField("WetMix", &Flange::m_WetMix), FlangeField("Rate", &Flange::m_Rate)}},
        {"Equalise",
         [] { return Shared(P::m_pEqualise); },
         {Field("Centre", &Settings::Centre), Field("Bandwidth", &Settings::Bandwidth),
          Field("Gain", &Settings::Gain)}},
        {"NormalizeCompress",
         [] { return Shared(P::m_pNormalCompress); },
         {Field("Threshold", &Settings::NCThreshold), Field("Attack", &Settings::NCAttack),
          Field("Release", &Settings::NCRelease), Field("GainMakeup", &Settings::NCGainMakeup)}},
        {"Compressor",
         [] { return Shared(P::m_pCompress); },
         {Field("Threshold", &Settings::Threshold), Field("Attack", &Settings::Attack),
          Field("Release", &Settings::Release), Field("GainMakeup", &Settings::GainMakeup)}},
        {"SFXReverb",
         [] { return Shared(P::m_pSFXReverb); },
         {Field("DryLevel", &Settings::DryLevel), Field("SFXRoom", &Settings::SFXRoom),
          Field("SFXRoomHF", &Settings::SFXRoomHF), Field("RoomRollOffFactor", &Settings::RoomRollOffFactor),
          Field("DecayTime", &Settings::DecayTime), Field("DecayHFRatio", &Settings::DecayHFRatio),
          Field("ReflectionsLevel", &Settings::ReflectionsLevel),
          Field("ReflectionsDelay", &Settings::ReflectionsDelay), Field("ReverbLevel", &Settings::ReverbLevel),
          Field("ReverbDelay", &Settings::ReverbDelay), Field("Diffusion", &Settings::Diffusion),
          Field("Density", &Settings::Density), Field("HFReference", &Settings::HFReference),
          Field("RoomLF", &Settings::RoomLF), Field("LFReference", &Settings::LFReference)}},
        {"Chorus",
         [] { return Shared(P::m_pChorus); },
         {Field("ChorusDryMix", &Settings::ChorusDryMix), Field("ChorusWetmix1", &Settings::ChorusWetmix1),
          Field("ChorusWetmix2", &Settings::ChorusWetmix2), Field("ChorusWetmix3", &Settings::ChorusWetmix3),
          Field("Delay", &Settings::Delay), Field("ModulationRate", &Settings::ModulationRate),
          Field("Depth", &Settings::Depth), Field("Feebdback", &Settings::Feebdback)}},
        {"Echo",
         [] { return Shared(P::m_pEcho); },
         {Field("EchoDelay", &Settings::EchoDelay), Field("EchoDecayRatio", &Settings::EchoDecayRatio),
          Field("EchoDrymix", &Settings::EchoDrymix), Field("EchoWetmix", &Settings::EchoWetmix)}},
        {"Normalize", [] { return Shared(P::m_pNorm); }, {}},
        {"Multiply", [] { return Shared(P::m_pMultiply); }, {}},
    };
    return kKinds;
}

// The result points into the static table, so it stays valid after the call; an unknown name gives
// null.
const FilterKind* FindKind(const std::string& name)
{
    for (const FilterKind& kind : Kinds())
        if (name == kind.name)
            return &kind;
    return nullptr;
}

// Null when there is no front end or it has no player; TurnOn and TurnOff then return without
// touching the chain.
VantoSamplePlayer* SamplePlayer()
{
    VantoSamplePlayer* player = g_FE ? g_FE->GetSamplePlayer() : nullptr;
    VANTO_ASSERT_MSG(player, "pSamplePlayer");
    return player;
}

// The names of Order, from the first until an entry that is not a string.
std::vector<std::string> ReadOrder(LuaWrapper& lua)
{
    std::vector<std::string> order;
    if (!lua.FieldExists("Order") || !lua.PushTableField("Order"))
        return order;
    // Lua arrays count from 1. With Order = {"Echo", false, "Chorus"} the loop stops at the second
    // entry and only Echo is returned.
    for (int i = 1; lua.ArrayFieldIsString(i); ++i)
        order.emplace_back(lua.GetStringArrayField(i));
    lua.Pop();
    return order;
}

// True when Filters (on top of the stack) holds a table under the name.
bool HasTable(LuaWrapper& lua, const std::string& name)
{
    if (!lua.PushTableField(name.c_str()))
        return false;
    // The push was only a test, so the table comes off again and Filters is back on top for the
    // next lookup.
    lua.Pop();
    return true;
}
}

void PlaybackEffect::LoadLuaSettings(const std::string& path, FilterSettings& settings)
{
    // The list is about to be cleared, and Detach needs it to unlink the units of an attached
    // chain.
    VANTO_ASSERT_MSG(!m_attached, "m_attached == false");
    // Cleared before anything can fail, so each early return below leaves an empty chain rather
    // than the previous file's. The settings are not reset: fields of filters this file does not
    // name keep the values they had.
    m_effectsList.clear();
    LuaWrapper lua;
    // A file that cannot be read has been reported by the loader; the voice plays as it was.
    if (!LoadLua(&lua, path.c_str()))
        return;
    if (!lua.GlobalExists("Filters"))
    {
        vantoPrintf("Encore effect '%s' has no Filters table: the voice plays as it was\n", path.c_str());
        return;
    }
    if (lua.PushGlobalTable("Filters"))
    {
        lua.Pop();
        vantoPrintf("Encore effect '%s': Filters is not a table: the voice plays as it was\n", path.c_str());
        return;
    }
    // The names are copied out before the loop, so only Filters has to be on the stack while each
    // one is handled.
    for (const std::string& name : ReadOrder(lua))
    {
        const FilterKind* kind = FindKind(name);
        // The table is looked for only when the name is known, and the message uses kind to tell
        // which of the two tests failed.
        if (kind == nullptr || !HasTable(lua, name))
        {
            vantoPrintf("Encore effect '%s': '%s' %s; skipped\n", path.c_str(), name.c_str(),
                        kind ? "has no table of settings" : "is no filter");
            continue;
        }
        // Made only after both tests, so a skipped name creates no unit.
        VantoDSPEffect* unit = kind->unit();
        // One unit of each kind: chained twice it would feed itself.
        if (std::find(m_effectsList.begin(), m_effectsList.end(), unit) != m_effectsList.end())
        {
            vantoPrintf("Encore effect '%s': '%s' is named twice; the second is skipped\n", path.c_str(), name.c_str());
            continue;
        }
        m_effectsList.push_back(unit);
        SetFields(name, lua, settings);
    }
    lua.Pop();
    if (m_effectsList.empty())
        vantoPrintf("Encore effect '%s' names no filter: the voice plays as it was\n", path.c_str());
}

void PlaybackEffect::SetFields(const std::string& name, LuaWrapper& lua, FilterSettings& settings)
{
    const FilterKind* kind = FindKind(name);
    // When nothing was pushed the function returns without a pop, which keeps the stack level for
    // the caller.
    const bool pushSuccess = kind != nullptr && lua.PushTableField(name.c_str());
    VANTO_ASSERT_MSG(pushSuccess, "pushSuccess");
    if (!pushSuccess)
        return;
    for (const Key& key : kind->keys)
    {
        // Infinities and NaN are set to 0 as well: a file that writes Gain = 1/0 ends up with a
        // Gain of 0.
        float value = lua.GetNumberField(key.name);
        // Not a number at all reads as nothing, like a missing key.
        if (!std::isfinite(value))
            value = 0.0f;
        if (key.field)
            settings.*key.field = value;
        else
            settings.m_Flange.*key.flangeField = value;
    }
    lua.Pop();
}

// Links each unit to the one before it. For a list of Highpass, Echo, Flange, Echo attaches to
// Highpass, Flange to Echo, and Highpass to the player.
void PlaybackEffect::Attach(VantoSamplePlayer* player)
{
    VANTO_ASSERT_MSG(!m_attached, "m_attached == false");
    VANTO_ASSERT_MSG(!m_effectsList.empty(), "m_effectsList.size() > 0");
    if (m_attached || m_effectsList.empty() || player == nullptr)
        return;
    for (size_t i = 1; i < m_effectsList.size(); ++i)
        m_effectsList[i]->Attach(m_effectsList[i - 1]);
    // The first unit joins the player last, when the rest of the chain already hangs together
    // behind it.
    m_effectsList[0]->Attach(player);
    m_attached = true;
}

// Call it only after the player's DetachEffect, as TurnOff does: the loop starts at 1 and leaves
// the first unit alone. The list is kept, so the same chain can be attached again.
void PlaybackEffect::Detach()
{
    VANTO_ASSERT_MSG(m_attached, "m_attached");
    if (!m_attached)
        return;
    // The first unit left the player with its DetachEffect.
    for (size_t i = 1; i < m_effectsList.size(); ++i)
        m_effectsList[i]->Detach();
    m_attached = false;
}

void PlaybackEffect::TurnOn()
{
    VantoSamplePlayer* player = SamplePlayer();
    if (player == nullptr)
        return;
    // Whatever chain the player still has goes first, so an effect with an empty list also ends up
    // with the plain voice.
    player->DetachEffect();
    // An effect without a chain is the voice as it was.
    if (!m_effectsList.empty())
    {
        Attach(player);
        // The shared units still hold the values of whichever effect was updated last, so this
        // effect's own are written each time it is turned on.
        UpdateEffect();
    }
    // A negative handle means there is no voice whose volume could be set.
    if (player->GetHandle() >= 0)
        player->SetVolume(player->GetHandle(), 1.0f);
}

void PlaybackEffect::TurnOff()
{
    VantoSamplePlayer* player = SamplePlayer();
    if (player == nullptr)
        return;
    player->DetachEffect();
    // An effect with an empty list was never attached, and Detach would assert on it.
    if (m_attached)
        Detach();
}

// PlaybackScreen::UpdateActive adds this to the voice's target position. Two units of 0.02 s and
// 0.03 s give 0.05 s; an empty chain gives 0.
float PlaybackEffect::GetLatency() const
{
    float seconds = 0.0f;
    for (VantoSound::VantoDSPEffect* unit : m_effectsList)
        seconds += unit->GetLatency();
    return seconds;
}

// Each block touches its own unit only, so their order is free. A unit outside this chain may
// receive zeros or old values, which does no harm because the effect that uses it writes its own
// in TurnOn. A new setting needs a line here as well as a key in Kinds, or it is read and never
// applied.
void PlaybackEffect::UpdateEffect()
{
    const FilterSettings& s = m_filterSettings;
    if (m_pHighpass)
    {
        m_pHighpass->SetCutOff(s.Cutoff);
        m_pHighpass->SetResonance(s.Resonance);
    }
    if (m_pPitchShift)
    {
        m_pPitchShift->SetShift(s.Shift);
        m_pPitchShift->SetFFTSize(s.FFTSize);
    }
    if (m_pFlange)
    {
        m_pFlange->SetDepth(s.m_Flange.m_Depth);
        m_pFlange->SetDryMix(s.m_Flange.m_DryMix);
        m_pFlange->SetWetMix(s.m_Flange.m_WetMix);
        m_pFlange->SetRate(s.m_Flange.m_Rate);
    }
    if (m_pLowpass)
        m_pLowpass->SetCutOff(s.LPCutoff);
    if (m_pEqualise)
    {
        m_pEqualise->SetCentre(s.Centre);
        m_pEqualise->SetBandwidth(s.Bandwidth);
        m_pEqualise->SetGain(s.Gain);
    }
    // The two compressors read separate fields: this one the plain names, the next one those
    // starting with NC.
    if (m_pCompress)
    {
        m_pCompress->SetThreshold(s.Threshold);
        m_pCompress->SetAttack(s.Attack);
        m_pCompress->SetRelease(s.Release);
        m_pCompress->SetGainMakeup(s.GainMakeup);
    }
    if (m_pNormalCompress)
    {
        m_pNormalCompress->SetThreshold(s.NCThreshold);
        m_pNormalCompress->SetAttack(s.NCAttack);
        m_pNormalCompress->SetRelease(s.NCRelease);
        m_pNormalCompress->SetGainMakeup(s.NCGainMakeup);
    }
    if (m_pSFXReverb)
    {
        m_pSFXReverb->SetDryLevel(s.DryLevel);
        m_pSFXReverb->SetRoom(s.SFXRoom);
        m_pSFXReverb->SetRoomHF(s.SFXRoomHF);
        m_pSFXReverb->SetRoomRollOffFactor(s.RoomRollOffFactor);
        m_pSFXReverb->SetDecayTime(s.DecayTime);
        m_pSFXReverb->SetDecayHFRatio(s.DecayHFRatio);
        m_pSFXReverb->SetReflectionsLevel(s.ReflectionsLevel);
        m_pSFXReverb->SetReflectionsDelay(s.ReflectionsDelay);
        m_pSFXReverb->SetReverbLevel(s.ReverbLevel);
        m_pSFXReverb->SetReverbDelay(s.ReverbDelay);
        m_pSFXReverb->SetDiffusion(s.Diffusion);
        m_pSFXReverb->SetDensity(s.Density);
        m_pSFXReverb->SetHFReference(s.HFReference);
        m_pSFXReverb->SetRoomLF(s.RoomLF);
        m_pSFXReverb->SetLFReference(s.LFReference);
    }
    if (m_pChorus)
    {
        m_pChorus->SetDryMix(s.ChorusDryMix);
        m_pChorus->SetWetmix1(s.ChorusWetmix1);
        m_pChorus->SetWetmix2(s.ChorusWetmix2);
        m_pChorus->SetWetmix3(s.ChorusWetmix3);
        m_pChorus->SetDelay(s.Delay);
        m_pChorus->SetModulationRate(s.ModulationRate);
        m_pChorus->SetDepth(s.Depth);
        m_pChorus->SetFeebdback(s.Feebdback);
    }
    if (m_pEcho)
    {
        m_pEcho->SetDelay(s.EchoDelay);
        m_pEcho->SetDecayRatio(s.EchoDecayRatio);
        m_pEcho->SetDrymix(s.EchoDrymix);
        m_pEcho->SetWetmix(s.EchoWetmix);
    }
}

namespace
{
template <class Unit>
void Release(Unit*& unit)
{
    // Deleting null does nothing, so units that were never made need no test. The null left behind
    // is what makes Shared build a new unit later.
    delete unit;
    unit = nullptr;
}
}

// The lists of the effects are not touched and would point at deleted units, so the caller turns
// its effect off first and clears every list afterwards, as PlaybackScreen::OnExit does. A new
// kind of unit needs its line here too.
void PlaybackEffect::ReleaseDsp()
{
    Release(m_pFlange);
    Release(m_pPitchShift);
    Release(m_pHighpass);
    Release(m_pLowpass);
    Release(m_pCompress);
    Release(m_pEqualise);
    Release(m_pNorm);
    Release(m_pMultiply);
    Release(m_pSFXReverb);
    Release(m_pChorus);
    Release(m_pEcho);
    Release(m_pNormalCompress);
}
}
