/*
 * Runs the in-game song view: it owns the plates, carets, docks, note bars and trails, feeds them
 * from the players and the video clock, and draws them in a fixed order. Init loads what the
 * screen needs, StartGame builds what depends on the song and the players, and then UpdateRenderer
 * and RenderGame run for each frame. A restart goes through PrepareToRestart, IsPreparedToRestart,
 * RestartGame and StartGame. FinishGame closes the plates and Clear releases the rest of the
 * screen. Most loops are bounded both by the active players and by the size of the array they
 * index.
 */
#include "main/game/rendering/TrilloTwoRendererNew.h"

#include <cstdio>

#include "base/Edition.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/app/Trillo.h"
#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/logic/Player.h"
#include "main/game/rendering/Caret.h"
#include "main/game/rendering/RenderSong.h"
#include "main/game/skin/GameSkin.h"
#include "main/io/FileHelpers.h"
#include "main/video/Video.h"

// Static, so the plates are shared by all renderer instances and outlive them; Clear resets them
// but does not free them.
SongRenderer::Backplate TrilloTwoRendererNew::m_barBackplate[TrilloTwoRendererNew::kNumPlates];

namespace
{
const char* const kSingleMicIndicatorBars[TrilloTwoRendererNew::kNumSingleMicIndicators] = {
    "game/skins/Trillo/textures/IndiBr_P1_P2.tex",   "game/skins/Trillo/textures/IndiBr_P2_P1.tex",
    "game/skins/Trillo/textures/IndiBr_P1_Duet.tex", "game/skins/Trillo/textures/IndiBr_P2_Duet.tex",
    "game/skins/Trillo/textures/IndiBr_Duet_P1.tex", "game/skins/Trillo/textures/IndiBr_Duet_P2.tex",
};
const char* const kBonusPageLocked = "game/skins/Trillo/textures/bonuspages/NotCollected.tex";
const char* const kBonusPageUnlocked = "game/skins/Trillo/textures/bonuspages/Collected.tex";
const char* const kTrailTexture = "game/skins/Trillo/textures/trails/Trail01.tex";
const char* const kAcademySwapScenes[] = {"animesh/TrilloPro/TRP_Hear/Swap01/Swap01.ams",
                                          "animesh/TrilloPro/TRP_Hear/Swap02/Swap02.ams"};
// Trails take points only inside this span of the note area.
const float kTrailLeft = 453.0f;
const float kTrailRight = 1243.0f;
// The docks step by a fixed frame whatever the frame time.
const float kBonusDockStep = 0.016666668f;

MainGameData& Game() { return g_pDataStore->maingame; }

bool IsSingleMicDuet() { return Game().m_duetMode == DuetMode_SingleMicrophone; }

bool IsAcademy() { return Game().m_academyMode != AcademyMode_Off; }

// In both modes player 0 does all the singing, and the carets stand for parts of the song instead
// of for separate players.
bool IsSharedSinger() { return IsSingleMicDuet() || IsAcademy(); }

GameInitData::GameMode CurrentMode() { return g_pDataStore->matches.GetCurrentMatch()->m_gameMode; }

// Null when there is no player, no song, or the page index has run past the end of the chart.
const SongData::Page* CurrentPage(const Player* player)
{
    if (!player || !player->GetSongData())
        return nullptr;
    const SongData::Song& song = *player->GetSongData();
    return player->GetCurrentPage() < song.m_pages.size() ? &song.m_pages[player->GetCurrentPage()] : nullptr;
}

// Page 0 opens the chart and the last page closes it; several elements stay off on both.
bool OnInnerPage(const Player* player)
{
    if (!player || !player->GetSongData())
        return false;
    const unsigned int page = player->GetCurrentPage();
    // Comparing page + 1 avoids subtracting from an unsigned size, which would wrap for an empty
    // chart. With 5 pages, pages 1 to 3 are inner ones.
    return page != 0 && page + 1 != player->GetSongData()->m_pages.size();
}

// Zero means no texture. Resetting the handle makes a second release harmless, which the
// overlapping clean-up paths rely on.
void DeleteTextureHandle(uint32_t& handle)
{
    if (handle)
        DeleteTexture(handle);
    handle = 0;
}

template <typename T>
void DeleteOwned(T*& p)
{
    delete p;
    p = nullptr;
}
} // namespace

