/*
 * Tests one microphone object against simulated capture devices: conversion to floats, a missing
 * device, unplugging and replugging, a device that refuses to open, and a read that fills the
 * buffer. A test installs its inputs in the global capture service, makes a microphone with an id
 * that picks one of them, and then advances time and updates it frame by frame. Connection state,
 * sample counts and captured standard output are the evidence.
 */
#include "main/microphone/NewMicWiiLogitech.h"

#include <gtest/gtest.h>

#include "host/mic/MicService.h"
#include "host/mic/MicTestWav.h"
#include "main/audio/SoundInterface.h"
#include "support/host/HeldMicSamples.h"

namespace Audio
{
namespace
{
// Microphones are never deleted; tests keep theirs reachable.
std::vector<NewMic*> g_testMics;

class NewMicWiiLogitechTest : public ::testing::Test
{
protected:
    // The WAV inputs reach the clock through the fixture's this pointer, so the service is stopped
    // before the fixture goes. The microphones in g_testMics live on.
    void TearDown() override { host::StopMics(); }

    std::unique_ptr<host::MicInput> Wav(const std::vector<short>& samples, const host::MicSpec& spec = host::MicSpec())
    {
        return std::unique_ptr<host::MicInput>(
            new host::WavFedInput(HeldMicSamples::Of(samples), spec, [this] { return m_nowUs; }));
    }
    static void StartMics(std::unique_ptr<host::MicInput> mic1, std::unique_ptr<host::MicInput> mic2)
    {
        host::StartMics(std::unique_ptr<host::MicService>(new host::MicService(std::move(mic1), std::move(mic2))));
    }
    NewMic* MakeMic(int id)
    {
        g_testMics.push_back(new NewMicWiiLogitech(id));
        return g_testMics.back();
    }
    void Frame(NewMic* mic)
    {
        // The integer division gives 16666 microseconds, which is only 799.97 samples at 48000 a
        // second. Adding one makes 16667, or 800.016, so each frame yields a whole 800.
        m_nowUs += 1000000 / 60 + 1; // a little over one field: 800 samples
        // Time moves before the update, so the update finds the new field's samples waiting.
        mic->Update(1.0f / 60.0f);
    }

