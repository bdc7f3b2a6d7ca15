#include "VoiceSynth.h"

#include "support/host/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

const unsigned int kRate = 48000;

double Rms(const std::vector<float>& samples, double from, double to)
{
    double sum = 0.0;
    int count = 0;
    for (std::size_t n = static_cast<std::size_t>(from * kRate);
         n < static_cast<std::size_t>(to * kRate) && n < samples.size(); ++n)
    {
        sum += static_cast<double>(samples[n]) * samples[n];
        ++count;
    }
    return count > 0 ? std::sqrt(sum / count) : 0.0;
}

// Zero crossings upwards over a span, as a frequency.
double CrossingFrequency(const std::vector<float>& samples, double from, double to)
{
    int crossings = 0;
    for (std::size_t n = static_cast<std::size_t>(from * kRate) + 1; n < static_cast<std::size_t>(to * kRate); ++n)
    {
        crossings += (samples[n - 1] < 0.0f && samples[n] >= 0.0f) ? 1 : 0;
    }
    return crossings / (to - from);
}

voicesynth::VoiceOptions Plain()
{
    voicesynth::VoiceOptions voice;
    voice.harmonics = {1.0};
    voice.vibratoDepthCents = 0.0;
    return voice;
}

TEST(VoiceSynthTest, NoteListsParseAndBadLinesAreNamed)
{
    std::vector<voicesynth::SungNote> notes;
    std::string error;
    ASSERT_TRUE(voicesynth::ParseNoteList("# warm-up\n0.5 1.0 60\n\n1.0 2.5 62.5 -20 # flat\n", notes, error)) << error;
    ASSERT_EQ(2u, notes.size());
    EXPECT_EQ(62.5, notes[1].midi);
    EXPECT_EQ(-20.0, notes[1].detuneCents);

    const struct
    {
        const char* text;
        const char* line;
    } bad[] = {{"0.5 1.0\n", "line 1"},   {"0 1 60\n1.0 0.5 60\n", "line 2"}, {"0 1 60 5 x\n", "line 1"},
               {"0 1 sixty\n", "line 1"}, {"0 1 60 5cents\n", "line 1"},      {"-1 1 60\n", "line 1"},
               {"0 1 0\n", "line 1"}};
    for (const auto& c : bad)
    {
        EXPECT_FALSE(voicesynth::ParseNoteList(c.text, notes, error)) << c.text;
        EXPECT_NE(std::string::npos, error.find(c.line)) << error;
    }
}

TEST(VoiceSynthTest, PitchFollowsTheNoteDetuneAndOctave)
{
    const struct
    {
        double cents;
        int octave;
        double hz;
    } cases[] = {{0.0, 0, 440.0}, {100.0, 0, 466.16}, {-50.0, 0, 427.47}, {0.0, -1, 220.0}, {0.0, 1, 880.0}};
    for (const auto& c : cases)
    {
        voicesynth::VoiceOptions voice = Plain();
        voice.detuneCents = c.cents;
        voice.octaveShift = c.octave;
        const std::vector<float> samples = voicesynth::Sing({{0.0, 2.0, 69.0, 0.0}}, voice);
        EXPECT_NEAR(c.hz, CrossingFrequency(samples, 0.5, 1.5), 1.5) << c.cents << " cents, octave " << c.octave;
    }
}

TEST(VoiceSynthTest, LatenessSilencesAndLevelShapeTheVoice)
{
    voicesynth::VoiceOptions voice = Plain();
    voice.latenessSeconds = 0.25;
    voice.peak = 0.4;
    voice.silences = {{1.0, 1.2}};
    voice.tailSeconds = 0.3;
    const std::vector<float> samples = voicesynth::Sing({{0.5, 1.5, 60.0, 0.0}}, voice);

    EXPECT_EQ(static_cast<std::size_t>(std::llround((1.75 + 0.3) * kRate)), samples.size());
    EXPECT_EQ(0.0, Rms(samples, 0.0, 0.74)); // nothing before the late start
    EXPECT_NEAR(0.4 / std::sqrt(2.0), Rms(samples, 0.8, 0.95), 0.005);
    EXPECT_EQ(0.0, Rms(samples, 1.0, 1.2));
    EXPECT_GT(Rms(samples, 1.3, 1.7), 0.2);
    EXPECT_EQ(0.0, Rms(samples, 1.76, 2.05));
}

TEST(VoiceSynthTest, NoiseIsAddedAtTheAskedSignalToNoiseRatio)
{
    voicesynth::VoiceOptions voice = Plain();
    voice.addNoise = true;
    voice.snrDb = 10.0;
    const std::vector<float> samples = voicesynth::Sing({{0.0, 1.0, 60.0, 0.0}}, voice);
    const double voiceRms = 0.5 / std::sqrt(2.0);
    const double noiseRms = Rms(samples, 1.05, 1.45); // the tail holds noise alone
    EXPECT_NEAR(10.0, 20.0 * std::log10(voiceRms / noiseRms), 0.5);
    EXPECT_EQ(samples, voicesynth::Sing({{0.0, 1.0, 60.0, 0.0}}, voice)) << "the same seed gives the same noise";
}

TEST(VoiceSynthTest, WavFilesRoundTripAndDamagedOnesAreRefused)
{
    const std::string path = std::string(testhost::ScratchDir()) + "/voice.wav";
    const std::vector<float> samples = voicesynth::Sing({{0.0, 0.1, 69.0, 0.0}}, voicesynth::VoiceOptions());
    ASSERT_TRUE(voicesynth::WriteWav(path, samples, kRate));

    std::vector<float> back;
    unsigned int rate = 0;
    std::string error;
    ASSERT_TRUE(voicesynth::ReadWav(path, back, rate, error)) << error;
    EXPECT_EQ(kRate, rate);
    ASSERT_EQ(samples.size(), back.size());
    for (std::size_t n = 0; n < samples.size(); n += 97)
    {
        EXPECT_NEAR(samples[n], back[n], 1.0 / 32768 + 1e-6);
    }

    const std::string bad = std::string(testhost::ScratchDir()) + "/bad.wav";
    for (const std::string& content : {std::string("RIFF\0\0\0\0WAVE", 12), std::string("not a wave file at all")})
    {
        FILE* file = std::fopen(bad.c_str(), "wb");
        ASSERT_NE(nullptr, file);
        std::fwrite(content.data(), 1, content.size(), file);
        std::fclose(file);
        EXPECT_FALSE(voicesynth::ReadWav(bad, back, rate, error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(voicesynth::ReadWav(path + ".missing", back, rate, error));
}

} // namespace
