#pragma once

class PitchDetection;

// What a singer is taken to be singing, frame by frame. A reading that is too weak or outside the
// note table is a drop-out; across drop-outs the last good note is held for four frames, so a
// short wobble in the detector does not break a sung note.
class SungNoteHold
{
public:
    // Against the voice's loudness, its partials summed, which for a pure tone is its peak's amplitude; a voice
    // that spreads its energy over many harmonics is not taken for a quieter one.
    static constexpr float kMinAmplitude = 30.0f;
    static constexpr unsigned int kHoldFrames = 4;

    // Takes this frame's reading; true when it was a good one.
    bool Update(const PitchDetection& detector);

    float GetCurrentlySungNote() const { return m_currentlySungNote; } // MIDI note, 0 = none

    unsigned int m_framesSinceLastGoodNote = 0;
    float m_lastGoodNote = 0.0f;
    float m_lastGoodFrequency = 0.0f;
    float m_currentlySungNote = 0.0f;
};
