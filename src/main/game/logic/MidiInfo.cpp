/*
 * Builds a table of note names and equal-tempered frequencies once, then answers note lookups from
 * it. Init must run before any lookup. The way back, from frequency to note, is calculated and
 * does not read the table.
 */
#include "main/game/logic/MidiInfo.h"

#include "base/vantoAssert.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

const char* const MidiInfo::kNoteNames[12] = {"A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#"};

namespace
{
const unsigned int kNameBytes = 4; // "A#0" and its terminator
const unsigned int kNotesPerOctave = 12;
} // namespace

MidiInfo::MidiNoteInfo::MidiNoteInfo(const char* name, unsigned int note, float frequency)
    : m_pNoteName(name), m_midiNote(note), m_frequency(frequency)
{
}

MidiInfo::MidiInfo() : m_pMidiNoteInfo(), m_initialised(false) {}

void MidiInfo::Init()
{
    VANTO_ASSERT(!m_initialised);
    for (unsigned int note = kMidiNoteStart; note <= kMidiNoteMax; ++note)
    {
        // Note 69 is the 440 Hz reference and twelve notes double the frequency: note 57 gives
        // exponent -1 and so 220 Hz.
        const float exponent = static_cast<float>(static_cast<int>(note) - 69) / 12.0f;
        const float frequency = 440.0f * static_cast<float>(std::pow(2.0, static_cast<double>(exponent)));

        // Octaves are counted from A, the table's first note.
        const unsigned int step = note - kMidiNoteStart;
        char* name = new char[kNameBytes];
        // Note 60 is step 39: remainder 3 picks "C" and the quotient is 3, so it is named "C3".
        std::snprintf(name, kNameBytes, "%s%d", kNoteNames[step % kNotesPerOctave],
                      static_cast<int>(step / kNotesPerOctave));
        m_pMidiNoteInfo[step] = new MidiNoteInfo(name, note, frequency);
    }
    m_initialised = true;
}

const MidiInfo::MidiNoteInfo& MidiInfo::Entry(unsigned int midiNote) const
{
    VANTO_ASSERT(m_initialised);
    VANTO_ASSERT((midiNote >= kMidiNoteStart) && (midiNote <= kMidiNoteMax));
    // A pitch from a damaged chart must not read outside the table in a release build.
    const unsigned int note = std::min(std::max(midiNote, kMidiNoteStart), kMidiNoteMax);
    return *m_pMidiNoteInfo[note - kMidiNoteStart];
}

float MidiInfo::GetFrequency(unsigned int midiNote) const { return Entry(midiNote).m_frequency; }

const char* MidiInfo::GetNoteName(unsigned int midiNote) const { return Entry(midiNote).m_pNoteName; }

float MidiInfo::GetMidiNote(float frequency) const
{
    VANTO_ASSERT(m_initialised);
    const float lnRatio = static_cast<float>(std::log(static_cast<double>(frequency / 220.0f)));
    const float lnTwo = static_cast<float>(std::log(2.0));
    // 220 Hz is note 57, so 440 Hz gives 57 + 12 = 69. A frequency of zero yields minus infinity
    // and a negative one NaN.
    return 57.0f + 12.0f * lnRatio / lnTwo;
}
