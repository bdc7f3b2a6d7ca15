/*
 * Shows a song's saved solo or duet rows, either to browse the songs or to post fresh scores. For
 * a posting, the song and a score per slot are handed over beforehand; OnEnter writes them to the
 * table through CheckHighscores, the first active update plays the highlights, and leaving saves.
 * While browsing, the texts and icons follow from m_selectedSongID and m_selectedSongMode. A
 * change of either must keep its order: note the icons shown, change the song or mode, refresh the
 * texts, then fade the icons.
 */
#include "main/frontend/screens/menus/personal/HighScoreTableScreen.h"

#include "base/Edition.h"
#include "base/vantoPrintf.h"
#include "libs/vantoFormats/Crc32.h"
#include "libs/vantoGlScene/Text.h"
#include "libs/vantoGlScene/World.h"
#include "libs/vantoPad/Pad.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/data/ContentPack.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/menus/SongSelect/SceneText.h"
#include "main/frontend/screens/menus/personal/HighScoreSongs.h"
#include "main/game/data/DataStore.h"
#include "main/savegame/HighScoreTable.h"
#include "main/savegame/MemCard.h"
#include "main/savegame/SaveGameManager.h"
#include "main/utils/DigitSeparator.h"
#include "main/utils/Language.h"

#include <cstdio>

