/*
 * Plays synthetic signals through one effect unit at a time and measures what the mixer puts out.
 * Through does the common work: it turns the signal into a sound, splices the unit between the
 * channel's head and the unit the head fed, and listens for as long as the signal lasts. Tones
 * show gain, pitch and onset, while clicks show delays and tails. The expected figures are ratios
 * to the input level, so test signals have to stay low enough that the output's limiter does not
 * change them unless a range allows for it.
 */
#include "host/audio/EngineCalls.h"

#include "support/host/SoundOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace
{
constexpr double kRate = host::kAudioSampleRate;

// The sine starts at phase zero, so a tone begins without a jump that would add a click of its
// own.
std::vector<float> Tone(double hz, double amplitude, double seconds)
{
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(amplitude * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / kRate));
    return out;
}

// Half scale, so that echoes summed with it stay below the output's limiter.
const double kClickLevel = 0.5;

// A single sample at index 0, so the index at which a copy is heard is its delay in samples.
std::vector<float> Click(double seconds)
{
    std::vector<float> out(static_cast<size_t>(seconds * kRate), 0.0f);
    out[0] = static_cast<float>(kClickLevel);
    return out;
}

// Frequency of a steady tone from its rising zero crossings, found between samples.
double MeasuredHz(const std::vector<float>& left, double from, double to)
{
    // A crossing lies where the line between two samples meets zero: from -0.1 to 0.3 it is 0.25
    // of a sample after the first. The strict test on one side and the loose one on the other
    // count a sample of exactly zero once and keep the divisor from being zero. N crossings span N
    // - 1 periods; fewer than two give 0. The caller keeps the end time within the signal.
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = static_cast<size_t>(from * kRate); i + 1 < static_cast<size_t>(to * kRate); ++i)
        if (left[i] < 0.0f && left[i + 1] >= 0.0f)
        {
            double at = static_cast<double>(i) + left[i] / (left[i] - left[i + 1]);
            if (first < 0.0)
                first = at;
            last = at;
            ++crossings;
        }
    return crossings > 1 ? (crossings - 1) * kRate / (last - first) : 0.0;
}

// 100 cents make a semitone and 1200 an octave, so an error of 10 cents at 440 Hz is about 2.5 Hz.
double Cents(double heard, double wanted) { return 1200.0 * std::log2(heard / wanted); }

// One setParameter call; an index that a case leaves out keeps the value the unit was created
// with.
struct Setting
{
    int index;
    float value;
};

// One effect unit spliced between a playing channel and the master, as the sound library splices it.
class EffectUnitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(FMOD_OK, FMOD::System::Create(&m_system));
        ASSERT_EQ(FMOD_OK, m_system->init(4));
    }
    void TearDown() override { m_system->release(); }

    // Plays signal through a unit of the type and answers what came out, left channel, as long as the signal; and
    // how late the unit said its output ran at the end.
    std::vector<float> Through(int type, const std::vector<Setting>& settings, const std::vector<float>& signal,
                               bool bypass = false, float* latency = nullptr)
    {
        // The samples live in the fixture, so they outlast the sound made from them, which is
        // released before the next call refills the vector. Clamping before the conversion keeps
        // the result within -32767 to 32767, since a larger value would not fit 16 bits.
        m_pcm.resize(signal.size());
        for (size_t i = 0; i < signal.size(); ++i)
            m_pcm[i] = static_cast<int16_t>(std::lround(std::clamp(signal[i], -1.0f, 1.0f) * 32767.0f));
        FMOD::Sound* sound = nullptr;
        EXPECT_EQ(FMOD_OK, m_system->CreatePcmSound(m_pcm.data(), static_cast<unsigned>(m_pcm.size()), 1,
                                                    static_cast<unsigned>(kRate), false, &sound));
        FMOD::DSP* unit = nullptr;
        EXPECT_EQ(FMOD_OK, m_system->createDSPByType(type, &unit));
        for (Setting s : settings)
            EXPECT_EQ(FMOD_OK, unit->setParameter(s.index, s.value));
        unit->setBypass(bypass);
        // A unit that has just been created is inactive and passes no sound, so without this call
        // the signal would stop here even when bypass is set.
        unit->setActive(true);
        FMOD::Channel* channel = nullptr;
        // Started paused so that no frame reaches the output before the unit is in the path.
        EXPECT_EQ(FMOD_OK, m_system->playSound(-1, sound, true, &channel));
        FMOD::DSP *head = nullptr, *master = nullptr;
        // The head's first output is the unit it feeds. That wire is cut and replaced by two,
        // giving head, unit, master; had it stayed, the dry signal would be summed with the
        // treated one.
        channel->getDSPHead(&head);
        head->getOutput(0, &master, nullptr);
        head->disconnectFrom(master);
        master->addInput(unit, nullptr);
        unit->addInput(head, nullptr);
        channel->setPaused(false);
        // Listening ends with the signal, so a late repeat or tail is heard only if the signal has
        // silence enough at its end.
        std::vector<float> heard = m_output.Listen(static_cast<double>(signal.size()) / kRate);
        // Asked after the listening, while the unit still exists, so the answer is for the end of
        // the signal.
        if (latency)
        {
            EXPECT_EQ(FMOD_OK, unit->getLatency(latency));
        }
        sound->release();
        unit->release();
        return heard;
    }

    // As a member it is constructed before SetUp creates the system and destroyed after TearDown
    // releases it.
    SoundOutput m_output;
    FMOD::System* m_system = nullptr;
    std::vector<int16_t> m_pcm;
};

