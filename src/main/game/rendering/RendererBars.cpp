// The renderer's lead-in bars, progress bars and special-bonus-page markers.
#include "main/game/rendering/TrilloTwoRendererNew.h"

#include <cstdio>

#include "base/Edition.h"
#include "libs/vantogl/vantogl.h"
#include "main/config/Config.h"
#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/game/rendering/Lyrics.h"
#include "main/game/rendering/SongViewScenes.h"

namespace
{
const float kLeadInWindow = 3.0f;
const float kLeadInWidth = 64.0f;
const float kLeadInHeight = 32.0f;
const float kTextGap = 10.0f;
const float kMarkerSize = 64.0f;

// The draw colour as it was, put back on every way out.
class SavedColour
{
public:
    SavedColour() : m_colour(vantoGlGetColor()) {}
    ~SavedColour() { vantoGlColor(m_colour); }
    SavedColour(const SavedColour&) = delete;
    SavedColour& operator=(const SavedColour&) = delete;

private:
    u32 m_colour;
};

bool IsSingleMicDuet() { return g_pDataStore->maingame.m_duetMode == DuetMode_SingleMicrophone; }
bool IsAcademy() { return g_pDataStore->maingame.m_academyMode != AcademyMode_Off; }

// Null for a singer past the last slot, an empty slot or a player without a chart, so callers test
// only the result.
const SongData::Song* ChartOf(unsigned int singer)
{
    const Player* player = singer < MainGameData::kMaxPlayers ? g_pDataStore->maingame.m_players[singer] : nullptr;
    return player ? player->GetSongData() : nullptr;
}

// The end of the last page counts as the full length of the song. An empty chart gives 0, which
// callers must rule out before dividing by it.
float SongEnd(const SongData::Song& song) { return song.m_pages.empty() ? 0.0f : song.m_pages.back().GetEndTime(); }

// The rectangle of a plate's progress-bar layer: left-top at the third corner, width to the fourth.
bool ProgressLayer(unsigned int plate, float corners[8])
{
    char scene[64];
    char layer[32];
    std::snprintf(scene, sizeof(scene), "animesh/HUD/bp%d_in.ams", plate);
    std::snprintf(layer, sizeof(layer), "ProgBar_P%i", plate);
    return songviewscenes::FindSceneLayer(scene, layer, corners);
}
} // namespace

// Draws the bar that fills up to the moment a page starts. Plates shared by several singers follow
// the chart and page of singer 0. With secondLine set it is the next page's bar, drawn smaller
// beside the preview line.
void TrilloTwoRendererNew::RenderLeadIn(unsigned int plate, unsigned int fade, bool secondLine) const
{
    SavedColour saved;
    vantoGlColor(0xFFFFFF00u | (fade & 0xFFu));
    const bool shared = IsSingleMicDuet() || IsAcademy();
    const unsigned int singer = shared ? 0 : plate;
    const SongData::Song* song = ChartOf(singer);
    if (!song)
        return;
    unsigned int page = g_pDataStore->maingame.m_players[singer]->GetCurrentPage();
    if (secondLine)
    {
        if (!ShouldRenderSecondLine(0, page))
            return;
        ++page;
    }
    if (page >= song->m_pages.size())
        return;

    const SongData::Page& target = song->m_pages[page];
    const float t = g_pDataStore->video.m_videoTime;
    // The window is the 3 s before the page, cut short where the previous page is still running. A
    // page starting at 20 after one ending at 15 fills from 17 to 20; if the previous one ends at
    // 18, it fills from 18 over a length of 2, so at 19 the bar is half full.
    const float previousEnd = page == 0 ? 0.0f : song->m_pages[page - 1].GetEndTime();
    float length = kLeadInWindow;
    float windowStart = target.GetStartTime() - kLeadInWindow;
    if (windowStart < previousEnd)
    {
        windowStart = previousEnd;
        length = target.GetStartTime() - previousEnd;
    }
    // When the pages touch, length is 0, but any t past windowStart has then also reached the
    // start time, so the division is not run.
    float fill = 0.0f;
    if (t > windowStart)
        fill = t >= target.GetStartTime() ? 1.0f : (t - windowStart) / length;
    // The preview's bar stays empty, since its page is not yet the current one.
    if (secondLine)
        fill = 0.0f;

    // A page without words has no text to put a bar beside.
    const std::string lyric = target.GetPageLyrics();
    if (lyric.empty() || lyric == " ")
        return;
    // Shared plates keep their bar even when the gap is very short.
    if (!shared && length <= g_minLeadInTime)
        return;

    const float scale = secondLine ? 0.8f : 1.0f;
    // The empty prefix gives the x where the line begins. The bar's right edge goes 10 past it, so
    // the left edge is x less the scaled width.
    const float x = GetXPosAtPartialPointInLine(lyric, "", secondLine ? 2 : 1) + kTextGap;
    float y = secondLine ? 860.0f : 809.0f;
    if (!shared && plate == 1)
        y = 120.0f;

    // The plate's own bar is the default. A preview takes the bar of whoever holds the microphone
    // on the coming page, and academy mode overrides both with the last holder shown on the plate.
    // Holder values are one above bar indices, so a holder of 0 becomes -1 and is rejected below.
    int bar = static_cast<int>(plate);
    const int holder = target.m_MicHolder;
    if (secondLine && holder >= Player::PlayerMicHolder_Player1 && holder <= Player::PlayerMicHolder_Together)
        bar = holder - 1;
    if (IsAcademy())
        bar = GetBarBackplate(0).GetLastMicHolder() - 1;
    if (bar < 0 || bar >= static_cast<int>(kNumPlates) || !m_leadIns[bar])
        return;
    m_leadIns[bar]->Render(fill, x - kLeadInWidth * scale, y, kLeadInWidth * scale, kLeadInHeight * scale);
}

