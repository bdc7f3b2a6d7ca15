/*
 * Plays a short tone through a sample player and checks its state, head position, volume and level
 * as sound time advances. Time is moved on by listening to the output, so a test knows how much of
 * the clip has been heard. The fixture starts the system, wraps the image in a stream and cues the
 * player; the tests then drive the player through the handle that Cue returned.
 */
#include "SoundLibraryFixture.h"

#include "host/mic/MicTestWav.h"
#include "libs/VantoSound/VantoSamplePlayer.h"
#include "libs/VantoSound/VantoSoundSample.h"

namespace
{
using namespace VantoSound;

// A replay as the front end makes it: one second of 600 Hz at 12 kHz in a WAVE image, one stream, one player.
class SamplePlayerTest : public SoundLibraryTest
{
protected:
    void SetUp() override
    {
        // The base fixture has no SetUp of its own, so the system is started here, before the
        // stream and the cue that need it.
        StartSound(nullptr);
        m_image = mictest::WavImage(1, 1, 12000, 16, mictest::Pcm16Payload(mictest::Tone(600.0, 12000, 12000)));
        m_stream = std::make_unique<VantoDataStream>(reinterpret_cast<const char*>(m_image.data()),
                                                     static_cast<unsigned>(m_image.size()));
        m_handle = m_stream->Cue(&m_player);
        ASSERT_GE(m_handle, 0);
    }
    void TearDown() override
    {
        // Asks the player for its current handle, because a test may have cued it again. This
        // comes before the base TearDown, which shuts the sound system down.
        m_stream->UnCue(&m_player, m_player.GetHandle());
        SoundLibraryTest::TearDown();
    }
    // Lets the channel run for a while, updating the system every 1/60 s as the frame loop does.
    void Run(double seconds)
    {
        // Adding 0.5 rounds to the nearest frame: 0.25 s gives 15.5, cut to 15 frames.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0 + 0.5); ++frame)
        {
            m_output.Listen(1.0 / 60.0);
            Update();
        }
    }
    SoundState State() { return m_player.GetState(m_player.GetHandle()); }

    std::vector<unsigned char> m_image;
    std::unique_ptr<VantoDataStream> m_stream;
    VantoSamplePlayer m_player;
    short m_handle = -1;
};

TEST_F(SamplePlayerTest, PlaysToItsEndThenStops)
{
    EXPECT_EQ(SoundStateCued, State());
    m_player.Play(m_handle);
    EXPECT_EQ(SoundStatePlaying, State());
    // There is no Update here, so the head position must follow the output alone. Run(0.6) then
    // brings the total to 1.1 s, past the end of the one-second clip.
    m_output.Listen(0.5);
    EXPECT_NEAR(0.5f, m_player.GetHeadPosition(), 0.001f);
    Run(0.6);
    EXPECT_EQ(SoundStateStopped, State());
    EXPECT_EQ(0.0f, m_player.GetHeadPosition());
}

TEST_F(SamplePlayerTest, FadeOutTakesHalfASecondOfChannelTime)
{
    m_player.Play(m_handle);
    Run(0.1);
    m_player.Stop(m_handle, SoundStopFade);
    // Half of the half-second fade has passed, so the volume is near 0.5, and the head is at 0.1 +
    // 0.25 = 0.35 s.
    Run(0.25);
    EXPECT_EQ(SoundStatePlaying, State());
    EXPECT_NEAR(0.5f, m_player.GetVolume(m_handle), 0.05f);
    m_player.SetHeadPosition(0.1f);
    EXPECT_NEAR(0.35f, m_player.GetHeadPosition(), 0.02f) << "no seeking while fading";

    // Paused, the channel's time stands still and so does the fade.
    m_player.Pause(m_handle);
    Run(0.5);
    EXPECT_EQ(SoundStatePaused, State());
    m_player.Restart(m_handle);
    // Fade time is now 0.25 + 0.3 = 0.55 s. The head would be at only 0.65 s, so it is the fade
    // that stops the channel and not the end of the clip.
    Run(0.3);
    EXPECT_EQ(SoundStateStopped, State());
}

TEST_F(SamplePlayerTest, SeekingPastTheEndStopsAndPlayingAgainStartsAfresh)
{
    m_player.Play(m_handle);
    Run(0.1);
    m_player.SetHeadPosition(-0.5f);
    EXPECT_NEAR(0.0f, m_player.GetHeadPosition(), 0.001f) << "a time before the start is the start";
    m_player.SetHeadPosition(0.75f);
    EXPECT_NEAR(0.75f, m_player.GetHeadPosition(), 0.001f);
    m_player.Play(m_handle);
    EXPECT_NEAR(0.0f, m_player.GetHeadPosition(), 0.001f);
    EXPECT_EQ(SoundStatePlaying, State());
    // The tone peaks at 16000 of 32768, about 0.49. An old channel still sounding under the new
    // one would change that level.
    std::vector<float> heard = m_output.Listen(0.2);
    EXPECT_NEAR(16000.0 / 32768.0, ToneBetween(heard, 600.0, 0.0, 0.2), 0.02) << "one channel, not two";
    m_player.SetHeadPosition(1.5f);
    EXPECT_EQ(SoundStateStopped, State());
}

TEST_F(SamplePlayerTest, SuspendedWithTheSystemAndCuedAgainAfterUnCue)
{
    m_player.Play(m_handle);
    // A pause of the whole system reads as Suspended, distinct from the Paused state that the
    // player's own Pause gives.
    VantoSoundSystem::Instance().Pause();
    EXPECT_EQ(SoundStateSuspended, State());
    VantoSoundSystem::Instance().Resume();
    EXPECT_EQ(SoundStatePlaying, State());
    m_player.Stop(m_handle, SoundStopImmediate);
    m_stream->UnCue(&m_player, m_handle);
    EXPECT_EQ(-1, m_player.GetHandle());
    EXPECT_EQ(SoundStateUnCued, m_player.GetState(-1));
    m_handle = m_stream->Cue(&m_player);
    EXPECT_GE(m_handle, 0);
    m_player.Play(m_handle);
    EXPECT_EQ(SoundStatePlaying, State());
}

TEST_F(SamplePlayerTest, CueingTheStreamTwiceStopsTheDebugProgram)
{
    VantoSamplePlayer other;
    // The death statement runs in a child process, so here m_player stays cued for TearDown to
    // release.
    EXPECT_DEATH(m_stream->Cue(&other), "m_pSound == NULL");
}
}