// Owned pointers and texture handles start empty because Init and StartGame release the old ones
// before they make new ones, even on the first run.
TrilloTwoRendererNew::TrilloTwoRendererNew()
    : m_fade(255), m_progressBar(), m_leadIns(), m_singleMicBarIndicators(), m_singleMicIconIndicators(),
      m_harmonyIcon(0), m_specialBonusLocked(0), m_specialBonusUnlocked(0), m_harmonyPage(), m_carets(nullptr),
      m_BonusDocks(nullptr), m_caretCount(0), m_scorePlate(), m_lozengerMan{LozengeManager(0), LozengeManager(1)},
      m_songBugAnimesh(nullptr), m_songBugTextOpacity(0.0f), m_songBugTextOpacityTarget(0.0f),
      m_songBugSongNameTextX(0.0f), m_songBugSongNameTextY(0.0f), m_songBugSongNameTextW(0.0f),
      m_songBugSongNameTextH(0.0f), m_songBugMovieNameTextX(0.0f), m_songBugMovieNameTextY(0.0f),
      m_songBugMovieNameTextW(0.0f), m_songBugMovieNameTextH(0.0f), m_songBugPlaySoundTitleDisappear(false),
      m_songBugTimer(0.0f), m_startSongBugTimer(false), m_restarting(false), m_song(nullptr),
      m_activeTrail(), m_currentPage{-1, -1}
{
}

// Clear leaves the song, the trails and the bars alone, so they are released here. Clear also
// calls the effects manager, which therefore has to outlive the renderer.
TrilloTwoRendererNew::~TrilloTwoRendererNew()
{
    Clear();
    delete[] m_song;
    for (auto& trails : m_basicTrail)
        for (Trail& trail : trails)
            trail.Destroy();
    for (LozengeManager& bars : m_lozengerMan)
        bars.Destroy();
}

// Null for an index past the carets, which covers the time before StartGame and after Clear, when
// the count is 0.
Caret* TrilloTwoRendererNew::GetCaret(unsigned int i) const { return i < m_caretCount ? &m_carets[i] : nullptr; }

// In these modes the song's plates, notes, carets and scores are neither updated nor drawn; the
// video and the song bug still are.
bool TrilloTwoRendererNew::IsHiddenGameMode() const
{
    const GameInitData::GameMode mode = CurrentMode();
    return mode == GameInitData::kSingle_OnYourOwn || mode == GameInitData::kVersus_OnYourOwn;
}

// A single-microphone duet has a plate for every part although one player sings them all. The
// count is not clamped here, so callers also check kNumPlates.
unsigned int TrilloTwoRendererNew::UsedPlates() const
{
    return IsSingleMicDuet() ? kNumPlates : Game().m_activePlayers;
}

// Decides whether a player's notes, lead-in and caret may show at all. They stay hidden from
// PrepareToRestart until StartGame or Init.
bool TrilloTwoRendererNew::ShouldRenderSongComponents(unsigned int player) const
{
    if (m_restarting || player >= MainGameData::kMaxPlayers)
        return false;
    const SongData::Page* page = CurrentPage(Game().m_players[player]);
    if (!page)
        return false;
    bool melody = false;
    // A page that holds only end markers has nothing to sing and counts as empty.
    for (const SongData::Note& note : page->m_notes)
        melody = melody || note.m_note != SongData::kPageEndMarker;
    // Shows a page slightly early: one that starts at 42.0 passes from a video time of 39.0.
    return melody && g_pDataStore->video.m_videoTime >= page->GetStartTime() - 3.0f;
}

// Maps a player to the caret and plate to use. With a shared singer the page's microphone holder
// decides, as its value minus one; if there is no page or the holder is out of range, the player's
// own index is returned.
unsigned int TrilloTwoRendererNew::GetTrueIndex(unsigned int player, bool singleMicDuet)
{
    if (!singleMicDuet && !IsAcademy())
        return player;
    const SongData::Page* page = player < MainGameData::kMaxPlayers ? CurrentPage(Game().m_players[player]) : nullptr;
    if (page && page->m_MicHolder >= Player::PlayerMicHolder_Player1 &&
        page->m_MicHolder <= Player::PlayerMicHolder_Together)
        return static_cast<unsigned int>(page->m_MicHolder) - 1;
    return player;
}

