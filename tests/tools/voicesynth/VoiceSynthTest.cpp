/*
 * Exercises the voice synthesizer from note list to wave file: parsing, pitch, timing, level,
 * noise, file round trip and the model of a human singer. Most tests set up VoiceOptions through
 * Plain or Person, let Sing render a few notes and then measure spans of the samples with Rms,
 * CrossingFrequency or PartialStrength. The spans are given in seconds and turned into sample
 * indices with kRate, so Sing has to render at that rate. They mostly keep clear of note starts
 * and ends, where the level is still changing.
 */
#include "VoiceSynth.h"

#include "support/host/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

// The rate the helpers assume for rendered samples; the length check in the lateness test fails if
// Sing's default differs.
const unsigned int kRate = 48000;

// Root mean square over a half-open span: 1.0 to 1.2 covers samples 48000 to 57599. The span is
// cut at the end of the data, and an empty one gives 0 instead of dividing by zero.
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
    // Starts one sample late because each step looks back at n - 1. The end is not clipped to the
    // data, so the span must lie inside the samples.
    for (std::size_t n = static_cast<std::size_t>(from * kRate) + 1; n < static_cast<std::size_t>(to * kRate); ++n)
    {
        crossings += (samples[n - 1] < 0.0f && samples[n] >= 0.0f) ? 1 : 0;
    }
    // The result moves in steps of 1 / (to - from): over one second it is a whole number of hertz,
    // which is why callers need a tolerance.
    return crossings / (to - from);
}

