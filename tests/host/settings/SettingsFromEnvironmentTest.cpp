// The TRILLO_* variables as the programs read them: a value that cannot be used is named in one line with what is
// used instead, and the default stands; good values are taken.
#include "host/settings/SettingReader.h"
#include "host/settings/Settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// What one reading gives: the settings, and the lines reported while they were built, in the order
// they came.
struct Read
{
    host::HostSettings settings;
    std::vector<std::string> lines;
};

// Builds the settings from a map in place of the process's environment, so a case sees the
// variables it sets and no others. With no programLanguages a language is held only against the
// general list, so "swedish" is taken; with a list it must also be one of the program's.
Read ReadWith(const std::map<std::string, std::string>& environment, host::TvFormat tvDefault = host::kTvNtsc,
              const std::vector<std::string>& programLanguages = {})
{
    Read read;
    // Both callbacks capture by reference. That holds because the reader is a local declared after
    // read, so it is gone before read and before the caller's map.
    host::SettingReader env(
        [&environment](const char* name) {
            const auto it = environment.find(name);
            // An absent variable gives null and falls to its default without a line. One that is
            // set but empty gives "" and reaches the checks, so an empty TRILLO_CLOCK is refused
            // by name while an absent one is not mentioned.
            return it != environment.end() ? it->second.c_str() : nullptr;
        },
        [&read](const std::string& line) { read.lines.push_back(line); });
    read.settings = host::HostSettings::FromEnvironment(tvDefault, "/opt/game", env, programLanguages);
    return read;
}

// One variable set alone to a value that is refused, with the whole line expected for it.
struct BadValue
{
    const char* name;
    const char* value;
    const char* line;
};