// Has to run before StartGame: releasing the screen widgets also deletes the lead-ins, which
// StartGame creates.
void TrilloTwoRendererNew::Init()
{
    // Entering the game screen again must not strand what the last entry made.
    ReleaseScreenWidgets();
    InitTrails();
    const GameSkin& skin = InGameSkin();
    Game().m_allowedToRenderTRBText = false;
    m_progressBar[0] = new ProgressBarWidget(skin.m_progressbar.m_progressbarP1);
    m_progressBar[1] = new ProgressBarWidget(skin.m_progressbar.m_progressbarP2);
    m_progressBar[2] = new ProgressBarWidget(skin.m_progressbar.m_progressbarP3);
    m_harmonyPage[0] = m_harmonyPage[1] = 0;
    for (unsigned int k = 0; k < kNumPlates; ++k)
        m_singleMicIconIndicators[k] = LoadTexture(skin.GetSingleMicDuet(k).m_icon);
    for (unsigned int k = 0; k < kNumSingleMicIndicators; ++k)
        m_singleMicBarIndicators[k] = new ProgressBarWidget(kSingleMicIndicatorBars[k]);
    m_specialBonusLocked = LoadTexture(kBonusPageLocked);
    m_specialBonusUnlocked = LoadTexture(kBonusPageUnlocked);
    m_harmonyIcon = LoadTexture(skin.m_harmony_indicator_filename);
    m_restarting = false;
}

// Serves both a first start and a restart, so whatever it allocates is released first. It reads
// the current match, the players and their song data, which must be set up by then.
void TrilloTwoRendererNew::StartGame()
{
    const GameSkin& skin = InGameSkin();
    const bool singleMic = IsSingleMicDuet();
    const unsigned int plates = UsedPlates();
    for (unsigned int i = 0; i < plates && i < kNumPlates; ++i)
    {
        const GameSkin::BackplateComponents& look = skin.GetBackPlate(i);
        // In a single-microphone duet all plates take the place and size of plate 0 but keep their
        // own textures, so the parts share one spot on the screen.
        const GameSkin::BackplateComponents& shape = skin.GetBackPlate(singleMic ? 0 : i);
        m_barBackplate[i].Init(static_cast<int>(i), look.m_backplate, look.m_backplateEnd, "", look.m_backplateBPM,
                               look.m_backplateSparkPool, look.m_backplateSparkGlow, shape.m_mainX, shape.m_mainY,
                               shape.m_mainW, shape.m_mainH, shape.m_gap, shape.m_endW, shape.m_endH);
    }

    // A restart starts the song again without a Clear: what the last start made goes first.
    delete[] m_carets;
    delete[] m_BonusDocks;
    const bool shared = IsSharedSinger();
    // A shared singer gets one caret and one dock per plate; otherwise there is one per player in
    // the match, capped at kNumPlates.
    unsigned int n = shared ? kNumPlates : g_pDataStore->matches.GetCurrentMatch()->m_numPlayers;
    if (n > kNumPlates)
        n = kNumPlates;
    // The count is also the length of m_BonusDocks, which is why the dock loops test against it.
    m_caretCount = n;
    m_carets = new Caret[n];
    m_BonusDocks = new BonusDock[n];
    for (unsigned int i = 0; i < n; ++i)
    {
        // p is the player who supplies the pitch and i the part the caret stands for. With a
        // shared singer p stays 0 while i still selects the look.
        const unsigned int p = shared ? 0 : i;
        const Player* singer = p < MainGameData::kMaxPlayers ? Game().m_players[p] : nullptr;
        const GameSkin::CaretComponents& caretLook = skin.GetCaret(i);
        Caret& caret = m_carets[i];
        caret.SetPlayerID(p, i);
        caret.SetSize(caretLook.m_caretWidth, caretLook.m_caretHeight);
        caret.SetCaretYOffset(caretLook.m_caretOffsetY);
        // Without a singer or song data the caret keeps its default note range.
        if (singer && singer->GetSongData())
            caret.SetNoteRange(singer->GetSongData()->GetLowestNote(), singer->GetSongData()->GetHighestNote());
        if (singer)
            caret.SetLenience(singer->GetLenience());

        // A restart arrives here without ReleaseScreenWidgets, so the previous lead-in and score
        // texture are still held.
        DeleteOwned(m_leadIns[i]);
        m_leadIns[i] = new ProgressBarWidget(skin.GetLeadIn(i));
        DeleteTextureHandle(m_scorePlate[i]);
        m_scorePlate[i] = LoadTexture(skin.GetScore(i).m_backplateTex);

        m_BonusDocks[i].m_playerIndex = static_cast<int>(i);
        m_BonusDocks[i].Init(static_cast<int>(i), 0.0f, 0.0f, skin.GetBackPlate(p).m_endW);
    }

    // Only player 0's chart is converted. Without that player or a chart the new array stays as
    // constructed.
    delete[] m_song;
    m_song = new SongRenderer::Song[kNumSingers];
    const Player* first = Game().m_players[0];
    if (first && first->GetSongData())
        SongRenderer::SongConverter::ToRenderableSong(*first->GetSongData(), m_song);

    for (unsigned int i = 0; i < Game().m_activePlayers && i < kNumSingers; ++i)
        m_lozengerMan[i].Init(i);

    // Academy mode shows no song bug. Dropping the pointer keeps FinishGame and PrepareToRestart
    // from stopping a scene that this start did not play.
    if (IsAcademy())
        m_songBugAnimesh = nullptr;
    else
        StartSongBug();
    // Set after StartSongBug, so the timer counts from zero with the text faded out.
    m_songBugTimer = 0.0f;
    m_songBugTextOpacity = m_songBugTextOpacityTarget = 0.0f;
    m_songBugPlaySoundTitleDisappear = true;
    // Lets ShouldRenderSongComponents answer true again after a restart.
    m_restarting = false;
}

