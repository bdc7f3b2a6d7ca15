#include "HumanVoice.h"

#include "VoiceSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace voicesynth
{

namespace
{
const double kPi = 3.141592653589793;
const int kFormants = 5;

// Centre frequencies and bandwidths (Hz) of the first five formants.
struct Formants
{
    std::array<double, kFormants> frequency;
    std::array<double, kFormants> bandwidth;
};

// Sung vowels /a/, /i/, /u/ of each register, from measured singers' formants.
const Formants kFormantsOf[4][3] = {
    {{{600, 1040, 2250, 2450, 2750}, {60, 70, 110, 120, 130}},
     {{250, 1750, 2600, 3050, 3340}, {60, 90, 100, 120, 120}},
     {{350, 600, 2400, 2675, 2950}, {40, 80, 100, 120, 120}}},
    {{{650, 1080, 2650, 2900, 3250}, {80, 90, 120, 130, 140}},
     {{290, 1870, 2800, 3250, 3540}, {40, 90, 100, 120, 120}},
     {{350, 600, 2700, 2900, 3300}, {40, 60, 100, 120, 120}}},
    {{{800, 1150, 2800, 3500, 4950}, {80, 90, 120, 130, 140}},
     {{350, 1700, 2700, 3700, 4950}, {50, 100, 120, 150, 200}},
     {{325, 700, 2530, 3500, 4950}, {50, 60, 170, 180, 200}}},
    {{{800, 1150, 2900, 3900, 4950}, {80, 90, 120, 130, 140}},
     {{270, 2140, 2950, 3900, 4950}, {60, 90, 100, 120, 120}},
     {{325, 700, 2700, 3800, 4950}, {50, 60, 170, 180, 200}}},
};
// The voiced consonants: a nasal hum and a liquid, both at the syllable's pitch.
const Formants kNasal = {{250, 1200, 2200, 3000, 3800}, {60, 300, 300, 300, 300}};
const Formants kLiquid = {{360, 1300, 2700, 3300, 3800}, {60, 150, 200, 250, 250}};

enum class Consonant
{
    kNone,      // the vowel starts on its own
    kNasal,     // m, n: hummed at the pitch
    kLiquid,    // l: voiced, gliding into the vowel
    kFricative, // s, f: hiss
    kPlosive,   // t, k, p: a closure, a burst and a puff of breath
};

// Two-pole resonator of unit gain at 0 Hz; a chain of them is a vocal tract.
struct Resonator
{
    double a = 1.0, b = 0.0, c = 0.0;
    double y1 = 0.0, y2 = 0.0;

    void Tune(double frequency, double bandwidth, double rate)
    {
        c = -std::exp(-2.0 * kPi * bandwidth / rate);
        b = 2.0 * std::exp(-kPi * bandwidth / rate) * std::cos(2.0 * kPi * frequency / rate);
        a = 1.0 - b - c;
    }
    double Run(double x)
    {
        const double y = a * x + b * y1 + c * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Glottal flow of one cycle (Rosenberg's pulse): opens over 40 % of the cycle, closes abruptly over 16 %, then rests.
// What reaches the microphone is its slope, whose partials fall by about 6 dB an octave. Breathy folds never close:
// the flow opens over 60 % and closes gently over the rest, which leaves the second partial 12 dB under the first.
struct Glottis
{
    double opening;
    double closing;
};
const Glottis kModal = {0.40, 0.16};
const Glottis kBreathy = {0.60, 0.40};

double FlowSlope(const Glottis& glottis, double phase)
{
    if (phase < glottis.opening)
        return 0.5 * kPi / glottis.opening * std::sin(kPi * phase / glottis.opening);
    if (phase < glottis.opening + glottis.closing)
        return -0.5 * kPi / glottis.closing * std::sin(0.5 * kPi * (phase - glottis.opening) / glottis.closing);
    return 0.0;
}

double FlowSlopeRms(const Glottis& glottis)
{
    const int steps = 4000;
    double sum = 0.0;
    for (int i = 0; i < steps; ++i)
    {
        const double slope = FlowSlope(glottis, (i + 0.5) / steps);
        sum += slope * slope;
    }
    return std::sqrt(sum / steps);
}

// Raised-cosine rise over `rise` seconds from `from`, and fall over `fall` seconds to `to`.
double Ramp(double t, double from, double to, double rise, double fall)
{
    if (t <= from || t >= to)
        return 0.0;
    double level = 1.0;
    if (t < from + rise)
        level *= 0.5 - 0.5 * std::cos(kPi * (t - from) / rise);
    if (t > to - fall)
        level *= 0.5 - 0.5 * std::cos(kPi * (to - t) / fall);
    return level;
}

// One sung syllable: where its parts fall and how it is sung.
struct Syllable
{
    double midi = 0.0;
    Consonant consonant = Consonant::kNone;
    double consonantStart = 0.0;
    double vowelStart = 0.0;
    double vowelEnd = 0.0;
    const Formants* vowel = nullptr;
    double level = 1.0;
    double intonationCents = 0.0; // a person on pitch is never quite on it
    double scoopCents = 0.0;      // starts a little flat and rises onto the note
    double vibratoRate = 0.0;
    double breathStart = -1.0; // a breath taken before the syllable, when it starts a phrase
    double breathEnd = -1.0;

    double FirstSound() const { return breathStart >= 0.0 ? breathStart : consonantStart; }
    double VoicingStart() const
    {
        return consonant == Consonant::kNasal || consonant == Consonant::kLiquid ? consonantStart : vowelStart;
    }
};

std::vector<Syllable> PlanSyllables(const std::vector<SungNote>& notes, const HumanVoice& human, std::mt19937& random)
{
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::normal_distribution<double> gauss(0.0, 1.0);
    const int registerIndex = static_cast<int>(human.voiceType);
    std::vector<Syllable> syllables;
    double lastVoiceEnd = -10.0;
    int lastVowel = -1;
    for (const SungNote& note : notes)
    {
        Syllable s;
        s.midi = note.midi + note.detuneCents / 100.0;
        const double length = note.end - note.start;
        s.vowelStart = note.start + std::min(0.02, 0.1 * length);
        const double gap = human.consonants ? 0.03 + 0.02 * uniform(random) : 0.0;
        s.vowelEnd = std::max(s.vowelStart + 0.5 * length, note.end - std::min(gap, 0.2 * length));

        int vowel = static_cast<int>(human.vowel);
        if (human.vowel == Vowel::kMixed)
        {
            vowel = static_cast<int>(uniform(random) * 3.0) % 3;
            if (vowel == lastVowel)
                vowel = static_cast<int>(uniform(random) * 3.0) % 3; // fewer repeats, as lyrics go
        }
        lastVowel = vowel;
        s.vowel = &kFormantsOf[registerIndex][vowel];

        if (human.consonants)
        {
            const double pick = uniform(random);
            s.consonant = pick < 0.2    ? Consonant::kNone
                          : pick < 0.4  ? Consonant::kNasal
                          : pick < 0.55 ? Consonant::kLiquid
                          : pick < 0.75 ? Consonant::kFricative
                                        : Consonant::kPlosive;
        }
        const double consonantLength = s.consonant == Consonant::kFricative ? 0.08
                                       : s.consonant == Consonant::kNone    ? 0.0
                                       : s.consonant == Consonant::kLiquid  ? 0.05
                                                                            : 0.06;
        s.consonantStart = std::max(s.vowelStart - consonantLength, lastVoiceEnd + 0.005);
        if (s.consonantStart >= s.vowelStart - 0.01)
            s.consonant = Consonant::kNone;

        const double pause = s.consonantStart - lastVoiceEnd;
        if (human.breaths && pause >= 0.5)
        {
            s.breathEnd = s.consonantStart - 0.1;
            s.breathStart = std::max(lastVoiceEnd + 0.1, s.breathEnd - 0.35);
            if (s.breathEnd - s.breathStart < 0.1)
                s.breathStart = s.breathEnd = -1.0;
        }
        s.level = std::pow(10.0, 1.5 * gauss(random) / 20.0);
        s.intonationCents = 8.0 * gauss(random);
        s.scoopCents = 20.0 + 40.0 * uniform(random);
        s.vibratoRate = 0.3 * gauss(random);
        lastVoiceEnd = s.vowelEnd;
        syllables.push_back(s);
    }
    return syllables;
}

// The vocal tract's target at a time: the consonant's shape, then the vowel's; held into the gap after it.
const Formants& TractAt(const Syllable& s, double t)
{
    if (t < s.vowelStart && s.consonant == Consonant::kNasal)
        return kNasal;
    if (t < s.vowelStart && s.consonant == Consonant::kLiquid)
        return kLiquid;
    return *s.vowel;
}
// On notes above a vowel's first formant singers open the mouth until the formant sits just over the note, and the
// vowel moves towards the open /a/ as they do: high notes stay full instead of thin.
Formants SungTract(const Formants& vowel, const Formants& open, double note)
{
    const double tuned = 1.1 * note;
    if (tuned <= vowel.frequency[0])
        return vowel;
    const double opened = open.frequency[0] > vowel.frequency[0]
                              ? std::min(1.0, (tuned - vowel.frequency[0]) / (open.frequency[0] - vowel.frequency[0]))
                              : 1.0;
    Formants sung = vowel;
    for (int f = 0; f < kFormants; ++f)
    {
        sung.frequency[f] += opened * (open.frequency[f] - vowel.frequency[f]);
        sung.bandwidth[f] += opened * (open.bandwidth[f] - vowel.bandwidth[f]);
    }
    sung.frequency[0] = std::max(sung.frequency[0], tuned);
    sung.frequency[1] = std::max(sung.frequency[1], sung.frequency[0] + 250.0);
    return sung;
}
} // namespace

const char* RegisterName(Register voiceType)
{
    static const char* const kNames[] = {"bass", "tenor", "alto", "soprano"};
    return kNames[static_cast<int>(voiceType)];
}

const char* VowelName(Vowel vowel)
{
    static const char* const kNames[] = {"a", "i", "u", "mixed"};
    return kNames[static_cast<int>(vowel)];
}

void RegisterRange(Register voiceType, double& lowest, double& highest)
{
    static const double kRanges[4][2] = {{40, 64}, {48, 72}, {53, 77}, {60, 84}}; // E2-E4, C3-C5, F3-F5, C4-C6
    lowest = kRanges[static_cast<int>(voiceType)][0];
    highest = kRanges[static_cast<int>(voiceType)][1];
}

std::vector<SungNote> SungInRegister(Register voiceType, const std::vector<SungNote>& notes)
{
    double lowest = 0.0, highest = 0.0;
    RegisterRange(voiceType, lowest, highest);
    int best = 0;
    size_t bestOutside = notes.size() + 1;
    for (int octave : {0, -1, 1, -2, 2, -3, 3, -4, 4}) // the melody as written when it fits as well
    {
        size_t outside = 0;
        for (const SungNote& note : notes)
        {
            const double midi = note.midi + 12.0 * octave;
            outside += midi < lowest || midi > highest ? 1 : 0;
        }
        if (outside < bestOutside)
        {
            best = octave;
            bestOutside = outside;
        }
    }
    std::vector<SungNote> sung = notes;
    for (SungNote& note : sung)
    {
        note.midi += 12.0 * best;
        while (note.midi < lowest && note.midi + 12.0 <= highest)
            note.midi += 12.0;
        while (note.midi > highest && note.midi - 12.0 >= lowest)
            note.midi -= 12.0;
    }
    return sung;
}

std::vector<double> SingHuman(const std::vector<SungNote>& notes, const VoiceOptions& options, std::size_t total)
{
    const HumanVoice& human = options.human;
    const double rate = static_cast<double>(options.sampleRate);
    std::mt19937 random(options.seed * 7919u + 17u);
    std::normal_distribution<double> gauss(0.0, 1.0);
    const std::vector<Syllable> syllables = PlanSyllables(notes, human, random);

    const Glottis& glottis = human.breathy ? kBreathy : kModal;
    const double slopeRms = FlowSlopeRms(glottis);
    const double breathInVoice = slopeRms * std::pow(10.0, human.breathDb / 20.0);
    const double whisperLevel = slopeRms * std::pow(10.0, -10.0 / 20.0);
    const double jitter = human.jitterPercent / 100.0;
    const double vibratoDepth = options.vibratoDepthCents;
    const double kTwoPi = 2.0 * kPi;

    std::vector<double> out(total, 0.0);
    std::array<Resonator, kFormants> tract;
    Resonator hiss;   // fricatives and bursts: the front of the mouth
    Resonator breath; // breaths taken: the open throat
    hiss.Tune(std::min(5500.0, 0.4 * rate), 3000.0, rate);
    breath.Tune(std::min(1500.0, 0.4 * rate), 1800.0, rate);
    Formants shape = kFormantsOf[static_cast<int>(human.voiceType)][0];
    const int retune = std::max(1, static_cast<int>(rate / 2000.0)); // half a millisecond
    const double glide = 1.0 - std::exp(-1.0 / (0.015 * rate / retune));

    double phase = 0.0;
    double cycleFactor = 1.0;
    double cycleLevel = 1.0;
    double lastHiss = 0.0;
    size_t next = 0; // the syllable sung now or next
    for (std::size_t n = 0; n < total && !syllables.empty(); ++n)
    {
        const double t = static_cast<double>(n) / rate;
        while (next + 1 < syllables.size() && t >= syllables[next + 1].FirstSound())
            ++next;
        const Syllable& s = syllables[next];

        if (n % static_cast<std::size_t>(retune) == 0)
        {
            const Formants target =
                SungTract(TractAt(s, t), kFormantsOf[static_cast<int>(human.voiceType)][0], MidiToFrequency(s.midi));
            for (int f = 0; f < kFormants; ++f)
            {
                shape.frequency[f] += glide * (target.frequency[f] - shape.frequency[f]);
                shape.bandwidth[f] += glide * (target.bandwidth[f] - shape.bandwidth[f]);
                if (shape.frequency[f] < 0.45 * rate)
                    tract[f].Tune(shape.frequency[f], shape.bandwidth[f], rate);
                else
                    tract[f].Tune(0.0, 0.45 * rate, rate); // no room for it below the Nyquist frequency
            }
        }

        // Voicing: the consonant's hum and the vowel, one breath of sound.
        const double voicingStart = s.VoicingStart();
        const double voiced =
            Ramp(t, voicingStart, s.vowelEnd, 0.025, 0.03) * s.level *
            (t < s.vowelStart ? 0.5 + 0.5 * Ramp(t, voicingStart, s.vowelStart + 0.02, 0.02, 0.02) : 1.0);
        double excitation = 0.0;
        if (voiced > 0.0)
        {
            const double sinceOnset = t - voicingStart;
            const double sinceVowel = std::max(0.0, t - s.vowelStart);
            const double onset = std::min(1.0, sinceVowel / std::max(options.vibratoOnsetSeconds, 1e-9));
            const double cents =
                s.intonationCents - s.scoopCents * std::exp(-sinceOnset / 0.04) +
                vibratoDepth * onset * std::sin(kTwoPi * (options.vibratoRateHz + s.vibratoRate) * sinceVowel);
            const double frequency = MidiToFrequency(s.midi + cents / 100.0) * cycleFactor;
            phase += frequency / rate;
            if (phase >= 1.0)
            {
                phase -= std::floor(phase);
                cycleFactor = 1.0 + jitter * gauss(random);
                cycleLevel = std::pow(10.0, human.shimmerDb * gauss(random) / 20.0);
            }
            const double open =
                phase < glottis.opening + glottis.closing ? 1.0 : 0.3; // turbulence while they are apart
            const double noise = gauss(random) * open;
            excitation = human.whisper ? voiced * whisperLevel * noise
                                       : voiced * (cycleLevel * FlowSlope(glottis, phase) + breathInVoice * noise);
        }
        else
        {
            phase = 0.0;
        }

        // Unvoiced consonants: a plosive's puff goes through the mouth's vowel shape, hiss and bursts past it.
        double front = 0.0;
        if (s.consonant == Consonant::kPlosive && t >= s.consonantStart && t < s.vowelStart)
        {
            const double burstAt = s.consonantStart + 0.025;
            if (t >= burstAt && t < burstAt + 0.008)
                front += 0.6 * slopeRms * gauss(random);
            else if (t >= burstAt + 0.008)
                excitation += 0.5 * slopeRms * gauss(random) * Ramp(t, burstAt, s.vowelStart + 0.01, 0.005, 0.02);
        }
        if (s.consonant == Consonant::kFricative)
            front += 0.35 * slopeRms * gauss(random) * Ramp(t, s.consonantStart, s.vowelStart + 0.01, 0.02, 0.02);
        if (s.breathStart >= 0.0 && t >= s.breathStart && t < s.breathEnd)
            out[n] += breath.Run(slopeRms * gauss(random) * Ramp(t, s.breathStart, s.breathEnd, 0.08, 0.1));

        double sound = excitation;
        for (Resonator& formant : tract)
            sound = formant.Run(sound);
        const double hissed = hiss.Run(front);
        out[n] += sound + (hissed - lastHiss); // the hiss high-passed once more: it has little body
        lastHiss = hissed;
    }
    return out;
}

} // namespace voicesynth
