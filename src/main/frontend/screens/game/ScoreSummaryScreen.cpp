/*
 * Runs the results screen after a song, from the first fade-in to the choice of where to go next.
 * Entering it posts high scores, works out ratings and prepares texts, pictures and video; each
 * update then advances one timer that releases avatars, scores, stars, titles and buttons in turn.
 * The count-up runs alongside and ends in a single final-score moment. A skip flag, or arriving
 * from the encore, makes the timed steps due at once. The decisions come from the scoresummary
 * functions, while this class holds the progress flags and counters. Setup order matters, because
 * later steps read the column count and ratings stored by earlier ones.
 */
#include "main/frontend/screens/game/ScoreSummaryScreen.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/vantoGlScene/Text.h"
#include "libs/vantoPad/Pad.h"
#include "main/awards/AwardMessageSystem.h"
#include "main/awards/AwardsDb.h"
#include "main/config/CMDLineHelper.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/menus/SongSelect/SceneText.h"
#include "main/frontend/screens/menus/SongSelect/SongScreenTexts.h"
#include "main/game/data/DataStore.h"
#include "main/io/FileHelpers.h"
#include "main/savegame/MemCard.h"
#include "main/savegame/SaveGameManager.h"
#include "main/utils/Language.h"

#include <algorithm>
#include <cstdio>