    long long m_nowUs = 0;
};

TEST_F(NewMicWiiLogitechTest, ReadsFramesAsFloats)
{
    std::vector<short> wav(48000, 0);
    // Sample 800 is the first one of the second frame, so the marked values appear at the start of
    // what the second Frame reads. They cover both ends of the 16-bit range and an exact half.
    wav[800] = -32768;
    wav[801] = 32767;
    wav[802] = 16384;
    StartMics(Wav(wav), nullptr);
    NewMic* mic = MakeMic(0);
    mic->TryConnect();
    ASSERT_TRUE(mic->IsConnected());
    EXPECT_EQ(mic->GetSampleRate(), 48000u);

    Frame(mic);
    Frame(mic);
    ASSERT_EQ(mic->NumValues(), 800u);
    EXPECT_EQ(mic->GetValues()[0], -1.0f);
    // 32767 / 32768 is just under 1, since the scale maps -32768 to exactly -1.
    EXPECT_NEAR(mic->GetValues()[1], 0.999969f, 1e-6);
    EXPECT_EQ(mic->GetValues()[2], 0.5f);
}

TEST_F(NewMicWiiLogitechTest, MissingMicrophoneIsQuietAndEmpty)
{
    StartMics(nullptr, nullptr);
    NewMic* mic = MakeMic(1);
    testing::internal::CaptureStdout();
    // Repeated updates matter here: an absent device must not print a message on each retry.
    for (int i = 0; i < 3; ++i)
    {
        Frame(mic);
        EXPECT_FALSE(mic->IsConnected());
        EXPECT_EQ(mic->NumValues(), 0u);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(NewMicWiiLogitechTest, UnpluggedMicrophoneIsLostOnceAndFoundAgain)
{
    host::MicSpec spec;
    // The device is away from 0.1 to 0.2 seconds. With 16667 microseconds a frame, frame 6 falls
    // at 0.100002 s and frame 12 at 0.200004 s, just after its return.
    spec.unplugged.push_back({0.1, 0.2});
    StartMics(nullptr, Wav(mictest::Tone(440, 48000, 48000), spec));
    NewMic* mic = MakeMic(1);
    mic->TryConnect();
    ASSERT_TRUE(mic->IsConnected());

    // Fields of 1/60 s: frames 6 to 11 fall inside the unplugged time.
    testing::internal::CaptureStdout();
    for (int frame = 1; frame <= 13; ++frame)
    {
        SCOPED_TRACE(frame);
        Frame(mic);
        const bool unplugged = frame >= 6 && frame <= 11;
        EXPECT_EQ(mic->IsConnected(), !unplugged);
        // The frame that finds it again has read only since opening.
        const unsigned long expected = unplugged || frame == 12 ? 0 : 800;
        EXPECT_EQ(mic->NumValues(), expected);
    }
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Mic 1 device 1 has been lost\n"), std::string::npos);
    // The first and last occurrence being at the same place means the loss was logged once, not on
    // each of the six unplugged frames.
    EXPECT_EQ(log.find("has been lost"), log.rfind("has been lost"));
}

// A device that always has more than a second waiting.
class FloodedInput : public host::MicInput
{
public:
    bool IsPresent() override { return true; }
    bool Open(unsigned long) override { return true; }
    bool Read(short* out, unsigned long maxSamples, unsigned long& got) override
    {
        // Even indexes hold the lowest sample and odd ones the highest, so a reader can tell from
        // the last two values that the buffer was filled to its end in step.
        for (unsigned long i = 0; i < maxSamples; ++i)
            out[i] = short(i % 2 ? 32767 : -32768);
        got = maxSamples;
        return true;
    }
    void Close() override {}
};

// A device that is listed but will not open until told to.
class StubbornInput : public host::MicInput
{
public:
    explicit StubbornInput(int& opens) : m_opens(opens) {}
    bool IsPresent() override { return true; }
    // The first four attempts fail and the fifth succeeds. The count rises on each attempt,
    // successful or not.
    bool Open(unsigned long) override { return ++m_opens > 4; }
    bool Read(short*, unsigned long, unsigned long& got) override
    {
        got = 0;
        return true;
    }
    void Close() override {}

private:
    // The counter belongs to the test, which can still read it after the input has been moved into
    // the service.
    int& m_opens;
};

TEST_F(NewMicWiiLogitechTest, AMicrophoneThatWillNotOpenIsTriedOnceASecondAndLoggedOnce)
{
    int opens = 0;
    StartMics(nullptr, std::unique_ptr<host::MicInput>(new StubbornInput(opens)));
    NewMic* mic = MakeMic(1);
    testing::internal::CaptureStdout();
    // 150 frames are two and a half seconds, long enough for the first attempt and two retries a
    // second apart.
    for (int frame = 0; frame < 150; ++frame)
        Frame(mic);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(opens, 3) << "at the start, after one second and after two";
    EXPECT_FALSE(mic->IsConnected());
    // The whole output is compared, so the two failed retries must have added nothing to the first
    // attempt's lines.
    EXPECT_EQ(log, "Mic 1 present but not opened.\nCalling micOpen\nMic 1 has handle ffffffff\n");

    testing::internal::CaptureStdout();
    // Another 120 frames bring the total to 4.5 seconds, which covers the retries after three and
    // four seconds, the fourth and fifth attempts.
    for (int frame = 0; frame < 120; ++frame)
        Frame(mic);
    log = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(mic->IsConnected()) << "the fifth open succeeds";
    EXPECT_EQ(opens, 5);
    // Searching backwards from position 0 can only match there, so this asks whether the log
    // begins with the line.
    EXPECT_EQ(log.rfind("Mic 1 has handle 1\n", 0), 0u) << log;
}

TEST_F(NewMicWiiLogitechTest, AFullReadFillsTheWholeSecond)
{
    StartMics(std::unique_ptr<host::MicInput>(new FloodedInput), nullptr);
    NewMic* mic = MakeMic(0);
    Frame(mic);
    // The device fills whatever it is offered, so the count shows that one update accepts 48000
    // samples, a full second.
    ASSERT_EQ(mic->NumValues(), 48000u);
    EXPECT_EQ(mic->GetValues()[47998], -1.0f);
    EXPECT_NEAR(mic->GetValues()[47999], 0.999969f, 1e-6);
}

TEST_F(NewMicWiiLogitechTest, PlaybackRequestsStartNothing)
{
    StartMics(Wav(std::vector<short>(4800)), nullptr);
    NewMic* mic = MakeMic(0);
    NewMic* missing = MakeMic(1);
    mic->TryConnect();
    SoundInterface::Instance().m_frameRate = 60;

    // The facade plays no microphone, so the request falls back to off.
    mic->SetPlayback(true);
    EXPECT_FALSE(mic->GetPlayback());
    missing->SetPlayback(true);
    EXPECT_FALSE(missing->GetPlayback());

    // The volume is still stored although playback was refused.
    mic->SetVolume(0.4f);
    EXPECT_FLOAT_EQ(mic->GetVolume(), 0.4f);
}
}
}
