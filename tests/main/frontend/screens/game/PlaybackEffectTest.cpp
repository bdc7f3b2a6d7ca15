// The encore's voice effects: chains read from settings files, spliced behind the front end's sample player, with
// one unit of each kind shared by all of them.
#include "EncoreFixture.h"

#include "libs/VantoSound/VantoDSPEffects.h"
#include "support/host/ScratchDisc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace
{
using Frontend::PlaybackEffect;
using VantoSound::VantoDSPEffect;

// The table is built anew on each call because the shared pointers change when units are released
// and loaded again; a table kept between calls would hold old addresses. An unknown name gives
// null.
VantoDSPEffect* Unit(const std::string& kind)
{
    const std::map<std::string, VantoDSPEffect*> units = {
        {"Highpass", PlaybackEffect::m_pHighpass},     {"Lowpass", PlaybackEffect::m_pLowpass},
        {"PitchShift", PlaybackEffect::m_pPitchShift}, {"Flange", PlaybackEffect::m_pFlange},
        {"Equalise", PlaybackEffect::m_pEqualise},     {"NormalizeCompress", PlaybackEffect::m_pNormalCompress},
        {"Compressor", PlaybackEffect::m_pCompress},   {"SFXReverb", PlaybackEffect::m_pSFXReverb},
        {"Chorus", PlaybackEffect::m_pChorus},         {"Echo", PlaybackEffect::m_pEcho},
        {"Normalize", PlaybackEffect::m_pNorm},        {"Multiply", PlaybackEffect::m_pMultiply},
    };
    const auto found = units.find(kind);
    return found == units.end() ? nullptr : found->second;
}

float Parameter(VantoDSPEffect* unit, int index)
{
    // A value the tests never expect, so a read that writes nothing shows up as a failure.
    float value = -1.0f;
    unit->GetInput()->getParameter(index, &value);
    return value;
}

// Counts lines, not occurrences: a line that holds the part twice counts once. The last line needs
// no newline, and an empty text gives 0.
size_t CountLines(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t start = 0, end; start < text.size(); start = end + 1)
    {
        end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        count += text.substr(start, end - start).find(part) != std::string::npos;
    }
    return count;
}

// Adds loading from a settings text to the encore fixture. A test loads one or more effects,
// compares their m_effectsList with the shared units that Unit looks up, and turns them on and off
// to see the player's chain change.
class PlaybackEffectTest : public EncoreFixture
{
protected:
    // Loads the effect from a settings file of this text on a disc of its own (none: the file is missing).
    void Load(PlaybackEffect& effect, const char* text, const char* path = "game/settings/encoreTest.lua")
    {
        // The disc lasts only for this call, so the effect has to take everything it needs from
        // the file before Load returns.
        ScratchDisc disc;
        if (text)
            disc.Write(path, text);
        effect.LoadEffect(path);
    }
};

TEST_F(PlaybackEffectTest, SettingsFilesBuildTheChainsTheyName)
{
    struct Case
    {
        const char* what;
        const char* file; // null: no file
        std::vector<std::string> chain;
        // Counts the lines that name the settings file, so a dropped filter must be reported
        // exactly once and an accepted file not at all.
        size_t logLines; // naming the file
    };
    // A bad name or bad settings drop that one filter and the rest still chain, but an entry that
    // is not a string stops the reading: the Lowpass after true is lost although it has its table.
    // With 'Reverb', 'echo', 'Echo' the first two are each refused with a line, which makes 2.
    const Case kCases[] = {
        {"in the order given",
         "Filters = { Order = { 'Highpass', 'Echo' }, Highpass = { Cutoff = 120 }, Echo = { EchoDelay = 250 } }",
         {"Highpass", "Echo"},
         0},
        {"a name without its table is left out",
         "Filters = { Order = { 'Chorus', 'Lowpass' }, Lowpass = { Cutoff = 900 } }",
         {"Lowpass"},
         1},
        {"an entry that is not a string ends the order",
         "Filters = { Order = { 'Echo', true, 'Lowpass' }, Echo = {}, Lowpass = {} }",
         {"Echo"},
         0},
        {"names are exact", "Filters = { Order = { 'Reverb', 'echo', 'Echo' }, echo = {}, Echo = {} }", {"Echo"}, 2},
        {"a filter named twice is chained once",
         "Filters = { Order = { 'Echo', 'Lowpass', 'Echo' }, Echo = {}, Lowpass = {} }",
         {"Echo", "Lowpass"},
         1},
        {"settings that are not a table",
         "Filters = { Order = { 'Echo', 'Lowpass' }, Echo = 5, Lowpass = {} }",
         {"Lowpass"},
         1},
        {"filters without settings",
         "Filters = { Order = { 'Normalize', 'Multiply' }, Normalize = {}, Multiply = {} }",
         {"Normalize", "Multiply"},
         0},
        // Each of these plays the voice as it was, and says so once.
        {"no order", "Filters = { Echo = {} }", {}, 1},
        {"an order that is not a list", "Filters = { Order = 'Echo', Echo = {} }", {}, 1},
        {"no Filters table", "Settings = { Order = { 'Echo' }, Echo = {} }", {}, 1},
        {"Filters that are not a table", "Filters = 'Echo'", {}, 1},
        {"a file that does not run", "Filters = { Order = { 'Echo' ", {}, 1},
        {"no file", nullptr, {}, 2}, // the disc says so too
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        PlaybackEffect effect;
        // Only the load is captured, so lines printed by other steps cannot upset the count.
        testing::internal::CaptureStdout();
        Load(effect, c.file);
        const std::string log = testing::internal::GetCapturedStdout();
        std::vector<VantoDSPEffect*> expected;
        // Looked up after the load, since loading is what makes the units.
        for (const std::string& kind : c.chain)
            expected.push_back(Unit(kind));
        EXPECT_EQ(effect.m_effectsList, expected);
        EXPECT_EQ(CountLines(log, "encoreTest.lua"), c.logLines) << log;
        // The units are shared by all effects, so they are released here to let each case start
        // without any.
        PlaybackEffect::ReleaseDsp();
    }
}