namespace Frontend
{
namespace
{
const unsigned int kScoreColour = 0xEED243FFu;
const unsigned int kWhite = 0xFFFFFFFFu;
const float kDuetNameSize = 36.0f;
const float kSoloNameSize = 42.0f;
// Counted down in UpdateActive by its dt, from the last page step.
const float kVideoFollowsAfter = 1.0f;

const unsigned int kRetryLabel = 0xA5B8DF43u;
const unsigned int kSelectPrompt = 0xC71DEAABu;
const unsigned int kConfirmPrompt = 0x553FF494u;
const unsigned int kBackPrompt = 0x12B24E13u;
const unsigned int kSoloLabel = 0x2AA83B68u;
const unsigned int kDuetLabel = 0x2913720Fu;

// One panel for each posting slot, numbered from 1: slot 0 plays the panel ending in P1.
const char* const kHighlightPanel = "animesh/frontend/HighScores/HighScores_Highlighted_Panel_P%d.ams";
const char* const kNobody = "NOBODY";

struct ItemSetUp
{
    const char* button;
    const char* layer;
};
// Indexed by item number: the constructor adds the rows in this order, so a row's place must match
// its Item value.
const ItemSetUp kItems[HighScoreTableScreen::kNumItems] = {
    {"HighScore_Continue", "Continue_Button"}, {"HighScore_Back", "Cancel_Button"},
    {"HighScore_Retry", "Retry_Button"},       {"HighScore_Solo", "SoloScores_Button"},
    {"HighScore_Duet", "DuetScores_Button"},   {"HighScore_PLeft", "PageLArrow_Button"},
    {"HighScoresCenter", "Scores_Pos"},        {"HighScore_PRight", "PageRArrow_Button"},
};

// The format must take exactly one int. Results are cut at 95 characters; the highlight panel's
// path, the longest used here, needs about 63.
std::string Numbered(const char* format, int n)
{
    char text[96];
    std::snprintf(text, sizeof(text), format, n);
    return text;
}

// Empty when no menu screen came before, which matches none of the names OnEnter tests.
std::string LastMenuScreenName() { return g_FE->m_lastMenuScreen ? g_FE->m_lastMenuScreen->GetName() : std::string(); }

void SetTextColour(glScene::Text* text, unsigned int rgba)
{
    if (text != nullptr)
        text->SetColor32(rgba);
}
}

HighScoreTableScreen::HighScoreTableScreen(const std::string& name)
    : TrilloGenericMenuScreen(name, "scripts/HighScoreTable.lua")
{
    m_stopBGMusic = false;
    const int tableGroup = m_menu.AddItemGroup({TrilloGenericSubMenu::kNoSelection, kSoloItem});
    for (int i = 0; i < kNumItems; ++i)
    {
        m_menu.AddItem(new glSceneButtonMenuItem());
        m_menu.SetButtonName(i, kItems[i].button);
        m_menu.SetInfoLayerName(i, kItems[i].layer);
    }
    m_menu.GetMenuItem(kSoloItem)->m_subButton = tableGroup;
    m_menu.GetMenuItem(kDuetItem)->m_subButton = tableGroup;
    m_menu.GetMenuItem(kPrevSongItem)->SetArrowButton(kSongBrowserItem);
    m_menu.GetMenuItem(kNextSongItem)->SetArrowButton(kSongBrowserItem);
    m_menu.SetButtonNavigation(kRetryItem, -1, kContinueItem, -1, -1);

    for (int row = 1; row <= kNumRows; ++row)
    {
        linkImageNodeToAnimeshLayer(Numbered("HighScore_Position%d", row), Numbered("Pos%d_Text", row));
        // The three difficulty icons of a row share one layer: Diff_Icon_1_Easy,
        // Diff_Icon_1_Normal and Diff_Icon_1_Hard all go on Diff_Icon_1. The enter and exit
        // scripts decide which one shows.
        for (const char* level : {"Easy", "Normal", "Hard"})
            linkImageNodeToAnimeshLayer(Numbered("Diff_Icon_%i_", row) + level, Numbered("Diff_Icon_%i", row));
    }
    for (int row = 1; row <= kNumRows; ++row)
        linkTextNodeToAnimeshLayer(Numbered("HighScore_Player%d", row), Numbered("Name%d_Text", row));
    for (int row = 1; row <= kNumRows; ++row)
        linkTextNodeToAnimeshLayer(Numbered("HighScore_Score%d", row), Numbered("Score%d_Text", row));
    linkTextNodeToAnimeshLayer("HighScore_SongFilm", "Film_Text");
    linkTextNodeToAnimeshLayer("HighScore_SongTitle", "Song_Text");
    linkTextNodeToAnimeshLayer("HighScore_RetryText", "Retry_Button");
    linkTextNodeToAnimeshLayer("HighScore_SoloText", "SoloScores_Btext1");
    linkTextNodeToAnimeshLayer("HighScore_DuetText", "DuetScores_Btext1");

    // -1 means no icon noted; it has to differ from 0, which stands for easy.
    for (int& difficulty : m_difficulties)
        difficulty = -1;
    for (int slot = 0; slot < kNumPostSlots; ++slot)
    {
        EmptyPostSlot(slot);
        m_highScoreRankPosted[slot] = -1;
    }
}

HighScoreTableScreen::~HighScoreTableScreen() = default;

// Only holds the score; the table is written when the screen is entered and CheckHighscores finds
// the slot filled. A score of -1 marks an empty slot, so handing over that value posts nothing. A
// second call for the same slot before entry replaces the first.
void HighScoreTableScreen::PostPlayerHighScore(unsigned int player, int score, const std::string& name, int difficulty)
{
    m_selectedScreenMode = SCREEN_MODE_POST_HIGH_SCORE;
    if (player >= static_cast<unsigned int>(kNumPostSlots))
    {
        vantoPrintf("HighScores: no posting slot %u\n", player);
        return;
    }
    m_postHighScore[player] = score;
    m_postHighScoreName[player] = name;
    m_postHighScoreDifficulty[player] = difficulty;
}

void HighScoreTableScreen::SetSelectedSong(const std::string& id) { m_selectedSongID = id; }

void HighScoreTableScreen::EmptyPostSlot(int slot)
{
    m_postHighScore[slot] = -1;
    m_postHighScoreName[slot] = kNobody;
    m_postHighScoreDifficulty[slot] = -1;
}

// Null when the save manager or the property is missing, or the property is of another type.
// Callers treat null like a song without rows: the page still opens, with blank rows and nothing
// posted.
HighScoreTable* HighScoreTableScreen::Table() const
{
    SaveGameManager* saves = SaveGameManager::m_pInstance;
    SaveGameProperty* property = saves ? saves->GetProperty(SaveGameManager::kPlayersHighScoreTable) : nullptr;
    if (property == nullptr || property->GetType() != kHighScoreTable)
        return nullptr;
    return dynamic_cast<HighScoreTable*>(property);
}

int HighScoreTableScreen::SongIndex() const { return highscores::TableIndexOf(m_selectedSongID); }

// Goes by the current match: the single and family modes offer a retry whatever the number of
// players, the two duet modes only up to two players, and other modes or a missing match do not.
bool HighScoreTableScreen::RetryOffered() const
{
    const GameInitData* match = g_pDataStore->matches.GetCurrentMatch();
    if (match == nullptr)
        return false;
    switch (match->m_gameMode)
    {
    case GameInitData::kSingle:
    case GameInitData::kSingle_OnYourOwn:
    case GameInitData::kFamily:
        return true;
    case GameInitData::kDuet:
    case GameInitData::kSingleMicDuet:
        return g_pDataStore->matches.m_numPlayers <= 2;
    default:
        return false;
    }
}

void HighScoreTableScreen::SetNeighbours(int item, int up, int right, int down, int left)
{
    // Written whole: -1 must clear a neighbour, where the menu's own setter would keep it.
    MenuItem* menuItem = m_menu.GetMenuItem(item);
    const int wanted[MenuItem::kNumDirections] = {up, right, down, left};
    for (int direction = 0; direction < MenuItem::kNumDirections; ++direction)
        menuItem->m_neighborButtons[direction] = wanted[direction];
}

// A script that is still running is not started a second time.
void HighScoreTableScreen::RunScriptOnce(const std::string& script)
{
    if (!m_worldHelper.IsRunningScript(script))
        m_worldHelper.RunGlSceneScript(script);
}

// As a member this hides the free function of the same name, which is why calls that pass a Text
// node are written with ::Frontend:: in front. A node the world lacks is skipped.
void HighScoreTableScreen::SetSceneText(const char* node, unsigned int stringId)
{
    if (glScene::Text* text = FindSceneText(m_worldHelper.m_world, node))
        text->m_text = Language::GetString(static_cast<int>(stringId));
}

void HighScoreTableScreen::OnEnter()
{
    TrilloGenericMenuScreen::OnEnter();
    glScene::World* world = m_worldHelper.m_world;
    m_menu.m_world = world;
    m_menu.OnEnter(true);
    m_held_Left_Button_For = 0.0f;
    m_held_Right_Button_For = 0.0f;

    // The screen before decides the mode where it can: the title and the achievements mean
    // browsing, the two summaries mean posting. From elsewhere the mode stays as it was, so an
    // earlier PostPlayerHighScore still counts.
    const std::string last = LastMenuScreenName();
    if (last == "TitleScreen" || last == "AchievementsMenu")
        m_selectedScreenMode = SCREEN_MODE_VIEW_HIGH_SCORES;
    else if (last == "ScoreSummary" || last == "CumulativeScoreSummary")
        m_selectedScreenMode = SCREEN_MODE_POST_HIGH_SCORE;
    if (m_selectedScreenMode != SCREEN_MODE_POST_HIGH_SCORE)
        m_selectedScreenMode = SCREEN_MODE_VIEW_HIGH_SCORES;
    const bool posting = m_selectedScreenMode == SCREEN_MODE_POST_HIGH_SCORE;
    const bool catalogueIds = CurrentEdition().laterCodeState;

    // Start with everything enabled, so that what the last visit switched off for the other mode
    // does not linger.
    for (int i = 0; i < kNumItems; ++i)
        EnableItem(i);
    const char* enterScript = nullptr;
    if (posting)
    {
        // The browsing items go, which leaves Continue and, where it is offered, Retry.
        for (int item : {kBackItem, kPrevSongItem, kSongBrowserItem, kNextSongItem, kSoloItem, kDuetItem})
            DisableItem(item);
        enterScript = "NewScoreEnter";
    }
    else
    {
        m_menu.SetSelectedItemNum(kSongBrowserItem);
        DisableItem(kRetryItem);
        DisableItem(kContinueItem);
        ButtonActivate(kSoloItem);
        enterScript = "ScoreBrowserEnter";
        // Left and right circle through Solo, Duet and Back, while up and down from these three
        // reach the browser. The browser has no side neighbours, because left and right page
        // through the songs there.
        SetNeighbours(kSoloItem, kSongBrowserItem, kDuetItem, kSongBrowserItem, kBackItem);
        SetNeighbours(kDuetItem, kSongBrowserItem, kBackItem, kSongBrowserItem, kSoloItem);
        SetNeighbours(kBackItem, kSongBrowserItem, kSoloItem, kSongBrowserItem, kDuetItem);
        SetNeighbours(kSongBrowserItem, kBackItem, -1, kBackItem, -1);
    }

    for (int row = 0; row < kNumRows; ++row)
    {
        m_scores[row] = FindSceneText(world, Numbered("HighScore_Score%d", row + 1));
        m_names[row] = FindSceneText(world, Numbered("HighScore_Player%d", row + 1));
    }
    // Read before a posting refreshes the texts, which would size the title by the last visit's reading.
    glScene::Text* title = FindSceneText(world, "HighScore_SongTitle");
    m_originalFontSize = title ? title->m_fontSize : 0.0f;

    FrontendData& fe = FEData();
    if (posting)
    {
        if (catalogueIds)
            DisableItem(kRetryItem);
        if (RetryOffered())
        {
            SetSceneText("HighScore_RetryText", kRetryLabel);
            RunScriptOnce("RetryEnter");
            SetNeighbours(kContinueItem, -1, -1, -1, kRetryItem);
            if (catalogueIds)
                EnableItem(kRetryItem);
        }
        else
        {
            SetNeighbours(kContinueItem, -1, -1, -1, -1);
            // Nothing may lead to a Retry that is not offered, the pointer included.
            DisableItem(kRetryItem);
            if (catalogueIds)
                ButtonAction(kButtonDisable, kRetryItem);
        }
        fe.m_tlm_button[0] = Language::GetString(static_cast<int>(kSelectPrompt));
        // Must follow the row lookups and the title size above: a posting refreshes the texts
        // through m_scores, m_names and m_originalFontSize.
        CheckHighscores();
    }
    else
    {
        fe.m_tlm_button[0] = Language::GetString(static_cast<int>(kConfirmPrompt));
        fe.m_tlm_button[1] = Language::GetString(static_cast<int>(kBackPrompt));
        // Each browsing visit begins at the first song of the list, in solo; a posting visit keeps
        // the song and mode set before it.
        m_selectedSongID = g_contentPack ? highscores::FirstSongId(*g_contentPack) : std::string();
        m_selectedSongMode = HIGH_SCORE_MODE_SOLO;
        SetSceneText("HighScore_SoloText", kSoloLabel);
        SetSceneText("HighScore_DuetText", kDuetLabel);
        SetNeighbours(kRetryItem, -1, kContinueItem, -1, -1);
        SetNeighbours(kContinueItem, -1, -1, -1, kRetryItem);
        if (catalogueIds)
            ButtonAction(kButtonDisable, kRetryItem);
        TrilFXManager* fx = TRIL_TrilFXManager();
        if (TrilFXAnimeshScene* flash = fx ? fx->GetAnimesh(m_highScoreAnimeshChangePageFlash.c_str()) : nullptr)
            flash->SetPostRender(true);
    }

    UpdateSongAndScoreText();
    // Has to come after the refresh, which paints the scores in their normal colour and would wipe
    // out the white of the rows just posted.
    if (posting)
    {
        for (int rank : m_highScoreRankPosted)
        {
            if (rank >= 0 && rank < kNumRows)
                SetTextColour(m_scores[rank], kWhite);
        }
    }
    RunScriptOnce(enterScript);
    FadeInDifficultyIcons();
    // The highlights wait for the first active update, so the posted ranks must stay untouched
    // until then.
    m_playerAnimeshHighlightNewHighscore = true;
    // UpdateInput ignores Go on a posting until this state is reached.
    if (posting)
        m_postingScoreState = POST_SCORE_STATE_FINISHED;
}

void HighScoreTableScreen::OnExit()
{
    TrilloGenericMenuScreen::OnExit();
    // Browsing may have left a song's video behind the menus, so the background is set again on
    // the way out.
    g_FE->SetBackgroundVideo("TrilloTV");
    g_FE->SetDrawBackground(true);
}

void HighScoreTableScreen::OnDeactive()
{
    // The table changed only by posting: leaving after a posting keeps it.
    if (m_selectedScreenMode == SCREEN_MODE_POST_HIGH_SCORE)
    {
        AutoSave::Save();
        // Without this, a later entry from a screen that OnEnter does not know by name would be
        // taken for another posting.
        m_selectedScreenMode = SCREEN_MODE_VIEW_HIGH_SCORES;
    }
    TrilFXManager* fx = TRIL_TrilFXManager();
    for (int slot = 1; slot <= kNumPostSlots; ++slot)
    {
        const std::string panel = Numbered(kHighlightPanel, slot);
        if (fx != nullptr && fx->GetAnimesh(panel.c_str()) != nullptr)
            fx->StopAnimesh(panel.c_str());
    }
    TrilloGenericMenuScreen::OnDeactive();
    g_FE->PlaySound(kSoundOptionsBlueBoxVanish);
}

void HighScoreTableScreen::UpdateActive(float dt)
{
    TrilloGenericMenuScreen::UpdateActive(dt);
    if (m_playerAnimeshHighlightNewHighscore)
    {
        TriggerPostingAnimation();
        m_playerAnimeshHighlightNewHighscore = false;
    }
    if (m_selectedScreenMode != SCREEN_MODE_VIEW_HIGH_SCORES)
        return;
    // Each page step sets the wait back to kVideoFollowsAfter, so quick paging opens no video
    // until the choice has rested that long. Steps at 0.0 and 0.6 bring the video at 1.6, not at
    // 1.0.
    m_timeTilVidChange -= dt;
    if (m_timeTilVidChange > 0.0f)
        return;
    // Asked every frame: the front end ignores a video it is already opening.
    Data::Song* song = g_contentPack ? highscores::SongOfId(*g_contentPack, m_selectedSongID) : nullptr;
    if (song == nullptr || song->m_av == nullptr)
        return;
    g_FE->SetBackgroundVideo(song->m_av->m_video_filename.c_str());
    g_FE->SetDrawBackground(true);
}

// A fresh press steps at once. While the key stays down, heldFor gathers frame time; once it has
// passed kPageRepeatAfter the page steps again and the count restarts from zero. heldFor must be
// the counter of the same key as button, and the caller must already have made sure that there is
// a pad.
void HighScoreTableScreen::StepWhileHeld(int button, float& heldFor, bool forwards)
{
    vantoPad::Pad* pad = GetController();
    const int arrow = forwards ? kNextSongItem : kPrevSongItem;
    bool step = pad->IsPressed(button);
    if (!step)
    {
        if (heldFor > kPageRepeatAfter)
        {
            heldFor = 0.0f;
            step = true;
        }
        else
        {
            heldFor += GetPrevFrameTime();
        }
    }
    if (!step)
        return;
    if (forwards)
        NextSong();
    else
        PrevSong();
    ButtonAction(kButtonClick, arrow);
}

void HighScoreTableScreen::UpdateInput()
{
    vantoPad::Pad* pad = GetController();
    if (pad == nullptr)
        return;
    const int sel = m_menu.GetSelectedItemNum();
    if (m_selectedScreenMode == SCREEN_MODE_POST_HIGH_SCORE)
    {
        // Back is not read on a posting: the ways out are Continue and an enabled Retry.
        if (m_postingScoreState != POST_SCORE_STATE_FINISHED || !pad->IsReleased(vantoPad::Pad::kGo))
            return;
        if (sel == kContinueItem)
            TransitionTo(g_pDataStore->maingame.m_isInQuickPlay ? "SongSelect" : m_nextScreen, false);
        else if (sel == kRetryItem && !m_menu.IsButtonDisabled(kRetryItem))
            TransitionTo("SongSummary", false);
        return;
    }

    const auto leave = [this] {
        TransitionTo("AchievementsMenu", true);
        g_FE->PlaySound(kSoundGoBack);
    };
    if (pad->IsReleased(vantoPad::Pad::kBack))
        leave();
    if (sel == kSongBrowserItem)
    {
        if (pad->IsPressed(vantoPad::Pad::kLeft) || pad->IsHeld(vantoPad::Pad::kLeft))
            StepWhileHeld(vantoPad::Pad::kLeft, m_held_Left_Button_For, false);
        else if (pad->IsPressed(vantoPad::Pad::kRight) || pad->IsHeld(vantoPad::Pad::kRight))
            StepWhileHeld(vantoPad::Pad::kRight, m_held_Right_Button_For, true);
    }
    if (pad->IsReleased(vantoPad::Pad::kGo))
    {
        // SelectMode stands last in both tests, so its clock is touched only by a real change: Go
        // on Solo while solo is shown never reaches it.
        const bool soloShown = m_selectedSongMode == HIGH_SCORE_MODE_SOLO;
        // A switch refused as a bounce leaves the buttons as they are, matching the table still shown.
        if (sel == kSoloItem && !soloShown && SelectMode(HIGH_SCORE_MODE_SOLO))
        {
            ButtonActivate(kSoloItem);
            PlayAnimeshEnd(m_highScoreAnimeshChangePageFlash.c_str());
        }
        else if (sel == kDuetItem && soloShown && SelectMode(HIGH_SCORE_MODE_DUET))
        {
            ButtonActivate(kDuetItem);
            PlayAnimeshEnd(m_highScoreAnimeshChangePageFlash.c_str());
        }
        else if (sel == kBackItem)
            leave();
        else if (sel == kPrevSongItem)
            PrevSong();
        else if (sel == kNextSongItem || sel == kSongBrowserItem)
            NextSong(); // the keys light the browser's arrows with it: Go there pages on as a click on ">" does
    }
    // A key that is up starts its count afresh; otherwise time left from an earlier hold would
    // bring the next repeat too soon.
    if (!pad->IsHeld(vantoPad::Pad::kLeft))
        m_held_Left_Button_For = 0.0f;
    if (!pad->IsHeld(vantoPad::Pad::kRight))
        m_held_Right_Button_For = 0.0f;
}

// The icons must be noted before the id changes, because GetDifficultyIcons reads the table
// through the current song and the fade afterwards compares the new rows with that note. Without a
// content pack the id stays and the same rows are shown again.
void HighScoreTableScreen::NextSong()
{
    m_timeTilVidChange = kVideoFollowsAfter;
    GetDifficultyIcons();
    if (g_contentPack)
        m_selectedSongID = highscores::StepSongId(*g_contentPack, m_selectedSongID, true);
    PlayAnimeshEnd(m_highScoreAnimeshChangePageFlash.c_str());
    UpdateSongAndScoreText();
    FadeInDifficultyIcons();
    g_FE->PlaySound(kSoundArrowUp);
}

// Takes the same steps as NextSong but backwards through the list, and depends on the same order.
void HighScoreTableScreen::PrevSong()
{
    m_timeTilVidChange = kVideoFollowsAfter;
    GetDifficultyIcons();
    if (g_contentPack)
        m_selectedSongID = highscores::StepSongId(*g_contentPack, m_selectedSongID, false);
    PlayAnimeshEnd(m_highScoreAnimeshChangePageFlash.c_str());
    UpdateSongAndScoreText();
    FadeInDifficultyIcons();
    g_FE->PlaySound(kSoundArrowDown);
}

// Returns false, with nothing changed, when the last accepted switch lies kModeSwitchGapMs or less
// back. A refused try does not move the time stamp, so repeated presses cannot put off the next
// switch for ever.
bool HighScoreTableScreen::SelectMode(HighScoreMode mode)
{
    // Elapsed time by unsigned difference, so the clock's wrap after about 71 minutes refuses nothing.
    const uint32_t now = GetCurrentTimeMicro();
    // The difference is rounded down to whole milliseconds. Across the wrap, a last switch at
    // 4294967000 and a clock now at 704 give 1000 microseconds, so 1 ms. m_modeSwitchTaken lets
    // the first switch through, when there is no earlier time to compare with.
    if (m_modeSwitchTaken && (now - m_lastModeSwitchMicros) / 1000u <= kModeSwitchGapMs)
        return false;
    m_modeSwitchTaken = true;
    m_lastModeSwitchMicros = now;

    GetDifficultyIcons();
    m_selectedSongMode = mode;
    UpdateSongAndScoreText();
    for (glScene::Text* name : m_names)
        SetTextColour(name, kWhite);
    FadeInDifficultyIcons();
    g_FE->PlaySound(kSoundAwardsPlayerSelect);
    return true;
}

// Rewrites the page from the selected song and mode, so it belongs after each change to either. An
// unknown song blanks the title and film, and an id without a block in the table blanks the rows.
// Score colours go back to normal here, so special colours have to be set afterwards.
void HighScoreTableScreen::UpdateSongAndScoreText()
{
    glScene::World* world = m_worldHelper.m_world;
    Data::Song* song = g_contentPack ? highscores::SongOfId(*g_contentPack, m_selectedSongID) : nullptr;
    glScene::Text* title = FindSceneText(world, "HighScore_SongTitle");
    if (title != nullptr)
    {
        title->m_text = song ? song->m_name : std::string();
        // The solo data alone decides on small text, in duet mode as well. m_originalFontSize
        // brings the title back to size after a song that needed the small one.
        const bool small =
            song && song->m_data[Data::Song::kSolo] && song->m_data[Data::Song::kSolo]->m_requiresSmallText;
        title->m_fontSize = small ? g_pDataStore->maingame.m_smallFontSize : m_originalFontSize;
    }
    ::Frontend::SetSceneText(FindSceneText(world, "HighScore_SongFilm"),
                             song && song->m_artist ? song->m_artist->m_name : std::string());

    HighScoreTable* table = Table();
    const int index = SongIndex();
    const bool hasRows = table != nullptr && index >= 0;
    if (table != nullptr && index < 0)
        vantoPrintf("HighScores: song id '%s' has no rows in the table\n", m_selectedSongID.c_str());
    // The number is carried over unchanged, so the screen's solo and duet values must equal those
    // the table uses. The other methods that reach the table rely on the same match.
    const auto mode = static_cast<::HighScoreMode>(m_selectedSongMode);
    for (int row = 0; row < kNumRows; ++row)
    {
        std::string score;
        std::string name;
        if (hasRows)
        {
            int value = 0;
            table->GetScore(mode, static_cast<unsigned int>(index), static_cast<unsigned int>(row), value);
            score = AddDigitalSeperator(std::to_string(value));
            char stored[StringList::kNameMaxLength] = {};
            table->GetName(mode, static_cast<unsigned int>(index), static_cast<unsigned int>(row), stored);
            name = stored;
        }
        ::Frontend::SetSceneText(m_scores[row], score);
        SetTextColour(m_scores[row], kScoreColour);
        ::Frontend::SetSceneText(m_names[row], name);
        if (m_names[row] != nullptr)
            m_names[row]->m_fontSize = m_selectedSongMode == HIGH_SCORE_MODE_DUET ? kDuetNameSize : kSoloNameSize;
    }
}

// The higher score goes in first so that the noted ranks stay true. With 500 and 800 going into
// rows of 0, 800 takes row 0 and 500 takes row 1. The other way round, 500 would note row 0 and
// then be pushed down by 800, leaving both slots pointing at row 0. On a tie slot 0 goes first and
// slot 1 lands below it.
void HighScoreTableScreen::CheckHighscores()
{
    // Highlights of a visit left before they played must not light rows this time.
    for (int& rank : m_highScoreRankPosted)
        rank = -1;
    const bool first = m_postHighScore[0] != -1;
    const bool second = m_postHighScore[1] != -1;
    if (first && second)
    {
        const int higher = m_postHighScore[1] > m_postHighScore[0] ? 1 : 0;
        PostHighScoreNow(higher);
        PostHighScoreNow(1 - higher);
    }
    else if (first)
        PostHighScoreNow(0);
    else if (second)
        PostHighScoreNow(1);
}

// Finds the first row the slot's score strictly beats, which relies on the rows being sorted from
// high to low. An equal score goes below the stored one: 700 against 900, 700, 500 gives row 2. -1
// means that no row was beaten or that the song has no rows.
int HighScoreTableScreen::GetNewScorePosition(int slot)
{
    HighScoreTable* table = Table();
    const int index = SongIndex();
    if (table == nullptr || index < 0)
        return -1;
    const auto mode = static_cast<::HighScoreMode>(m_selectedSongMode);
    for (int row = 0; row < kNumRows; ++row)
    {
        int stored = 0;
        table->GetScore(mode, static_cast<unsigned int>(index), static_cast<unsigned int>(row), stored);
        if (m_postHighScore[slot] > stored)
            return row;
    }
    return -1;
}

void HighScoreTableScreen::PostHighScoreNow(int slot)
{
    if (SongIndex() < 0)
        vantoPrintf("HighScores: song id '%s' has no rows in the table; score %d not posted\n",
                    m_selectedSongID.c_str(), m_postHighScore[slot]);
    // Also -1 when the song has no rows, so nothing is written after the message above.
    const int position = GetNewScorePosition(slot);
    if (position >= 0)
    {
        g_FE->PlaySound(kSoundOptionsBlueBoxAppear);
        AddToHighScoreTable(slot, position);
        UpdateSongAndScoreText();
    }
    // Emptied whether or not the score made the table, so the next visit does not offer it again.
    EmptyPostSlot(slot);
}

// Opens a gap at the position by moving the rows from there on down by one, then writes the slot's
// score, name and difficulty into it. The entry in the last row drops out of the table.
void HighScoreTableScreen::AddToHighScoreTable(int slot, int position)
{
    HighScoreTable* table = Table();
    const int index = SongIndex();
    if (table == nullptr || index < 0 || position < 0 || position >= kNumRows)
        return;
    // Read later by OnEnter, to paint the score white, and by TriggerPostingAnimation, to place
    // the highlight.
    m_highScoreRankPosted[slot] = position;
    const auto mode = static_cast<::HighScoreMode>(m_selectedSongMode);
    const auto song = static_cast<unsigned int>(index);
    // From the bottom up, so that each row is copied before it is overwritten; from the top down,
    // one entry would be repeated through all the rows below. Posting 800 into 900, 700, 500 gives
    // position 1: 700 moves to row 2 before 800 takes row 1.
    for (int row = kNumRows - 1; row > position; --row)
    {
        const auto to = static_cast<unsigned int>(row);
        const auto from = static_cast<unsigned int>(row - 1);
        int score = 0;
        int difficulty = 0;
        char name[StringList::kNameMaxLength] = {};
        table->GetScore(mode, song, from, score);
        table->GetName(mode, song, from, name);
        table->GetDifficulty(mode, song, from, difficulty);
        table->SetScore(mode, song, to, score);
        table->SetName(mode, song, to, name);
        table->SetDifficulty(mode, song, to, difficulty);
    }
    const auto at = static_cast<unsigned int>(position);
    table->SetScore(mode, song, at, m_postHighScore[slot]);
    table->SetName(mode, song, at, m_postHighScoreName[slot].c_str());
    table->SetDifficulty(mode, song, at, m_postHighScoreDifficulty[slot]);
}

// Turns each noted rank into one highlight and clears it, so a second call plays nothing. Layers
// are looked up by the CRC of their name, and names count from 1: slot 0 at rank 2 finds the layer
// Score_3, plays the panel ending in P1 there and runs ScaleRank3. Without the layout or the
// layer, the panel goes to the origin.
void HighScoreTableScreen::TriggerPostingAnimation()
{
    TrilFXManager* fx = TRIL_TrilFXManager();
    TrilFXAnimeshScene* layout = fx ? fx->GetAnimesh(GetAnimeshName(kLayout)) : nullptr;
    for (int slot = 0; slot < kNumPostSlots; ++slot)
    {
        const int row = m_highScoreRankPosted[slot];
        if (row < 0)
            continue;
        vantoMath::vector3 centre(0.0f, 0.0f, 0.0f);
        if (layout != nullptr)
        {
            // A row's place is its layer's top-left corner.
            const auto path = layout->m_pathMap.find(Crc32StringA(Numbered("Score_%d", row + 1).c_str()));
            if (path != layout->m_pathMap.end() && path->second != nullptr)
                centre = vantoMath::vector3(path->second->m_vertexPos[2][0], path->second->m_vertexPos[2][1], 0.0f);
        }
        // Drawn over the page: under it the table's panel would hide the highlight.
        TrilFXAnimeshScene* panel = fx ? fx->GetAnimesh(Numbered(kHighlightPanel, slot + 1).c_str()) : nullptr;
        if (panel != nullptr)
        {
            panel->SetPostRender(true);
            fx->PlayAnimesh(panel, centre, ANIMESH_MODE_PLAYANDSTICK);
        }
        RunScriptOnce(Numbered("ScaleRank%i", row + 1));
        m_highScoreRankPosted[slot] = -1;
    }
}

// Notes the difficulty of each row now on the page, so that FadeInDifficultyIcons knows which
// icons to take away. It reads through the current song and mode and must therefore run before
// either changes. Rows of a song without a block are noted as -1.
void HighScoreTableScreen::GetDifficultyIcons()
{
    HighScoreTable* table = Table();
    const int index = SongIndex();
    const auto mode = static_cast<::HighScoreMode>(m_selectedSongMode);
    for (int row = 0; row < kNumRows; ++row)
    {
        m_difficulties[row] = -1;
        if (table != nullptr && index >= 0)
            table->GetDifficulty(mode, static_cast<unsigned int>(index), static_cast<unsigned int>(row),
                                 m_difficulties[row]);
    }
}

// Swaps only the icons that differ from the note. Noted 1 and stored 2 in row 0 runs
// rankNormalExit1 and then rankHardEnter1; noted 2 and stored 2 runs nothing. The note is used up
// on the way, so a call without a fresh GetDifficultyIcons, as on entry, starts an icon for each
// row of a song that has rows.
void HighScoreTableScreen::FadeInDifficultyIcons()
{
    HighScoreTable* table = Table();
    const int index = SongIndex();
    const auto mode = static_cast<::HighScoreMode>(m_selectedSongMode);
    for (int row = 0; row < kNumRows; ++row)
    {
        const int shown = m_difficulties[row];
        m_difficulties[row] = -1;
        if (table == nullptr || index < 0)
        {
            // A song without rows shows no icons.
            if (shown >= 0)
                FadeOutDifficultyIcons(row, shown);
            continue;
        }
        int difficulty = 0;
        table->GetDifficulty(mode, static_cast<unsigned int>(index), static_cast<unsigned int>(row), difficulty);
        // A stored value other than 1 or 2 counts as easy.
        const char* enter = nullptr;
        if (difficulty == 1 && shown != 1)
            enter = "rankNormalEnter%i";
        else if (difficulty == 2 && shown != 2)
            enter = "rankHardEnter%i";
        else if (difficulty != 1 && difficulty != 2 && shown != 0)
            enter = "rankEasyEnter%i";
        if (enter == nullptr)
            continue;
        FadeOutDifficultyIcons(row, shown);
        m_worldHelper.RunGlSceneScript(Numbered(enter, row + 1));
    }
}

// Icons other than 1 and 2 take the easy exit, matching how the enter script is chosen. The
// scripts number the rows from 1.
void HighScoreTableScreen::FadeOutDifficultyIcons(int row, int icon)
{
    const char* exit = icon == 1 ? "rankNormalExit%i" : icon == 2 ? "rankHardExit%i" : "rankEasyExit%i";
    m_worldHelper.RunGlSceneScript(Numbered(exit, row + 1));
}
}