// A single harmonic without vibrato is a pure sine: it crosses zero upwards once per cycle and its
// RMS is the peak divided by the square root of 2. The pitch and level checks rest on both facts.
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
    // One text covers a comment line, a blank line, a fractional note, the optional fourth field
    // (detune in cents) and a comment after the values.
    ASSERT_TRUE(voicesynth::ParseNoteList("# warm-up\n0.5 1.0 60\n\n1.0 2.5 62.5 -20 # flat\n", notes, error)) << error;
    ASSERT_EQ(2u, notes.size());
    EXPECT_EQ(62.5, notes[1].midi);
    EXPECT_EQ(-20.0, notes[1].detuneCents);

    // The refused lines have a field missing, an end before the start, a fifth field, text in
    // place of a number, a unit glued to a number, a negative start and note 0. The second entry
    // has a good first line, which shows that the error counts lines.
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
    // A cent is 1/1200 of an octave: 100 cents above 440 Hz is 440 * 2^(100/1200) = 466.16, and 50
    // below is 440 * 2^(-50/1200) = 427.47.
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
        // Measures the middle second of a two-second note, away from its start and end; 1.5 Hz
        // allows for the whole-hertz steps of the count.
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
    // The note moves from 0.5-1.5 to 0.75-1.75 s, and the tail follows it, so the output lasts
    // 2.05 s or 98400 samples.
    const std::vector<float> samples = voicesynth::Sing({{0.5, 1.5, 60.0, 0.0}}, voice);

    EXPECT_EQ(static_cast<std::size_t>(std::llround((1.75 + 0.3) * kRate)), samples.size());
    EXPECT_EQ(0.0, Rms(samples, 0.0, 0.74)); // nothing before the late start
    // A sine with peak 0.4 has an RMS of about 0.283.
    EXPECT_NEAR(0.4 / std::sqrt(2.0), Rms(samples, 0.8, 0.95), 0.005);
    // Silences are in output time and are not shifted by the lateness; shifted, this one would
    // begin at 1.25 and the span would be sung.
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
    // Takes the default peak to be 0.5, for an RMS of about 0.354; noise 10 dB below that has an
    // RMS of about 0.112.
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
    // Comparing every 97th sample is enough to catch a shift or a wrong scale without thousands of
    // checks.
    for (std::size_t n = 0; n < samples.size(); n += 97)
    {
        // Allows one step of 16-bit samples, plus a little for float rounding.
        EXPECT_NEAR(samples[n], back[n], 1.0 / 32768 + 1e-6);
    }

    const std::string bad = std::string(testhost::ScratchDir()) + "/bad.wav";
    // The explicit length of 12 keeps the zero bytes; built from the bare literal, the string
    // would end after RIFF. It makes a header with no chunks behind it.
    for (const std::string& content : {std::string("RIFF\0\0\0\0WAVE", 12), std::string("not a wave file at all")})
    {
        FILE* file = std::fopen(bad.c_str(), "wb");
        ASSERT_NE(nullptr, file);
        std::fwrite(content.data(), 1, content.size(), file);
        // Closing flushes the bytes to disk before ReadWav opens the same path.
        std::fclose(file);
        EXPECT_FALSE(voicesynth::ReadWav(bad, back, rate, error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(voicesynth::ReadWav(path + ".missing", back, rate, error));
}

} // namespace

namespace
{

// The strength of the voice's k-th partial over a steady span, by a Hann-windowed transform at its frequency.
double PartialStrength(const std::vector<float>& samples, double from, double to, double frequency)
{
    // The sum is not divided by the sample count, so strengths compare only between spans of equal
    // length. Nothing is clipped here: the span must lie inside the samples.
    const std::size_t first = static_cast<std::size_t>(from * kRate);
    const std::size_t count = static_cast<std::size_t>((to - from) * kRate);
    double re = 0.0, im = 0.0;
    for (std::size_t n = 0; n < count; ++n)
    {
        // The window fades to zero at both ends, which keeps neighbouring partials from leaking
        // in. Over 0.4 s it passes about 5 Hz either side, while the partials tested lie at least
        // 110 Hz apart.
        const double window = 0.5 - 0.5 * std::cos(6.283185307 * n / count);
        const double phase = 6.283185307 * frequency * n / kRate;
        re += window * samples[first + n] * std::cos(phase);
        im += window * samples[first + n] * std::sin(phase);
    }
    // The magnitude does not depend on the phase in which the partial starts.
    return std::hypot(re, im);
}

voicesynth::VoiceOptions Person(voicesynth::Register voiceType, voicesynth::Vowel vowel)
{
    voicesynth::VoiceOptions voice;
    voice.human.on = true;
    voice.human.voiceType = voiceType;
    voice.human.vowel = vowel;
    return voice;
}

// The first formant lifts the partials near it above the fundamental, as in a low voice singing /a/; a high voice
// on /u/, whose first formant lies near its note, is loudest on the fundamental.
TEST(VoiceSynthTest, APersonsVoiceIsLoudestWhereItsFormantsLie)
{
    // The expected partials follow from the note: A2 is 110 Hz, so partials 4 to 6 lie at 440 to
    // 660 Hz, while C5 is already 523 Hz, so the fundamental itself is near the formant.
    const struct
    {
        const char* what;
        voicesynth::Register voiceType;
        voicesynth::Vowel vowel;
        double midi;
        int loudestFrom, loudestTo; // partials
    } cases[] = {
        {"bass /a/ on A2", voicesynth::Register::kBass, voicesynth::Vowel::kA, 45, 4, 6},
        {"tenor /a/ on C3", voicesynth::Register::kTenor, voicesynth::Vowel::kA, 48, 4, 6},
        {"alto /a/ on C4", voicesynth::Register::kAlto, voicesynth::Vowel::kA, 60, 3, 3},
        {"soprano /u/ on C5", voicesynth::Register::kSoprano, voicesynth::Vowel::kU, 72, 1, 1},
    };
    for (const auto& c : cases)
    {
        voicesynth::VoiceOptions voice = Person(c.voiceType, c.vowel);
        // Vibrato, jitter and shimmer are off so that partials stay at exact multiples of the
        // note; a drift in pitch grows k-fold at the k-th partial and would smear it out of the
        // narrow transform.
        voice.vibratoDepthCents = 0.0;
        voice.human.jitterPercent = 0.0;
        voice.human.shimmerDb = 0.0;
        const std::vector<float> samples = voicesynth::Sing({{0.2, 1.4, c.midi, 0.0}}, voice);
        int loudest = 1;
        double strongest = 0.0;
        for (int k = 1; k <= 12; ++k)
        {
            const double strength = PartialStrength(samples, 0.6, 1.0, k * voicesynth::MidiToFrequency(c.midi));
            if (strength > strongest)
            {
                strongest = strength;
                loudest = k;
            }
        }
        EXPECT_GE(loudest, c.loudestFrom) << c.what;
        EXPECT_LE(loudest, c.loudestTo) << c.what;
    }
}

// A singer sings a melody where it fits the register, whole octaves away when that leaves fewer notes outside, and
// takes a note still outside into the range.
TEST(VoiceSynthTest, APersonSingsTheMelodyWithinTheirRegister)
{
    // The bass keeps 48 and 60 and folds 72 down to 60, the tenor sings it as written, and the
    // soprano moves the whole melody up by 12.
    const std::vector<voicesynth::SungNote> melody = {{0, 1, 48, 0}, {1, 2, 60, 0}, {2, 3, 72, 0}};
    const struct
    {
        voicesynth::Register voiceType;
        double sung[3];
    } cases[] = {{voicesynth::Register::kBass, {48, 60, 60}},
                 {voicesynth::Register::kTenor, {48, 60, 72}},
                 {voicesynth::Register::kSoprano, {60, 72, 84}}};
    for (const auto& c : cases)
    {
        const std::vector<voicesynth::SungNote> sung = voicesynth::SungInRegister(c.voiceType, melody);
        ASSERT_EQ(sung.size(), melody.size());
        for (size_t i = 0; i < sung.size(); ++i)
            EXPECT_EQ(sung[i].midi, c.sung[i]) << static_cast<int>(c.voiceType) << ", note " << i;
    }
}

// Between two phrases a singer breathes in just before the second; between syllables the voice stops for a
// moment; a whisper sings the same syllables without a voice.
TEST(VoiceSynthTest, APersonBreathesBetweenPhrasesAndPausesBetweenSyllables)
{
    // The first two notes touch at 0.8, which makes a syllable break; the gap from 1.3 to 2.5
    // makes the third note a new phrase.
    const std::vector<voicesynth::SungNote> notes = {{0.3, 0.8, 57, 0}, {0.8, 1.3, 59, 0}, {2.5, 3.0, 60, 0}};
    voicesynth::VoiceOptions voice = Person(voicesynth::Register::kTenor, voicesynth::Vowel::kA);
    voice.human.consonants = true;
    const std::vector<float> samples = voicesynth::Sing(notes, voice);
    // The steady level of the first note is the yardstick for the pause, the breath and the
    // whisper.
    const double sung = Rms(samples, 0.5, 0.7);
    EXPECT_LT(Rms(samples, 0.785, 0.8), 0.3 * sung) << "the voice stops before the next syllable";
    EXPECT_GT(Rms(samples, 2.1, 2.35), 0.003) << "a breath before the second phrase";
    EXPECT_LT(Rms(samples, 2.1, 2.35), 0.3 * sung);
    EXPECT_LT(Rms(samples, 1.45, 1.8), 1e-4) << "and quiet between";

    voicesynth::VoiceOptions whisper = voice;
    whisper.human.whisper = true;
    const std::vector<float> whispered = voicesynth::Sing(notes, whisper);
    // Note 57 lies within what the tenor sings as written in the register test, so its fundamental
    // is looked for at the written 220 Hz.
    const double frequency = voicesynth::MidiToFrequency(57);
    EXPECT_GT(Rms(whispered, 0.5, 0.7), 0.01);
    EXPECT_LT(Rms(whispered, 0.5, 0.7), sung);
    // A whisper has sound but no pitch, so its level alone proves little; the strength at the
    // fundamental must drop below a tenth of the sung one.
    EXPECT_LT(PartialStrength(whispered, 0.4, 0.75, frequency), 0.1 * PartialStrength(samples, 0.4, 0.75, frequency));
}

TEST(VoiceSynthTest, RandomNotesStayWithinTheOctaveAroundEachNote)
{
    std::vector<voicesynth::SungNote> notes;
    for (int i = 0; i < 40; ++i)
        notes.push_back({i * 0.5, i * 0.5 + 0.4, 60.0, 0.0});
    // Copied before the first call, because SingRandomNotes changes the list in place.
    std::vector<voicesynth::SungNote> again = notes;
    voicesynth::SingRandomNotes(notes, 3);
    voicesynth::SingRandomNotes(again, 3);
    int moved = 0;
    for (size_t i = 0; i < notes.size(); ++i)
    {
        // From 54 to 65 is 60 - 6 to 60 + 5, twelve semitones in which each pitch class occurs
        // once.
        EXPECT_GE(notes[i].midi, 54.0);
        EXPECT_LE(notes[i].midi, 65.0);
        EXPECT_EQ(notes[i].midi, again[i].midi) << "one seed, one song";
        moved += notes[i].midi != 60.0 ? 1 : 0;
    }
    // A draw may land on 60 again, so not all 40 notes have to move.
    EXPECT_GT(moved, 30);
}

} // namespace