// The order matters: trails sample the carets before UpdateCaretData moves them, so a trail point
// is the caret position left by the previous update.
void TrilloTwoRendererNew::UpdateRenderer(float dt)
{
    const bool active = g_pDataStore->m_gameIsActive;
    if (!IsHiddenGameMode())
    {
        UpdateFade();
        UpdateTrails();
        if (m_carets)
            UpdateCaretData();
        for (unsigned int i = 0; i < Game().m_activePlayers && i < kNumSingers; ++i)
        {
            // The bars are updated first because the caret then takes its forced position from
            // them.
            m_lozengerMan[i].Update();
            if (i < m_caretCount)
                m_carets[i].ForceCaretPosition(m_lozengerMan[i].GetForcedCaretCurvePos());
        }
        UpdateBackPlates(dt);
        if (active)
        {
            UpdateHarmonyIndicators();
            UpdateHiddenHarmonyParticles();
        }
    }
    if (active)
        UpdateHarmonyIndicators();
    UpdateBonusDocks();
    if (active)
        UpdateHarmonyIndicators();
    // Keeps counting in hidden modes too, since the song bug is shown there as well.
    if (m_startSongBugTimer)
        m_songBugTimer += dt;
}

void TrilloTwoRendererNew::UpdateBackPlates(float dt)
{
    // The parts share one spot, so only plate 0 is animated, matching what RenderBackPlates draws.
    if (IsSingleMicDuet())
    {
        m_barBackplate[0].Update(dt);
        return;
    }
    for (unsigned int i = 0; i < Game().m_activePlayers && i < kNumPlates; ++i)
        m_barBackplate[i].Update(dt);
}

void TrilloTwoRendererNew::UpdateBonusDocks()
{
    if (!m_BonusDocks)
        return;
    // Unlike the plates, the docks of all parts are kept up to date in a single-microphone duet,
    // even though only one player is active.
    const unsigned int docks = IsSingleMicDuet() ? kNumPlates : Game().m_activePlayers;
    for (unsigned int i = 0; i < docks && i < m_caretCount; ++i)
        m_BonusDocks[i].Update(kBonusDockStep);
}