// The part after the semicolon says what is used instead. Numbers must be whole: "30fps" and "1e3"
// are refused although they start with digits, and 99999999999 although it is all digits, being
// more than 32 bits hold. The capture lists keep their good items, so "10,x,20" still gives 10 and
// 20, and fault times are sorted without repeats: "300,300" becomes 300. Spans are taken whole or
// not at all: "36-39,40" loses 36-39 too.
const BadValue kBadValues[] = {
    {"TRILLO_CLOCK", "fast", "TRILLO_CLOCK=\"fast\" is not real or virtual; using the real clock"},
    {"TRILLO_CLOCK", "", "TRILLO_CLOCK=\"\" is not real or virtual; using the real clock"},
    {"TRILLO_MAX_FPS", "", "TRILLO_MAX_FPS=\"\" is not a whole number from 0 up; drawing a frame every retrace"},
    {"TRILLO_MAX_FPS", "thirty",
     "TRILLO_MAX_FPS=\"thirty\" is not a whole number from 0 up; drawing a frame every retrace"},
    {"TRILLO_MAX_FPS", "-5", "TRILLO_MAX_FPS=\"-5\" is not a whole number from 0 up; drawing a frame every retrace"},
    {"TRILLO_MAX_FPS", "30fps",
     "TRILLO_MAX_FPS=\"30fps\" is not a whole number from 0 up; drawing a frame every retrace"},
    {"TRILLO_ASPECT", "wide", "TRILLO_ASPECT=\"wide\" is not 16:9 or 4:3; using 16:9"},
    {"TRILLO_TV", "secam",
     "TRILLO_TV=\"secam\" is not ntsc, pal, mpal or eurgb60, with \",progressive\" if wanted; using the program's own, "
     "ntsc"},
    {"TRILLO_TV", "pal,interlaced",
     "TRILLO_TV=\"pal,interlaced\" is not ntsc, pal, mpal or eurgb60, with \",progressive\" if wanted; using the "
     "program's own, ntsc"},
    {"TRILLO_TV", "ntsc,pal",
     "TRILLO_TV=\"ntsc,pal\" is not ntsc, pal, mpal or eurgb60, with \",progressive\" if wanted; using the program's "
     "own, ntsc"},
    {"TRILLO_TV", "",
     "TRILLO_TV=\"\" is not ntsc, pal, mpal or eurgb60, with \",progressive\" if wanted; using the program's own, "
     "ntsc"},
    {"TRILLO_LANGUAGE", "Klingon",
     "TRILLO_LANGUAGE=\"Klingon\" is not English, German, French, Spanish, Italian, Dutch, Japanese, Danish, "
     "Norwegian, Swedish, Russian, Polish or Brazilian; using English"},
    {"TRILLO_EXIT_AFTER", "1e3",
     "TRILLO_EXIT_AFTER=\"1e3\" is not a whole number from 0 up; the program runs until it is ended"},
    {"TRILLO_EXIT_AFTER", "-1",
     "TRILLO_EXIT_AFTER=\"-1\" is not a whole number from 0 up; the program runs until it is ended"},
    {"TRILLO_EXIT_AFTER", "99999999999",
     "TRILLO_EXIT_AFTER=\"99999999999\" is not a whole number from 0 up; the program runs until it is ended"},
    {"TRILLO_CAPTURE", "ten",
     "TRILLO_CAPTURE=\"ten\" is not frame numbers separated by commas; no frames are captured"},
    {"TRILLO_CAPTURE", "10,x,20",
     "TRILLO_CAPTURE=\"10,x,20\" is not frame numbers separated by commas; capturing frames 10,20 only"},
    {"TRILLO_CAPTURE_FAULTS", "0.3s",
     "TRILLO_CAPTURE_FAULTS=\"0.3s\" is not milliseconds separated by commas; no picture is saved for the drive's "
     "faults"},
    {"TRILLO_CAPTURE_FAULTS", "500,100",
     "TRILLO_CAPTURE_FAULTS=\"500,100\" is not milliseconds in rising order; capturing faults after 100,500"},
    {"TRILLO_CAPTURE_FAULTS", "300,300",
     "TRILLO_CAPTURE_FAULTS=\"300,300\" is not milliseconds in rising order; capturing faults after 300"},
    {"TRILLO_REMOTE1_UNPLUG", "5-2",
     "TRILLO_REMOTE1_UNPLUG=\"5-2\" is not spans A-B of clock seconds, each A before its B, separated by commas; "
     "remote "
     "1 stays connected"},
    {"TRILLO_REMOTE1_UNPLUG", "36-39,40",
     "TRILLO_REMOTE1_UNPLUG=\"36-39,40\" is not spans A-B of clock seconds, each A before its B, separated by commas; "
     "remote 1 stays connected"},
    {"TRILLO_INPUT", "1:key",
     "TRILLO_INPUT=\"1:key\" is not events T:key=NAME, T:click, T:rclick, T:wheel=N or T:mouse=XxY separated by "
     "commas; no keys or mouse are played"},
    {"TRILLO_DISC_FAULTS", "slow:x",
     "TRILLO_DISC_FAULTS=\"slow:x\" is not faults kind[@path][:n] separated by commas, each kind tray, nodisc, "
     "wrongdisc, retry, fatal or slow; no faults are played"},
    {"TRILLO_DRAW_HIDDEN", "yes",
     "TRILLO_DRAW_HIDDEN=\"yes\" is not 0 or 1; a hidden window draws only the frames captured"},
    {"TRILLO_ECHO_CANCEL", "yes",
     "TRILLO_ECHO_CANCEL=\"yes\" is not off or on; the program's own sound is taken out of the microphones"},
};
}

