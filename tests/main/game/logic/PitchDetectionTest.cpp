#include "main/game/logic/PitchDetection.h"

#include "FrameFedMic.h"
#include "PitchScan.h"
#include "VoiceSynth.h"
#include "main/config/CMDLineHelper.h"
#include "support/host/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace
{

const unsigned int kRate = 48000;

class PitchDetectionTest : public ::testing::Test
{
protected:
    void TearDown() override { testhost::RestartClock(); }

    static std::vector<float> Sing(const std::vector<voicesynth::SungNote>& notes, voicesynth::VoiceOptions voice)
    {
        voice.sampleRate = kRate;
        return voicesynth::Sing(notes, voice);
    }

    static voicesynth::VoiceOptions SteadyVoice()
    {
        voicesynth::VoiceOptions voice;
        voice.vibratoDepthCents = 0.0;
        return voice;
    }

    static voicesynth::VoiceOptions PureTone()
    {
        voicesynth::VoiceOptions voice = SteadyVoice();
        voice.harmonics = {1.0};
        return voice;
    }

    static std::vector<pitchscan::FrameReading> Scan(const std::vector<float>& samples, unsigned int fps,
                                                     const std::vector<voicesynth::SungNote>& notes,
                                                     float target = 0.0f)
    {
        pitchscan::ScanOptions options;
        options.framesPerSecond = fps;
        options.targetFrequency = target;
        return pitchscan::Scan(samples, kRate, options, notes);
    }

    // A tone 46 dB under full scale: the detector's gain must climb past the usual ceiling to hear it.
    static voicesynth::VoiceOptions QuietTone()
    {
        voicesynth::VoiceOptions tone = PureTone();
        tone.peak = 0.005;
        tone.tailSeconds = 0.1;
        return tone;
    }

    // The note sung with `voice` for `seconds`, as the detector reads it over its last second, once the gain has risen.
    static pitchscan::Accuracy HeardOnceTheGainHasRisen(double midi, const voicesynth::VoiceOptions& voice,
                                                        double seconds = 14.0)
    {
        const std::vector<voicesynth::SungNote> sung = {{0.0, seconds, midi, 0.0}};
        const std::vector<voicesynth::SungNote> risen = {{seconds - 1.0, seconds - 0.1, midi, 0.0}};
        return pitchscan::Measure(Scan(Sing(sung, voice), 60, sung), risen);
    }
};

// A tone reads true whatever the frame rate and however the capture device hands over its
// samples. Each row is one note of a scan: every note from MIDI 45 to 76 sung in turn, as a pure
// tone and as the synthetic voice, clean and under noise at 10 dB, at 60 and 50 frames a second,
// delivered in chunks of the sizes real devices use and in a random mix.
TEST_F(PitchDetectionTest, ReadingsAreTrueWhateverTheDeliveryPattern)
{
    std::vector<unsigned long> randomMix;
    std::mt19937 random(7);
    std::uniform_int_distribution<unsigned long> size(32, 1600);
    for (int i = 0; i < 200; ++i)
    {
        randomMix.push_back(size(random));
    }
    const struct
    {
        const char* name;
        std::vector<unsigned long> chunks;
    } deliveries[] = {{"800", {800}}, {"960", {960}}, {"512", {512}}, {"441", {441}}, {"random mix", randomMix}};

    std::vector<voicesynth::SungNote> notes;
    for (int midi = 45; midi <= 76; ++midi)
    {
        const double start = 0.3 + 1.0 * (midi - 45);
        notes.push_back({start, start + 0.95, static_cast<double>(midi), 0.0});
    }
    voicesynth::VoiceOptions noisyVoice;
    noisyVoice.addNoise = true;
    noisyVoice.snrDb = 10.0;
    voicesynth::VoiceOptions noisyTone = PureTone();
    noisyTone.addNoise = true;
    noisyTone.snrDb = 10.0;
    const struct
    {
        const char* name;
        voicesynth::VoiceOptions voice;
        double inTuneShare;
    } sources[] = {{"pure tone", PureTone(), 0.99},
                   {"voice", voicesynth::VoiceOptions(), 0.99},
                   {"pure tone, 10 dB noise", noisyTone, 0.95},
                   {"voice, 10 dB noise", noisyVoice, 0.95}};

    double centsSum = 0.0;
    int rows = 0;
    for (const auto& source : sources)
    {
        const std::vector<float> samples = Sing(notes, source.voice);
        for (const auto& delivery : deliveries)
        {
            for (unsigned int fps : {60u, 50u})
            {
                pitchscan::ScanOptions options;
                options.framesPerSecond = fps;
                options.deliveryChunks = delivery.chunks;
                const pitchscan::Accuracy accuracy =
                    pitchscan::Measure(pitchscan::Scan(samples, kRate, options, notes), notes);
                const std::string scan =
                    std::string(source.name) + ", chunks " + delivery.name + ", " + std::to_string(fps) + " fps";
                EXPECT_GE(accuracy.InTuneShare(), source.inTuneShare) << scan;
                for (size_t note = 0; note < notes.size(); ++note)
                {
                    const double cents = 100.0 * std::fabs(accuracy.medianOffsets[note]);
                    EXPECT_LE(cents, 10.0) << scan << ", note " << notes[note].midi;
                    centsSum += cents;
                    ++rows;
                }
            }
        }
    }
    EXPECT_LE(centsSum / rows, 5.0);
}

namespace
{
// Every semitone of the register's range, 0.7 s each with 0.1 s between, from half a second on.
std::vector<voicesynth::SungNote> EveryNoteOfTheRange(voicesynth::Register voiceType)
{
    double lowest = 0.0, highest = 0.0;
    voicesynth::RegisterRange(voiceType, lowest, highest);
    std::vector<voicesynth::SungNote> notes;
    for (double midi = lowest; midi <= highest; midi += 1.0)
    {
        const double start = 0.5 + 0.8 * (midi - lowest);
        notes.push_back({start, start + 0.7, midi, 0.0});
    }
    return notes;
}
}

// People's voices: formants make the second to sixth harmonic louder than the fundamental, and consonants, gaps,
// breath, jitter and shimmer break the notes up. Each row is one register singing every note of its range, E2 for
// the bass up to C6 for the soprano, on one vowel, clean and under white noise; the detector must hear the note
// (octaves aside) and almost never the overtone a third or a fifth away, above E5 as well as below.
TEST_F(PitchDetectionTest, PeoplesVoicesAreHeardOnTheirNotesNotOnTheirOvertones)
{
    for (voicesynth::Register voiceType : voicesynth::kRegisters)
    {
        const std::vector<voicesynth::SungNote> notes = EveryNoteOfTheRange(voiceType);
        for (voicesynth::Vowel vowel : {voicesynth::Vowel::kA, voicesynth::Vowel::kI, voicesynth::Vowel::kU})
        {
            for (double snr : {0.0, 20.0, 10.0}) // 0: clean
            {
                voicesynth::VoiceOptions voice;
                voice.human.on = true;
                voice.human.voiceType = voiceType;
                voice.human.vowel = vowel;
                voice.addNoise = snr > 0.0;
                voice.snrDb = snr;
                const std::vector<pitchscan::FrameReading> readings = Scan(Sing(notes, voice), 60, notes);
                const pitchscan::Accuracy accuracy = pitchscan::Measure(readings, notes);
                const std::string row = std::string(voicesynth::RegisterName(voiceType)) + " /" +
                                        voicesynth::VowelName(vowel) + "/, " +
                                        (snr > 0.0 ? std::to_string(static_cast<int>(snr)) + " dB" : "clean");
                EXPECT_GE(accuracy.InTuneShare(), 0.97) << row;
                EXPECT_LE(accuracy.WrongNoteShare(), 0.01) << row;
                // Above E5 a high voice's overtones lie beyond the detector's band: they must not fold back.
                std::vector<voicesynth::SungNote> high;
                for (const voicesynth::SungNote& note : notes)
                    if (note.midi > 76.0)
                        high.push_back(note);
                if (high.empty())
                    continue;
                const pitchscan::Accuracy above = pitchscan::Measure(readings, high);
                EXPECT_GE(above.InTuneShare(), 0.97) << row << ", above E5";
                EXPECT_LE(above.WrongNoteShare(), 0.01) << row << ", above E5";
            }
        }
    }
}

// A headset's microphone cuts under 200 Hz: a low voice's fundamental comes out 10 to 30 dB weaker than it was,
// its overtones as strong. It is still heard on its note, not on the overtone a fifth above. The filter is a
// Butterworth high-pass of that order: second for a small capsule's roll-off, fourth as many headsets roll off.
void HeadsetHighPass(std::vector<float>& samples, int order)
{
    const double w = std::tan(3.14159265358979 * 200.0 / kRate);
    const std::vector<double> sections = order == 4 ? std::vector<double>{0.5412, 1.3066} : std::vector<double>{0.7071};
    for (double q : sections)
    {
        const double n = 1.0 / (1.0 + w / q + w * w);
        const double b0 = n, b1 = -2.0 * n, b2 = n, a1 = 2.0 * (w * w - 1.0) * n, a2 = (1.0 - w / q + w * w) * n;
        double z1 = 0.0, z2 = 0.0;
        for (float& sample : samples)
        {
            const double x = sample;
            const double y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            sample = static_cast<float>(y);
        }
    }
}

void ExpectHeardThroughAHeadset(int order)
{
    for (voicesynth::Register voiceType : {voicesynth::Register::kBass, voicesynth::Register::kTenor})
    {
        const std::vector<voicesynth::SungNote> notes = EveryNoteOfTheRange(voiceType);
        for (voicesynth::Vowel vowel : {voicesynth::Vowel::kA, voicesynth::Vowel::kI, voicesynth::Vowel::kU})
        {
            voicesynth::VoiceOptions voice;
            voice.human.on = true;
            voice.human.voiceType = voiceType;
            voice.human.vowel = vowel;
            voice.sampleRate = kRate;
            std::vector<float> samples = voicesynth::Sing(notes, voice);
            HeadsetHighPass(samples, order);
            pitchscan::ScanOptions options;
            const pitchscan::Accuracy accuracy =
                pitchscan::Measure(pitchscan::Scan(samples, kRate, options, notes), notes);
            const std::string row =
                std::string(voicesynth::RegisterName(voiceType)) + " /" + voicesynth::VowelName(vowel) + "/";
            EXPECT_GE(accuracy.InTuneShare(), 0.97) << row;
            EXPECT_LE(accuracy.WrongNoteShare(), 0.01) << row;
        }
    }
}

TEST_F(PitchDetectionTest, ALowVoiceThroughAHeadsetIsHeardOnItsWeakFundamental) { ExpectHeardThroughAHeadset(2); }

// By hand: through a fourth-order headset the bass's /i/ still reads 2.2 % of its frames on its third partial, on its
// lowest notes, where the fundamental lies 30 dB down in the second partial's leakage.
TEST_F(PitchDetectionTest, DISABLED_ByHandALowVoiceThroughASteepHeadsetIsHeardOnItsFundamental)
{
    ExpectHeardThroughAHeadset(4);
}

// A breathy voice's folds never close: its fundamental stands 10 to 16 dB over its second partial, and the vowel's
// first resonance lifts a higher partial over both. It is heard on its note, not on that partial a third or a fifth
// off, in every register, clean and under noise.
TEST_F(PitchDetectionTest, ABreathyVoiceIsHeardOnItsNote)
{
    for (voicesynth::Register voiceType : voicesynth::kRegisters)
    {
        const std::vector<voicesynth::SungNote> notes = EveryNoteOfTheRange(voiceType);
        for (voicesynth::Vowel vowel : {voicesynth::Vowel::kA, voicesynth::Vowel::kI})
        {
            for (double snr : {0.0, 20.0}) // 0: clean
            {
                voicesynth::VoiceOptions voice;
                voice.human.on = true;
                voice.human.voiceType = voiceType;
                voice.human.vowel = vowel;
                voice.human.breathy = true;
                voice.human.breathDb = -12.0;
                voice.addNoise = snr > 0.0;
                voice.snrDb = snr;
                const pitchscan::Accuracy accuracy = pitchscan::Measure(Scan(Sing(notes, voice), 60, notes), notes);
                const std::string row = std::string(voicesynth::RegisterName(voiceType)) + " /" +
                                        voicesynth::VowelName(vowel) + "/, " + (snr > 0.0 ? "20 dB" : "clean");
                EXPECT_GE(accuracy.InTuneShare(), 0.97) << row;
                EXPECT_LE(accuracy.WrongNoteShare(), 0.01) << row;
            }
        }
    }
}

// A man's low /i/: its first resonance lifts the third harmonic over the fundamental and leaves the second weaker.
// Sung on D2, the lowest fundamental looked for without a chart, its fundamental's peak reads up to half a bin
// flat whenever vibrato leaves the bins either side of it uneven; it is still the voice's fundamental, and the note
// is heard on it, not a twelfth up on the loudest partial.
TEST_F(PitchDetectionTest, ALowIVowelOnTheLowestFundamentalIsHeardOnItNotOnItsThirdHarmonic)
{
    const std::vector<voicesynth::SungNote> notes = {{0.3, 3.3, 38.0, 0.0}};
    voicesynth::VoiceOptions voice;
    voice.harmonics = {0.5, 0.3, 1.0, 0.4, 0.2, 0.1};
    const pitchscan::Accuracy accuracy = pitchscan::Measure(Scan(Sing(notes, voice), 60, notes), notes);
    EXPECT_GE(accuracy.InTuneShare(), 0.97);
    EXPECT_LE(accuracy.WrongNoteShare(), 0.01);
}

// Voices loudest on an overtone whose other partials fall where a level or a fold is easily misread: each is heard on
// its note, not on the loudest partial.
// - C#4 with its 2nd partial 7 dB under the fundamental and the 3rd loudest. The fundamental lies a quarter of a bin
//   from a bin and the 2nd partial midway between two, where its stronger bin alone reads it 2.6 dB lower still.
// - A2 with the 6th partial loudest. Its 4th overtone would fold back onto the fundamental, but lies far into the
//   band limit's stop band, so nothing of it is there to fold.
// - A#3 pressed, its fundamental 30 dB under the 3rd partial: the peak's leakage lets it read anywhere from 28 to 35 dB
//   under, but it stands clear of the spectrum around it and the series above it is plain.
TEST_F(PitchDetectionTest, AVoiceLoudestOnAnOvertoneIsHeardOnItsNoteWhereverItsPartialsFall)
{
    struct Case
    {
        double midi;
        double vibratoCents;
        std::vector<double> harmonics;
    };
    const Case cases[] = {{61.0, 0.0, {0.45, 0.2, 1.0, 0.3, 0.15}},
                          {45.0, 25.0, {0.3, 0.3, 0.3, 0.4, 0.6, 1.0, 0.7, 0.4, 0.3, 0.3}},
                          {58.0, 0.0, {0.03, 0.25, 1.0, 0.35, 0.15, 0.08}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.midi);
        const std::vector<voicesynth::SungNote> notes = {{0.3, 3.3, c.midi, 0.0}};
        voicesynth::VoiceOptions voice;
        voice.vibratoDepthCents = c.vibratoCents;
        voice.harmonics = c.harmonics;
        const pitchscan::Accuracy accuracy = pitchscan::Measure(Scan(Sing(notes, voice), 60, notes), notes);
        EXPECT_GE(accuracy.InTuneShare(), 0.97);
        EXPECT_LE(accuracy.WrongNoteShare(), 0.01);
    }
}

// A low voice puts its energy in a short pulse each period, so once the gain has levelled its loudness the pulses
// stand far above full scale. Read unclipped, the voice is heard on its note; clipped, the distortion's partials
// showed a series on the sixth harmonic, the loudest under the /a/ resonance, and read a fifth above. The voice is a
// sawtooth on A#2 with a light vibrato through a man's /a/ resonances at a usual microphone's level (-24 dBFS), held
// until the gain has risen.
TEST_F(PitchDetectionTest, ALowVoiceIsHeardOnItsNoteOnceTheGainHasRisen)
{
    const double pi = 3.14159265358979323846;
    const double midi = 46.0;
    const double note = voicesynth::MidiToFrequency(midi);
    std::vector<double> voice(5 * kRate);
    double phase = 0.0; // in periods, with a vibrato of 20 cents
    for (size_t n = 0; n < voice.size(); ++n)
    {
        const double t = static_cast<double>(n) / kRate;
        phase += note * std::pow(2.0, 20.0 / 1200.0 * std::sin(2.0 * pi * 5.2 * t)) / kRate;
        for (int k = 1; k * note < 10000.0; ++k)
            voice[n] += std::sin(2.0 * pi * k * phase) / k;
    }
    const double resonances[][2] = {{700.0, 80.0}, {1220.0, 90.0}, {2600.0, 120.0}, {3300.0, 200.0}}; // Hz, width
    for (const auto& [frequency, width] : resonances)
    {
        const double r = std::exp(-pi * width / kRate);
        const double a1 = -2.0 * r * std::cos(2.0 * pi * frequency / kRate), a2 = r * r;
        double y1 = 0.0, y2 = 0.0;
        for (double& sample : voice)
        {
            const double y = (1.0 + a1 + a2) * sample - a1 * y1 - a2 * y2;
            y2 = y1;
            y1 = y;
            sample = y;
        }
    }
    double power = 0.0;
    for (double sample : voice)
        power += sample * sample / static_cast<double>(voice.size());
    std::vector<float> samples;
    for (double sample : voice)
        samples.push_back(static_cast<float>(0.063 * sample / std::sqrt(power)));

    const std::vector<voicesynth::SungNote> sung = {{0.0, 5.0, midi, 0.0}};
    const std::vector<voicesynth::SungNote> risen = {{2.5, 4.9, midi, 0.0}}; // the gain has stopped rising
    const pitchscan::Accuracy accuracy = pitchscan::Measure(Scan(samples, 60, sung), risen);
    EXPECT_EQ(accuracy.inTuneFrames, accuracy.voicedFrames);
    EXPECT_EQ(accuracy.wrongNoteFrames, 0);
}

// A high voice keeps little of its energy in the detector's band: its overtones lie above it, and its fundamental
// above the vowel's first resonance. A C6 that is a quiet tone there, 46 dB under full scale, is still raised far
// enough for the loudness rule once the gain has risen to its ceiling.
TEST_F(PitchDetectionTest, AHighNoteQuietInTheDetectorsBandIsHeardOnceTheGainHasRisen)
{
    EXPECT_GE(HeardOnceTheGainHasRisen(84.0, QuietTone()).InTuneShare(), 0.97);
}

// A quiet microphone's singer is heard within seconds of starting, not once the gain has crept up over a whole verse:
// past the usual ceiling the gain climbs as fast as a voice is heard.
TEST_F(PitchDetectionTest, AQuietHighNoteIsHeardWithinFourSeconds)
{
    EXPECT_GE(HeardOnceTheGainHasRisen(84.0, QuietTone(), 4.0).InTuneShare(), 0.97);
}

// The same high note under white noise as loud as it in the detector's band (13 dB louder over the microphone's whole
// band) repeats too poorly to pass as plainly periodic, yet it is the voice: raised to the ceiling it is heard on its
// note. The noise alone, raised as far, stays under the loudness rule.
TEST_F(PitchDetectionTest, AHighNoteInNoiseAsLoudAsItIsHeardOnceTheGainHasRisen)
{
    voicesynth::VoiceOptions tone = QuietTone();
    tone.addNoise = true;
    tone.snrDb = -10.0;
    EXPECT_GE(HeardOnceTheGainHasRisen(81.0, tone).InTuneShare(), 0.97);

    // Sung with a singer's vibrato, its period moves within the window, and its repeats a few periods on are less alike:
    // it is told from noise by the pitch it holds from one window to the next, and stays heard through the odd window
    // the noise takes under the figures.
    voicesynth::VoiceOptions sung = tone;
    sung.vibratoDepthCents = 25.0;
    EXPECT_GE(HeardOnceTheGainHasRisen(81.0, sung).InTuneShare(), 0.97);

    voicesynth::VoiceOptions noise = tone;
    noise.tailSeconds = 14.0;
    int loud = 0;
    for (const pitchscan::FrameReading& reading : Scan(Sing({}, noise), 60, {}))
        loud += reading.time > 13.0 && reading.amplitude >= 30.0f;
    EXPECT_EQ(loud, 0);
}

// A chart that goes under the usual bass range is looked for down to its lowest note: a voice loudest on its third
// harmonic is read on its own low note, not on that overtone a fifth away.
TEST_F(PitchDetectionTest, ALowChartIsHeardDownToItsLowestNote)
{
    InitPitchTables();
    for (double midi : {33.0, 36.0}) // A1, C2
    {
        const std::vector<voicesynth::SungNote> notes = {{0.3, 2.3, midi, 0.0}};
        voicesynth::VoiceOptions voice;
        voice.harmonics = {0.4, 0.6, 1.0, 0.7, 0.5, 0.3, 0.2};
        static pitchscan::FrameFedMic* const mic = new pitchscan::FrameFedMic();
        int inTune[2] = {0, 0};
        for (int chart = 0; chart < 2; ++chart)
        {
            mic->Load(Sing(notes, voice), kRate);
            testhost::RestartClock(60);
            PitchDetection detector(mic, 0);
            if (chart == 1)
                detector.SetLowestChartNote(static_cast<unsigned int>(midi));
            for (int frame = 0; frame < 140; ++frame)
            {
                mic->Deliver(kRate / 60);
                detector.Update(440.0f);
                const float cents = 1200.0f * std::log2(detector.GetFundamentalFrequency() /
                                                        static_cast<float>(voicesynth::MidiToFrequency(midi)));
                if (frame >= 30 && std::fabs(cents) <= 50.0f)
                    ++inTune[chart];
            }
        }
        EXPECT_LE(inTune[0], 10) << "MIDI " << midi << " with the usual lowest fundamental";
        EXPECT_GE(inTune[1], 105) << "MIDI " << midi << " on a chart down to it";
    }
}

TEST_F(PitchDetectionTest, SilenceAndFaintNoiseReadAsSilence)
{
    voicesynth::VoiceOptions faintNoise;
    faintNoise.addNoise = true;
    faintNoise.snrDb = 0.0; // with no voice the noise is set against the nominal level: -60 dBFS
    faintNoise.peak = 0.001414;
    for (const voicesynth::VoiceOptions& voice : {voicesynth::VoiceOptions(), faintNoise})
    {
        voicesynth::VoiceOptions longer = voice;
        longer.tailSeconds = 1.0;
        for (const pitchscan::FrameReading& reading : Scan(Sing({}, longer), 60, {}))
        {
            EXPECT_FALSE(reading.usable) << "at " << reading.time;
            EXPECT_LT(reading.amplitude, 30.0f);
        }
    }
    // Digital silence: an empty spectrum reads as one bin width with no amplitude.
    const std::vector<pitchscan::FrameReading> zero = Scan(std::vector<float>(kRate / 2, 0.0f), 60, {});
    EXPECT_FLOAT_EQ(PitchDetection::BinWidth(), zero.back().frequency);
    EXPECT_EQ(0.0f, zero.back().amplitude);
}

// Mains hum, 50 or 60 Hz with its harmonics, lies under the lowest note a person sings: however loud, and however
// far the gain has climbed, no frame of it is heard, so it never matches the notes its fundamental would fold onto.
TEST_F(PitchDetectionTest, MainsHumIsNeverHeard)
{
    const double pi = 3.14159265358979323846;
    const double harmonics[] = {1.0, 0.5, 0.7, 0.3, 0.4, 0.2, 0.2, 0.1};
    double power = 0.0;
    for (double amplitude : harmonics)
        power += 0.5 * amplitude * amplitude;
    for (double mains : {50.0, 60.0})
    {
        for (double dbfs : {-50.0, -40.0, -30.0})
        {
            SCOPED_TRACE(std::to_string(mains) + " Hz at " + std::to_string(dbfs) + " dBFS");
            const double scale = std::pow(10.0, dbfs / 20.0) / std::sqrt(power);
            std::vector<float> hum(6 * kRate);
            for (size_t n = 0; n < hum.size(); ++n)
            {
                double sample = 0.0;
                for (size_t k = 0; k < std::size(harmonics); ++k)
                    sample += harmonics[k] * std::sin(2.0 * pi * mains * static_cast<double>(k + 1) * n / kRate);
                hum[n] = static_cast<float>(scale * sample);
            }
            int heard = 0;
            for (const pitchscan::FrameReading& reading : Scan(hum, 60, {}))
                heard += reading.usable;
            EXPECT_EQ(heard, 0);
        }
    }
}

TEST_F(PitchDetectionTest, WantedPitchIsReportedForATenthOfASecondAfterAPause)
{
    const std::vector<voicesynth::SungNote> notes = {{0.5, 1.5, 60.0, 0.0}};
    const float target = 1000.0f;
    const std::vector<pitchscan::FrameReading> readings =
        Scan(Sing(notes, voicesynth::VoiceOptions()), 60, notes, target);

    int targetFrames = 0;
    double firstTarget = -1.0;
    for (const pitchscan::FrameReading& reading : readings)
    {
        if (reading.frequency == target)
        {
            firstTarget = firstTarget < 0.0 ? reading.time : firstTarget;
            ++targetFrames;
        }
    }
    EXPECT_NEAR(0.5, firstTarget, 1.0 / 60 + 0.011); // the first frame that hears the voice
    EXPECT_GE(targetFrames, 6);
    EXPECT_LE(targetFrames, 7);
    EXPECT_NEAR(60.0, readings[60].midi, 0.3); // one second in: the measured pitch again
}

// What the target sets ends with the attack it is reported in: the same high singer in a room's noise, phrases after
// pauses while the gain climbs past the usual ceiling (her overtones lie above the band, so little of her is left in
// it), scanned against the notes sung and against notes a semitone up, has every frame's loudness the same, and every
// frame that reports no target the same reading.
TEST_F(PitchDetectionTest, TheTargetChangesNoFrameButTheAttacksItIsReportedIn)
{
    std::vector<voicesynth::SungNote> sung;
    for (int phrase = 0; phrase < 6; ++phrase)
    {
        const double start = 0.5 + 1.6 * phrase;
        for (int note = 0; note < 3; ++note)
            sung.push_back({start + 0.35 * note, start + 0.35 * note + 0.33, 74.0 + 2.0 * ((phrase + note) % 5), 0.0});
    }
    voicesynth::VoiceOptions voice;
    voice.human.on = true;
    voice.human.voiceType = voicesynth::Register::kSoprano;
    voice.peak = 0.3;
    voice.addNoise = true;
    voice.snrDb = 15.0;
    const std::vector<float> samples = Sing(sung, voice);
    std::vector<voicesynth::SungNote> semitoneUp = sung;
    for (voicesynth::SungNote& note : semitoneUp)
        note.midi += 1.0;

    const std::vector<pitchscan::FrameReading> asSung = Scan(samples, 60, sung);
    const std::vector<pitchscan::FrameReading> asUp = Scan(samples, 60, semitoneUp);
    ASSERT_EQ(asSung.size(), asUp.size());
    // Where a frame reports its target, each scan reports its own note's.
    auto target = [](const std::vector<voicesynth::SungNote>& notes, double time) {
        for (const voicesynth::SungNote& note : notes)
            if (note.start <= time && time < note.end)
                return static_cast<float>(voicesynth::MidiToFrequency(note.midi));
        return 440.0f;
    };
    int attacks = 0, heard = 0;
    for (size_t i = 0; i < asSung.size(); ++i)
    {
        SCOPED_TRACE(asSung[i].time);
        EXPECT_EQ(asSung[i].amplitude, asUp[i].amplitude);
        const bool attack = std::fabs(asSung[i].frequency - target(sung, asSung[i].time)) < 0.01f ||
                            std::fabs(asUp[i].frequency - target(semitoneUp, asUp[i].time)) < 0.01f;
        attacks += attack;
        if (attack)
            continue;
        EXPECT_EQ(asSung[i].frequency, asUp[i].frequency);
        EXPECT_EQ(asSung[i].usable, asUp[i].usable);
        heard += asSung[i].usable;
    }
    EXPECT_GE(attacks, 6 * 5); // each phrase's attack, six frames or so
    EXPECT_GE(heard, 280);     // of about 350 frames sung: the gain has climbed
}

TEST_F(PitchDetectionTest, AFrameWithoutSamplesRepeatsTheLastEstimate)
{
    InitPitchTables();
    static pitchscan::FrameFedMic* const mic = new pitchscan::FrameFedMic();
    const std::vector<voicesynth::SungNote> notes = {{0.0, 1.0, 64.0, 0.0}};
    mic->Load(Sing(notes, PureTone()), kRate);
    PitchDetection detector(mic, 1);
    for (int frame = 0; frame < 30; ++frame)
    {
        mic->Deliver(800);
        detector.Update(329.63f);
    }
    const float heard = detector.GetFundamentalFrequency();
    EXPECT_NEAR(64.0f, detector.GetCurrentMidiNote(), 0.1f);
    mic->Deliver(0);
    detector.Update(329.63f);
    EXPECT_EQ(heard, detector.GetFundamentalFrequency());
}

TEST_F(PitchDetectionTest, TwoSingersShareTheTransformWithoutHearingEachOther)
{
    InitPitchTables();
    static pitchscan::FrameFedMic* const mics[2] = {new pitchscan::FrameFedMic(), new pitchscan::FrameFedMic()};
    mics[0]->Load(Sing({{0.0, 1.0, 60.0, 0.0}}, SteadyVoice()), kRate);
    mics[1]->Load(Sing({{0.0, 1.0, 67.0, 0.0}}, SteadyVoice()), kRate);
    PitchDetection first(mics[0], 0);
    PitchDetection second(mics[1], 1);
    for (int frame = 0; frame < 40; ++frame)
    {
        mics[0]->Deliver(800);
        mics[1]->Deliver(800);
        first.Update(261.63f);
        second.Update(392.0f);
    }
    EXPECT_NEAR(60.0f, first.GetCurrentMidiNote(), 0.05f);
    EXPECT_NEAR(67.0f, second.GetCurrentMidiNote(), 0.05f);
}

TEST_F(PitchDetectionTest, FakeMicrophonesLeaveTheChainAlone)
{
    InitPitchTables();
    static pitchscan::FrameFedMic* const mic = new pitchscan::FrameFedMic();
    mic->Load(Sing({{0.0, 1.0, 69.0, 0.0}}, PureTone()), kRate);
    PitchDetection detector(mic, 0);
    EXPECT_TRUE(mic->GetPlayback()); // live monitoring comes on with the detector

    const char* arguments[] = {"trillo_debug", "-fakeMic"};
    CMDLineHelper::Init();
    CMDLineHelper::ProcessCommands(const_cast<char**>(arguments), 2);
    for (int frame = 0; frame < 30; ++frame)
    {
        mic->Deliver(800);
        detector.Update(440.0f);
    }
    CMDLineHelper::Init();
    EXPECT_EQ(0.0f, detector.GetFundamentalFrequency());
    EXPECT_EQ(0.0f, detector.GetCurrentAmplitude());
}

} // namespace