struct ToneCase
{
    const char* name;
    int type;
    std::vector<Setting> settings;
    double hz;
    double amplitude;
    double lowestGain, highestGain; // of the tone's level once the unit has settled
    bool bypass = false;
};

TEST_F(EffectUnitTest, TonesComeOutAtTheLevelTheUnitGivesThem)
{
    // The range for the normaliser that lifts a quiet voice begins at 8.5 because the output's
    // limiter comes after the unit: a 0.1 tone raised to full scale would be heard near 0.891, a
    // gain of 8.9 and not 10. The make-up case expects 6 dB, a factor of 1.995.
    const ToneCase cases[] = {
        {"low pass cuts above its corner", FMOD::kDspTypeLowpass, {{0, 1000.0f}, {1, 0.15f}}, 4000, 0.5, 0.0, 0.1},
        {"low pass keeps below", FMOD::kDspTypeLowpass, {{0, 1000.0f}, {1, 0.15f}}, 200, 0.5, 0.89, 1.05},
        {"high pass cuts below its corner", FMOD::kDspTypeHighpass, {{0, 1000.0f}}, 200, 0.5, 0.0, 0.1},
        {"high pass keeps above", FMOD::kDspTypeHighpass, {{0, 1000.0f}}, 4000, 0.5, 0.89, 1.05},
        {"bypassed low pass passes all", FMOD::kDspTypeLowpass, {{0, 1000.0f}}, 4000, 0.5, 0.99, 1.01, true},
        {"equaliser lifts its centre",
         FMOD::kDspTypeParamEQ,
         {{0, 1000.0f}, {1, 1.0f}, {2, 2.0f}},
         1000,
         0.25,
         1.9,
         2.1},
        {"equaliser leaves far bands",
         FMOD::kDspTypeParamEQ,
         {{0, 1000.0f}, {1, 1.0f}, {2, 2.0f}},
         8000,
         0.25,
         0.95,
         1.1},
        {"compressor lowers a loud tone",
         FMOD::kDspTypeCompressor,
         {{0, -20.0f}, {1, 10.0f}, {2, 100.0f}},
         440,
         0.5,
         0.0,
         0.3},
        {"compressor leaves a quiet tone",
         FMOD::kDspTypeCompressor,
         {{0, -20.0f}, {1, 10.0f}, {2, 100.0f}},
         440,
         0.05,
         0.97,
         1.03},
        {"compressor make-up lifts", FMOD::kDspTypeCompressor, {{0, -20.0f}, {3, 6.0f}}, 440, 0.05, 1.9, 2.1},
        {"normaliser lifts a quiet voice", FMOD::kDspTypeNormalize, {{0, 100.0f}, {1, 0.05f}}, 440, 0.1, 8.5, 10.1},
        {"normaliser stops at its threshold", FMOD::kDspTypeNormalize, {{0, 100.0f}, {1, 0.5f}}, 440, 0.1, 1.8, 2.05},
    };
    for (const ToneCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<float> heard = Through(c.type, c.settings, Tone(c.hz, c.amplitude, 0.6), c.bypass);
        // The first 0.4 s are left out, since filters, compressor and normaliser need time to
        // settle.
        double gain = ToneBetween(heard, c.hz, 0.4, 0.6) / c.amplitude;
        EXPECT_GE(gain, c.lowestGain);
        EXPECT_LE(gain, c.highestGain);
    }
}

