#pragma once

#include <string>
#include <vector>

// A second family of test singers, built apart from the voice synthesiser: each voice is a fixed spectrum, a list of
// partial amplitudes or a band-limited sawtooth, pressed or breathy, shaped by a vowel's resonances and heard through
// a microphone that may cut the lows (a headset) or the highs. Whispers and hiss are timed to the notes at the
// singing level. Everything is rendered at 48 kHz with its content below 10 kHz, the same every run.
namespace voicefamily
{

const unsigned int kRate = 48000;

struct Note
{
    double start = 0.0; // seconds
    double end = 0.0;
    double midi = 0.0; // 69 = A 440 Hz
};

enum class Source
{
    kPartials, // the partial list alone, no resonances
    kSawtooth, // every harmonic at 1/k, through the vowel's resonances
    kPressed,  // a short open phase: flat upper harmonics over a weak fundamental
    kBreathy,  // a strong fundamental, quickly falling harmonics and aspiration noise
    kAiry,     // breathier still: the second partial 14 dB under the first, the rest falling faster, more aspiration
    kWhisper,  // aspiration noise alone through the vowel's resonances
    kHiss,     // bright noise, no resonances
};

enum class Vowel
{
    kA,
    kI,
    kU,
};

enum class Microphone
{
    kFlat,
    kHeadset,      // second-order high-pass at 200 Hz
    kSteepHeadset, // fourth-order high-pass at 200 Hz, as many headsets roll off
    kMuffled,      // second-order low-pass at 2.5 kHz
};

struct Voice
{
    std::string name;
    Source source = Source::kSawtooth;
    Vowel vowel = Vowel::kA;
    double formantScale = 1.0;    // 1 for a man's vocal tract, about 1.2 a woman's, 1.35 a child's
    std::vector<double> partials; // kPartials: amplitude of the 1st, 2nd, ... harmonic
    Microphone microphone = Microphone::kFlat;
    double lowestMidi = 40.0; // the register the voice sings a melody in
    double highestMidi = 64.0;
    bool humanLike = true; // sings: false for whispers and hiss
};

struct Take
{
    double rmsDbfs = -24.0; // level over the notes' time
    double snrDb = 0.0;     // white noise against the voice; none when not positive
    double detuneCents = 0.0;
    double tailSeconds = 1.0; // after the last note
    unsigned int seed = 1;
};

// The family's voices: registers from bass to soprano on each vowel and source, the headset and muffled microphones,
// a whisper and hiss.
const std::vector<Voice>& Family();
const Voice* Named(const std::string& name);

// The melody moved by whole octaves into the voice's register, and any note still outside folded in by octaves.
std::vector<Note> InRegister(const Voice& voice, std::vector<Note> notes);

std::vector<float> Render(const Voice& voice, const std::vector<Note>& notes, const Take& take);

} // namespace voicefamily
