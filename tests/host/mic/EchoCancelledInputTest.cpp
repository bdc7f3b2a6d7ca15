// The program's own sound taken out of a microphone: a melody played through the output and heard back through the
// loopback microphone, late by the console's path and a television's delay, in a room or not, with a singer beside it.
#include "host/mic/EchoCancelledInput.h"

#include "host/audio/Audio.h"
#include "host/mic/LoopbackInput.h"
#include "host/mic/MicFormat.h"
#include "support/host/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
const double kPi = 3.14159265358979;
const size_t kFrame = 800; // a sixtieth of a second

// A melody with overtones, a new note every 0.4 s, as the songs' music is.
float Melody(uint64_t frame)
{
    static const double kNotes[] = {220.0, 246.9, 277.2, 329.6, 370.0, 440.0, 329.6, 293.7};
    const double t = (double)frame / host::kAudioSampleRate;
    const double f = kNotes[(frame / 19200) % 8];
    return (float)(0.2 * std::sin(2 * kPi * f * t) + 0.1 * std::sin(4 * kPi * f * t) +
                   0.05 * std::sin(6 * kPi * f * t));
}

// A singer the output never played: a steady tone of its own, in phrases of 2.5 s with a breath of 0.5 s between.
short Singer(size_t sample)
{
    if (sample % (3 * 48000) >= 5 * 48000 / 2)
        return 0;
    return (short)std::lround(4000.0 * std::sin(2 * kPi * 523.25 * sample / 48000.0));
}

double Energy(const std::vector<short>& samples, size_t from)
{
    double sum = 0.0;
    for (size_t i = from; i < samples.size(); ++i)
        sum += (double)samples[i] * samples[i];
    return sum;
}

double Db(double ratio) { return 10.0 * std::log10(ratio); }

class EchoCancelledInputTest : public ::testing::Test
{
protected:
    void SetUp() override { FreshOutput(); }
    void TearDown() override
    {
        host::Audio().RemoveVoice(m_voice);
        testhost::RestartAudio();
    }
    // A new output from its first frame on, with nothing kept of the last.
    void FreshOutput()
    {
        if (m_voice)
            host::Audio().RemoveVoice(m_voice);
        testhost::RestartClock();
        host::StartAudio(std::make_unique<host::AudioService>(host::AudioOutputForm::kNull));
        m_voice = host::Audio().NewVoice(host::kAudioSampleRate * 2);
        m_voice->SetPaused(false);
        m_reference.output = std::make_shared<host::OutputLoopback>(host::kMicSampleRate * 2);
    }

    std::unique_ptr<host::MicInput> Loopback(const std::string& options)
    {
        host::MicSpec spec;
        std::string error;
        EXPECT_TRUE(host::ParseMicSpec("loopback" + options, spec, error)) << error;
        return std::make_unique<host::LoopbackInput>(spec, [] { return 0LL; });
    }

    // The output plays the melody for `seconds`; each frame both microphones read what arrived, the cancelled one
    // with the singer beside it when asked.
    struct Heard
    {
        std::vector<short> raw, cancelled;
        std::vector<unsigned long> counts;
    };
    Heard Play(host::MicInput& raw, host::EchoCancelledInput& cancelled, double seconds, bool singer)
    {
        EXPECT_TRUE(raw.Open(host::MicSamplesForMilliseconds(100)));
        EXPECT_TRUE(cancelled.Open(host::MicSamplesForMilliseconds(100)));
        Heard heard;
        std::vector<short> block(4800);
        std::vector<float> music(kFrame * host::kAudioChannels);
        for (uint64_t mixed = 0; mixed < (uint64_t)(seconds * host::kAudioSampleRate); mixed += kFrame)
        {
            for (size_t i = 0; i < kFrame; ++i)
                music[i * 2] = music[i * 2 + 1] = Melody(mixed + i);
            m_voice->Push(music.data(), kFrame, host::Audio().FramesMixed());
            host::Audio().Pull(kFrame);
            unsigned long got = 0;
            EXPECT_TRUE(raw.Read(block.data(), block.size(), got));
            heard.raw.insert(heard.raw.end(), block.begin(), block.begin() + (long)got);
            EXPECT_TRUE(cancelled.Read(block.data(), block.size(), got));
            heard.counts.push_back(got);
            for (unsigned long i = 0; i < got; ++i)
            {
                const size_t at = heard.cancelled.size();
                // The singer went in with the echo: what is left of it shows how much of the voice the canceller kept.
                heard.cancelled.push_back(singer ? (short)(block[i] - Singer(at)) : block[i]);
            }
        }
        return heard;
    }

    std::shared_ptr<host::AudioVoice> m_voice;
    host::EchoReference m_reference;
};

