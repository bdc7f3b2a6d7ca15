/*
 * Gives WavFedInput samples held in memory and a clock the tests move by hand, and checks which
 * samples a Read returns. What is due follows from the time passed, at 48 samples a millisecond,
 * capped by the amount given to Open and by the room given to Read. On that base the tests cover
 * the end of the WAV, a start time, a song's own clock, and unplugging, after which the input has
 * to be opened again.
 */
#include "host/mic/WavFedInput.h"

#include <gtest/gtest.h>

#include "support/host/HeldMicSamples.h"

namespace host
{
namespace
{
const unsigned long kKeep = 4800; // 100 ms

class WavFedInputTest : public ::testing::Test
{
protected:
    WavFedInput::MicrosecondsNow Clock()
    {
        return [this] { return m_nowUs; };
    }
    std::unique_ptr<WavFedInput> Make(const std::vector<short>& samples, const MicSpec& spec = MicSpec())
    {
        return std::unique_ptr<WavFedInput>(new WavFedInput(HeldMicSamples::Of(samples), spec, Clock()));
    }
    static std::vector<short> Ramp(size_t count)
    {
        std::vector<short> out(count);
        // Wraps at 30000 to stay within a short, so position 72000 holds 12000.
        for (size_t i = 0; i < count; ++i)
            out[i] = short(i % 30000);
        return out;
    }
    void AdvanceFrames(int frames, int fieldsPerSecond = 60)
    {
        m_frame += frames;
        // Worked out from the total frame count, so the lost fractions do not add up: frame 1 is
        // 16666 us, frame 3 exactly 50000. A test must keep to one rate, as the rate given applies
        // to all frames so far.
        m_nowUs = m_frame * 1000000LL / fieldsPerSecond;
    }