// Each filter takes only the keys it knows, and an unknown one such as Bogus is passed over. In
// Lua 0/0 is not a number and 1/0 is infinite; both are stored as 0, so neither can reach a unit
// as a parameter.
TEST_F(PlaybackEffectTest, EachFilterReadsItsOwnKeysAndNothingElse)
{
    PlaybackEffect effect;
    Load(effect, "Filters = { Order = { 'Lowpass', 'Flange', 'NormalizeCompress', 'Compressor' },\n"
                 "  Lowpass = { Cutoff = 900, Resonance = 3 },\n"
                 "  Flange = { Depth = 0.5, DryMix = 0.4, WetMix = '0.6', Rate = 'fast', Bogus = 7 },\n"
                 "  NormalizeCompress = { Threshold = -20, GainMakeup = 0/0 },\n"
                 "  Compressor = { Threshold = -6, Attack = 1/0 } }");
    const PlaybackEffect::FilterSettings& s = effect.m_filterSettings;
    // The low pass and NormalizeCompress keep their values in fields of their own, so the same key
    // in two filters, as Threshold is here with -20 and -6, does not overwrite the other.
    EXPECT_EQ(s.LPCutoff, 900.0f);
    EXPECT_EQ(s.Cutoff, 0.0f) << "the low pass's cutoff is its own";
    EXPECT_EQ(s.Resonance, 0.0f) << "a low pass has no resonance to read";
    EXPECT_EQ(s.m_Flange.m_Depth, 0.5f);
    EXPECT_EQ(s.m_Flange.m_DryMix, 0.4f);
    EXPECT_EQ(s.m_Flange.m_WetMix, 0.6f) << "a number in a string is a number";
    EXPECT_EQ(s.m_Flange.m_Rate, 0.0f) << "no number at all reads as 0";
    EXPECT_EQ(s.NCThreshold, -20.0f);
    EXPECT_EQ(s.NCGainMakeup, 0.0f) << "not a number reads as 0";
    EXPECT_EQ(s.Threshold, -6.0f);
    EXPECT_EQ(s.Attack, 0.0f) << "nor does an endless one";
}

TEST_F(PlaybackEffectTest, TurningOnSplicesTheChainBehindThePlayerAndTurningOffTakesItOut)
{
    PlaybackEffect effect, dry;
    Load(effect, "Filters = { Order = { 'Highpass', 'Chorus', 'Echo' }, Highpass = {}, Chorus = {}, Echo = {} }");
    Load(dry, "Filters = { Order = {} }");

    // The units are linked in the file's order, starting at the player: Highpass, Chorus, Echo,
    // then nothing.
    effect.TurnOn();
    ASSERT_TRUE(effect.m_attached);
    EXPECT_EQ(Player()->GetFirstEffect(), Unit("Highpass"));
    EXPECT_EQ(Unit("Highpass")->GetNext(), Unit("Chorus"));
    EXPECT_EQ(Unit("Chorus")->GetNext(), Unit("Echo"));
    EXPECT_EQ(Unit("Echo")->GetNext(), nullptr);

    effect.TurnOff();
    EXPECT_FALSE(effect.m_attached);
    EXPECT_EQ(Player()->GetFirstEffect(), nullptr);
    // The links must be gone from the units as well as from the player, since another effect may
    // chain the same units in a different order.
    for (VantoDSPEffect* unit : effect.m_effectsList)
    {
        EXPECT_EQ(unit->GetPrevious(), nullptr);
        EXPECT_EQ(unit->GetNext(), nullptr);
    }

    // An effect without a chain is the voice as it was.
    dry.TurnOn();
    EXPECT_EQ(Player()->GetFirstEffect(), nullptr);
    EXPECT_FALSE(dry.m_attached);
    // Turning off must also be accepted when turning on attached nothing.
    dry.TurnOff();
}