namespace Frontend
{
namespace
{
using namespace scoresummary;

const unsigned int kPromptSelect = 0xC71DEAAB;
const unsigned int kTitleOneSinger = 0xE2551A2E;
const unsigned int kTitleSingers = 0xBD5AFBDE;
const unsigned int kTitleFamily = 0xABB233BD;
const unsigned int kFamilyName = 0xAD99470D;
const char* const kStarEffect = "fx/scoreSummary/starBonus.vfx";
// Ticks are 60ths of a second, so avatars are due after half a second and titles after three. Tick
// 180 is the count-up start plus the 120-tick star window, which puts the titles level with the
// last star.
const int kAvatarsFromTick = 30;
const int kScoresFromTick = 50;
const int kCountUpFromTick = 60;
const int kTitlesFromTick = 180;

const songscreens::ButtonSetUp kItems[ScoreSummaryScreen::kNumItems] = {
    {"Continue_Button", "Continue_Button", -1, -1, -1, -1},
    {"Retry_Button", "Retry_Button", -1, -1, -1, -1},
    {"Encore_Button", "Encore_Button", -1, -1, -1, -1},
};

// Patterns with a single placeholder may be used too, since printf ignores surplus arguments. Text
// beyond 63 characters would be cut, which the short node and script names here do not reach.
std::string Format(const char* pattern, int a, int b = 0)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

std::string Text(unsigned int stringId) { return Language::GetString(static_cast<int>(stringId)); }

AwardMessageSystem* AwardBanner() { return AwardMessageSystem::ms_Awardstance; }
}

ScoreSummaryScreen::ScoreSummaryScreen(const std::string& name)
    : TrilloGenericMenuScreen(name, "scripts/ScoreSummary.lua")
{
    m_stopBGMusic = false;
    songscreens::AddButtons(m_menu, kItems, kNumItems);
    m_menu.m_menuLinkType = TrilloGenericMenu::kHorizontalLinking;

    for (const char* node :
         {"Score_P1", "Score_P2", "Score_Combined", "Name_P1", "Name_P2", "Text_Title_P1", "Text_Title_P2"})
        linkTextNodeToAnimeshLayer(node, node);
    linkTextNodeToAnimeshLayer("Replay_Text", "Retry_Btext");
    linkTextNodeToAnimeshLayer("Encore_Text", "Encore_Btext");
    for (int p = 1; p <= 2; ++p)
    {
        const std::string icon = Format("Diff_Icon_P%i", p);
        // The three level icons are linked to one layer, so whichever is revealed appears in the
        // same spot.
        for (const char* level : {"_Easy", "_Normal", "_Hard"})
            linkImageNodeToAnimeshLayer(icon + level, icon);
        const std::string avatar = Format("Avatar_P%i", p);
        linkImageNodeToAnimeshLayer(avatar, avatar);
        // The happy face shares the layer of the normal one, so revealing it changes the face in
        // place.
        linkImageNodeToAnimeshLayer(avatar + "Happy", avatar);
        for (int s = 1; s <= kNumStars; ++s)
        {
            // The lit star and its disabled picture share a layer as well. The names built here
            // must match those RevealNextStar builds.
            const std::string star = Format("Star_Rating_p%i_%i", p, s);
            linkImageNodeToAnimeshLayer(star, star);
            linkImageNodeToAnimeshLayer(Format("Star_Disabled_p%i_%i", p, s), star);
        }
    }
}

// Dereferences the current match without a test, so a match must be set up whenever this screen is
// used. Mode and most of the methods below depend on it.
const GameInitData& ScoreSummaryScreen::Match() const { return *g_pDataStore->matches.GetCurrentMatch(); }

GameInitData::GameMode ScoreSummaryScreen::Mode() const { return Match().m_gameMode; }

bool ScoreSummaryScreen::BackFromEncore() const { return FEData().m_LastScreen == "Encore"; }

// True for the whole visit after an encore, and from the first button release otherwise. The
// reveals then ignore their ticks.
bool ScoreSummaryScreen::SkippingToEnd() const
{
    const Screen* lastMenu = g_FE->m_lastMenuScreen;
    return m_skipScoreTickUp || (lastMenu != nullptr && lastMenu->GetName() == "Encore");
}

int ScoreSummaryScreen::GetPlayerScore(unsigned int i) const { return g_pDataStore->out.GetPlayerScore(i); }

int ScoreSummaryScreen::GetPlayerDifficulty(unsigned int i) const
{
    // The remainder keeps the index within the per-part array.
    const GameInitData::DifficultyLevel level = Match().m_difficultyLevel[i % GameInitData::kNumParts];
    switch (level)
    {
    case GameInitData::kEasy:
    case GameInitData::kMedium:
    case GameInitData::kHard:
        return level;
    // Where assertions do not stop the program, an unknown level is treated as easy.
    default:
        VANTO_ASSERT(false && "Unhandled difficulty level");
        return GameInitData::kEasy;
    }
}

std::string ScoreSummaryScreen::GetPlayerName(unsigned int i) const
{
    // The range test relies on kSingle being the first and kFamily the last of the valid modes in
    // the enum.
    VANTO_ASSERT(Mode() >= GameInitData::kSingle && Mode() <= GameInitData::kFamily && "Unhandled game mode.");
    const int profile = songscreens::ProfileOfSlot(Match().m_playerNumber[i % GameInitData::kNumParts]);
    return songscreens::ProfileName(profile);
}

int ScoreSummaryScreen::GetTitleFromRating(int i) const
{
    const GameDataOutput& out = g_pDataStore->out;
    // Other modes pass 0, because TitleId reads the combined rating for duets alone.
    const int combined = IsDuet(Mode()) ? out.GetScoreRatingFromScore(GetPlayerScore(0) + GetPlayerScore(1)) : 0;
    return TitleId(Mode(), out.GetScoreRating(static_cast<unsigned int>(i)), combined, CurrentEdition().laterCodeState);
}

void ScoreSummaryScreen::OnEnter()
{
    // A return from the encore shows results that had their check on the first entry, so posting
    // is skipped then, except in k1MicVersus.
    const bool backFromEncore = BackFromEncore();
    // First: the award check reads the table places this predicts.
    if (!backFromEncore || Mode() == GameInitData::k1MicVersus)
        CheckHighScore();

    TrilloGenericMenuScreen::OnEnter();
    m_menu.m_world = m_worldHelper.m_world;
    m_menu.OnEnter(true);
    g_FE->EnablePadRemovedScreen(true);
    // Awards are checked on the first arrival only, not again after an encore.
    if (!backFromEncore)
    {
        SaveGameManager* saves = SaveGameManager::m_pInstance;
        if (auto* awards = saves ? dynamic_cast<AwardsDb*>(saves->GetProperty(SaveGameManager::kAwardsDb)) : nullptr)
            awards->CheckAwards(1);
    }
    g_FE->SetDrawBackground(true);
    g_pDataStore->m_activeFrame = 1;
    g_pDataStore->m_showFEFrame = true;

    // The buttons stay disabled until RevealTitlesAndButtons enables them.
    for (int item = 0; item < kNumItems; ++item)
        DisableItem(item);
    m_scoreScreenState = SCREEN_STATE_IDLE;
    m_scoreTallyCounter[0] = m_scoreTallyCounter[1] = 0.0f;
    m_hasSetSelectedItem = false;

    SetupGameModeGraphics();
    // Must come before RateResults and TickUpSpeed, since it sets the column count they are given.
    FillPlayerScoreText();
    songscreens::ShowSongTexts(m_worldHelper.m_world, "Text_Song_Name", "Text_Movie_Name");
    ShowTitles();
    SetFrameTexts();

    m_hasFadedInAvatar = false;
    m_hasFadedInHappyAvatar = false;
    m_hasFadedInScores = false;
    m_hasFadedInTitles = false;
    m_currentScoreRating = 0;
    m_highestRating = 0;
    // The star schedule, the video choice and the avatars below all read the ratings stored here.
    RateResults();
    StarSchedule(m_highestRating, m_framesToIncreaseRating);
    AnimeshAndVideoSetup();

    // Starting at the full interval delays the first counting sound by one interval instead of
    // playing it at once.
    m_timeScoreBeingCalculated = kTickSoundInterval;
    // This call overwrites the skip flag through its last argument, so the encore case has to set
    // the flag afterwards.
    m_tickUpSpeed = TickUpSpeed(GetPlayerScore(0), GetPlayerScore(1), m_numScores, m_skipScoreTickUp);
    if (g_FE->m_lastMenuScreen != nullptr && g_FE->m_lastMenuScreen->GetName() == "Encore")
        m_skipScoreTickUp = true;

    SetupAvatars();
    g_FE->PlaySound(ThemeSound(kSoundBoxAppScoreSummaryTrilloSkin));
    m_timer = 0.0f;
}

void ScoreSummaryScreen::ShowTitles()
{
    glScene::World* world = m_worldHelper.m_world;
    const char* const nodes[2] = {"Text_Title_P1", "Text_Title_P2"};
    // At most two titles are filled in, however many singers the match has.
    const int singers = Match().m_numPlayers > 1 ? 2 : 1;
    for (int i = 0; i < singers; ++i)
    {
        // A score without a star earns no title: the line stays empty rather than showing a placeholder.
        const int title = GetTitleFromRating(i);
        SetSceneText(FindSceneText(world, nodes[i]), title == -1 ? "" : Text(static_cast<unsigned int>(title)));
    }
}

void ScoreSummaryScreen::SetFrameTexts()
{
    FrontendData& fe = FEData();
    fe.m_tlm_button[0] = Text(kPromptSelect);
    fe.m_tlm_title = Text(Match().m_numPlayers == 1 ? kTitleOneSinger : kTitleSingers);
    // Family mode replaces the title chosen by singer count.
    if (Mode() == GameInitData::kFamily)
        fe.m_tlm_title = Text(kTitleFamily);
}

void ScoreSummaryScreen::RateResults()
{
    const Ratings ratings = RateScores(g_pDataStore->out, Mode(), GetPlayerScore(0), GetPlayerScore(1), m_numScores);
    m_p1Rating = ratings.p1;
    m_p2Rating = ratings.p2;
    m_highestRating = ratings.highest;
}

void ScoreSummaryScreen::SetupAvatars()
{
    glScene::World* world = m_worldHelper.m_world;
    FrontendData& fe = FEData();
    const bool family = Mode() == GameInitData::kFamily;
    unsigned int* normal[2];
    unsigned int* happy[2];
    for (unsigned int i = 0; i < 2; ++i)
    {
        const int profile = songscreens::ProfileOfSlot(Match().m_playerNumber[i]);
        // An avatar number outside the range is pulled to the nearest end, so it can index the
        // texture arrays: -1 becomes 0.
        const int avatar = std::clamp(songscreens::ProfileAvatar(profile), 0, FrontendData::kNumAvatars - 1);
        normal[i] = &fe.m_avatarNormalTextures[avatar];
        happy[i] = &fe.m_avatarHappyTextures[avatar];
    }
    // Only the first slot gets the family picture; the second keeps its profile's avatar.
    if (family)
    {
        normal[0] = &fe.m_avatarFamilyNormalTexture;
        happy[0] = &fe.m_avatarFamilyHappyTexture;
    }

    // On a first visit both faces are loaded, so the final-score moment can fade in the happy one
    // over the normal one.
    if (!BackFromEncore())
    {
        songscreens::SetPicture(world, "Avatar_P1", normal[0]);
        songscreens::SetPicture(world, "Avatar_P1Happy", happy[0]);
        if (Match().m_numPlayers >= 2 || Mode() == GameInitData::kSingleMicDuet)
        {
            songscreens::SetPicture(world, "Avatar_P2", normal[1]);
            songscreens::SetPicture(world, "Avatar_P2Happy", happy[1]);
        }
        return;
    }
    // Back from the encore the faces are already final: no happy-face reveal this time.
    bool happy1 = m_highestRating >= m_ratingNeededForHappyFace;
    // Outside head-to-head games one verdict, taken from the highest rating, serves both singers.
    bool happy2 = happy1;
    if (IsHeadToHead(Mode()))
    {
        // Equal scores make both singers happy, as in OnFinalScore. The two places must agree, or
        // a face would change after an encore.
        happy1 = GetPlayerScore(0) >= GetPlayerScore(1);
        happy2 = GetPlayerScore(1) >= GetPlayerScore(0);
    }
    songscreens::SetPicture(world, "Avatar_P1", happy1 ? happy[0] : normal[0]);
    if (IsHeadToHead(Mode()) || (!family && m_numScores > 1))
        songscreens::SetPicture(world, "Avatar_P2", happy2 ? happy[1] : normal[1]);
}

void ScoreSummaryScreen::FillPlayerScoreText()
{
    glScene::World* world = m_worldHelper.m_world;
    const char* const names[2] = {"Name_P1", "Name_P2"};
    const char* const scores[3] = {"Score_P1", "Score_P2", "Score_Combined"};
    for (int i = 0; i < 2; ++i)
        m_playerNameText[i] = FindSceneText(world, names[i]);
    for (int i = 0; i < 3; ++i)
        m_playerScoreText[i] = FindSceneText(world, scores[i]);
    // Missing nodes are logged but do not stop the setup.
    if (m_playerNameText[0] == nullptr || m_playerScoreText[0] == nullptr)
        vantoPrintf("ScoreSummary: the scene has no name or score text\n");

    // Decides for the rest of the visit how many columns count up, fade in and receive stars.
    m_numScores = NumScoresShown(Mode());
    SetSceneText(m_playerNameText[0], Mode() == GameInitData::kFamily ? Text(kFamilyName) : GetPlayerName(0));
    SetSceneText(m_playerNameText[1], GetPlayerName(1));
    // OnEnter has just cleared the counters, so the scores start out as zero.
    ShowCounters();
}

void ScoreSummaryScreen::ShowCounters()
{
    SetSceneText(m_playerScoreText[0], FormatScore(m_scoreTallyCounter[0]));
    SetSceneText(m_playerScoreText[1], FormatScore(m_scoreTallyCounter[1]));
    // The combined figure is the sum of the two running counters, so it climbs with them and ends
    // on the pair's total. It has no counter of its own.
    SetSceneText(m_playerScoreText[2], FormatScore(m_scoreTallyCounter[0] + m_scoreTallyCounter[1]));
}

void ScoreSummaryScreen::SetupGameModeGraphics()
{
    const GameInitData& match = Match();
    const unsigned int partyPlayers = g_pDataStore->matches.m_numPlayers;
    if (IsDuet(match.m_gameMode))
    {
        // In the later code state only the party size decides. Otherwise two singers in the match
        // are enough, even when the party is larger.
        const bool pair =
            CurrentEdition().laterCodeState ? partyPlayers == 2 : partyPlayers == 2 || match.m_numPlayers == 2;
        if (pair && !HighScoresNext())
            m_worldHelper.RunGlSceneScript("DuetRetry");
    }
    else if (IsSoloKind(match.m_gameMode, match.m_numPlayers))
        m_worldHelper.RunGlSceneScript(HighScoresNext() ? "Solo" : "SoloRetry");
}

void ScoreSummaryScreen::AnimeshAndVideoSetup()
{
    // The same index selects the mesh here and the slot in SetAnimeshName, so the order must
    // follow the screen's animesh kinds.
    static const char* const kMeshes[kNumAnimeshKinds] = {"ScoreSummary_InLeft.ams", "ScoreSummary_InRight.ams",
                                                          "ScoreSummary_Layout.ams", "ScoreSummary_OutRight.ams",
                                                          "ScoreSummary_OutLeft.ams"};
    // Needs the highest rating, so RateResults has to run first.
    const ResultLayout layout =
        ChooseResultLayout(Mode(), Match().m_numPlayers, g_pDataStore->matches.m_numPlayers, HighScoresNext(),
                           m_highestRating, GetPlayerScore(0), GetPlayerScore(1));
    for (int kind = 0; kind < kNumAnimeshKinds; ++kind)
        SetAnimeshName(kind, (layout.folder + kMeshes[kind]).c_str());
    g_FE->SetBackgroundVideo(layout.video.c_str());
}

// Moves each shown counter one step per update, without regard to elapsed time.
bool ScoreSummaryScreen::UpdateScoreTallyUp()
{
    // With one column the second counter counts as finished from the start; otherwise the count-up
    // could never end.
    bool finished[2] = {false, m_numScores == 1};
    for (int i = 0; i < m_numScores; ++i)
        finished[i] = StepCounter(m_scoreTallyCounter[i], GetPlayerScore(static_cast<unsigned int>(i)), m_tickUpSpeed);
    ShowCounters();
    return finished[0] && finished[1];
}

// Puts the counters on their scores, so the next StepCounter call finds them at the target and
// reports completion.
void ScoreSummaryScreen::CompleteCountUp()
{
    for (int i = 0; i < m_numScores; ++i)
        m_scoreTallyCounter[i] = static_cast<float>(GetPlayerScore(static_cast<unsigned int>(i)));
    ShowCounters();
}

void ScoreSummaryScreen::UpdateCountUp(float dt)
{
    // Taken before a skip changes the counters, which is why a skipped count-up normally finishes
    // one update later.
    const bool done = UpdateScoreTallyUp();
    m_timeScoreBeingCalculated -= dt;
    // A skip shows the final scores now; the final-score moment still follows on the next update.
    if (SkippingToEnd())
        CompleteCountUp();
    // The sound repeats at each interval while points are still being added, and stops once both
    // counters are done.
    if (!done && m_timeScoreBeingCalculated <= 0.0f)
    {
        g_FE->PlaySound(kSoundScoreBeingCalculated);
        m_timeScoreBeingCalculated = kTickSoundInterval;
    }
    // Waits for the first avatar's fade to end before the happy face may start. The flag makes the
    // final-score moment happen once.
    if (done && !m_hasFadedInHappyAvatar && !m_worldHelper.IsRunningScript("FadeInP1Avatar"))
        OnFinalScore();
}

void ScoreSummaryScreen::OnFinalScore()
{
    g_FE->PlaySound(kSoundFinalScore);
    // After an encore SetupAvatars has already placed the final faces, so no happy-face script
    // runs.
    if (!BackFromEncore())
    {
        const int score1 = GetPlayerScore(0);
        const int score2 = GetPlayerScore(1);
        if (IsHeadToHead(Mode()))
        {
            // Both tests include equality, so a tie cheers both singers.
            if (score1 >= score2)
                m_worldHelper.RunGlSceneScript("FadeInP1AvatarHappy");
            if (score2 >= score1)
                m_worldHelper.RunGlSceneScript("FadeInP2AvatarHappy");
        }
        else if (m_highestRating >= m_ratingNeededForHappyFace)
        {
            m_worldHelper.RunGlSceneScript("FadeInP1AvatarHappy");
            if (Mode() != GameInitData::kFamily && m_numScores > 1)
                m_worldHelper.RunGlSceneScript("FadeInP2AvatarHappy");
        }
    }
    // The scripted road reads the results from the log.
    for (int i = 0; i < m_numScores; ++i)
    {
        // Prefers the name shown on screen, which in family mode is the family's name rather than
        // a profile's.
        const std::string name = m_playerNameText[i] ? m_playerNameText[i]->m_text : GetPlayerName(i);
        vantoPrintf("Score summary: singer %d %s scored %d\n", i + 1, name.c_str(),
                    GetPlayerScore(static_cast<unsigned int>(i)));
        if (i < static_cast<int>(SongStatsData::kNumPlayers))
        {
            const PlayerStatsData& stats = g_pDataStore->songStats.m_playerStats[i];
            // Hit and missed time together form the base: 30 hit and 10 missed give 75.0 percent.
            // With no note time the log shows 0 instead of dividing by zero.
            const float noteTime = stats.m_hittingNotetime + stats.m_missingNoteTime;
            vantoPrintf("Score summary: singer %d hit %.1f %% of the note time\n", i + 1,
                        noteTime > 0.0f ? 100.0f * stats.m_hittingNotetime / noteTime : 0.0f);
        }
    }
    vantoPrintf("Score summary: %d stars\n", m_highestRating);
    // Keeps UpdateCountUp from calling this again on later updates.
    m_hasFadedInHappyAvatar = true;
    TransitionToScoreSummary();
}

// Handles one star position per call, for both singers together. Even when skipping, the stars
// therefore arrive one per update rather than all at once.
void ScoreSummaryScreen::RevealNextStar(int tick)
{
    const int k = m_currentScoreRating;
    if (k >= m_highestRating || !(tick - kCountUpFromTick >= m_framesToIncreaseRating[k] || SkippingToEnd()))
        return;
    const int ratings[2] = {m_p1Rating, m_p2Rating};
    for (int p = 1; p <= m_numScores; ++p)
    {
        // A singer with fewer stars is passed over: with ratings 2 and 4, the third star appears
        // for singer 2 alone.
        if (ratings[p - 1] <= k)
            continue;
        m_worldHelper.RunGlSceneScript(Format("P%i_%iStars", p, k + 1));
        const std::string star = Format("Star_Rating_p%i_%i", p, k + 1);
        m_worldHelper.RunGlSceneScript(star);
        PlayEffectAtCenterOfAnimeshLayer(star, kStarEffect);
        // Relies on the star sounds having consecutive numbers in the enum, from the first star
        // upwards.
        g_FE->PlaySound(static_cast<FrontEndSounds>(kSoundScoreSummaryStar1 + k));
    }
    ++m_currentScoreRating;
}

void ScoreSummaryScreen::SetItemEnabled(int item, bool enabled)
{
    if (enabled)
        EnableItem(item);
    else
        DisableItem(item);
}

// Runs on each update once the titles are due. The buttons are set again every time, while the
// flags limit the title fades and the first selection to one run.
void ScoreSummaryScreen::RevealTitlesAndButtons()
{
    const GameInitData& match = Match();
    const GameInitData::GameMode mode = match.m_gameMode;
    if (!m_hasFadedInTitles)
    {
        m_hasFadedInTitles = true;
        m_worldHelper.RunGlSceneScript("FadeInP1Title");
        // A duet's two singers share the pair's title, and both show it.
        const bool oneTitle = match.m_numPlayers == 1 || mode == GameInitData::kFamily ||
                              mode == GameInitData::kSingle || mode == GameInitData::k1MicVersus;
        if (!oneTitle)
            m_worldHelper.RunGlSceneScript("FadeInP2Title");
    }
    // Evaluated afresh on each call, by the same conditions that choose the result layout.
    SetItemEnabled(kRetryItem,
                   RetryAllowed(mode, match.m_numPlayers, g_pDataStore->matches.m_numPlayers, HighScoresNext()));
    EnableItem(kEncoreItem);
    EnableItem(kContinueItem);
    // Continue is preselected once; repeating it would pull the player's selection back on every
    // update.
    if (!m_hasSetSelectedItem)
    {
        m_hasSetSelectedItem = true;
        m_menu.SetSelectedItemNum(kContinueItem);
    }
}

void ScoreSummaryScreen::UpdateActive(float dt)
{
    TrilloGenericMenuScreen::UpdateActive(dt);
    m_timer += dt;
    // The state is set further down, so counting starts on the update after the count-up tick is
    // reached.
    if (m_scoreScreenState == SCREEN_STATE_SCORE_TALLY_UP)
        UpdateCountUp(dt);

    const int tick = TickCount(m_timer);
    const bool skipping = SkippingToEnd();
    // Each reveal runs once a visit: running a scene script again restarts it.
    if ((tick >= kScoresFromTick || skipping) && !m_hasFadedInScores)
    {
        m_hasFadedInScores = true;
        m_worldHelper.RunGlSceneScript("FadeInP1Score");
        if (m_numScores > 1)
            m_worldHelper.RunGlSceneScript("FadeInP2Score");
        if (IsDuet(Mode()))
            m_worldHelper.RunGlSceneScript("FadeInScoreCombined");
    }
    // Avatars are due before scores although they are tested after them. When skipping, both start
    // in the same update.
    if ((tick >= kAvatarsFromTick || skipping) && !m_hasFadedInAvatar)
    {
        m_hasFadedInAvatar = true;
        m_worldHelper.RunGlSceneScript("FadeInP1Avatar");
        if (m_numScores > 1)
            m_worldHelper.RunGlSceneScript("FadeInP2Avatar");
        // The difficulty icons follow the number of singers, not the number of score columns.
        const int singers = Match().m_numPlayers > 1 ? 2 : 1;
        for (int p = 1; p <= singers; ++p)
        {
            const GameInitData::DifficultyLevel level = Match().m_difficultyLevel[p - 1];
            // Any level other than medium or hard shows the easy icon.
            const char* const pattern = level == GameInitData::kMedium ? "Difficult_P%i_Normal"
                                        : level == GameInitData::kHard ? "Difficult_P%i_Hard"
                                                                       : "Difficult_P%i_Easy";
            m_worldHelper.RunGlSceneScript(Format(pattern, p));
        }
    }
    if (tick >= kCountUpFromTick || skipping)
    {
        // Assigned again on each update from here on. UpdateCountUp keeps running, but its flag
        // prevents a second final-score moment.
        m_scoreScreenState = SCREEN_STATE_SCORE_TALLY_UP;
        RevealNextStar(tick);
    }
    if (tick >= kTitlesFromTick || skipping)
        RevealTitlesAndButtons();
}

void ScoreSummaryScreen::DismissAwardBanner()
{
    if (AwardMessageSystem* banner = AwardBanner())
        banner->Dismiss();
}

void ScoreSummaryScreen::UpdateInput()
{
    vantoPad::Pad* pad = g_FE->GetController(0);
    // Acts when the button is released, not when it is pressed.
    if (pad == nullptr || !pad->IsReleased(vantoPad::Pad::kGo))
        return;
    // Set whichever item is selected, so a release that matches no item still hurries the reveals
    // along.
    m_skipScoreTickUp = true;
    switch (m_menu.GetSelectedItemNum())
    {
    case kContinueItem:
        // GoToNextScreen leaves the screen only in this state; in any other it would just set the
        // state and return.
        m_scoreScreenState = SCREEN_STATE_NORMAL;
        DismissAwardBanner();
        GoToNextScreen();
        // Cleared so that the next results remember their own target after the high-score table.
        m_nextScreenAfterHighScores.clear();
        break;
    // The remembered target is kept here, because the same results are shown again after the
    // encore.
    case kEncoreItem:
        TransitionTo("Encore", true);
        DismissAwardBanner();
        break;
    case kRetryItem:
        TransitionTo(RetryScreen(Mode()), true);
        DismissAwardBanner();
        m_nextScreenAfterHighScores.clear();
        break;
    default:
        break;
    }
}

void ScoreSummaryScreen::GoToNextScreen()
{
    // A call during the count-up only switches the state; it takes a second call to leave.
    if (m_scoreScreenState != SCREEN_STATE_NORMAL)
    {
        m_scoreScreenState = SCREEN_STATE_NORMAL;
        return;
    }
    const GameInitData::GameMode mode = Mode();
    if (mode == GameInitData::kVersus || IsDuet(mode) || mode == GameInitData::kTeamPlay ||
        mode == GameInitData::kVersus_OnYourOwn)
        m_worldHelper.RunGlSceneScript("Player2Out");
    const MultiMatchData& matches = g_pDataStore->matches;
    // Without a table to follow, progress is saved here before the transition starts.
    if (!HighScoresNext())
    {
        AutoSave::Save();
        TransitionTo(ContinueScreen(mode, g_pDataStore->maingame.m_isInQuickPlay, matches.m_numMatches, m_nextScreen),
                     false);
    }
    else
    {
        // The high-score table saves when it is left.
        TransitionTo("HighScores", false);
        // Replaces the target CheckHighScore gave the table, so a single versus match still
        // reaches the winner screen after it.
        if (EndsOnWinnerScreen(mode, matches.m_numMatches))
            SetHighScoresNextScreen("WinnerScreen");
    }
    g_FE->PlaySound(kSoundSelect);
    m_worldHelper.RunGlSceneScript("ClickContinue");
}

void ScoreSummaryScreen::OnDeactive()
{
    TrilloGenericMenuScreen::OnDeactive();
    g_FE->PlaySound(ThemeSound(kSoundBoxDisappScoreSummaryTrilloSkin));
}

void ScoreSummaryScreen::OnExit()
{
    DismissAwardBanner();
    TrilloGenericMenuScreen::OnExit();
    MultiMatchData& matches = g_pDataStore->matches;
    const GameInitData& match = Match();
    // Both modes need exactly two singers here, as the totals below are written for slots 0 and 1.
    const bool versusPair = match.m_numPlayers == 2 && (match.m_gameMode == GameInitData::kVersus ||
                                                        match.m_gameMode == GameInitData::kVersus_OnYourOwn);
    if (!BackFromEncore() && matches.m_numMatches == 1 && versusPair)
    {
        // The winner screen compares the totals by profile. A party of one match has only this song, so the totals
        // are its scores: a retried song replaces them instead of adding to them.
        for (unsigned int slot = 0; slot < 2; ++slot)
        {
            const int profile = songscreens::ProfileOfSlot(slot);
            // A slot without a usable profile is skipped, which keeps the index inside the totals
            // array.
            if (profile >= 0 && profile < static_cast<int>(MultiMatchData::kMaxRunPlayers))
                matches.m_cumulativeScores[profile] = static_cast<float>(GetPlayerScore(slot));
        }
    }
    // When the high-score table comes next, the result video is left playing behind it.
    if (!HighScoresNext())
    {
        g_FE->SetBackgroundVideo("TrilloTV");
        g_FE->m_background.StartVideoBackground();
    }
    // Both switches must be set before the marker file is written, so ordinary play leaves none.
    if (CMDLineHelper::isCMDSet(CMDLineHelper::kAutoPlayOnce) && CMDLineHelper::isCMDSet(CMDLineHelper::kDoTesting))
        WriteEmptyFile("ReturnedToFE.txt");
}
}