// Where copies of a click arrive and how loud.
struct Arrival
{
    double seconds;
    double level;
};

struct ClickCase
{
    const char* name;
    int type;
    std::vector<Setting> settings;
    std::vector<Arrival> arrivals;
};

TEST_F(EffectUnitTest, DelaysRepeatAClickWhereTheyShould)
{
    // An arrival of level 0 asserts silence at that moment. For the first echo the click of 0.5
    // should return as 0.4, 0.2 and 0.1; the next repeat would fall at 1.0 s, just past the end of
    // the listening.
    const ClickCase cases[] = {
        {"echo repeats after its delay, each repeat by the decay ratio",
         FMOD::kDspTypeEcho,
         {{0, 250.0f}, {1, 0.5f}, {3, 1.0f}, {4, 0.8f}},
         {{0.0, 1.0}, {0.25, 0.8}, {0.5, 0.4}, {0.75, 0.2}}},
        {"echo without dry signal",
         FMOD::kDspTypeEcho,
         {{0, 100.0f}, {1, 0.0f}, {3, 0.0f}, {4, 1.0f}},
         {{0.0, 0.0}, {0.1, 1.0}, {0.2, 0.0}}},
        {"chorus tap at its delay",
         FMOD::kDspTypeChorus,
         {{0, 0.5f}, {1, 0.7f}, {2, 0.0f}, {3, 0.0f}, {4, 20.0f}, {5, 0.0f}},
         {{0.0, 0.5}, {0.02, 0.7}}},
    };
    for (const ClickCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<float> heard = Through(c.type, c.settings, Click(1.0));
        double total = 0.0;
        for (Arrival a : c.arrivals)
        {
            size_t at = static_cast<size_t>(std::lround(a.seconds * kRate));
            EXPECT_NEAR(kClickLevel * a.level, heard[at], 0.01) << a.seconds;
            total += kClickLevel * a.level * kClickLevel * a.level;
        }
        // Squares summed over the whole signal catch copies at moments that are not listed. The
        // first echo expects 0.25 + 0.16 + 0.04 + 0.01, or 0.46.
        double energy = 0.0;
        for (float v : heard)
            energy += static_cast<double>(v) * v;
        EXPECT_NEAR(total, energy, 0.01) << "nothing but the copies";
    }
}

TEST_F(EffectUnitTest, FlangeSweepsNotchesThroughATone)
{
    // The delayed copy cancels the tone or doubles it as the delay sweeps, so the level should
    // swing between near 0 and near 2. Each 10 ms window holds ten whole cycles of 1000 Hz, short
    // enough to catch a notch. Doubled, 0.25 is still below the limiter.
    std::vector<float> heard =
        Through(FMOD::kDspTypeFlange, {{0, 1.0f}, {1, 1.0f}, {2, 1.0f}, {3, 1.0f}}, Tone(1000.0, 0.25, 1.0));
    double lowest = 10.0, highest = 0.0;
    for (double at = 0.05; at < 0.95; at += 0.01)
    {
        double level = ToneBetween(heard, 1000.0, at, at + 0.01) / 0.25;
        lowest = std::min(lowest, level);
        highest = std::max(highest, level);
    }
    EXPECT_LT(lowest, 0.5);
    EXPECT_GT(highest, 1.8);
}