// Settings stay with each effect and are written to the shared units by TurnOn, not by loading:
// distant is loaded last, yet close still plays with its own 250. Each effect is turned off before
// the other is turned on, because a shared unit has only one place in a chain.
TEST_F(PlaybackEffectTest, TheEffectTurnedOnSetsEverySharedUnit)
{
    PlaybackEffect close, distant;
    Load(close, "Filters = { Order = { 'Echo', 'Lowpass' }, Echo = { EchoDelay = 250, EchoWetmix = 0.5 },"
                " Lowpass = { Cutoff = 900 } }");
    Load(distant, "Filters = { Order = { 'Echo' }, Echo = { EchoDelay = 400 } }");
    ASSERT_EQ(close.m_effectsList[0], distant.m_effectsList[0]) << "one echo for both";
    VantoDSPEffect* echo = Unit("Echo");
    VantoDSPEffect* lowpass = Unit("Lowpass");

    close.TurnOn();
    // On the echo, index 0 is the delay and index 4 the wet mix; on the low pass, index 0 is the
    // cutoff.
    EXPECT_EQ(Parameter(echo, 0), 250.0f);
    EXPECT_EQ(Parameter(echo, 4), 0.5f);
    EXPECT_EQ(Parameter(lowpass, 0), 900.0f);
    close.TurnOff();

    // The units still hold the 250, 0.5 and 900 that close wrote. TurnOn has to overwrite all of
    // them, even in the low pass, which distant does not chain.
    distant.TurnOn();
    EXPECT_EQ(Parameter(echo, 0), 400.0f);
    EXPECT_EQ(Parameter(echo, 4), 0.0f) << "what its file leaves out is 0";
    EXPECT_EQ(Parameter(lowpass, 0), 0.0f) << "also in a unit only the other effect chains";
    distant.TurnOff();

    // Going back shows that the zeros distant wrote did not get into the settings close keeps.
    close.TurnOn();
    EXPECT_EQ(Parameter(echo, 0), 250.0f);
    EXPECT_EQ(Parameter(lowpass, 0), 900.0f);
    close.TurnOff();
}

TEST_F(PlaybackEffectTest, ReleasingDeletesEveryUnitAndTheNextLoadMakesThemAgain)
{
    // Names all twelve kinds, each with an empty table, because a filter without its table would
    // be left out and its unit not tested.
    const char* everything =
        "Filters = { Order = { 'Highpass', 'Lowpass', 'PitchShift', 'Flange', 'Equalise', 'NormalizeCompress',"
        " 'Compressor', 'SFXReverb', 'Chorus', 'Echo', 'Normalize', 'Multiply' }, Highpass = {}, Lowpass = {},"
        " PitchShift = {}, Flange = {}, Equalise = {}, NormalizeCompress = {}, Compressor = {}, SFXReverb = {},"
        " Chorus = {}, Echo = {}, Normalize = {}, Multiply = {} }";
    PlaybackEffect effect;
    Load(effect, everything);
    ASSERT_EQ(effect.m_effectsList.size(), 12u);
    // Turned on and off once, so the units have been in the player's chain and out again before
    // they are deleted.
    effect.TurnOn();
    effect.TurnOff();
    PlaybackEffect::ReleaseDsp();
    EXPECT_TRUE(NoUnitsLeft());

    // Loads into the same effect, which still has its old list. The size must be 12 again and not
    // 24, so loading replaces the list rather than adding to it.
    Load(effect, everything);
    EXPECT_EQ(effect.m_effectsList.size(), 12u);
    for (VantoDSPEffect* unit : effect.m_effectsList)
        EXPECT_NE(unit, nullptr);
    PlaybackEffect::ReleaseDsp();
    EXPECT_TRUE(NoUnitsLeft());
}
}
