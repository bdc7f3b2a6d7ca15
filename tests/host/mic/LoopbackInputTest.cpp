// The microphone that hears the program's own output: how late, how loud, with what noise, and unplugged.
#include "host/mic/LoopbackInput.h"

#include "host/audio/Audio.h"
#include "host/mic/MicFormat.h"
#include "host/mic/MicTestWav.h"
#include "host/mic/WavSampleStream.h"
#include "support/host/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Each test gets a fresh audio service, one unpaused voice to make sound with, and a clock, m_now,
// that stands still until the test sets it. Frames leave the mixer through Pull, so the index of a
// sample in what was heard gives its exact lateness.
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
        // Counts in blocks of 800 frames, a sixtieth of 48000, and so rounds `frames` up: 1000
        // would mix 1600.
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
        // The buffer holds one value per channel for each frame, while Push counts frames, hence
        // the division by kAudioChannels below.
        const std::vector<float> beep(host::kAudioSampleRate / 10 * host::kAudioChannels, 0.5f);
        m_voice->Push(beep.data(), beep.size() / host::kAudioChannels, at);
    }

    std::shared_ptr<host::AudioVoice> m_voice;
    long long m_now = 0;
    std::string m_error;
};

TEST_F(LoopbackInputTest, HearsTheOutputLaterByTheConsolesPathAndTheTelevisionsDelay)
{
    for (int delay : {0, 60, 250})
    {
        SCOPED_TRACE(delay);
        host::LoopbackInput mic(Spec(("loopback@delay=" + std::to_string(delay)).c_str()), [this] { return m_now; });
        ASSERT_TRUE(mic.Open(host::MicSamplesForMilliseconds(100)));
        // The mixer's frame count runs on from one delay to the next, so the beep is placed
        // relative to it.
        const uint64_t start = host::Audio().FramesMixed();
        Beep(start + 4800);
        const std::vector<short> heard = Hear(mic, host::kAudioSampleRate);
        ASSERT_EQ(heard.size(), (size_t)host::kAudioSampleRate) << "what the output mixed, sample for sample";
        size_t first = 0;
        // The bound stops an all-silent recording from being read past its end; the ASSERT_LT
        // below then fails before heard[first] is touched.
        while (first < heard.size() && heard[first] == 0)
            ++first;
        // At 48 samples a millisecond, a delay of 60 adds 2880 samples to the console path and to
        // the 4800 before the beep.
        EXPECT_EQ(first, 4800 + (host::kConsolePathMs + delay) * 48u);
        ASSERT_LT(first, heard.size());
        EXPECT_EQ(heard[first], 16384);
    }
}

TEST_F(LoopbackInputTest, GainNoiseAndUnplugging)
{
    host::LoopbackInput silent(Spec("loopback@gain=0"), [this] { return m_now; });
    ASSERT_TRUE(silent.Open(48000));
    // Sound has to be playing here, or the zeros would say nothing about the gain.
    Beep(host::Audio().FramesMixed());
    for (short sample : Hear(silent, 9600))
        ASSERT_EQ(sample, 0) << "a microphone turned right down hears nothing";

    host::LoopbackInput noisy(Spec("loopback@noise=0.1"), [this] { return m_now; });
    ASSERT_TRUE(noisy.Open(48000));
    double sum = 0.0;
    // The beep's 4800 frames ran out during the 9600 just mixed, so the output is silent again and
    // the noise can be measured alone.
    const std::vector<short> noise = Hear(noisy, 48000);
    for (short sample : noise)
        sum += (sample / 32767.0) * (sample / 32767.0);
    // The noise setting is a root mean square relative to full scale: 0.1 means about 3277 in
    // samples.
    EXPECT_NEAR(std::sqrt(sum / noise.size()), 0.1, 0.005);

    host::LoopbackInput unplugged(Spec("loopback@unplug=1-2"), [this] { return m_now; });
    m_now = 1500000;
    EXPECT_FALSE(unplugged.IsPresent());
    EXPECT_FALSE(unplugged.Open(4800));
    // The window takes in its start and leaves out its end: gone at 1.0 s and 1.5 s, back at
    // exactly 2.0 s.
    m_now = 2000000;
    EXPECT_TRUE(unplugged.IsPresent());
    ASSERT_TRUE(unplugged.Open(4800));
    m_now = 1000000; // back in the window: the read finds it gone
    short block[800];
    unsigned long got = 0;
    EXPECT_FALSE(unplugged.Read(block, 800, got));
    EXPECT_EQ(got, 0u);
}

