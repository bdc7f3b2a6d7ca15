#include "main/audio/LiveMicMonitor.h"

#include "SingerFixture.h"

namespace
{
using Audio::UpdateMicPlayback2;

class LiveMicMonitorTest : public SingerTest
{
protected:
    void TearDown() override
    {
        Audio::ShutdownMicPlayback2();
        Audio::g_micMuted = false;
        Audio::g_micUnmuteTimer = -1.0f;
        SingerTest::TearDown();
    }
    std::vector<float> Monitor(double seconds)
    {
        return Run(seconds, [] { UpdateMicPlayback2(static_cast<float>(kFrame)); });
    }
};

// Heard at the microphone's saved volume, a few frames behind the singer; an unplugged second microphone adds
// nothing.
TEST_F(LiveMicMonitorTest, SingerIsHeardAtTheSavedVolumeWithLittleDelay)
{
    StartSingers(Voice(220.0, 440.0, 0.6, 0.5, 3.0), {}, 4, 10);
    Audio::InitMicPlayback2(2);
    EXPECT_FLOAT_EQ(0.2f, Audio::g_vol[0]);
    EXPECT_FLOAT_EQ(0.5f, Audio::g_vol[1]);

    // Five updates write nothing; the sixth writes what was staged, starting at the play cursor (five frames in).
    for (int update = 1; update <= 6; ++update)
    {
        Frame([] { UpdateMicPlayback2(static_cast<float>(kFrame)); });
        EXPECT_EQ(update == 6, Audio::g_playbacks[0]->IsPrimed()) << update;
    }
    EXPECT_GT(Audio::g_playbacks[0]->GetWriteHead(),
              5 * Audio::Playback2::kSoundBytes / 60 + Audio::CalculateMaxDiff());
    std::vector<float> heard = Monitor(1.9);
    const double start = 0.1; // six frames already ran
    EXPECT_LT(ToneBetween(heard, 440.0, 0.0, 0.5 - start), 0.01);
    EXPECT_NEAR(0.4 * 0.6, ToneBetween(heard, 220.0, 0.1, 0.5 - start), 0.02);
    // The microphone's own volume (step 4), not the half kept by the module.
    EXPECT_NEAR(0.4 * 0.6, ToneBetween(heard, 440.0, 0.7 - start, 1.9 - start), 0.02);
    // Reaches the speakers within about three frames of being sung.
    EXPECT_NEAR(0.24, ToneBetween(heard, 440.0, 0.56 - start, 0.66 - start), 0.03);
    EXPECT_NEAR(0.6 * 0.6 / 2.0, Audio::GetMicPlayback2Loudness(0), 0.02);
    EXPECT_EQ(0.0f, Audio::GetMicPlayback2Loudness(1));
    // Unplugged: it writes zeros and plays at volume 0.
    EXPECT_EQ(0.0f, Audio::GetMicPlayback2Vol(1));
}

// Muted at once; the volume comes back 0.2 s after the unmute, unless a mute comes in between.
TEST_F(LiveMicMonitorTest, MuteIsImmediateAndUnmuteWaitsAFifthOfASecond)
{
    StartSingers(Voice(0.0, 440.0, 0.6, 0.0, 4.0), {}, 10, 10);
    Audio::InitMicPlayback2(1);
    Monitor(0.5);
    Audio::MuteMics();
    EXPECT_LT(RmsBetween(Monitor(0.3), 0.05, 0.3), 0.001);
    Audio::UnMuteMics();
    std::vector<float> unmuting = Monitor(0.5);
    EXPECT_LT(RmsBetween(unmuting, 0.0, 0.18), 0.001);
    EXPECT_NEAR(0.6, ToneBetween(unmuting, 440.0, 0.3, 0.5), 0.03);

    Audio::MuteMics();
    Audio::UnMuteMics();
    Monitor(0.1);
    Audio::MuteMics();
    EXPECT_LT(RmsBetween(Monitor(0.5), 0.05, 0.5), 0.001);
    EXPECT_TRUE(Audio::GetMicsMuted());
}

// After a capture stall the microphone hands over a burst at once; the write head is pulled back to its lead, so
// what follows is heard as soon as before, not a burst late.
TEST_F(LiveMicMonitorTest, BurstAfterAStallKeepsTheLead)
{
    StartSingers(Voice(220.0, 440.0, 0.6, 1.0, 4.0), {}, 10, 10);
    Audio::InitMicPlayback2(1);
    Monitor(0.5);
    m_micStepUs = 0; // nothing is captured for a while
    Monitor(0.3);
    m_micStepUs = 16667;
    m_nowUs += 18 * 16667;
    std::vector<float> heard = Monitor(1.0);
    // The tone starts about 0.18 s of microphone time into this stretch.
    EXPECT_LT(ToneBetween(heard, 440.0, 0.0, 0.17), 0.01);
    EXPECT_NEAR(0.6, ToneBetween(heard, 440.0, 0.25, 0.35), 0.05);
    const unsigned int head = Audio::g_playbacks[0]->GetWriteHead();
    EXPECT_EQ(0u, head % 2);
    EXPECT_LT(head, Audio::Playback2::kSoundBytes);
}

// A microphone that stops delivering (a capture stall) is heard as silence once what it gave has played: neither the
// buffer's last second over again nor its last sample held; when it delivers again it is heard again.
TEST_F(LiveMicMonitorTest, AStalledMicrophoneIsHeardAsSilence)
{
    StartSingers(Voice(440.0, 440.0, 0.6, 0.0, 6.0), {}, 10, 10);
    Audio::InitMicPlayback2(1);
    Monitor(91 * kFrame); // the tone stops a third of a cycle into one: far from nought
    m_micStepUs = 0;
    EXPECT_LT(RmsBetween(Monitor(1.2), 0.15, 1.2), 0.001);
    m_micStepUs = 16667;
    EXPECT_NEAR(0.6, ToneBetween(Monitor(0.5), 440.0, 0.2, 0.5), 0.05);
}

TEST(LiveMicMonitorLimits, LeadIsThreeFramesOfEngineSamplesInBytes) { EXPECT_EQ(1600u, Audio::CalculateMaxDiff()); }
}