// Shows how much of the song has passed, measured on singer 0's chart for every plate: 60 s into a
// chart ending at 240 s gives a fill of 0.25. Separate plates each get a bar, while a shared plate
// gets one, chosen by the last microphone holder.
void TrilloTwoRendererNew::RenderProgressBar(unsigned int fade) const
{
    SavedColour saved;
    vantoGlColor(0xFFFFFF00u | (fade & 0xFFu));
    const SongData::Song* song = ChartOf(0);
    const float end = song ? SongEnd(*song) : 0.0f;
    const float fill = end > 0.0f ? g_pDataStore->video.m_videoTime / end : 0.0f;
    const GameInitData::GameMode mode = g_pDataStore->matches.GetCurrentMatch()->m_gameMode;

    // A plate whose scene or layer is missing gets no bar.
    float c[8];
    if (mode != GameInitData::kSingleMicDuet && !IsAcademy())
    {
        for (unsigned int i = 0; i < g_pDataStore->maingame.m_activePlayers && i < kNumSingers; ++i)
            if (ProgressLayer(i + 1, c) && m_progressBar[i])
                m_progressBar[i]->Render(fill, c[4], c[5], c[6] - c[4], c[3] - c[7]);
        return;
    }
    const std::string scene = GetBarBackplate(0).GetAnimeshName();
    // The shared plate's current scene may carry any one of these layers. The first one found sets
    // the rectangle and ends the search, even if there is no bar to draw in it.
    for (const char* layer : {"ProgBar_P1", "ProgBar_P2", "ProgBar_P3"})
    {
        if (!songviewscenes::FindSceneLayer(scene.c_str(), layer, c))
            continue;
        const int bar = GetBarBackplate(0).GetLastMicHolder() - 1;
        if (bar >= 0 && bar < static_cast<int>(kNumPlates) && m_progressBar[bar])
            m_progressBar[bar]->Render(fill, c[4], c[5], c[6] - c[4], c[3] - c[7]);
        return;
    }
}

// Places a marker above the progress bar for each special page of each active singer, at the point
// of the song where that page starts. The texture tells whether its bonus has been collected.
void TrilloTwoRendererNew::RenderSpecialBonusPages(unsigned int) const
{
    SavedColour saved;
    vantoGlColor(0xFFFFFFFFu);
    const MainGameData& game = g_pDataStore->maingame;
    const GameInitData::GameMode mode = g_pDataStore->matches.GetCurrentMatch()->m_gameMode;
    const bool laterCode = CurrentEdition().laterCodeState;
    for (unsigned int i = 0; i < game.m_activePlayers && i < kNumSingers; ++i)
    {
        const Player* player = game.m_players[i];
        const SongData::Song* song = player ? player->GetSongData() : nullptr;
        if (!song)
            continue;
        // The later code state puts a shared plate's markers on the plate of whoever sings first.
        char scene[64];
        char layer[32];
        unsigned int plate = i + 1;
        std::snprintf(scene, sizeof(scene), "animesh/HUD/bp%d_in.ams", plate);
        if (laterCode && (mode == GameInitData::kAcademy || IsSingleMicDuet()))
        {
            const int first = game.m_firstPlayerToSing;
            // Academy mode uses plate 2. Otherwise first singer 0 maps to plate 1, 2 to plate 3,
            // and anything else to plate 2, which has a scene file of its own here.
            plate = mode == GameInitData::kAcademy ? 2 : (first == 2 ? 3 : (first == 0 ? 1 : 2));
            std::snprintf(scene, sizeof(scene), plate == 2 ? "animesh/HUD/bp2_in2.ams" : "animesh/HUD/bp%d_in.ams",
                          plate);
        }
        std::snprintf(layer, sizeof(layer), "ProgBar_P%i", plate);
        float c[8];
        if (!songviewscenes::FindSceneLayer(scene, layer, c))
            continue;
        const float width = c[6] - c[4];
        const float height = c[3] - c[5];
        const float end = SongEnd(*song);
        for (unsigned int k = 0; k < MainGameData::kSpecialPagesPerPlayer; ++k)
        {
            // The ids of all players lie in one flat array, with kSpecialPagesPerPlayer entries in
            // a row for each player.
            const int pageId = game.m_specialPageID[i * MainGameData::kSpecialPagesPerPlayer + k];
            // Id 0 means no special page, so the opening page cannot carry a marker. The test on
            // end also protects the division below.
            if (pageId == 0 || pageId < 0 || static_cast<size_t>(pageId) >= song->m_pages.size() || end <= 0.0f)
                continue;
            // A page starting at 60 in a chart ending at 240 gives 0.25. On a bar 400 wide at x
            // 100, the sprite's left edge is then 100 + 100 - 16 = 184.
            const float fraction = song->m_pages[pageId].GetStartTime() / end;
            const bool collected = player->GetScoreKeeper()->IsSpecialBonusCollected(static_cast<int>(k));
            vantoGlSetTexture(collected ? m_specialBonusUnlocked : m_specialBonusLocked);
            vantoGlDrawNonRotatableSpriteTL(c[4] + width * fraction - 16.0f, c[5] - height - 4.0f, 0.0f, kMarkerSize,
                                            kMarkerSize);
        }
    }
}