    long long m_nowUs = 0;
    long long m_frame = 0;
    short m_buffer[48000];
};

TEST_F(WavFedInputTest, EachFrameGetsExactlyItsOwnSamples)
{
    const std::vector<short> wav = Ramp(48000);
    auto input = Make(wav);
    ASSERT_TRUE(input->Open(kKeep));
    std::vector<short> heard;
    for (int frame = 0; frame < 60; ++frame)
    {
        AdvanceFrames(1);
        unsigned long got = 0;
        ASSERT_TRUE(input->Read(m_buffer, 48000, got));
        // 16666 us is 799.97 samples, so the count due has to be rounded, not cut off.
        EXPECT_EQ(got, 800u);
        heard.insert(heard.end(), m_buffer, m_buffer + got);
    }
    EXPECT_EQ(heard, wav);
}

TEST_F(WavFedInputTest, FractionalFramesCarryOver)
{
    auto input = Make(Ramp(48000));
    ASSERT_TRUE(input->Open(kKeep));
    unsigned long total = 0;
    for (int frame = 0; frame < 50 * 3; ++frame)
    { // PAL fields, 960 per frame
        AdvanceFrames(1, 50);
        unsigned long got = 0;
        ASSERT_TRUE(input->Read(m_buffer, 48000, got));
        total += got;
    }
    // The WAV lasts one second; the two seconds after its end still count in full.
    EXPECT_EQ(total, 3u * 48000u);
}

TEST_F(WavFedInputTest, StallKeepsOnlyTheNewest100ms)
{
    const std::vector<short> wav = Ramp(3 * 48000);
    auto input = Make(wav);
    ASSERT_TRUE(input->Open(kKeep));
    AdvanceFrames(120); // two seconds without a read
    unsigned long got = 0;
    ASSERT_TRUE(input->Read(m_buffer, 48000, got));
    // 96000 samples are due, and the 4800 kept are numbers 91200 to 95999.
    ASSERT_EQ(got, kKeep);
    EXPECT_EQ(std::vector<short>(m_buffer, m_buffer + got),
              std::vector<short>(wav.begin() + 96000 - kKeep, wav.begin() + 96000));
}

TEST_F(WavFedInputTest, NeverMoreThanTheRoomGiven)
{
    auto input = Make(Ramp(48000));
    ASSERT_TRUE(input->Open(kKeep));
    AdvanceFrames(6);
    unsigned long got = 0;
    ASSERT_TRUE(input->Read(m_buffer, 1000, got));
    EXPECT_EQ(got, 1000u);
    ASSERT_TRUE(input->Read(m_buffer, 48000, got));
    EXPECT_EQ(got, 3800u);
}

TEST_F(WavFedInputTest, EndGivesSilenceOrLoops)
{
    const std::vector<short> wav = {5, 6, 7, 8};
    for (bool loop : {false, true})
    {
        SCOPED_TRACE(loop);
        MicSpec spec;
        spec.loop = loop;
        // The clock goes back to 0 for each new input, since the last pass left it at 209.
        m_nowUs = 0;
        auto input = Make(wav, spec);
        ASSERT_TRUE(input->Open(kKeep));
        m_nowUs = 209; // ten samples are due
        unsigned long got = 0;
        ASSERT_TRUE(input->Read(m_buffer, 48000, got));
        ASSERT_EQ(got, 10u);
        const std::vector<short> expected =
            loop ? std::vector<short>{5, 6, 7, 8, 5, 6, 7, 8, 5, 6} : std::vector<short>{5, 6, 7, 8, 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(std::vector<short>(m_buffer, m_buffer + got), expected);
    }
}

TEST_F(WavFedInputTest, StartTimeIsOnTheClock)
{
    MicSpec spec;
    spec.hasStart = true;
    spec.start = 0.5;
    auto input = Make(Ramp(48000), spec);
    AdvanceFrames(27); // 0.45 s: opened before the WAV begins
    ASSERT_TRUE(input->Open(kKeep));
    AdvanceFrames(6); // 0.55 s
    unsigned long got = 0;
    ASSERT_TRUE(input->Read(m_buffer, 48000, got));
    // Open was 0.1 s ago, and the WAV begins halfway through that span, at index 2400, whose own
    // value of 0 looks like silence.
    ASSERT_EQ(got, 4800u);
    EXPECT_EQ(m_buffer[2398], 0); // silence before the start
    EXPECT_EQ(m_buffer[2401], 1); // the WAV's second sample
    EXPECT_EQ(m_buffer[2402], 2);
}

TEST_F(WavFedInputTest, ASongStartsTheWavAgainAndItKeepsToTheSongsClock)
{
    MicSpec spec;
    spec.startsWithSong = true;
    auto input = Make(Ramp(48000), spec);
    ASSERT_TRUE(input->Open(kKeep));
    long long songUs = -1;
    unsigned long got = 0;
    for (int song = 0; song < 2; ++song)
    {
        SCOPED_TRACE(song);
        AdvanceFrames(30); // before the song, or after the last one
        ASSERT_TRUE(input->Read(m_buffer, 48000, got));
        // Half a second makes 24000 samples due, of which the 4800 asked for in Open are kept.
        EXPECT_EQ(got, 4800u) << "a present microphone keeps its pace";
        EXPECT_EQ(std::vector<short>(m_buffer, m_buffer + got), std::vector<short>(got, 0)) << "silent between songs";

        songUs = 0;
        input->StartSong([&songUs] { return songUs; });
        // The song's clock decides, whatever the frames: slow frames, a pause, a clock that is not there yet.
        std::vector<short> heard;
        for (long long step : {50000LL, 50000LL, 0LL, 0LL, -1LL, 33333LL, 16667LL, 50000LL})
        {
            AdvanceFrames(3);
            // -1 says the song's clock is missing for this read. It comes back at 150000, so the
            // next step makes 183333 and that read catches up 4000 samples, which is under the
            // 4800 kept.
            songUs = step < 0 ? -1 : songUs + step;
            ASSERT_TRUE(input->Read(m_buffer, 48000, got));
            heard.insert(heard.end(), m_buffer, m_buffer + got);
            if (step < 0)
                songUs = 150000;
        }
        EXPECT_EQ(heard, Ramp(48000 * 250 / 1000)) << "the WAV from its first sample up to the song's time";
        // From here the next pass expects silence at the device's own pace again, until StartSong
        // takes the WAV back to its first sample.
        input->EndSong();
    }
}

TEST_F(WavFedInputTest, UnplugScheduleLosesAndReturnsTheDevice)
{
    MicSpec spec;
    spec.unplugged.push_back({1.0, 1.5});
    // Two seconds long, so there is still sound to hear when the device returns at 1.5 s.
    auto input = Make(Ramp(96000), spec);
    ASSERT_TRUE(input->Open(kKeep));
    unsigned long got = 0;
    AdvanceFrames(59);
    ASSERT_TRUE(input->Read(m_buffer, 48000, got));

    AdvanceFrames(1); // 1.0 s
    EXPECT_FALSE(input->IsPresent());
    EXPECT_FALSE(input->Read(m_buffer, 48000, got));
    EXPECT_EQ(got, 0u);
    EXPECT_FALSE(input->Open(kKeep));

    AdvanceFrames(30); // 1.5 s: back, and read again only once reopened
    EXPECT_FALSE(input->Read(m_buffer, 48000, got));
    EXPECT_TRUE(input->IsPresent());
    ASSERT_TRUE(input->Open(kKeep));
    AdvanceFrames(1);
    ASSERT_TRUE(input->Read(m_buffer, 48000, got));
    ASSERT_EQ(got, 800u);
    // 1.5 s times 48000 is sample 72000, which has the value 12000 in the ramp.
    EXPECT_EQ(m_buffer[0], short(72000 % 30000)); // the WAV ran on meanwhile
}
}
}