// Draws back to front, so moving a call changes what covers what. The edition picks one of two
// orders: the later one puts scores and docks under the plates and obeys the HUD and song
// switches, the other puts the scores on top.
void TrilloTwoRendererNew::RenderGame()
{
    const Player* first = Game().m_players[0];
    // Player 0 is needed throughout, also by the helpers called below, so without one nothing is
    // drawn, not even the video.
    if (!first)
        return;
    RenderVideo();
    TRIL_TrilFXManager()->PreRender();
    const bool firstOnOpeningPage = first->GetCurrentPage() == 0;

    if (CurrentEdition().laterCodeState)
    {
        if (!IsHiddenGameMode())
        {
            // In versus mode player one's switch alone decides; in other modes either player's
            // switch is enough to show the song.
            const bool showSong =
                CurrentMode() == GameInitData::kVersus
                    ? Game().m_shouldRenderPlayerOneSongComponents
                    : Game().m_shouldRenderPlayerOneSongComponents || Game().m_shouldRenderPlayerTwoSongComponents;
            if (Game().m_renderHud)
            {
                if (!firstOnOpeningPage)
                    RenderProgressBar(GetFade());
                RenderScores();
                RenderBonusDocks();
                if (!firstOnOpeningPage)
                    RenderSpecialBonusPages(GetFade());
            }
            if (showSong)
            {
                RenderTRP();
                RenderBackPlates();
                RenderTrails();
                RenderNoteArea();
            }
        }
        // Outside the hidden-mode test, so the song bug text appears in those modes too.
        RenderSongBugText();
        return;
    }

    RenderTRP();
    if (!IsHiddenGameMode())
    {
        RenderBackPlates();
        RenderBonusDocks();
        RenderTrails();
        if (!firstOnOpeningPage)
            RenderProgressBar(GetFade());
        RenderNoteArea();
        RenderScores();
    }
    RenderSongBugText();
}

// The lead-ins, cursors, note bars, bonus-page markers, lyrics and pitch balls: the same run in both code states.
void TrilloTwoRendererNew::RenderNoteArea()
{
    // Used without a null check because RenderGame has already returned when player 0 is missing.
    const Player* first = Game().m_players[0];
    RenderLeadIn();
    if (Game().m_renderCaret)
        RenderCaret();
    // The bars come after the carets and before the lyrics and pitch balls, so the balls end up on
    // top of the notes.
    RenderSongBars();
    if (first->GetCurrentPage() != 0)
        RenderSpecialBonusPages(GetFade());
    DrawLyrics(false);
    DrawLyrics(true);
    if (IsSingleMicDuet() && ShouldRenderSongComponents(0) && OnInnerPage(first))
        RenderSingleMicIndicators();
    RenderPitchBalls();
}

void TrilloTwoRendererNew::RenderVideo()
{
    Video* video = g_pDataStore->video.m_video;
    if (g_pDataStore->m_hackyBugDelay || !video)
        return;
    // The picture is laid out for a 1707 by 960 area. Otherwise it is drawn at 1280 by 720 and
    // centred: (1707 - 1280) / 2 = 213.5 and (960 - 720) / 2 = 120.
    if (IsWidescreenDisplay())
        video->Render(0.0f, 0.0f, 0.0f, 1707.0f, 960.0f, 60.0f);
    else
        video->Render(213.5f, 120.0f, 0.0f, 1280.0f, 720.0f, 60.0f);
}

void TrilloTwoRendererNew::RenderBackPlates()
{
    // This case returns before the backplate switch is read, so the switch has no effect on a
    // single-microphone duet.
    if (IsSingleMicDuet())
    {
        m_barBackplate[0].Render();
        return;
    }
    if (!Game().m_renderBackplates)
        return;
    for (unsigned int i = 0; i < Game().m_activePlayers && i < kNumPlates; ++i)
        m_barBackplate[i].Render();
}

void TrilloTwoRendererNew::RenderBonusDocks()
{
    if (!m_BonusDocks || !Game().m_renderBonusDock)
        return;
    const unsigned int docks = IsSingleMicDuet() ? kNumPlates : Game().m_activePlayers;
    for (unsigned int i = 0; i < docks && i < m_caretCount; ++i)
        m_BonusDocks[i].Render();
}

void TrilloTwoRendererNew::RenderSongBars()
{
    for (unsigned int i = 0; i < Game().m_activePlayers && i < kNumSingers; ++i)
        if (ShouldRenderSongComponents(i))
            m_lozengerMan[i].Render();
}