TEST_F(EffectUnitTest, PitchShiftMovesAToneByItsInterval)
{
    for (double semitones : {7.0, -5.0, 12.0, -12.0})
    {
        SCOPED_TRACE(semitones);
        // Seven semitones give a ratio of about 1.498, so 440 Hz should be heard at about 659 Hz.
        // Measuring from 0.3 s skips the shifter's delay.
        float ratio = static_cast<float>(std::pow(2.0, semitones / 12.0));
        std::vector<float> heard = Through(FMOD::kDspTypePitchShift, {{0, ratio}}, Tone(440.0, 0.5, 1.5));
        EXPECT_NEAR(0.0, Cents(MeasuredHz(heard, 0.3, 1.3), 440.0 * ratio), 10.0);
        // A sine of amplitude 0.5 has an RMS of 0.354, so 0.25 allows a loss of about 3 dB.
        EXPECT_GT(RmsBetween(heard, 0.3, 1.3), 0.25) << "the tone keeps its strength";
    }
}

// The shifter holds sound back while it gathers enough to shift, about 0.1 s; a voice kept in time with a picture
// must know by how much. A tone that starts after a silence is heard where the unit says.
TEST_F(EffectUnitTest, PitchShiftTellsHowLateItsSoundIsHeard)
{
    const double start = 0.5;
    for (float ratio : {2.0f, 0.5f, 1.5f, 1.2f, 0.8f})
    {
        SCOPED_TRACE(ratio);
        std::vector<float> signal(static_cast<size_t>(start * kRate), 0.0f);
        const std::vector<float> tone = Tone(440.0, 0.5, 1.0);
        signal.insert(signal.end(), tone.begin(), tone.end());
        // Starts at a value no unit should report, so a latency that was not filled in fails the
        // check for more than zero.
        float latency = -1.0f;
        const std::vector<float> heard = Through(FMOD::kDspTypePitchShift, {{0, ratio}}, signal, false, &latency);
        const double steady = RmsBetween(heard, 1.0, 1.4);
        double onset = 0.0;
        // The onset is the first 5 ms window with over half the steady level. Even the lowest
        // shifted tone, 220 Hz, completes a cycle in it. If none is found, onset stays 0 and the
        // comparison fails.
        for (double at = 0.0; at + 0.005 < 1.5; at += 0.001)
            if (RmsBetween(heard, at, at + 0.005) > 0.5 * steady)
            {
                onset = at;
                break;
            }
        EXPECT_GT(latency, 0.0f);
        // The shifter blends each stretch it gives out from sound across its seek window, which brings a start a
        // little forward or back.
        EXPECT_NEAR(onset, start + latency, 0.035) << "the unit says " << latency << " s";
    }
}

TEST_F(EffectUnitTest, ReverbLengthensAClickAndDiesAwayOverItsDecayTime)
{
    std::vector<float> heard = Through(FMOD::kDspTypeSFXReverb, {{1, 0.0f}, {4, 1.0f}, {8, 0.0f}}, Click(1.5));
    // The windows lie half a second apart, so a decay of 60 dB a second should show as a fall of
    // about 30 dB. A tail that stopped dead would make the fall infinite and fail the upper bound.
    double early = RmsBetween(heard, 0.1, 0.2), late = RmsBetween(heard, 0.6, 0.7);
    EXPECT_GT(early, 1e-3) << "the click goes on after it ended";
    double fall = 20.0 * std::log10(early / late);
    EXPECT_GT(fall, 20.0);
    EXPECT_LT(fall, 40.0) << "about 60 dB a second";
}

TEST_F(EffectUnitTest, EveryUnitStaysFiniteOnSilenceAndFullScaleNoise)
{
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    std::vector<float> loud(static_cast<size_t>(0.3 * kRate));
    for (float& v : loud)
        v = noise(random);
    for (int type : {FMOD::kDspTypeLowpass, FMOD::kDspTypeHighpass, FMOD::kDspTypeEcho, FMOD::kDspTypeFlange,
                     FMOD::kDspTypeNormalize, FMOD::kDspTypeParamEQ, FMOD::kDspTypePitchShift, FMOD::kDspTypeChorus,
                     FMOD::kDspTypeCompressor, FMOD::kDspTypeSFXReverb})
    {
        SCOPED_TRACE(type);
        for (const std::vector<float>& signal : {loud, std::vector<float>(loud.size(), 0.0f)})
            for (float v : Through(type, {}, signal))
                ASSERT_TRUE(std::isfinite(v) && std::fabs(v) < 100.0f) << v;
    }
}
}