// A room gives back a click's energy times its level, its tail dying away by 60 dB over the reverberation time.
TEST_F(LoopbackInputTest, ARoomEchoesAsLongAndAsLoudAsAsked)
{
    const struct
    {
        const char* room;
        double level, decaySeconds;
    } rooms[] = {{"@room=300", 1.0, 0.3}, {"@room=600:0.25", 0.25, 0.6}};
    for (const auto& room : rooms)
    {
        SCOPED_TRACE(room.room);
        host::LoopbackInput mic(Spec((std::string("loopback") + room.room).c_str()), [this] { return m_now; });
        ASSERT_TRUE(mic.Open(48000));
        const uint64_t at = host::Audio().FramesMixed() + 4800;
        const std::vector<float> click(host::kAudioChannels, 0.5f);
        m_voice->Push(click.data(), 1, at);
        const std::vector<short> heard = Hear(mic, 2 * host::kAudioSampleRate);
        // Index 0 of what is heard is the frame the count stood at, so the click's lead of 4800
        // plus the console path gives its place.
        const size_t direct = 4800 + host::kConsolePathMs * 48;
        ASSERT_EQ(heard[direct], 16384) << "the sound straight from the speaker";
        // Squares are taken relative to 16384, so the direct click counts as 1 and the sum of the
        // echoes can be compared with the room level itself.
        auto energy = [&heard](size_t from, size_t to) {
            double sum = 0.0;
            for (size_t i = from; i < to && i < heard.size(); ++i)
                sum += (heard[i] / 16384.0) * (heard[i] / 16384.0);
            return sum;
        };
        EXPECT_NEAR(energy(direct + 1, heard.size()), room.level, 0.15 * room.level);
        // Half the reverberation time on from a tenth of a second into the tail.
        const size_t tail = direct + 4800;
        const size_t half = (size_t)(room.decaySeconds / 2 * host::kAudioSampleRate);
        // A 60 dB fall over the whole time is 30 dB over half of it, measured between two windows
        // of 50 ms. For 0.3 s they lie about 7200 samples apart.
        EXPECT_NEAR(10.0 * std::log10(energy(tail, tail + 2400) / energy(tail + half, tail + half + 2400)), 30.0, 6.0);
    }
}

// A singer beside the microphone is heard with the output once a song starts.
TEST_F(LoopbackInputTest, ASingerBesideItIsHeardFromTheSongsStart)
{
    const std::string wav = std::string(testhost::ScratchDir()) + "/loopback_voice.wav";
    std::vector<short> voice(48000, 1000);
    {
        const std::vector<unsigned char> image = mictest::WavImage(1, 1, 48000, 16, mictest::Pcm16Payload(voice));
        std::FILE* f = std::fopen(wav.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(image.data(), 1, image.size(), f);
        std::fclose(f);
    }
    // Gain 0 mutes the output but not the voice, which is still heard at its own 1000.
    host::MicSpec spec = Spec(("loopback@gain=0@voice=" + wav).c_str());
    host::LoopbackInput mic(
        spec, [this] { return m_now; }, host::WavSampleStream::OpenFile(wav, m_error));
    ASSERT_TRUE(mic.Open(48000));
    for (short sample : Hear(mic, 4800))
        ASSERT_EQ(sample, 0) << "silent before the song";
    long long song = 0;
    mic.StartSong([&song] { return song; });
    // 50000 us is 2400 samples, matching the three blocks Hear mixes. The clock jumps there in one
    // step, and only the last sample is checked.
    song = 50000;
    m_now = 50000;
    const std::vector<short> sung = Hear(mic, 2400);
    ASSERT_FALSE(sung.empty());
    EXPECT_EQ(sung.back(), 1000);
    std::remove(wav.c_str());
}

// Like a device nobody reads, it keeps only the newest samples its buffer holds.
TEST_F(LoopbackInputTest, OnlyTheNewestSamplesWait)
{
    host::LoopbackInput mic(Spec("loopback"), [this] { return m_now; });
    ASSERT_TRUE(mic.Open(4800));
    host::Audio().Pull(48000);
    // There is room for all 48000 samples, so the 4800 that come back are the limit given to Open.
    std::vector<short> block(48000);
    unsigned long got = 0;
    ASSERT_TRUE(mic.Read(block.data(), block.size(), got));
    EXPECT_EQ(got, 4800u);
}
}