void TrilloTwoRendererNew::RenderLeadIn()
{
    const bool singleMic = IsSingleMicDuet();
    for (unsigned int i = 0; i < Game().m_activePlayers && i < kNumSingers; ++i)
    {
        if (!ShouldRenderSongComponents(i))
            continue;
        // In a duet on one microphone the lead-in moves to the plate of whoever holds it on this
        // page, and a second line is drawn for that same plate.
        const unsigned int plate = GetTrueIndex(i, singleMic);
        RenderLeadIn(plate, GetFade(), false);
        if (singleMic)
            RenderLeadIn(plate, GetFade(), true);
    }
}

// The indicator bars and icons are loaded but this game never shows them.
void TrilloTwoRendererNew::RenderSingleMicIndicators() {}

void TrilloTwoRendererNew::RenderPitchBalls()
{
    if (!Game().m_renderCaret || !m_carets)
        return;
    const bool singleMic = IsSingleMicDuet();
    for (unsigned int i = 0; i < Game().m_activePlayers && i < kNumSingers; ++i)
    {
        // The ball needs an inner page as well as a visible one, so it is absent on the first and
        // last pages even when they have notes.
        if (!ShouldRenderSongComponents(i) || !OnInnerPage(Game().m_players[i]))
            continue;
        const unsigned int index = GetTrueIndex(i, singleMic);
        // The index comes from the page's holder, not from the loop, so it needs its own bounds
        // check.
        if (index < m_caretCount)
            m_carets[index].RenderBall();
    }
}

void TrilloTwoRendererNew::RenderScores()
{
    if (IsSingleMicDuet())
    {
        // Only the score of the part that holds the microphone is drawn. Without a page, or with a
        // holder out of range, no score appears for that frame.
        const SongData::Page* page = CurrentPage(Game().m_players[0]);
        const int holder = page ? static_cast<int>(page->m_MicHolder) : 0;
        if (holder >= Player::PlayerMicHolder_Player1 && holder <= Player::PlayerMicHolder_Together)
            RenderScore(static_cast<unsigned int>(holder - 1), GetFade());
        return;
    }
    for (unsigned int i = 0; i < Game().m_activePlayers && i < kNumSingers; ++i)
        RenderScore(i, GetFade());
}

// Copies each singer's pitch, target note and page timing into the carets. All inputs are set
// before Update, so a caret never mixes values of two frames.
void TrilloTwoRendererNew::UpdateCaretData()
{
    const float now = g_pDataStore->video.m_videoTime;
    const bool shared = IsSharedSinger();
    for (unsigned int i = 0; i < m_caretCount; ++i)
    {
        // With a shared singer every caret follows player 0, so the right one is already in place
        // when the page's holder changes.
        const unsigned int p = shared ? 0 : i;
        const Player* singer = p < MainGameData::kMaxPlayers ? Game().m_players[p] : nullptr;
        if (!singer)
            continue;
        Caret& caret = m_carets[i];
        caret.SetPitch(singer->GetCurrentlySungNote());
        const SongData::Note* note = singer->GetCurrentNoteData(now);
        // Between notes, or on a note value of 0, the previous target is kept.
        if (note && note->m_note != 0)
            caret.SetTargetPitch(static_cast<char>(note->m_note));
        // When the page index is past the end, the caret keeps its last page timing.
        if (const SongData::Page* page = CurrentPage(singer))
        {
            caret.SetPageStartTime(page->GetStartTime());
            caret.SetPageLength(page->GetPageTime());
        }
        caret.SetTime(now);
        caret.Update();
    }
}

void TrilloTwoRendererNew::RenderCaret()
{
    if (!m_carets)
        return;
    const bool singleMic = IsSingleMicDuet();
    const bool academy = IsAcademy();
    for (unsigned int i = 0; i < Game().m_activePlayers && i < kNumSingers; ++i)
    {
        if (!ShouldRenderSongComponents(i) || !OnInnerPage(Game().m_players[i]))
            continue;
        unsigned int index = GetTrueIndex(i, singleMic);
        if (academy)
        {
            // Academy mode draws caret 0 for every part and lends it the holder's look for this
            // one draw. Holders 1 to 3 become 0 to 2, and anything else falls back to 0.
            const int holder = m_barBackplate[0].GetLastMicHolder();
            m_carets[0].SetPlayerID(0, holder >= 1 && holder <= 3 ? static_cast<unsigned int>(holder - 1) : 0);
            index = 0;
        }
        if (index < m_caretCount)
            m_carets[index].RenderCaret();
        // Undoes the borrowed identity so that the next update sees caret 0 as player 0 again.
        if (academy)
            m_carets[0].SetPlayerID(0, 0);
    }
}

