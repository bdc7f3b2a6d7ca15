/*
 * Relates sung pitches to a player's chart, for comparison with a target note and for drawing.
 * Both functions find the chart through the player's slot in the shared state and cope with a
 * missing player or chart.
 */
#include "main/game/logic/NoteMapping.h"

#include <algorithm>

#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/logic/Player.h"
#include "main/game/skin/GameSkin.h"

namespace
{
const SongData::Song* ChartOf(unsigned int player)
{
    const Player* owner = g_pDataStore->maingame.m_players[player];
    return owner ? owner->GetSongData() : nullptr;
}
} // namespace

float AdjustPitchForOctave(unsigned int player, float sung, float target)
{
    float p = sung;
    // A sung 50 against target 69 climbs to 62, then 74, and stops there, 5 above the target.
    while (p < target - 6.0f)
        p += 12.0f;
    while (p > target + 6.0f)
        p -= 12.0f;
    const SongData::Song* song = ChartOf(player);
    if (!song)
        return p;
    // Fitting the chart's range comes last, so the result may end up more than 6 from the target.
    if (p < static_cast<float>(song->GetLowestNote()))
        p += 12.0f;
    if (p > static_cast<float>(song->GetHighestNote()))
        p -= 12.0f;
    return p;
}

void NoteToScreenCoords(unsigned int player, float pitch, float time, float& x, float& y)
{
    const GameSkin::BackplateComponents& plate = InGameSkin().GetBackPlate(player);
    const Player* owner = g_pDataStore->maingame.m_players[player];
    const SongData::Song* song = owner ? owner->GetSongData() : nullptr;
    if (!song || owner->GetCurrentPage() >= song->m_pages.size() ||
        song->m_pages[owner->GetCurrentPage()].m_notes.empty())
    {
        x = plate.m_mainX;
        y = plate.m_mainY;
        return;
    }
    const SongData::Page& page = song->m_pages[owner->GetCurrentPage()];

    const float top = plate.m_mainY - 0.5f * plate.m_mainH;
    const float bottom = top + plate.m_mainH;
    // The margins keep the outer notes off the plate's edges: notes 60 to 67 span 57 to 69, so
    // pitch 60 sits a quarter of the way up.
    const unsigned int hi = page.m_HighestNote + 2;
    const unsigned int lo = page.m_LowestNote - 3;
    const float scale = hi > lo ? plate.m_mainH / static_cast<float>(hi - lo) : 0.0f;
    y = std::min(std::max(bottom - (pitch - static_cast<float>(lo)) * scale, top), bottom);

    float w = plate.m_mainW;
    const float duration = page.GetPageTime();
    const float longest = g_pDataStore->maingame.m_unifiedPageNormalisationLength;
    // Shorter pages are drawn narrower around the plate's centre: 4 s against a longest of 8 s
    // takes half the width.
    if (duration < longest)
        w = w * duration / longest;
    const float left = plate.m_mainX - 0.5f * w;
    const float start = page.GetStartTime();
    const float span = page.GetEndTime() - start;
    x = span > 0.0f ? left + (time - start) * w / span : left;
}
