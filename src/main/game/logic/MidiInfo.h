#pragma once

#include "base/StaticSingleton.h"

// The MIDI note table (A0 = 21 up to G8 = 127) with frequencies and names, shared by every
// detector and player.
class MidiInfo : public StaticSingleton<MidiInfo>
{
public:
    static constexpr unsigned int kMidiNoteStart = 21;
    static constexpr unsigned int kMidiNoteMax = 127;
    static constexpr unsigned int kMidiNoteNum = kMidiNoteMax - kMidiNoteStart + 1;
    static const char* const kNoteNames[12];

    class MidiNoteInfo
    {
    public:
        MidiNoteInfo(const char* name, unsigned int note, float frequency);

        const char* m_pNoteName;
        unsigned int m_midiNote;
        float m_frequency;
    };

    MidiInfo();

    // Once at start-up, right after the transform.
    void Init();

    float GetFrequency(unsigned int midiNote) const;

    // Fractional and unbounded: 69.0 is A 440 Hz; callers decide what range they accept.
    float GetMidiNote(float frequency) const;

    const char* GetNoteName(unsigned int midiNote) const;

private:
    const MidiNoteInfo& Entry(unsigned int midiNote) const;

    MidiNoteInfo* m_pMidiNoteInfo[kMidiNoteNum];
    bool m_initialised;
};
