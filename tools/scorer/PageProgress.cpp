/*
 * Moves a player through the pages and notes of a song as the clock runs. DetermineCurrentPosition
 * steps past at most one note per call, and GoToNextPage closes a page and opens the one after it.
 * The cursors live in the Player, so each call carries on from the last.
 */
#include "PageProgress.h"

#include <algorithm>

#include "main/game/data/SongData.h"
#include "main/game/logic/Player.h"
#include "main/game/logic/ScoreKeeper.h"

namespace scorer
{

namespace
{
// Ends the page: page bonuses, then the next page's cursors. True when it was the last.
bool GoToNextPage(Player* player)
{
    const SongData::Song* song = player->GetSongData();
    const unsigned int page = player->GetCurrentPage();
    player->SetHitPageMultiplier(false);
    player->SetMissedPageMultiplier(false);
    player->GetScoreKeeper()->PercentageForPage(static_cast<int>(page));
    const bool last = page + 1 >= song->m_pages.size();
    if (!last)
    {
        // Past the last page there is none to open, so page and microphone stay as they are.
        player->SetCurrentPage(page + 1);
        player->SetCurrentMicrophone(song->m_pages[page + 1].m_MicHolder);
    }
    player->SetCurrentNote(0);
    player->SetFirstFrame(true);
    return last;
}
} // namespace

bool DetermineCurrentPosition(Player* player, float timer)
{
    const SongData::Song* song = player->GetSongData();
    const unsigned int p = player->GetCurrentPage();
    const SongData::Page& page = song->m_pages[p];
    // There is no note to index on an empty page, so it ends at once.
    if (page.m_notes.empty())
        return GoToNextPage(player);
    const unsigned int n = player->GetCurrentNote();
    const SongData::Note& note = page.m_notes[n];

    bool canTurn = true;
    if (p + 1 < song->m_pages.size() && !song->m_pages[p + 1].m_notes.empty())
    {
        const float lastEnd = page.m_notes.back().m_endTime;
        // A last note ending at 10 s and a next page starting at 11.2 s allow the turn after 10.6
        // s; a start at 15 s allows it after 11 s.
        const float gap = std::min(std::max(0.5f * (song->m_pages[p + 1].m_notes.front().m_startTime - lastEnd), 0.0f),
                                   1.0f);
        canTurn = timer > lastEnd + gap;
    }
    // The delayed clock is never ahead of `timer`: 0.05 s with a delay of 0.1 s gives 0.
    const float t = std::min(std::max(timer - MicrophoneDelaySeconds(), 0.0f), timer);
    if (t < note.m_endTime)
        return false;
    const bool wasLast = n + 1 >= page.m_notes.size();
    if (!wasLast)
    {
        player->SetCurrentNote(n + 1);
        player->SetFirstFrame(true);
    }
    // `note` still refers to the note just passed, even when the cursor has moved on.
    player->GetScoreKeeper()->EvaluateNote(note, player->GetPlayerNumber());
    if (player->GetCurrentNote() + 1 >= page.m_notes.size() && canTurn)
        return GoToNextPage(player);
    return false;
}

} // namespace scorer
