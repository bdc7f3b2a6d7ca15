/*
 * Turns a loaded song chart into the flat note list the synthesiser sings, walking its pages in
 * order and taking melody or harmony notes as the chosen line asks.
 */
#include "ChartNotes.h"

#include "main/game/data/SongData.h"
#include "main/game/loading/SongLoader.h"
#include "main/game/logic/Player.h"

namespace voicesynth
{

bool NotesFromChart(const std::string& chartFile, ChartLine line, std::vector<SungNote>& notes, std::string& error)
{
    // Cleared before loading, so a failed load leaves the list empty.
    notes.clear();
    SongData::Song chart;
    if (!SongData::SongLoader::Load(chartFile, &chart))
    {
        error = "not a chart the game can load";
        return false;
    }
    for (const SongData::Page& page : chart.m_pages)
    {
        // Page ownership matters for the pupil's line alone; the other lines take notes from each
        // page.
        if (line == ChartLine::kPupil && page.m_MicHolder != Player::PlayerMicHolder_Player1)
            continue;
        for (const SongData::Note& note : line == ChartLine::kHarmony ? page.m_harmonies : page.m_notes)
        {
            // Page ends are stored among the notes under a marker pitch, which would otherwise be
            // sung.
            if (note.m_note == SongData::kPageEndMarker)
                continue;
            SungNote sung;
            sung.start = note.m_startTime;
            sung.end = note.m_endTime;
            sung.midi = note.m_note;
            notes.push_back(sung);
        }
    }
    return true;
}

} // namespace voicesynth
