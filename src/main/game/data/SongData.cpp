/*
 * Answers questions about a chart's timing, pitch range, lyrics and beats. A page needs its notes
 * before CalculateNoteRange runs, and the pages need their ranges before UpdateRanges folds them
 * into the song's range. UpdateRanges also feeds page lengths into the shared data store.
 */
#include "main/game/data/SongData.h"

#include "base/vantoAssert.h"
#include "main/game/data/DataStore.h"

namespace SongData
{

Note::Note()
    : m_note(0), m_startTime(0.0f), m_endTime(0.0f), m_spoken(false), m_rap(false), m_curve(false), m_feedback(false),
      m_closeToTargetStart(true), m_closeToTargetEnd(true)
{
}

Page::Page(unsigned int id, Player::PlayerMicHolder holder)
    : m_id(id), m_MicHolder(holder), m_LowestNote(0), m_HighestNote(0), m_bonusPage(false),
      m_familySinging(FamilySingNoChange)
{
}

float Page::GetStartTime() const
{
    VANTO_ASSERT_MSG(!m_notes.empty(), "!m_notes.empty()");
    // Page times come from the first and last melody notes, so the notes must stand in time order;
    // harmonies don't count.
    return m_notes.front().m_startTime;
}

float Page::GetEndTime() const
{
    VANTO_ASSERT_MSG(!m_notes.empty(), "!m_notes.empty()");
    return m_notes.back().m_endTime;
}

float Page::GetPageTime() const { return GetEndTime() - GetStartTime(); }

void Page::CalculateNoteRange()
{
    if (m_notes.empty())
    {
        // An empty page gets a range above the marker pitch, so it does count towards the song's
        // range.
        m_LowestNote = 37;
        m_HighestNote = 70;
        return;
    }

    // End markers sit below every sung note; the range is that of the notes sung. A page with
    // only markers keeps the marker pitch, which the song's range skips.
    m_LowestNote = static_cast<unsigned int>(kPageEndMarker);
    m_HighestNote = m_LowestNote;
    bool sung = false;
    const auto widen = [this, &sung](const Note& note) {
        if (note.m_note <= kPageEndMarker)
            return;
        const unsigned int pitch = static_cast<unsigned int>(note.m_note);
        // The first sung pitch sets both ends, or the marker value would stay as the minimum.
        // Pitches 60, 55 and 64 give 55 to 64.
        if (!sung)
        {
            m_LowestNote = pitch;
            m_HighestNote = pitch;
            sung = true;
        }
        else if (pitch < m_LowestNote)
            m_LowestNote = pitch;
        else if (pitch > m_HighestNote)
            m_HighestNote = pitch;
    };
    for (const Note& note : m_notes)
        widen(note);
    for (const Note& harmony : m_harmonies)
        widen(harmony);
}

std::string Page::GetLyricsToIndex(unsigned int idx) const
{
    // idx is a count, so the full size is allowed. Each syllable gets a leading space: "la" and
    // "lo" with idx 2 give " la lo".
    VANTO_ASSERT_MSG(idx <= m_syllables.size(), "idx <= m_syllables.size()");
    std::string lyrics;
    for (unsigned int i = 0; i < idx && i < m_syllables.size(); ++i)
    {
        lyrics += ' ';
        lyrics += m_syllables[i].m_text;
    }
    return lyrics;
}

std::string Page::GetPageLyrics() const { return GetLyricsToIndex(static_cast<unsigned int>(m_syllables.size())); }

Song::Song() : m_LowestNote(80), m_HighestNote(0), m_lastBeatIdx(0), m_lastBeatTime(0.0f) {}

void Song::UpdateRanges()
{
    for (const Page& page : m_pages)
    {
        // A page with no sung note keeps the marker pitch and says nothing about the song's low end.
        if (page.m_LowestNote != static_cast<unsigned int>(kPageEndMarker) && page.m_LowestNote < m_LowestNote)
            m_LowestNote = page.m_LowestNote;
        if (page.m_HighestNote > m_HighestNote)
            m_HighestNote = page.m_HighestNote;

        if (g_pDataStore && !page.m_notes.empty())
        {
            // This maximum lives outside the song, so an update builds on whatever length is
            // already stored.
            float& longest = g_pDataStore->maingame.m_unifiedPageNormalisationLength;
            const float pageTime = page.GetPageTime();
            if (pageTime > longest)
                longest = pageTime;
        }
    }
    // Leaves one semitone of margin at each end: 50 to 70 becomes 49 to 71. Nothing is reset
    // first, so a second call on the same song widens it again.
    --m_LowestNote;
    ++m_HighestNote;
}

bool Song::BeatHasOccurred(float timeLastFrame, float timeThisFrame) const
{
    size_t idxToStart = 0;
    // The remembered beat is a valid starting point only if it lies before the window; otherwise
    // the scan starts from the first beat.
    if (m_lastBeatIdx != 0 && m_lastBeatTime < timeLastFrame)
    {
        idxToStart = m_lastBeatIdx;
        VANTO_ASSERT_MSG(idxToStart < m_beats.size() && m_beats[idxToStart] < timeLastFrame,
                         "m_beats[idxToStart] < timeLastFrame");
    }

    for (size_t i = idxToStart; i < m_beats.size(); ++i)
    {
        const float beat = m_beats[i];
        // Beats must ascend, as the first one past the window ends the search. The window leaves
        // out its start and includes its end, so a beat at 2.0 counts for 1.98 to 2.0 but not for
        // 2.0 to 2.02.
        if (beat > timeThisFrame)
            return false;
        if (beat > timeLastFrame)
            return true;
    }
    return false;
}

} // namespace SongData