// The loop leaves out the two capture lists because a refused one may still keep some items; they
// are checked after it. Format and progressive are both compared because a TV value is taken whole
// or not at all: "pal,interlaced" starts with a good format, yet the format stays NTSC.
TEST(SettingsFromEnvironmentTest, EachBadValueIsNamedOnceAndTheDefaultStands)
{
    // Read from an empty environment instead of written out, so the comparisons below follow a
    // default that changes.
    const host::HostSettings defaults = ReadWith({}).settings;
    for (const BadValue& bad : kBadValues)
    {
        SCOPED_TRACE(std::string(bad.name) + "=" + bad.value);
        const Read read = ReadWith({{bad.name, bad.value}});
        // Comparing with a list of one checks the count as well as the text: a second line for the
        // same value, or a line for a variable that is not set, fails here.
        EXPECT_EQ(read.lines, std::vector<std::string>{bad.line});
        EXPECT_EQ(read.settings.clockMode, defaults.clockMode);
        EXPECT_EQ(read.settings.frameCap, defaults.frameCap);
        EXPECT_EQ(read.settings.wideScreen, defaults.wideScreen);
        EXPECT_EQ(read.settings.tvFormat, defaults.tvFormat);
        EXPECT_EQ(read.settings.progressive, defaults.progressive);
        EXPECT_EQ(read.settings.language, defaults.language);
        EXPECT_EQ(read.settings.exitAfterFrames, defaults.exitAfterFrames);
        EXPECT_TRUE(read.settings.cancelEcho);
        EXPECT_EQ(read.settings.remote1Unplugged, "");
        EXPECT_EQ(read.settings.deskInput, "");
        EXPECT_EQ(read.settings.discFaults, "");
    }
    // Only the bad item is dropped; the numbers on both sides of it stay.
    EXPECT_EQ(ReadWith({{"TRILLO_CAPTURE", "10,x,20"}}).settings.captureFrames, (std::vector<uint32_t>{10, 20}));
    // Two things are wrong here, a bad item and falling order, yet there is one line and it names
    // the bad item. What is left, 500 and 100, is still sorted.
    EXPECT_EQ(ReadWith({{"TRILLO_CAPTURE_FAULTS", "500,x,100"}}).lines,
              std::vector<std::string>{"TRILLO_CAPTURE_FAULTS=\"500,x,100\" is not milliseconds separated by commas; "
                                       "capturing faults after 100,500 only"});
    // Falling order costs no item: the setting holds both times, sorted as the line says.
    EXPECT_EQ(ReadWith({{"TRILLO_CAPTURE_FAULTS", "500,100"}}).settings.captureFaultsAfterMs,
              (std::vector<uint32_t>{100, 500}));
    // The fallback named in the line follows the default passed in, here PAL, while the table
    // above ran with NTSC throughout.
    const std::vector<std::string> palLines = ReadWith({{"TRILLO_TV", "x"}}, host::kTvPal).lines;
    // Ends the test before palLines[0] is read from a list that may be empty.
    ASSERT_EQ(palLines.size(), 1u);
    EXPECT_NE(palLines[0].find("; using the program's own, pal"), std::string::npos) << palLines[0];
}

