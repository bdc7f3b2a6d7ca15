/*
 * Draws the lyrics with a fill that moves through the current line as it is sung. The video time
 * becomes a position in notes, then an x in the printed line, then a fraction of the visible
 * screen at which the scissor cuts. DrawLyrics is meant to run once filled and once unfilled: the
 * two regions meet at that cut and together make up the line.
 */
#include "base/vantoAssert.h"
#include "libs/vantogl/vantogl.h"
#include "main/app/Trillo.h"
#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/logic/Player.h"
#include "main/game/rendering/Lyrics.h"
#include "main/game/rendering/TrilloTwoRendererNew.h"
#include "main/gfx/vgl_interface.h"

namespace
{
// A page previews the next one only when that starts this soon after it ends.
const float kSecondLineGap = 3.0f;

const SongData::Page* PageOf(unsigned int player, unsigned int index)
{
    const Player* singer = player < MainGameData::kMaxPlayers ? g_pDataStore->maingame.m_players[player] : nullptr;
    const SongData::Song* song = singer ? singer->GetSongData() : nullptr;
    return song && index < song->m_pages.size() ? &song->m_pages[index] : nullptr;
}

const SongData::Page* CurrentPageOf(unsigned int player)
{
    const Player* singer = player < MainGameData::kMaxPlayers ? g_pDataStore->maingame.m_players[player] : nullptr;
    return singer ? PageOf(player, singer->GetCurrentPage()) : nullptr;
}

// The span of the virtual screen that the picture shows: the scissor works in fractions of it.
void VisibleSpan(float& left, float& width)
{
    if (IsWidescreenDisplay())
    {
        left = 0.0f;
        width = 1707.0f;
    }
    else
    {
        // The narrow picture is the middle 1280 units of the 1707 wide screen, so both cases
        // centre on 853.5.
        left = 213.5f;
        width = 1280.0f;
    }
}
} // namespace

// Both pages need notes. With a current page ending at 12, a next page starting at 14.9 is
// previewed and one starting at 15 is not.
bool TrilloTwoRendererNew::ShouldRenderSecondLine(unsigned int player, unsigned int page) const
{
    const SongData::Page* current = PageOf(player, page);
    const SongData::Page* next = PageOf(player, page + 1);
    if (!current || !next || current->m_notes.empty() || next->m_notes.empty())
        return false;
    return next->GetStartTime() - current->GetEndTime() < kSecondLineGap;
}

// The whole part is the note index and the fraction is how much of that note has passed. If note 2
// lasts from 10 to 12, the result at 10.5 is 2.25; before the note it is 2, after it 3. A value
// equal to or above the note count means that the page is finished.
float TrilloTwoRendererNew::GetPlayerNotePosition(unsigned int player) const
{
    VANTO_ASSERT_MSG(player < g_pDataStore->maingame.m_activePlayers,
                     "playerIdx < g_pDataStore->maingame.m_activePlayers");
    const SongData::Page* page = CurrentPageOf(player);
    if (!page)
        return 0.0f;
    const unsigned int n = g_pDataStore->maingame.m_players[player]->GetCurrentNote();
    if (n >= page->m_notes.size())
        return static_cast<float>(n);
    const SongData::Note& note = page->m_notes[n];
    const float now = g_pDataStore->video.m_videoTime;
    float passed = 0.0f;
    if (now > note.m_endTime)
        passed = 1.0f;
    else if (now >= note.m_startTime && note.m_endTime > note.m_startTime)
        passed = (now - note.m_startTime) / (note.m_endTime - note.m_startTime);
    return static_cast<float>(n) + passed;
}

float TrilloTwoRendererNew::CalculatePositionThroughText(unsigned int player) const
{
    float visibleLeft = 0.0f, visibleWidth = 0.0f;
    VisibleSpan(visibleLeft, visibleWidth);
    const SongData::Page* page = CurrentPageOf(player);
    const float pos = GetPlayerNotePosition(player);
    // Without a page, or past its last note, the cut goes to the right edge, so the whole line
    // shows as filled.
    if (!page || pos >= static_cast<float>(page->m_notes.size()))
        return visibleLeft + visibleWidth;
    const unsigned int n = static_cast<unsigned int>(pos);
    const float passed = pos - static_cast<float>(n);
    const unsigned int known = static_cast<unsigned int>(page->m_syllables.size());
    // Syllable n belongs to note n. If a page has more notes than syllables, the extra notes hold
    // the cut at the end of the text. With x0 at 700, a word 80 wide and a quarter of the note
    // passed, the cut is at 720.
    const float x0 =
        GetXPosAtPartialPointInLine(page->GetPageLyrics(), page->GetLyricsToIndex(n < known ? n : known), 1);
    const float x1 = x0 + (n < known ? GetIndividualWordWidth(page->m_syllables[n].GetText()) : 0.0f);
    return x0 + passed * (x1 - x0);
}

void TrilloTwoRendererNew::SetLyricScissorRegion(unsigned int player, bool filled) const
{
    float visibleLeft = 0.0f, visibleWidth = 0.0f;
    VisibleSpan(visibleLeft, visibleWidth);
    // The fraction is clamped because text wider than the narrow picture can put the cut outside
    // the visible span.
    float u = (CalculatePositionThroughText(player) - visibleLeft) / visibleWidth;
    if (u < 0.0f)
        u = 0.0f;
    if (u > 1.0f)
        u = 1.0f;
    if (filled)
        vantoGlSetScissorRegion(0.0f, u, 0.0f, 1.0f);
    else
        vantoGlSetScissorRegion(u, 1.0f, 0.0f, 1.0f);
}

void TrilloTwoRendererNew::DrawLyrics(bool filled)
{
    for (unsigned int i = 0; i < g_pDataStore->maingame.m_activePlayers && i < kNumSingers; ++i)
    {
        // The current page is used below without further checks, so this test must come first.
        if (!ShouldRenderSongComponents(i))
            continue;
        const unsigned int page = g_pDataStore->maingame.m_players[i]->GetCurrentPage();
        const bool secondLine = ShouldRenderSecondLine(i, page);
        SetLyricScissorRegion(i, filled);
        RenderLyrics(PageOf(i, page)->GetPageLyrics(), i, 1, filled);
        // The scissor is set again before the preview, which must not be cut at the current line's
        // fill edge. The preview is printed in the unfilled pass only, so it is drawn once.
        SetScissorGL();
        if (!filled && secondLine)
            RenderLyrics(PageOf(i, page + 1)->GetPageLyrics(), i, 2, false);
    }
}
