#include "ChartNotes.h"

#include "main/game/data/SongData.h"
#include "main/game/loading/SongLoader.h"

namespace voicesynth
{

bool NotesFromChart(const std::string& chartFile, ChartLine line, std::vector<SungNote>& notes, std::string& error)
{
    notes.clear();
    SongData::Song chart;
    if (!SongData::SongLoader::Load(chartFile, &chart))
    {
        error = "not a chart the game can load";
        return false;
    }
    for (const SongData::Page& page : chart.m_pages)
    {
        for (const SongData::Note& note : line == ChartLine::kMelody ? page.m_notes : page.m_harmonies)
        {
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
