#pragma once

#include "HumanVoice.h"

#include <string>
#include <vector>

// A synthetic singer for tests and tools: sings a list of notes as a harmonic, voice-like tone
// with vibrato, or in a voice shaped like a person's, and can be made to sing badly (detuned, in
// another octave, late, quiet, noisy, or with gaps).
namespace voicesynth
{

struct SungNote
{
    double start = 0.0; // seconds
    double end = 0.0;
    double midi = 0.0;        // 69 = A 440 Hz; fractional notes allowed
    double detuneCents = 0.0; // this note only, on top of the voice's own detune
};

struct Span
{
    double start = 0.0;
    double end = 0.0;
};

struct VoiceOptions
{
    unsigned int sampleRate = 48000;
    double detuneCents = 0.0;     // every note
    int octaveShift = 0;          // on top of where the human voice's register puts the melody
    double latenessSeconds = 0.0; // sing everything this much later
    double peak = 0.5;            // peak level of the voice before noise, 0..1
    bool addNoise = false;
    double snrDb = 20.0; // voice power over white-noise power, when noise is added
    double vibratoRateHz = 5.5;
    double vibratoDepthCents = 25.0;                             // peak deviation
    double vibratoOnsetSeconds = 0.15;                           // a held note settles before it wobbles
    std::vector<double> harmonics = {1.0, 0.5, 0.3, 0.15, 0.08}; // amplitude of each partial
    double fadeSeconds = 0.01;                                   // rise and fall of every note
    std::vector<Span> silences;                                  // spans forced to silence (noise included)
    double tailSeconds = 0.5;                                    // after the last note
    unsigned int seed = 1;
    HumanVoice human; // when on, sings in its register and the harmonics list is not used
};

// One note a line: "start end midi [detune_cents]"; '#' starts a comment. Times in seconds.
bool ParseNoteList(const std::string& text, std::vector<SungNote>& notes, std::string& error);

// Frequency of a fractional MIDI note.
double MidiToFrequency(double midi);

std::vector<float> Sing(const std::vector<SungNote>& notes, const VoiceOptions& options);

// A singer who does not know the song: each note becomes one of the twelve in the octave around it, by chance.
void SingRandomNotes(std::vector<SungNote>& notes, unsigned int seed);

// Mono WAV files: 16-bit PCM written; 16-bit PCM and 32-bit float read (several channels are
// mixed down).
bool WriteWav(const std::string& path, const std::vector<float>& samples, unsigned int sampleRate);
bool ReadWav(const std::string& path, std::vector<float>& samples, unsigned int& sampleRate, std::string& error);

} // namespace voicesynth