// The same loopback heard twice: raw, and through the canceller with the singer added in between.
class WithSinger : public host::MicInput
{
public:
    explicit WithSinger(std::unique_ptr<host::MicInput> inner) : m_inner(std::move(inner)) {}
    bool IsPresent() override { return m_inner->IsPresent(); }
    bool Open(unsigned long keep) override { return m_inner->Open(keep); }
    void Close() override { m_inner->Close(); }
    bool Read(short* out, unsigned long most, unsigned long& got) override
    {
        if (!m_inner->Read(out, most, got))
            return false;
        for (unsigned long i = 0; i < got; ++i)
            out[i] = (short)(out[i] + Singer(m_sung++));
        return true;
    }

private:
    std::unique_ptr<host::MicInput> m_inner;
    size_t m_sung = 0;
};

// Once it has heard the melody ten seconds, the microphone hears little of it, however late the television and
// with a room's echo, and a singer beside it is left as sung. A microphone that hears no television (a headset) is
// handed on exactly as heard: what the filter would take of a voice is never taken.
TEST_F(EchoCancelledInputTest, TheOutputIsTakenOutAndTheSingerLeft)
{
    const struct
    {
        const char* loopback;
        unsigned delayMs;
        bool singer;
    } cases[] = {{"@gain=0.3", 0, false},
                 {"@gain=1@delay=150", 150, false},
                 {"@gain=0.3@delay=60@room=300:1", 60, false},
                 {"@gain=0.3@delay=60", 60, true},
                 {"@gain=0", 0, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.loopback) + (c.singer ? " with a singer" : ""));
        m_reference.delayMs = c.delayMs;
        std::unique_ptr<host::MicInput> raw = Loopback(c.loopback);
        std::unique_ptr<host::MicInput> heard = Loopback(c.loopback);
        if (c.singer)
            heard = std::make_unique<WithSinger>(std::move(heard));
        host::EchoCancelledInput cancelled(std::move(heard), m_reference);
        const Heard run = Play(*raw, cancelled, 18.0, c.singer);
        ASSERT_GT(run.cancelled.size(), 17u * host::kMicSampleRate);
        if (Energy(run.raw, 0) == 0.0)
        {
            const size_t n = std::min(run.raw.size(), run.cancelled.size());
            EXPECT_TRUE(std::equal(run.raw.begin(), run.raw.begin() + (long)n, run.cancelled.begin()))
                << "the singer is handed on as sung";
            continue;
        }
        // The last four seconds, once the filter has learnt the way back.
        const size_t from = run.cancelled.size() - 4 * host::kMicSampleRate;
        EXPECT_GT(Db(Energy(run.raw, from) / Energy(run.cancelled, from)), c.singer ? 4.0 : 12.0)
            << "the echo is well down";
        if (c.singer)
        {
            std::vector<short> sung(run.cancelled.size());
            for (size_t i = 0; i < sung.size(); ++i)
                sung[i] = Singer(i);
            EXPECT_GT(Db(Energy(sung, from) / Energy(run.cancelled, from)), 8.0)
                << "what is left over the singer is far under the singer";
        }
    }
}

// The canceller looks for the echo where the delay setting puts it: set far from the television's, it takes nothing
// out; the samples come in whole frames of the canceller, none lost, and two runs cancel alike.
TEST_F(EchoCancelledInputTest, TheDelaySettingPlacesTheEchoAndEveryRunIsTheSame)
{
    const struct
    {
        unsigned setting;
        bool cancels;
    } cases[] = {{150, true}, {600, false}};
    std::vector<short> first;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.setting);
        for (int run = 0; run < 2; ++run)
        {
            FreshOutput();
            m_reference.delayMs = c.setting;
            std::unique_ptr<host::MicInput> raw = Loopback("@gain=0.3@delay=150");
            host::EchoCancelledInput cancelled(Loopback("@gain=0.3@delay=150"), m_reference);
            const Heard heard = Play(*raw, cancelled, 14.0, false);
            for (unsigned long count : heard.counts)
                ASSERT_EQ(count % host::EchoCanceller::kFrameSamples, 0u);
            EXPECT_EQ(heard.cancelled.size(), heard.raw.size() - heard.raw.size() % host::EchoCanceller::kFrameSamples);
            const size_t from = heard.cancelled.size() - 3 * host::kMicSampleRate;
            EXPECT_EQ(Db(Energy(heard.raw, from) / Energy(heard.cancelled, from)) > 10.0, c.cancels);
            if (run == 0)
                first = heard.cancelled;
            else
                EXPECT_EQ(heard.cancelled, first) << "the same run cancels the same";
        }
    }
}

// The latency measurement hears its own tones as they came, in the same frames.
TEST_F(EchoCancelledInputTest, WhileAskedTheOutputIsHeardAsItIs)
{
    m_reference.hearOwnSound = true;
    std::unique_ptr<host::MicInput> raw = Loopback("@gain=0.5");
    host::EchoCancelledInput cancelled(Loopback("@gain=0.5"), m_reference);
    const Heard heard = Play(*raw, cancelled, 4.0, false);
    ASSERT_GT(heard.cancelled.size(), 3u * host::kMicSampleRate);
    EXPECT_TRUE(std::equal(heard.cancelled.begin(), heard.cancelled.end(), heard.raw.begin()));
}
}
