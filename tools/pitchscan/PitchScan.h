#pragma once

#include "VoiceSynth.h"

#include <vector>

// Runs the game's own microphone chain and pitch detector over a recording, frame by frame.
namespace pitchscan
{

// What the detector reported on one frame.
struct FrameReading
{
    double time = 0.0;      // seconds: the end of the samples the frame received
    float frequency = 0.0f; // Hz
    float midi = 0.0f;      // fractional note; 0 when the frequency is outside the note table
    float amplitude = 0.0f; // loudness of the voice's series, a pure tone's its peak's amplitude
    bool usable = false;    // strong enough and inside the note table, as the players require
    float sung = 0.0f;      // the note a player takes as sung: the last usable one held over short drop-outs
};

struct ScanOptions
{
    unsigned int framesPerSecond = 60;
    // The wanted pitch handed to the detector, reported for a moment after each attack. Zero
    // hands over each sung note's own frequency when notes are given, 440 Hz otherwise.
    float targetFrequency = 0.0f;
    // How the capture device hands over its samples: in chunks of these sizes, taken in turn; a
    // frame receives every whole chunk that has arrived by its end. Empty: every sample that has
    // arrived, as the WAV-fed microphone delivers.
    std::vector<unsigned long> deliveryChunks;
};

// Readings for every frame of the recording. `notes` only supply the wanted pitch.
std::vector<FrameReading> Scan(const std::vector<float>& samples, unsigned int sampleRate, const ScanOptions& options,
                               const std::vector<voicesynth::SungNote>& notes = {});

struct Accuracy
{
    int voicedFrames = 0;    // frames whose whole detector window lies inside one sung note
    int inTuneFrames = 0;    // of those, usable and within 50 cents of the note after folding octaves
    int wrongNoteFrames = 0; // of those, usable and a third, fourth or fifth off after folding octaves: an overtone
    double meanOffset = 0.0; // semitones, reading minus sung note, over usable voiced frames, unfolded
    // Per sung note, in the order given: the median of those offsets, or NaN when no frame was usable.
    std::vector<double> medianOffsets;
    double InTuneShare() const { return voicedFrames > 0 ? static_cast<double>(inTuneFrames) / voicedFrames : 0.0; }
    double WrongNoteShare() const
    {
        return voicedFrames > 0 ? static_cast<double>(wrongNoteFrames) / voicedFrames : 0.0;
    }
};

// Compares readings with the notes that were sung (the synthesiser's own list, shifted by its
// lateness, detune and octave shift as needed by the caller).
Accuracy Measure(const std::vector<FrameReading>& readings, const std::vector<voicesynth::SungNote>& sung);

} // namespace pitchscan