// A language the disc may carry but no table of the program's holds starts it in English all the same; that is named.
TEST(SettingsFromEnvironmentTest, ALanguageOtherThanTheProgramsIsNamed)
{
    // The order matters, because the line names the languages as they stand here, with "or" before
    // the last: "French, Spanish or English".
    const std::vector<std::string> ntsc = {"French", "Spanish", "English"};
    const std::vector<std::string> debug = {"French",  "Spanish", "English", "Danish", "Norwegian",
                                            "Swedish", "Dutch",   "German",  "Italian"};
    const struct
    {
        const char* language;
        // Refers to one of the two lists above, which live as long as the table does.
        const std::vector<std::string>& program;
        const char* line; // null: taken without one
    } cases[] = {
        {"Swedish", ntsc,
         "TRILLO_LANGUAGE=\"Swedish\" is not a language of this program (French, Spanish or English); using English"},
        {"Russian", debug,
         "TRILLO_LANGUAGE=\"Russian\" is not a language of this program (French, Spanish, English, Danish, Norwegian, "
         "Swedish, Dutch, German or Italian); using English"},
        {"japanese", ntsc,
         "TRILLO_LANGUAGE=\"japanese\" is not a language of this program (French, Spanish or English); using English"},
        {"swedish", debug, nullptr},
        {"FRENCH", ntsc, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.language);
        const Read read = ReadWith({{"TRILLO_LANGUAGE", c.language}}, host::kTvNtsc, c.program);
        EXPECT_EQ(read.lines, c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
        // A language that is taken keeps the spelling it was given: "FRENCH" matches French
        // whatever its case, but is stored as "FRENCH". Code that compares this setting must not
        // count on its capitals.
        EXPECT_EQ(read.settings.language, c.line ? std::string("English") : std::string(c.language));
    }
}

TEST(SettingsFromEnvironmentTest, GoodValuesAreTakenWithoutALine)
{
    // Good values are set all together, so one that disturbed the reading of another would show.
    // Words match in any case, as "Virtual" and "Off" do, "p" is enough for progressive, and spans
    // and event times may have fractions, as in 40.5-41 and 0.5.
    const Read read = ReadWith({{"TRILLO_CLOCK", "Virtual"},
                                {"TRILLO_MAX_FPS", "30"},
                                {"TRILLO_ASPECT", "4:3"},
                                {"TRILLO_TV", "EURGB60,p"},
                                {"TRILLO_LANGUAGE", "swedish"},
                                {"TRILLO_EXIT_AFTER", "0"},
                                {"TRILLO_CAPTURE", "1,200"},
                                {"TRILLO_CAPTURE_FAULTS", "300,1500"},
                                {"TRILLO_DRAW_HIDDEN", "1"},
                                {"TRILLO_REMOTE1_UNPLUG", "36-39,40.5-41"},
                                {"TRILLO_INPUT", "0.5:mouse=640x360,3:key=Return"},
                                {"TRILLO_DISC_FAULTS", "wrongdisc@game/config.lua:120,slow:2.5"},
                                {"TRILLO_ECHO_CANCEL", "Off"},
                                {"TRILLO_DISC", "/media/disc"}});
    EXPECT_EQ(read.lines, std::vector<std::string>{});
    EXPECT_FALSE(read.settings.cancelEcho);
    EXPECT_EQ(read.settings.clockMode, host::ClockMode::kVirtual);
    EXPECT_EQ(read.settings.frameCap, 30);
    EXPECT_FALSE(read.settings.wideScreen);
    EXPECT_EQ(read.settings.tvFormat, host::kTvEurgb60);
    EXPECT_TRUE(read.settings.progressive);
    EXPECT_EQ(read.settings.language, "swedish");
    // Zero is the lowest number in the range, so it is taken; -1 is refused.
    EXPECT_EQ(read.settings.exitAfterFrames, 0);
    EXPECT_EQ(read.settings.captureFrames, (std::vector<uint32_t>{1, 200}));
    EXPECT_EQ(read.settings.captureFaultsAfterMs, (std::vector<uint32_t>{300, 1500}));
    EXPECT_TRUE(read.settings.drawHiddenFrames);
    // The text is checked while it is read but kept as it was written, not as a list of spans. The
    // input events and disc faults below are kept in the same way.
    EXPECT_EQ(read.settings.remote1Unplugged, "36-39,40.5-41");
    EXPECT_EQ(read.settings.deskInput, "0.5:mouse=640x360,3:key=Return");
    EXPECT_EQ(read.settings.discFaults, "wrongdisc@game/config.lua:120,slow:2.5");
    EXPECT_EQ(read.settings.discRoot, "/media/disc");
    // Without TRILLO_DISC the root is the directory given to FromEnvironment with "/disc" added.
    EXPECT_EQ(ReadWith({}).settings.discRoot, "/opt/game/disc");
    // A list may be empty where a number or a word may not: an empty TRILLO_MAX_FPS gets a line,
    // an empty TRILLO_CAPTURE gets none.
    EXPECT_EQ(ReadWith({{"TRILLO_CAPTURE", ""}, {"TRILLO_REMOTE1_UNPLUG", ""}}).lines, std::vector<std::string>{})
        << "an empty list is no items";
}