void TrilloTwoRendererNew::InitTrails()
{
    // All trails get the same settings and texture path.
    Trail::sTrailParameters params = Trail::PitchTrailParameters(kTrailTexture);
    for (unsigned int i = 0; i < kNumSingers; ++i)
    {
        for (Trail& trail : m_basicTrail[i])
        {
            trail.Destroy(); // a second Init must not strand the first one's buffer
            trail.Init(&params);
        }
        m_activeTrail[i] = 0;
        // No real page is -1, so the first RenderTrails with a player counts as a page change. It
        // swaps slot 0 for slot 1, which makes slot 1 the first live trail.
        m_currentPage[i] = -1;
    }
}

// Offers the caret's position to both trails of a singer. The inactive one refuses it, so only the
// live ribbon grows, but both are updated so that the one let go can disappear.
void TrilloTwoRendererNew::UpdateTrails()
{
    const bool singleMic = IsSingleMicDuet();
    for (unsigned int i = 0; i < Game().m_activePlayers && i < kNumSingers; ++i)
    {
        const unsigned int index = GetTrueIndex(i, singleMic);
        // Null before StartGame and for an index past the carets; the trails then get no points
        // but still update.
        const Caret* caret = index < m_caretCount ? &m_carets[index] : nullptr;
        for (Trail& trail : m_basicTrail[i])
        {
            if (caret)
            {
                const vantoMath::vector3 pos = caret->GetPos();
                // Both limits are exclusive. A clamping caret adds nothing either, so the ribbon
                // does not record positions that are being held back.
                if (pos.GetX() > kTrailLeft && pos.GetX() < kTrailRight && !caret->IsClamping())
                    trail.AddNewPoint(pos);
            }
            trail.Update();
        }
    }
}

// Remembers the page it has just seen, so it answers true once per change; a second call in the
// same frame would miss the swap.
bool TrilloTwoRendererNew::IsNewPage(unsigned int player)
{
    const Player* singer = Game().m_players[player];
    // A missing player counts as page -1, so losing a player is also a change.
    const int page = singer ? static_cast<int>(singer->GetCurrentPage()) : -1;
    if (page == m_currentPage[player])
        return false;
    m_currentPage[player] = page;
    return true;
}

void TrilloTwoRendererNew::RenderTrails()
{
    for (unsigned int i = 0; i < Game().m_activePlayers && i < kNumSingers; ++i)
    {
        // A new page starts a fresh ribbon instead of dragging a line back across the note area.
        // The old one is drawn once more in this pass and goes at the next UpdateTrails.
        if (IsNewPage(i))
        {
            m_basicTrail[i][m_activeTrail[i]].Deactivate();
            m_activeTrail[i] = 1 - m_activeTrail[i];
            m_basicTrail[i][m_activeTrail[i]].Activate();
        }
        for (Trail& trail : m_basicTrail[i])
            trail.Render();
    }
}

// Ends the song but keeps the carets, docks and screen widgets, which Clear releases later.
void TrilloTwoRendererNew::FinishGame(bool immediately)
{
    if (m_songBugAnimesh)
        TRIL_TrilFXManager()->StopAnimesh(m_songBugAnimesh);
    delete[] m_song;
    // Cleared because StartGame and the destructor both delete this pointer again.
    m_song = nullptr;
    const unsigned int active = Game().m_activePlayers;
    // With no active players left there is no count to go by, so all plates are closed at once.
    if (active > 0)
        for (unsigned int i = 0; i < active && i < kNumPlates; ++i)
            m_barBackplate[i].Close(immediately);
    else
        for (SongRenderer::Backplate& plate : m_barBackplate)
            plate.Close(true);
    for (uint32_t& texture : m_scorePlate)
        DeleteTextureHandle(texture);
    for (unsigned int i = 0; i < active && i < kNumSingers; ++i)
        m_lozengerMan[i].Destroy();
}

