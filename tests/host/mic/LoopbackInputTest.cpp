// The microphone that hears the program's own output: how late, how loud, with what noise, and unplugged.
#include "host/mic/LoopbackInput.h"

#include "host/audio/Audio.h"
#include "host/mic/MicFormat.h"
#include "support/host/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
class LoopbackInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testhost::RestartClock();
        host::StartAudio(std::make_unique<host::AudioService>(host::AudioOutputForm::kNull));
        m_voice = host::Audio().NewVoice(host::kAudioSampleRate * 2);
        m_voice->SetPaused(false);
    }
    void TearDown() override
    {
        host::Audio().RemoveVoice(m_voice);
        testhost::RestartAudio();
    }
    static host::MicSpec Spec(const char* text)
    {
        host::MicSpec spec;
        std::string error;
        EXPECT_TRUE(host::ParseMicSpec(text, spec, error)) << error;
        return spec;
    }
    // The output mixes `frames` a sixtieth of a second at a time, and the microphone reads after each.
    static std::vector<short> Hear(host::MicInput& mic, size_t frames)
    {
        std::vector<short> heard;
        std::vector<short> block(4800);
        for (size_t mixed = 0; mixed < frames; mixed += 800)
        {
            host::Audio().Pull(800);
            unsigned long got = 0;
            EXPECT_TRUE(mic.Read(block.data(), block.size(), got));
            heard.insert(heard.end(), block.begin(), block.begin() + (long)got);
        }
        return heard;
    }
    // A tenth of a second at 0.5 from output frame `at`.
    void Beep(uint64_t at)
    {
        const std::vector<float> beep(host::kAudioSampleRate / 10 * host::kAudioChannels, 0.5f);
        m_voice->Push(beep.data(), beep.size() / host::kAudioChannels, at);
    }

    std::shared_ptr<host::AudioVoice> m_voice;
    long long m_now = 0;
};

TEST_F(LoopbackInputTest, HearsTheOutputLaterByTheConsolesPathAndTheTelevisionsDelay)
{
    for (int delay : {0, 60, 250})
    {
        SCOPED_TRACE(delay);
        host::LoopbackInput mic(Spec(("loopback@delay=" + std::to_string(delay)).c_str()), [this] { return m_now; });
        ASSERT_TRUE(mic.Open(host::MicSamplesForMilliseconds(100)));
        const uint64_t start = host::Audio().FramesMixed();
        Beep(start + 4800);
        const std::vector<short> heard = Hear(mic, host::kAudioSampleRate);
        ASSERT_EQ(heard.size(), (size_t)host::kAudioSampleRate) << "what the output mixed, sample for sample";
        size_t first = 0;
        while (first < heard.size() && heard[first] == 0)
            ++first;
        EXPECT_EQ(first, 4800 + (host::LoopbackInput::kConsolePathMs + delay) * 48u);
        ASSERT_LT(first, heard.size());
        EXPECT_EQ(heard[first], 16384);
    }
}

TEST_F(LoopbackInputTest, GainNoiseAndUnplugging)
{
    host::LoopbackInput silent(Spec("loopback@gain=0"), [this] { return m_now; });
    ASSERT_TRUE(silent.Open(48000));
    Beep(host::Audio().FramesMixed());
    for (short sample : Hear(silent, 9600))
        ASSERT_EQ(sample, 0) << "a microphone turned right down hears nothing";

    host::LoopbackInput noisy(Spec("loopback@noise=0.1"), [this] { return m_now; });
    ASSERT_TRUE(noisy.Open(48000));
    double sum = 0.0;
    const std::vector<short> noise = Hear(noisy, 48000);
    for (short sample : noise)
        sum += (sample / 32767.0) * (sample / 32767.0);
    EXPECT_NEAR(std::sqrt(sum / noise.size()), 0.1, 0.005);

    host::LoopbackInput unplugged(Spec("loopback@unplug=1-2"), [this] { return m_now; });
    m_now = 1500000;
    EXPECT_FALSE(unplugged.IsPresent());
    EXPECT_FALSE(unplugged.Open(4800));
    m_now = 2000000;
    EXPECT_TRUE(unplugged.IsPresent());
    ASSERT_TRUE(unplugged.Open(4800));
    m_now = 1000000; // back in the window: the read finds it gone
    short block[800];
    unsigned long got = 0;
    EXPECT_FALSE(unplugged.Read(block, 800, got));
    EXPECT_EQ(got, 0u);
}

// Like a device nobody reads, it keeps only the newest samples its buffer holds.
TEST_F(LoopbackInputTest, OnlyTheNewestSamplesWait)
{
    host::LoopbackInput mic(Spec("loopback"), [this] { return m_now; });
    ASSERT_TRUE(mic.Open(4800));
    host::Audio().Pull(48000);
    std::vector<short> block(48000);
    unsigned long got = 0;
    ASSERT_TRUE(mic.Read(block.data(), block.size(), got));
    EXPECT_EQ(got, 4800u);
}
}
