/*
 * Feeds voices float frames by position, has Pull mix a chosen number of frames, and compares
 * single samples of the mix taken from the tap. A voice starts paused and keeps its own frame
 * position, which moves on through silence as well as through fed data. Other tests cover mixing
 * in step with the virtual clock, the wave file, the limiter and the fall back to silent output.
 */
#include "host/audio/Audio.h"
#include "host/audio/EngineCalls.h"
#include "host/audio/WaveImage.h"

#include "host/clock/Clock.h"
#include "support/host/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// The right channel is the left one negated, so swapped or merged channels would show: 0.5 becomes
// the pair 0.5, -0.5.
std::vector<float> Frames(const std::vector<float>& left)
{
    std::vector<float> interleaved;
    for (float value : left)
    {
        interleaved.push_back(value);
        interleaved.push_back(-value);
    }
    return interleaved;
}

float LeftAt(const std::vector<float>& tap, size_t frame) { return tap[frame * host::kAudioChannels]; }

class AudioTest : public ::testing::Test
{
protected:
    // The clock restarts before the service is made, because the null output mixes by the virtual
    // clock.
    void SetUp() override
    {
        testhost::RestartClock();
        m_audio = std::make_unique<host::AudioService>(host::AudioOutputForm::kNull);
        m_audio->SetTapEnabled(true);
    }

    std::unique_ptr<host::AudioService> m_audio;
};

// Gain and master volume multiply: 0.5 * 0.5 * 0.5 is 0.125 for frame 3, and 0.25 * 0.5 * 0.5 is
// 0.0625 for frame 4.
TEST_F(AudioTest, VoicePlaysFedFramesAtTheirPositionsWithGainAndMasterVolume)
{
    auto voice = m_audio->NewVoice(64);
    std::vector<float> data = Frames({0.5f, 0.25f});
    EXPECT_EQ(2u, voice->Push(data.data(), 2, 3)); // frames 3 and 4; 0..2 play as silence
    voice->SetGain(0.5f);
    m_audio->SetMasterVolume(0.5f);
    voice->SetPaused(false);
    m_audio->Pull(6);
    std::vector<float> tap = m_audio->TakeTap();
    ASSERT_EQ(12u, tap.size());
    EXPECT_FLOAT_EQ(0.0f, LeftAt(tap, 2));
    EXPECT_FLOAT_EQ(0.125f, LeftAt(tap, 3));
    EXPECT_FLOAT_EQ(-0.125f, tap[3 * 2 + 1]);
    EXPECT_FLOAT_EQ(0.0625f, LeftAt(tap, 4));
    EXPECT_FLOAT_EQ(0.0f, LeftAt(tap, 5));
    EXPECT_EQ(6u, voice->Position());
}

// Push counts the late frames it drops as well as those it stores: 3 + 4 is 7, so the feeder goes
// on from frame 7.
TEST_F(AudioTest, LateFramesAreDroppedAndRoomIsNeverOverrun)
{
    auto voice = m_audio->NewVoice(4);
    voice->SetPaused(false);
    m_audio->Pull(3); // nothing fed: the position moves on through silence
    std::vector<float> data = Frames({1, 1, 1, 1, 1, 1, 1, 1});
    // Frames 0..2 are already past; 3..6 fit the four frames of room; 7 does not.
    EXPECT_EQ(7u, voice->Push(data.data(), 8, 0));
    EXPECT_EQ(7u, voice->FedUpTo());
}

TEST_F(AudioTest, PausedVoiceHoldsItsPositionAndRestartJumps)
{
    auto voice = m_audio->NewVoice(16);
    m_audio->Pull(10);
    EXPECT_EQ(0u, voice->Position());
    voice->Restart(1000);
    voice->SetPaused(false);
    m_audio->Pull(5);
    EXPECT_EQ(1005u, voice->Position());
}

// The limit is the first voice frame that may not play. Six pulled frames give voice frames 0 to 2
// and three of silence; with the limit lifted, voice frame 3 comes out at mix frame 6.
TEST_F(AudioTest, AVoiceStandsAtItsPlayLimitUntilTheLimitMovesOn)
{
    auto voice = m_audio->NewVoice(16);
    std::vector<float> data = Frames({0.5f, 0.5f, 0.5f, 0.5f});
    voice->Push(data.data(), 4, 0);
    voice->SetPlayLimit(3);
    voice->SetPaused(false);
    m_audio->Pull(6);
    EXPECT_EQ(3u, voice->Position());
    voice->SetPlayLimit(host::AudioVoice::kNoPlayLimit);
    m_audio->Pull(3);
    EXPECT_EQ(6u, voice->Position());
    std::vector<float> tap = m_audio->TakeTap();
    ASSERT_EQ(18u, tap.size());
    EXPECT_FLOAT_EQ(0.0f, LeftAt(tap, 3)) << "the standing voice played on";
    EXPECT_FLOAT_EQ(0.5f, LeftAt(tap, 6)) << "the fourth frame waited for the limit";
    EXPECT_FLOAT_EQ(0.0f, LeftAt(tap, 7));
}

TEST_F(AudioTest, NullOutputMixesInStepWithTheVirtualClock)
{
    auto voice = m_audio->NewVoice();
    voice->SetPaused(false);
    m_audio->Pump();
    EXPECT_EQ(0u, m_audio->FramesMixed());
    host::Clock().WaitForRetrace(); // one 1/60 s field
    m_audio->Pump();
    EXPECT_EQ(800u, m_audio->FramesMixed());
    EXPECT_EQ(800u, voice->Position());
    m_audio->RemoveVoice(voice);
    EXPECT_EQ(0u, m_audio->VoiceCount());
}