// First step of a restart: starts closing the plates, stops the scenes and empties the trails.
// Poll IsPreparedToRestart before going on to RestartGame.
void TrilloTwoRendererNew::PrepareToRestart()
{
    for (unsigned int i = 0; i < UsedPlates() && i < kNumPlates; ++i)
        m_barBackplate[i].Close(false);
    if (m_songBugAnimesh)
        TRIL_TrilFXManager()->StopAnimesh(m_songBugAnimesh);
    for (const char* scene : kAcademySwapScenes)
        TRIL_TrilFXManager()->StopAnimesh(scene);
    for (unsigned int i = 0; i < kNumSingers; ++i)
    {
        for (Trail& trail : m_basicTrail[i])
            trail.Clear();
        // Same starting state as InitTrails, so the first page after the restart activates a trail
        // even if its number matches the last one shown.
        m_activeTrail[i] = 0;
        m_currentPage[i] = -1;
    }
    // Hides notes, lead-ins and carets; StartGame or Init lifts this, RestartGame does not.
    m_restarting = true;
}

// True once every used plate reports kClosed. Hidden modes draw no plates, so there is nothing to
// wait for.
bool TrilloTwoRendererNew::IsPreparedToRestart()
{
    if (IsHiddenGameMode())
        return true;
    for (unsigned int i = 0; i < UsedPlates() && i < kNumPlates; ++i)
        if (m_barBackplate[i].GetState() != SongRenderer::kClosed)
            return false;
    return true;
}

// Second step of a restart: reopens the closed plates at their places in the skin. ReInit takes
// geometry only, so the textures given by StartGame's Init are not passed again.
void TrilloTwoRendererNew::RestartGame()
{
    m_songBugTimer = 0.0f;
    const GameSkin& skin = InGameSkin();
    const bool singleMic = IsSingleMicDuet();
    for (unsigned int i = 0; i < UsedPlates() && i < kNumPlates; ++i)
    {
        // The same choice of shape as in StartGame, so a duet's parts return to plate 0's spot.
        const GameSkin::BackplateComponents& shape = skin.GetBackPlate(singleMic ? 0 : i);
        m_barBackplate[i].ReInit(shape.m_mainX, shape.m_mainY, shape.m_mainW, shape.m_mainH, shape.m_gap, shape.m_endW,
                                 shape.m_endH);
    }
}

// Can be called repeatedly, since each pointer and handle is reset after its release. The
// destructor relies on that after an earlier Clear.
void TrilloTwoRendererNew::Clear()
{
    ReleaseScreenWidgets();
    delete[] m_carets;
    m_carets = nullptr;
    delete[] m_BonusDocks;
    m_BonusDocks = nullptr;
    // Has to go to zero together with the arrays, because GetCaret and the loops trust the count
    // rather than the pointers.
    m_caretCount = 0;
    for (uint32_t& texture : m_scorePlate)
        DeleteTextureHandle(texture);
    for (SongRenderer::Backplate& plate : m_barBackplate)
        plate.Clear();
    TRIL_TrilFXManager()->clearOutParticles();
}

// Called by both Init and Clear. It covers everything Init loads plus StartGame's lead-ins; the
// score textures are not included and are released by StartGame, FinishGame and Clear.
void TrilloTwoRendererNew::ReleaseScreenWidgets()
{
    // Iterating by reference to the pointer lets DeleteOwned reset the array slot itself and not a
    // copy.
    for (ProgressBarWidget*& bar : m_progressBar)
        DeleteOwned(bar);
    for (ProgressBarWidget*& bar : m_leadIns)
        DeleteOwned(bar);
    for (uint32_t& icon : m_singleMicIconIndicators)
        DeleteTextureHandle(icon);
    for (ProgressBarWidget*& bar : m_singleMicBarIndicators)
        DeleteOwned(bar);
    DeleteTextureHandle(m_harmonyIcon);
    // Also given back here, or every entry of the game screen would hold them once more.
    DeleteTextureHandle(m_specialBonusLocked);
    DeleteTextureHandle(m_specialBonusUnlocked);
}
