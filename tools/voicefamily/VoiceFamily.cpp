/*
 * Synthesises sung notes from a fixed set of voices by the source and filter method. Render asks
 * SourceSignal for the raw tone or noise of the notes, runs it through a chain of resonances and
 * microphone filters, then sets the level and adds room noise. Family builds the voices once and
 * Named looks one up. InRegister moves a melody into a voice's range; Render does not do this
 * itself, so a caller who wants it must call InRegister first. Randomness comes from the seed in
 * the take alone, so equal input gives equal samples.
 */
#include "VoiceFamily.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace voicefamily
{

namespace
{
const double kPi = 3.14159265358979323846;
const double kTopHz = 10000.0; // no partial above this
const size_t kTableSize = 2048;
const double kAttack = 0.025, kRelease = 0.04;
const double kVibratoHz = 5.2, kVibratoCents = 20.0, kVibratoOnset = 0.25;

struct Resonances
{
    std::array<double, 4> frequency;
    std::array<double, 4> bandwidth;
};

// A man's vocal tract; other tracts scale the frequencies.
Resonances VowelResonances(Vowel vowel)
{
    switch (vowel)
    {
    case Vowel::kI:
        return {{280, 2250, 2900, 3500}, {50, 100, 150, 200}};
    case Vowel::kU:
        return {{310, 870, 2250, 3300}, {50, 70, 110, 200}};
    default:
        return {{700, 1220, 2600, 3300}, {80, 90, 120, 200}};
    }
}

// White noise, the same for a seed on every machine.
class Noise
{
public:
    // The sum is 64 bits wide, so the largest seed does not wrap to zero. The odd multiplier gives
    // different seeds different states.
    explicit Noise(unsigned int seed) : m_state(0x9E3779B97F4A7C15ull ^ (seed + 1ull) * 0xBF58476D1CE4E5B9ull) {}
    // Unit variance, near Gaussian (a sum of four uniform numbers).
    double Next()
    {
        double sum = 0.0;
        for (int i = 0; i < 4; ++i)
            sum += Uniform() - 0.5;
        // A uniform number has variance 1/12 and four of them 1/3, hence the factor. Values stay
        // within about 3.46 either side of zero.
        return sum * std::sqrt(3.0);
    }

private:
    double Uniform()
    {
        // A 64-bit xorshift step. The order and the shift counts define the sequence, so changing
        // them changes every rendered noise.
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        // Keeps the upper 53 bits, as many as a double holds exactly, and divides by 2 to the
        // 53rd: the result is at least 0 and below 1.
        return static_cast<double>(m_state >> 11) / 9007199254740992.0;
    }
    std::uint64_t m_state;
};

// A second-order section, direct form I.
struct Biquad
{
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double Run(double x)
    {
        // The output must be computed before the history moves on. The history lives in the
        // struct, so a signal needs its own fresh Biquad.
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Butterworth low- or high-pass: a Q of 1/sqrt 2 alone, or one section of a higher order's.
Biquad Butterworth(double cornerHz, bool highPass, double q = 0.70710678)
{
    const double w = 2.0 * kPi * cornerHz / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    Biquad f;
    f.b0 = (highPass ? (1.0 + c) / 2.0 : (1.0 - c) / 2.0) / a0;
    f.b1 = (highPass ? -(1.0 + c) : 1.0 - c) / a0;
    f.b2 = f.b0;
    f.a1 = -2.0 * c / a0;
    f.a2 = (1.0 - alpha) / a0;
    return f;
}

// A two-pole resonance with unit gain at 0 Hz.
Biquad Resonance(double frequency, double bandwidth)
{
    // The bandwidth sets how close the poles lie to the unit circle: a narrower one brings r
    // nearer 1 and rings longer.
    const double r = std::exp(-kPi * bandwidth / kRate);
    Biquad f;
    f.a1 = -2.0 * r * std::cos(2.0 * kPi * frequency / kRate);
    f.a2 = r * r;
    // The denominator's value at 0 Hz, which is what makes the gain there 1.
    f.b0 = 1.0 + f.a1 + f.a2;
    return f;
}

// Partials count from 1; k = 0 would index before the list.
double HarmonicAmplitude(const Voice& voice, size_t k)
{
    switch (voice.source)
    {
    case Source::kPartials:
        return k <= voice.partials.size() ? voice.partials[k - 1] : 0.0;
    case Source::kPressed:
        // A weak fundamental under a slow fall: the second partial is about 0.62, three times the
        // first.
        return k == 1 ? 0.2 : std::pow(static_cast<double>(k), -0.7);
    case Source::kBreathy:
        return 1.0 / (static_cast<double>(k) * k);
    case Source::kAiry:
        // Nearly a pure tone. The second partial is 0.2 and the fourth already about 0.035.
        return k == 1 ? 1.0 : 0.2 * std::pow(2.0 / static_cast<double>(k), 2.5);
    default:
        return 1.0 / static_cast<double>(k);
    }
}

// One period of the voice's source for a note whose highest frequency is `topHz`.
std::vector<double> Period(const Voice& voice, double topHz)
{
    // Partials stop at kTopHz, so a top of 220 Hz gives 45 of them. At least the fundamental
    // remains however high the note is.
    const size_t harmonics = std::max<size_t>(1, static_cast<size_t>(kTopHz / topHz));
    std::vector<double> table(kTableSize, 0.0);
    for (size_t k = 1; k <= harmonics && k < kTableSize / 2; ++k)
    {
        const double amplitude = HarmonicAmplitude(voice, k);
        if (amplitude == 0.0)
            continue;
        // The product is reduced to one turn while still an integer, which keeps the sine exact
        // for high partials: k = 3, i = 1000 gives 3000 % 2048 = 952.
        for (size_t i = 0; i < kTableSize; ++i)
            table[i] += amplitude * std::sin(2.0 * kPi * static_cast<double>(k * i % kTableSize) / kTableSize);
    }
    return table;
}

// The lower of the attack and release ramps wins, capped at 1. A note of 0.05 seconds peaks at
// about 0.77, where the ramps cross.
double Envelope(double t, double length) { return std::min({1.0, t / kAttack, std::max(0.0, length - t) / kRelease}); }

// Note 69 is 440 Hz and 12 steps double it, so 57 is 220 Hz. Fractions are allowed, which is how
// the detuning gets in.
double Hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

bool Voiced(Source source) { return source != Source::kWhisper && source != Source::kHiss; }

// The voice before its resonances: notes, vibrato, aspiration.
std::vector<double> SourceSignal(const Voice& voice, const std::vector<Note>& notes, const Take& take, size_t total,
                                 Noise& noise)
{
    std::vector<double> out(total, 0.0);
    const double breath = voice.source == Source::kBreathy ? 0.35 : voice.source == Source::kAiry ? 0.5 : 0.0;
    for (const Note& note : notes)
    {
        const size_t first = static_cast<size_t>(std::max(0.0, note.start) * kRate);
        const size_t last = std::min(total, static_cast<size_t>(note.end * kRate));
        const double length = note.end - note.start;
        const double f0 = Hz(note.midi + take.detuneCents / 100.0);
        // The table is built for the top of the vibrato swing, so no partial crosses kTopHz when
        // the pitch bends up. Noise sources need no table.
        const std::vector<double> period =
            Voiced(voice.source) ? Period(voice, f0 * std::pow(2.0, kVibratoCents / 1200.0)) : std::vector<double>();
        double phase = 0.0;
        for (size_t n = first; n < last; ++n)
        {
            const double t = static_cast<double>(n - first) / kRate;
            const double envelope = Envelope(t, length);
            if (!Voiced(voice.source))
            {
                // Samples are assigned and not added: where notes overlap, the later one in the
                // list replaces the earlier.
                out[n] = envelope * noise.Next();
                continue;
            }
            // Straight for the first 0.25 seconds, then the vibrato grows to full depth at 0.55.
            // Its sine starts from zero at the onset, so the pitch does not jump.
            const double depth = t < kVibratoOnset ? 0.0 : kVibratoCents * std::min(1.0, (t - kVibratoOnset) / 0.3);
            const double cents = depth * std::sin(2.0 * kPi * kVibratoHz * (t - kVibratoOnset));
            // Phase is accumulated step by step, so a changing frequency bends the wave without a
            // break. Only the fraction of a turn is kept.
            phase += f0 * std::pow(2.0, cents / 1200.0) / kRate;
            phase -= std::floor(phase);
            const double at = phase * kTableSize;
            const size_t i = static_cast<size_t>(at) % kTableSize;
            const double frac = at - std::floor(at);
            // Linear interpolation between table entries; the entry after the last is the first,
            // as the table is one closed period.
            const double voiced = period[i] + frac * (period[(i + 1) % kTableSize] - period[i]);
            // Aspiration comes in bursts as the folds open.
            const double puff = breath * (0.6 + 0.4 * std::cos(2.0 * kPi * phase)) * noise.Next();
            out[n] = envelope * (voiced + puff);
        }
    }
    return out;
}

// The microphone, the partials and humanLike are not set here; MakeFamily changes them afterwards
// where a voice differs.
Voice Sung(const std::string& name, Source source, Vowel vowel, double scale, double lowest, double highest)
{
    Voice voice;
    voice.name = name;
    voice.source = source;
    voice.vowel = vowel;
    voice.formantScale = scale;
    voice.lowestMidi = lowest;
    voice.highestMidi = highest;
    return voice;
}

std::vector<Voice> MakeFamily()
{
    struct Range
    {
        const char* name;
        double scale, lowest, highest;
    };
    // Lowest and highest are MIDI notes two octaves apart. InRegister needs at least one octave to
    // fit any note in.
    const Range registers[] = {
        {"bass", 1.0, 40, 64}, {"tenor", 1.0, 48, 72}, {"alto", 1.2, 53, 77}, {"soprano", 1.2, 60, 84}};
    const std::pair<const char*, Vowel> vowels[] = {{"a", Vowel::kA}, {"i", Vowel::kI}, {"u", Vowel::kU}};
    std::vector<Voice> family;
    for (const Range& r : registers)
        for (const auto& vowel : vowels)
            family.push_back(Sung(std::string(r.name) + "-" + vowel.first, Source::kSawtooth, vowel.second, r.scale,
                                  r.lowest, r.highest));
    family.push_back(Sung("child-i", Source::kSawtooth, Vowel::kI, 1.35, 60, 84));
    family.push_back(Sung("bass-pressed", Source::kPressed, Vowel::kA, 1.0, 40, 64));
    family.push_back(Sung("alto-pressed", Source::kPressed, Vowel::kI, 1.2, 53, 77));
    family.push_back(Sung("tenor-breathy", Source::kBreathy, Vowel::kU, 1.0, 48, 72));
    family.push_back(Sung("soprano-breathy", Source::kBreathy, Vowel::kA, 1.2, 60, 84));
    for (const Range& r : registers)
        family.push_back(Sung(std::string(r.name) + "-airy", Source::kAiry, Vowel::kA, r.scale, r.lowest, r.highest));
    family.push_back(Sung("child-airy", Source::kAiry, Vowel::kA, 1.35, 60, 84));
    Voice headset = Sung("bass-headset", Source::kSawtooth, Vowel::kA, 1.0, 40, 64);
    headset.microphone = Microphone::kHeadset;
    family.push_back(headset);
    Voice muffled = Sung("tenor-muffled", Source::kSawtooth, Vowel::kI, 1.0, 48, 72);
    muffled.microphone = Microphone::kMuffled;
    family.push_back(muffled);
    // Spectra read off sung vowels: a bass loudest on his 2nd and 3rd partials, a soprano on her 2nd, an even alto.
    Voice bass = Sung("bass-partials", Source::kPartials, Vowel::kA, 1.0, 40, 64);
    // Amplitudes from the fundamental up. They already carry the vowel, so Render leaves out the
    // resonances for this source.
    bass.partials = {0.55, 1.0, 0.85, 0.6, 0.5, 0.35, 0.2, 0.25, 0.15, 0.1, 0.08, 0.06, 0.04};
    family.push_back(bass);
    Voice soprano = Sung("soprano-partials", Source::kPartials, Vowel::kA, 1.0, 60, 84);
    soprano.partials = {0.6, 1.0, 0.35, 0.12, 0.05};
    family.push_back(soprano);
    Voice alto = Sung("alto-partials", Source::kPartials, Vowel::kA, 1.0, 53, 77);
    alto.partials = {1.0, 0.6, 0.45, 0.3, 0.2, 0.1, 0.05};
    family.push_back(alto);
    // Noise shaped by the vowel's resonances, while the hiss below gets a high-pass in their
    // place.
    Voice whisper = Sung("whisper", Source::kWhisper, Vowel::kA, 1.2, 53, 77);
    whisper.humanLike = false;
    family.push_back(whisper);
    Voice hiss = Sung("hiss", Source::kHiss, Vowel::kA, 1.0, 53, 77);
    hiss.humanLike = false;
    family.push_back(hiss);
    return family;
}
} // namespace

// Built on the first call and kept until the program ends, so references to it and pointers from
// Named stay valid.
const std::vector<Voice>& Family()
{
    static const std::vector<Voice> family = MakeFamily();
    return family;
}

// The name must match exactly; null when no voice has it.
const Voice* Named(const std::string& name)
{
    for (const Voice& voice : Family())
        if (voice.name == name)
            return &voice;
    return nullptr;
}

std::vector<Note> InRegister(const Voice& voice, std::vector<Note> notes)
{
    int bestShift = 0;
    size_t bestOutside = notes.size() + 1;
    // Ties go to the earlier entry, so the smallest move wins, and down before up. For a bass (40
    // to 64) the notes 60, 67, 72 have two outside unmoved and none an octave down, so the shift
    // is -1.
    for (int shift : {0, -1, 1, -2, 2, -3, 3})
    {
        size_t outside = 0;
        for (const Note& note : notes)
        {
            const double midi = note.midi + 12.0 * shift;
            outside += midi < voice.lowestMidi || midi > voice.highestMidi ? 1 : 0;
        }
        if (outside < bestOutside)
        {
            bestOutside = outside;
            bestShift = shift;
        }
    }
    for (Note& note : notes)
    {
        note.midi += 12.0 * bestShift;
        // Notes still outside after the common shift are folded in one by one, which alters the
        // melody's intervals there.
        while (note.midi < voice.lowestMidi)
            note.midi += 12.0;
        while (note.midi > voice.highestMidi)
            note.midi -= 12.0;
    }
    return notes;
}

std::vector<float> Render(const Voice& voice, const std::vector<Note>& notes, const Take& take)
{
    double end = 0.0;
    for (const Note& note : notes)
        end = std::max(end, note.end);
    // The tail leaves room for the filters to ring out. Without notes the result is the tail
    // alone.
    const size_t total = static_cast<size_t>((end + take.tailSeconds) * kRate);
    Noise noise(take.seed);
    std::vector<double> signal = SourceSignal(voice, notes, take, total, noise);

    std::vector<Biquad> chain;
    if (voice.source != Source::kPartials && voice.source != Source::kHiss)
    {
        const Resonances vowel = VowelResonances(voice.vowel);
        // The resonances run in series. The tract scale moves their frequencies and leaves the
        // bandwidths alone.
        for (size_t i = 0; i < vowel.frequency.size(); ++i)
            chain.push_back(Resonance(vowel.frequency[i] * voice.formantScale, vowel.bandwidth[i]));
    }
    if (voice.source == Source::kHiss)
        chain.push_back(Butterworth(2000.0, true));
    if (voice.microphone == Microphone::kHeadset)
        chain.push_back(Butterworth(200.0, true));
    if (voice.microphone == Microphone::kSteepHeadset)
    {
        // The two Q values make the pair a fourth-order Butterworth, falling 24 dB per octave
        // against 12 for the plain headset.
        chain.push_back(Butterworth(200.0, true, 0.5412));
        chain.push_back(Butterworth(200.0, true, 1.3066));
    }
    if (voice.microphone == Microphone::kMuffled)
        chain.push_back(Butterworth(2500.0, false));
    chain.push_back(Butterworth(kTopHz, false));
    chain.push_back(Butterworth(kTopHz, false));
    // The filters are taken by reference, so their state carries on from sample to sample and
    // through the pauses.
    for (double& sample : signal)
        for (Biquad& filter : chain)
            sample = filter.Run(sample);

    // The level is measured over the notes alone, after filtering; counting pauses would make a
    // sparse melody louder.
    double power = 0.0;
    size_t counted = 0;
    for (const Note& note : notes)
    {
        const size_t first = static_cast<size_t>(std::max(0.0, note.start) * kRate);
        for (size_t n = first; n < std::min(total, static_cast<size_t>(note.end * kRate)); ++n, ++counted)
            power += signal[n] * signal[n];
    }
    power = counted > 0 ? power / static_cast<double>(counted) : 0.0;
    // -20 dBFS asks for an RMS of 0.1. A silent signal gets gain 0 and not a division by zero.
    const double gain = power > 0.0 ? std::pow(10.0, take.rmsDbfs / 20.0) / std::sqrt(power) : 0.0;
    // A ratio of 0 or less switches the room noise off. At -20 dBFS and 40 dB its RMS is 0.001.
    const double noiseLevel =
        take.snrDb > 0.0 ? std::pow(10.0, take.rmsDbfs / 20.0) * std::pow(10.0, -take.snrDb / 20.0) : 0.0;
    // A seed of its own keeps the room noise from repeating the sequence used for breath and
    // whisper.
    Noise room(take.seed + 7919u);
    std::vector<float> out(total);
    for (size_t n = 0; n < total; ++n)
        out[n] = static_cast<float>(std::clamp(gain * signal[n] + noiseLevel * room.Next(), -1.0, 1.0));
    return out;
}

} // namespace voicefamily