std::vector<char> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Wave sizes are stored low byte first, so the loop starts at the highest byte and shifts it up.
// The unsigned char cast keeps a byte above 0x7F from being sign-extended over the others.
uint32_t Field32(const std::vector<char>& bytes, size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

TEST_F(AudioTest, WhatIsMixedIsWrittenToAWaveFileThatIsWholeWhileItGrows)
{
    const std::string path = std::string(testhost::ScratchDir()) + "/mixed.wav";
    ASSERT_TRUE(m_audio->WriteOutputTo(path));
    auto voice = m_audio->NewVoice(8);
    std::vector<float> data = Frames({0.5f, -0.25f, 0.75f});
    voice->Push(data.data(), 3, 0);
    voice->SetPaused(false);
    m_audio->Pull(3);
    // The sizes catch up every tenth of a second of sound, while the file is still being written.
    m_audio->Pull(host::kAudioSampleRate / 10);
    // Read while the service still has the file open, so right sizes here were written during the
    // mixing: 4803 frames of 4 bytes, 19212 bytes after the 44-byte header.
    std::vector<char> bytes = ReadFile(path);
    host::WaveImage image;
    ASSERT_TRUE(host::ParseWaveImage(bytes.data(), bytes.size(), image));
    EXPECT_EQ(image.channels, 2u);
    EXPECT_EQ(image.rate, 48000u);
    EXPECT_EQ(image.frames, 3u + host::kAudioSampleRate / 10);
    EXPECT_EQ(Field32(bytes, 40), bytes.size() - 44);
    EXPECT_EQ(image.pcm[0], 16384);
    EXPECT_EQ(image.pcm[1], -16384);
    EXPECT_EQ(image.pcm[2], -8192);
    // Full scale is 32767: 0.75 * 32767 is 24575.25 and rounds to 24575, where 32768 would give
    // 24576.
    EXPECT_EQ(image.pcm[4], 24575);
    EXPECT_EQ(image.pcm[5], -24575);

    m_audio.reset(); // closing writes the last sizes
    bytes = ReadFile(path);
    EXPECT_EQ(Field32(bytes, 4), bytes.size() - 8);
    EXPECT_FALSE(host::AudioService(host::AudioOutputForm::kNull).WriteOutputTo("/no/such/folder/mixed.wav"));
}

// Loud sounds on top of each other are turned down at once below full scale, never clipped, and the level comes
// back over a fraction of a second.
TEST_F(AudioTest, TheMixIsLimitedBelowFullScaleAndRecovers)
{
    // The two voices sum to 1.6, so the first frame needs a gain of about 0.557 to come out at
    // 0.891. Voice b runs out after 480 frames while a goes on at 0.2, which shows the gain still
    // lowered at frame 500 and restored at the last one.
    auto a = m_audio->NewVoice(48000);
    auto b = m_audio->NewVoice(48000);
    const std::vector<float> loud = Frames(std::vector<float>(480, 0.8f));
    const std::vector<float> quiet = Frames(std::vector<float>(24000, 0.2f));
    a->Push(loud.data(), 480, 0);
    b->Push(loud.data(), 480, 0);
    a->Push(quiet.data(), 24000, 480);
    a->SetPaused(false);
    b->SetPaused(false);
    m_audio->Pull(480 + 24000);
    const std::vector<float> tap = m_audio->TakeTap();
    float loudest = 0.0f;
    for (float sample : tap)
        loudest = std::max(loudest, std::fabs(sample));
    EXPECT_LE(loudest, 0.891f) << "-1 dBFS at most";
    EXPECT_NEAR(0.891f, tap[0], 1e-3f) << "turned down in the very frame that would clip";
    EXPECT_LT(std::fabs(tap[2 * 500]), 0.2f * 0.8f) << "still down just after";
    EXPECT_NEAR(0.2f, std::fabs(tap[2 * (480 + 23999)]), 0.005f) << "back to full level half a second later";
}
}

namespace
{
TEST(AudioOutputTest, WithoutASoundDeviceTheEngineMixesSilently)
{
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the string getenv returned; afterwards the pointer is
    // tested for null and not read through.
    std::string kept = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStdout();
    host::StartAudio(std::make_unique<host::AudioService>(host::AudioOutputForm::kSdl));
    std::string log = testing::internal::GetCapturedStdout();
    before ? setenv("SDL_AUDIODRIVER", kept.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(host::AudioOutputForm::kNull, host::Audio().Form());
    EXPECT_NE(std::string::npos, log.find("No sound output")) << log;
    FMOD::EventSystem* events = nullptr;
    ASSERT_EQ(FMOD_OK, FMOD_EventSystem_Create(&events));
    EXPECT_EQ(FMOD_OK, FMOD_EventSystem_Init(events, 32, 0, nullptr));
    EXPECT_EQ(FMOD_OK, FMOD_EventSystem_Update(events));
    FMOD_EventSystem_Release(events);
    // host::Audio() is shared by the whole process, so a fresh null service is left for the tests
    // that follow.
    host::StartAudio(std::make_unique<host::AudioService>(host::AudioOutputForm::kNull));
}
}
