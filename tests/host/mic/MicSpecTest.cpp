/*
 * Checks ParseMicSpec, which turns one setting string into a MicSpec. The text ahead of the
 * options gives the kind and name, and each @option after it fills in a field that otherwise keeps
 * its default. Good strings are run as tables of expected fields, with a fresh MicSpec per row;
 * malformed ones must return false and leave a reason in the error string.
 */
#include "host/mic/MicSpec.h"

#include <gtest/gtest.h>

#include <string>

namespace host
{
namespace
{
struct SpecCase
{
    const char* text;
    MicSpec::Kind kind;
    const char* name;
    bool hasStart;
    // In seconds; it is compared even when hasStart is false, where it must be 0.
    double start;
    bool loop;
    size_t unplugCount;
};

TEST(MicSpecTest, ReadsEveryForm)
{
    // The ending decides the kind: .wav or .WAV is a file, while "USB Mic (2)" is a device name.
    // An @ ahead of the extension, as in a@b/voice.wav, stays in the name.
    const SpecCase cases[] = {
        {"", MicSpec::kDefaultDevice, "", false, 0, false, 0},
        {"none", MicSpec::kNone, "", false, 0, false, 0},
        {"USB Mic (2)", MicSpec::kNamedDevice, "USB Mic (2)", false, 0, false, 0},
        {"voice.WAV", MicSpec::kWavFile, "voice.WAV", false, 0, false, 0},
        {"a@b/voice.wav@loop", MicSpec::kWavFile, "a@b/voice.wav", false, 0, true, 0},
        {"v.wav@start=1.5@unplug=2.0-3.5@unplug=8-9", MicSpec::kWavFile, "v.wav", true, 1.5, false, 2},
        {"v.wav@start=song@loop", MicSpec::kWavFile, "v.wav", false, 0, true, 0},
    };
    for (const SpecCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        MicSpec spec;
        std::string error;
        ASSERT_TRUE(ParseMicSpec(c.text, spec, error)) << error;
        EXPECT_EQ(spec.kind, c.kind);
        EXPECT_EQ(spec.name, c.name);
        EXPECT_EQ(spec.hasStart, c.hasStart);
        EXPECT_DOUBLE_EQ(spec.start, c.start);
        EXPECT_EQ(spec.loop, c.loop);
        EXPECT_EQ(spec.unplugged.size(), c.unplugCount);
        // start=song is a form of its own: it sets startsWithSong and leaves hasStart false.
        EXPECT_EQ(spec.startsWithSong, std::string(c.text).find("start=song") != std::string::npos);
    }
}

TEST(MicSpecTest, ReadsTheLoopbackForm)
{
    // When not given, gain and roomLevel are 1 while the other numbers are 0. room=250:0.5 means
    // 250 ms at level 0.5, and the order of options does not matter.
    const struct
    {
        const char* text;
        double delayMs, noise, gain;
        size_t unplugCount;
        double roomMs, roomLevel;
        const char* voice;
    } cases[] = {{"loopback", 0, 0, 1, 0, 0, 1, ""},
                 {"loopback@delay=125", 125, 0, 1, 0, 0, 1, ""},
                 {"loopback@noise=0.01@delay=60.5@gain=0@unplug=1-2", 60.5, 0.01, 0, 1, 0, 1, ""},
                 {"loopback@room=400", 0, 0, 1, 0, 400, 1, ""},
                 {"loopback@gain=0.3@room=250:0.5@voice=sung/alto.wav", 0, 0, 0.3, 0, 250, 0.5, "sung/alto.wav"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        MicSpec spec;
        std::string error;
        ASSERT_TRUE(ParseMicSpec(c.text, spec, error)) << error;
        EXPECT_EQ(spec.kind, MicSpec::kLoopback);
        EXPECT_DOUBLE_EQ(spec.delayMs, c.delayMs);
        EXPECT_DOUBLE_EQ(spec.noise, c.noise);
        EXPECT_DOUBLE_EQ(spec.gain, c.gain);
        EXPECT_EQ(spec.unplugged.size(), c.unplugCount);
        EXPECT_DOUBLE_EQ(spec.roomMs, c.roomMs);
        EXPECT_DOUBLE_EQ(spec.roomLevel, c.roomLevel);
        EXPECT_EQ(spec.voice, c.voice);
    }
}

TEST(MicSpecTest, UnplugTimesAreKept)
{
    MicSpec spec;
    std::string error;
    ASSERT_TRUE(ParseMicSpec("v.wav@unplug=2.0-3.5", spec, error));
    ASSERT_EQ(spec.unplugged.size(), 1u);
    EXPECT_DOUBLE_EQ(spec.unplugged[0].from, 2.0);
    EXPECT_DOUBLE_EQ(spec.unplugged[0].to, 3.5);
}

TEST(MicSpecTest, RefusesMalformedOptions)
{
    // Besides bad numbers this covers ranges (a delay of 2001), a span that ends before it begins
    // (3-2), 1e999, which overflows a double, and options of the wrong kind: delay and room on a
    // WAV, loop and start on a loopback.
    const char* bad[] = {
        "v.wav@",         "v.wav@unplug=3-2",   "v.wav@unplug=1",       "v.wav@unplug=a-b",  "v.wav@start=-1",
        "v.wav@start=",   "v.wav@volume=3",     "v.wav@start=1e999",    "v.wav@start=songs", "v.wav@delay=5",
        "loopback@",      "loopback@delay=-1",  "loopback@delay=2001",  "loopback@noise=2",  "loopback@gain=9",
        "loopback@loop",  "loopback@start=1",   "loopback@delay",       "loopback@room=5",   "loopback@room=300:5",
        "loopback@room=", "loopback@room=300:", "loopback@voice=a.mp3", "v.wav@room=300"};
    for (const char* text : bad)
    {
        SCOPED_TRACE(text);
        MicSpec spec;
        std::string error;
        EXPECT_FALSE(ParseMicSpec(text, spec, error));
        EXPECT_FALSE(error.empty());
    }
}

// Each unplug option takes one span; a list is refused with a word on how to give more.
TEST(MicSpecTest, AnUnplugListIsRefusedSayingHowToGiveMore)
{
    MicSpec spec;
    std::string error;
    EXPECT_FALSE(ParseMicSpec("v.wav@unplug=1-2,3-4", spec, error));
    EXPECT_NE(error.find("one A-B each, @unplug again for more"), std::string::npos) << error;
    // The same spec is used again: two spans, not three, show that nothing of the refused list
    // stays behind.
    EXPECT_TRUE(ParseMicSpec("v.wav@unplug=1-2@unplug=3-4", spec, error));
    EXPECT_EQ(spec.unplugged.size(), 2u);
}
}
}
