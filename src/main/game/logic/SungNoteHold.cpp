/*
 * Turns the detector's readings into a steady sung note, carrying the last good note through a
 * short run of failed readings.
 */
#include "main/game/logic/SungNoteHold.h"

#include "main/game/logic/MidiInfo.h"
#include "main/game/logic/PitchDetection.h"

bool SungNoteHold::Update(const PitchDetection& detector)
{
    const MidiInfo& table = StaticSingleton<MidiInfo>::Instance();
    float frequency = detector.GetFundamentalFrequency();
    if (detector.GetCurrentAmplitude() < kMinAmplitude)
    {
        // Zero is meant to fall below the table's lowest frequency, so a weak reading joins the
        // drop-outs below.
        frequency = 0.0f;
    }
    if (frequency >= table.GetFrequency(MidiInfo::kMidiNoteStart) &&
        frequency <= table.GetFrequency(MidiInfo::kMidiNoteMax))
    {
        const float note = detector.GetCurrentMidiNote();
        if (note > 0.0f)
        {
            m_framesSinceLastGoodNote = 0;
            m_lastGoodNote = note;
            m_lastGoodFrequency = frequency;
            m_currentlySungNote = note;
            return true;
        }
    }
    ++m_framesSinceLastGoodNote;
    // The fourth failed frame in a row still gives the last good note, the fifth gives 0.
    m_currentlySungNote = m_framesSinceLastGoodNote <= kHoldFrames ? m_lastGoodNote : 0.0f;
    return false;
}
