/*
 * Adds the song just sung to the running totals of a multi-song match, counts the shown totals up
 * to the new values and then highlights the leader. OnEnter does the adding, keeping the old total
 * of each shown profile as the start of the count; Update moves the shown values between the two
 * ends. Scores are stored by profile while the page is laid out in rows, so a row goes through
 * m_rowSlot to a player slot and from there to a profile. The match index and totals live in the
 * shared data store, and Continue advances the index to choose the next page.
 */
#include "main/frontend/screens/game/CumulativeScoreSummary.h"

#include "base/vantoPrintf.h"
#include "libs/vantoFormats/Crc32.h"
#include "libs/vantoPad/Pad.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/audio/SoundInterface.h"
#include "main/awards/SaferPrintf.h"
#include "main/data/ContentPack.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/screens/game/IdentScreen.h"
#include "main/frontend/screens/game/ScoreSummaryRules.h"
#include "main/frontend/screens/menus/SongSelect/SongScreenTexts.h"
#include "main/game/data/DataStore.h"
#include "main/utils/DigitSeparator.h"
#include "main/utils/Language.h"
#include "main/utils/Random15.h"

#include <algorithm>
#include <cstdio>

namespace Frontend
{
namespace
{
const unsigned int kTitleScoresSoFar = 0x4508928F;
const unsigned int kTitleFinalScores = 0x317C6700;
const unsigned int kPromptSelect = 0xC71DEAAB;
const unsigned int kTeam1Name = 0xB53536A8;
const unsigned int kTeam2Name = 0x2C3C6712;
const unsigned int kFamilyName = 0x1AC0391D;
const char* const kContinueButton = "Continue_Button";
const int kNumPanels = 8;
const int kNumAnimeshes = glScene_Screen::kNumAnimeshKinds;

const songscreens::ButtonSetUp kItems[] = {{kContinueButton, kContinueButton, -1, -1, -1, -1}};

std::string Numbered(const char* pattern, int number)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, number);
    return text;
}

std::string Text(unsigned int stringId) { return Language::GetString(static_cast<int>(stringId)); }

// A translated name through "%s": a text whose conversions do not fit shows as an error text, never misread.
std::string Named(unsigned int stringId)
{
    char text[256];
    SaferPrintf(text, sizeof text, "%s", Text(stringId).c_str());
    return text;
}

std::string TotalText(int total) { return AddDigitalSeperator(std::to_string(total)); }

Audio::SoundInterface& Sound() { return Audio::SoundInterface::Instance(); }
}

CumulativeScoreSummary::CumulativeScoreSummary(const std::string& name)
    : TrilloGenericMenuScreen(name, "scripts/cumulative-breakdown.lua")
{
    m_stopBGMusic = false;
    songscreens::AddButtons(m_menu, kItems, 1);
    // Node and layer numbers start at 1 while the arrays start at 0, so row 0 appears in
    // "Text_Name_P1".
    for (int row = 1; row <= kNumRows; ++row)
    {
        for (const char* pattern : {"Text_Name_P%i", "Text_Score_P%i"})
            linkTextNodeToAnimeshLayer(Numbered(pattern, row), Numbered(pattern, row));
    }
    for (int group = 1; group <= kNumGroups; ++group)
        linkTextNodeToAnimeshLayer(Numbered("Text_Score_Team%i", group), Numbered("Text_Score_Team%i", group));
    for (const char* node : {"Text_Movie_Name", "Text_Song_Name", "Text_Team1_Name", "Text_Team2_Name"})
        linkTextNodeToAnimeshLayer(node, node);
}

// Takes the first match as speaking for the whole party. Continue picks the way on with it,
// whereas the layout, totals and highlights go by the current match.
GameInitData::GameMode CumulativeScoreSummary::PartyMode() const
{
    return g_pDataStore->matches.m_matches[0].m_gameMode;
}

GameInitData::GameMode CumulativeScoreSummary::MatchMode() const
{
    return g_pDataStore->matches.GetCurrentMatch()->m_gameMode;
}

// Gives -1 for a profile that would not fit the score arrays, which are indexed by profile.
// Callers have to test for it before using the result as an index.
int CumulativeScoreSummary::ProfileOfRow(int row) const
{
    const int profile = songscreens::ProfileOfSlot(static_cast<unsigned int>(m_rowSlot[row]));
    return profile >= 0 && profile < kNumRows ? profile : -1;
}

void CumulativeScoreSummary::OnEnter()
{
    TrilloGenericMenuScreen::OnEnter();
    m_menu.m_world = m_worldHelper.m_world;
    m_menu.OnEnter(true);
    const Data::Song* song = songscreens::CurrentSong();
    if (song != nullptr && song->m_av != nullptr)
        g_FE->SetBackgroundVideo(song->m_av->m_video_filename.c_str());
    LayOut();

    const MultiMatchData& matches = g_pDataStore->matches;
    FrontendData& fe = FEData();
    // The index counts from 0: in a match of three songs, index 1 gives 2 < 3 and the "so far"
    // title, index 2 gives 3 < 3, which is false, and the final one.
    fe.m_tlm_title = Text(matches.m_currentMatchIdx + 1 < matches.m_numMatches ? kTitleScoresSoFar : kTitleFinalScores);
    fe.m_tlm_button[0] = Text(kPromptSelect);
    glScene::World* world = m_worldHelper.m_world;
    songscreens::SetText(world, "Text_Team1_Name", Named(kTeam1Name));
    songscreens::SetText(world, "Text_Team2_Name", Named(kTeam2Name));
    songscreens::ShowSongTexts(world, "Text_Song_Name", "Text_Movie_Name");

    // A family shares one row; otherwise there is one per player, up to 8. The loops use this
    // count to index m_rowSlot and the row arrays, so it must not exceed kNumRows.
    m_numNames = MatchMode() == GameInitData::kFamily ? 1 : static_cast<int>(std::min(matches.m_numPlayers, 8u));
    // Each row starts on its own slot, and OrderFinalRows relies on that. A previous visit may
    // have left the rows reordered.
    for (int row = 0; row < kNumRows; ++row)
        m_rowSlot[row] = row;
    // Must run before AddThisSong, which changes the totals read here; the other way round start
    // and end would be equal and nothing would count up.
    StartTotals();
    // A value below 0 marks the count-up as not begun, so UpdateScores can notice the moment it
    // starts.
    m_lastInterp = -1.0f;
    AddThisSong();
    // Only the last song's page is sorted, and only now that the final scores are known. The names
    // are written afterwards, so they follow the new order.
    if (matches.m_currentMatchIdx + 1 >= matches.m_numMatches)
        OrderFinalRows();
    ShowNames();

    const int shown = partyresults::TotalsLayoutFor(MatchMode(), static_cast<int>(matches.m_numPlayers)).panelsShown;
    m_finishedAddingUpScores = false;
    m_hasHighlightedABackplate = false;
    m_LocalTime = 0.0f;
    // Panels beyond the number in use are hidden, and the others are set visible again.
    for (int panel = 1; panel <= kNumPanels; ++panel)
        PanelFade(panel, panel <= shown);
    ShowTotals();
    LogTotals();
    // The rows sit in their places from the first frame, not only once the page has come on.
    PositionItemsBasedOnAnimeshLayer();
    g_FE->PlaySound(kSoundScoresSoFarBoxEnter);
}

// The mode and player count choose a folder holding the same five file names. PanelFade and
// HighlightBackplate find their scenes by the names set here, so this has to come before them.
void CumulativeScoreSummary::LayOut()
{
    static const char* const kFiles[kNumAnimeshes] = {"Cumulative_InLeft.ams", "Cumulative_InRight.ams",
                                                      "Cumulative_Layout.ams", "Cumulative_OutRight.ams",
                                                      "Cumulative_OutLeft.ams"};
    const partyresults::TotalsLayout layout =
        partyresults::TotalsLayoutFor(MatchMode(), static_cast<int>(g_pDataStore->matches.m_numPlayers));
    for (int kind = 0; kind < kNumAnimeshes; ++kind)
        SetAnimeshName(kind, (layout.folder + kFiles[kind]).c_str());
    m_numBackplatesInMode = layout.backplates;
    m_worldHelper.RunGlSceneScript(layout.fadeInCommand);
}

void CumulativeScoreSummary::StartTotals()
{
    for (int row = 0; row < m_numNames; ++row)
    {
        const int profile = ProfileOfRow(row);
        if (profile < 0)
            continue;
        const int total = static_cast<int>(g_pDataStore->matches.m_cumulativeScores[profile]);
        // With all three equal, a profile that did not sing this song stays at its total instead
        // of counting.
        m_initialScores[profile] = m_currentScores[profile] = m_finalScores[profile] = total;
    }
}

// Sorts the rows by final score. Because rows and slots still match on entry, slotTotals is in
// slot order, and a row without a profile counts as 0. An order of 2, 0, 1 puts slot 2 in the top
// row.
void CumulativeScoreSummary::OrderFinalRows()
{
    int slotTotals[kNumRows] = {};
    for (int row = 0; row < m_numNames; ++row)
    {
        const int profile = ProfileOfRow(row);
        slotTotals[row] = profile >= 0 ? m_finalScores[profile] : 0;
    }
    const std::vector<int> order = partyresults::FinalRowOrder(MatchMode(), slotTotals, m_numNames);
    for (size_t row = 0; row < order.size(); ++row)
        m_rowSlot[row] = order[row];
}

void CumulativeScoreSummary::ShowNames()
{
    glScene::World* world = m_worldHelper.m_world;
    for (int row = 0; row < m_numNames; ++row)
    {
        const int profile = ProfileOfRow(row);
        if (profile >= 0)
            songscreens::SetText(world, Numbered("Text_Name_P%i", row + 1).c_str(), songscreens::ProfileName(profile));
    }
    if (MatchMode() == GameInitData::kFamily)
        songscreens::SetText(world, "Text_Name_P1", kFamilyName);
}

// Changes the shared totals, so it must run once per song: a second call would count the song
// twice. A profile with 12000 that scores 8500 ends at 20500, while its starting value stays
// 12000.
void CumulativeScoreSummary::AddThisSong()
{
    MultiMatchData& matches = g_pDataStore->matches;
    const GameInitData& match = *matches.GetCurrentMatch();
    // The match may list more players than there are parts, so the smaller number limits the loop.
    const unsigned int singers = std::min(match.m_numPlayers, GameInitData::kNumParts);
    for (unsigned int singer = 0; singer < singers; ++singer)
    {
        const int profile = songscreens::ProfileOfSlot(match.m_playerNumber[singer]);
        if (profile < 0 || profile >= kNumRows)
            continue;
        // Added rather than assigned, so two parts that lead to the same profile both count.
        matches.m_cumulativeScores[profile] += static_cast<float>(g_pDataStore->out.GetPlayerScore(singer));
        m_finalScores[profile] = static_cast<int>(matches.m_cumulativeScores[profile]);
    }
}

void CumulativeScoreSummary::LogTotals() const
{
    const MultiMatchData& matches = g_pDataStore->matches;
    vantoPrintf("Running totals after song %u of %u:", matches.m_currentMatchIdx + 1, matches.m_numMatches);
    for (int row = 0; row < m_numNames; ++row)
    {
        const int profile = ProfileOfRow(row);
        if (profile >= 0)
            vantoPrintf(" %s %d", songscreens::ProfileName(profile).c_str(), m_finalScores[profile]);
    }
    vantoPrintf("\n");
}

void CumulativeScoreSummary::OnActive()
{
    TrilloGenericMenuScreen::OnActive();
    const MultiMatchData& matches = g_pDataStore->matches;
    if (matches.m_currentMatchIdx + 1 >= matches.m_numMatches)
        g_pDataStore->maingame.m_gameFinished = true;
    // The clock starts again once the page is fully on, so the count-up's delay does not include
    // the transition.
    m_LocalTime = 0.0f;
    // Scales the random number to the range between the two limits: 0 gives the minimum, 32767 the
    // maximum.
    m_randomHighlightTimer =
        m_randomHighlightTimerMinValue +
        (m_randomHighlightTimerMaxValue - m_randomHighlightTimerMinValue) * static_cast<float>(Random15()) / 32767.0f;
}

void CumulativeScoreSummary::UpdateActive(float dt)
{
    TrilloGenericMenuScreen::UpdateActive(dt);
    // Only this moves the count-up's clock, so the totals stand still while the page is coming on
    // or going off.
    m_LocalTime += dt;
}

void CumulativeScoreSummary::UpdateScores()
{
    // t is 0 at CSS_ScoreAddStartTime and reaches 1 after a further CSS_ScoreAddEndTime. It is
    // negative during the opening delay.
    float t = (m_LocalTime - CSS_ScoreAddStartTime) / CSS_ScoreAddEndTime;
    m_finishedAddingUpScores = false;
    // One shown profile with a different end value is enough for the counting sound; if none
    // changes, a single short sound plays instead.
    bool changes = false;
    for (int row = 0; row < m_numNames; ++row)
    {
        const int profile = ProfileOfRow(row);
        changes = changes || (profile >= 0 && m_initialScores[profile] != m_finalScores[profile]);
    }
    // Compares this update's t with the last one, so the sound starts only in the update that
    // crosses 0. Going from -0.02 to 0.01 triggers it; from 0.01 to 0.04 does not.
    if (t >= 0.0f && m_lastInterp < 0.0f)
    {
        if (changes)
            PlayScoreSound();
        else
            g_FE->PlaySound(kSoundRollover);
    }
    // The same crossing test at 1 stops the sound once, and only if the counting sound was the one
    // started.
    if (t >= 1.0f && m_lastInterp < 1.0f && changes)
        StopScoreSound();
    // Stored before t is clamped. A clamped 0 during the delay would look as if the start had
    // already passed, and the sound would never play.
    m_lastInterp = t;
    if (t < 0.0f)
        t = 0.0f;
    // At exactly 1 the totals are already final, but the flag waits for a later update that goes
    // past it.
    if (t > 1.0f)
    {
        t = 1.0f;
        m_finishedAddingUpScores = true;
    }

    int rowTotals[kNumRows] = {};
    for (int row = 0; row < m_numNames; ++row)
    {
        const int profile = ProfileOfRow(row);
        if (profile < 0)
            continue;
        // A straight mix of the two ends with the fraction cut off: from 12000 to 20500, t = 0.5
        // shows 16250. At t = 1 the first term vanishes and the final score remains.
        m_currentScores[profile] = static_cast<int>((1.0f - t) * static_cast<float>(m_initialScores[profile]) +
                                                    t * static_cast<float>(m_finalScores[profile]));
        rowTotals[row] = m_currentScores[profile];
        m_currentScoresText[row] = TotalText(rowTotals[row]);
    }
    // Given the counting values rather than the final ones, so the group totals rise together with
    // the rows.
    const int groups = partyresults::GroupTotals(MatchMode(), static_cast<int>(g_pDataStore->matches.m_numPlayers),
                                                 rowTotals, m_numNames, m_currentTeamScores);
    // Groups not in use get an empty text, so nothing from an earlier count remains.
    for (int group = 0; group < kNumGroups; ++group)
        m_currentTeamScoresText[group] = group < groups ? TotalText(m_currentTeamScores[group]) : std::string();
}

void CumulativeScoreSummary::ShowTotals()
{
    glScene::World* world = m_worldHelper.m_world;
    for (int row = 0; row < m_numNames; ++row)
        songscreens::SetText(world, Numbered("Text_Score_P%i", row + 1).c_str(), m_currentScoresText[row]);
    const GameInitData::GameMode mode = MatchMode();
    // A duet writes every group's text, including the empty ones, which clears unused places.
    // Modes without groups leave these nodes alone.
    const int groups = mode == GameInitData::kTeamPlay ? 2 : scoresummary::IsDuet(mode) ? kNumGroups : 0;
    for (int group = 0; group < groups; ++group)
        songscreens::SetText(world, Numbered("Text_Score_Team%i", group + 1).c_str(), m_currentTeamScoresText[group]);
}

void CumulativeScoreSummary::Update(float dt)
{
    TrilloGenericMenuScreen::Update(dt);
    // The texts are built here and only copied to the page by ShowTotals, so the order keeps the
    // page on this update's values.
    UpdateScores();
    ShowTotals();
    m_randomHighlightTimer -= dt;
    // Not on the way off: the highlight would stay behind on the next page.
    if (m_randomHighlightTimer < 0.0f && m_finishedAddingUpScores && !m_hasHighlightedABackplate &&
        !IsTransitioningOff() && m_screenState != Screen_Hidden)
        HighlightLeader();
}

void CumulativeScoreSummary::HighlightLeader()
{
    // Set first, whatever the outcome below, so Update asks for the highlight once per visit even
    // if no scene can be played.
    m_hasHighlightedABackplate = true;
    int rowEnds[kNumRows] = {};
    for (int row = 0; row < m_numNames; ++row)
    {
        const int profile = ProfileOfRow(row);
        rowEnds[row] = profile >= 0 ? m_finalScores[profile] : 0;
    }
    // In a duet two players form a group, so 6 players give 3, up to the limit of kNumGroups. The
    // current group scores can be used here because Update waits until the count-up has finished.
    const GameInitData::GameMode mode = MatchMode();
    const int groups = mode == GameInitData::kTeamPlay ? 2
                       : scoresummary::IsDuet(mode)
                           ? std::min(static_cast<int>(g_pDataStore->matches.m_numPlayers) / 2, kNumGroups)
                           : 0;
    for (int backplate : partyresults::LeaderBackplates(mode, rowEnds, m_numNames, m_currentTeamScores, groups))
        HighlightBackplate(backplate);
}

void CumulativeScoreSummary::HighlightBackplate(int backplate)
{
    TrilFXManager* fx = TRIL_TrilFXManager();
    if (fx == nullptr)
        return;
    const std::string highlight = partyresults::HighlightSceneFor(MatchMode(), backplate);
    // A highlight that is still there is stopped first, so the new one plays from its beginning.
    if (fx->GetAnimesh(highlight.c_str()) != nullptr)
        fx->StopAnimesh(highlight.c_str());
    TrilFXAnimeshScene* layout = fx->GetAnimesh(GetAnimeshName(kLayout));
    if (layout == nullptr)
        return;
    // Layers are looked up by the checksum of their name; backplate 2 is placed by
    // "PositionRef_2". If the layer is absent, no highlight is played.
    const auto ref = layout->m_pathMap.find(Crc32StringA(Numbered("PositionRef_%i", backplate).c_str()));
    if (ref == layout->m_pathMap.end() || ref->second == nullptr)
        return;
    const float(&corner)[4][2] = ref->second->m_vertexPos;
    // The third corner of the reference layer serves as the position. The scene stays up after
    // playing, which is why StopHighlights has to remove it on the way off.
    fx->PlayAnimesh(highlight.c_str(), vantoMath::vector3(corner[2][0], corner[2][1], 0.0f), ANIMESH_MODE_PLAYANDSTICK);
}

// Shows or hides one panel in all the page's animesh scenes, since a panel hidden only in the
// layout could still appear while the page slides in or out. Panel 3 consists of the layers
// "Panel_03a", "Panel_03b" and "Panel_03c"; scenes or layers that are absent are passed over.
void CumulativeScoreSummary::PanelFade(int panel, bool visible)
{
    TrilFXManager* fx = TRIL_TrilFXManager();
    if (fx == nullptr)
        return;
    for (int kind = 0; kind < kNumAnimeshes; ++kind)
    {
        TrilFXAnimeshScene* scene = fx->GetAnimesh(GetAnimeshName(kind));
        if (scene == nullptr)
            continue;
        for (const char* part : {"a", "b", "c"})
        {
            const std::string layer = Numbered("Panel_0%i", panel) + part;
            const auto path = scene->m_pathMap.find(Crc32StringA(layer.c_str()));
            if (path != scene->m_pathMap.end() && path->second != nullptr)
                path->second->m_fade = visible ? 1.0f : 0.0f;
        }
    }
}

void CumulativeScoreSummary::PlayScoreSound()
{
    // The event is kept because StopScoreSound needs the same one to end it.
    m_pScoreEvent = g_FE->m_sounds.GetSoundEvent(kSoundCumulativeScore);
    if (m_pScoreEvent != nullptr)
        Sound().Play(m_pScoreEvent);
}

void CumulativeScoreSummary::StopScoreSound()
{
    if (m_pScoreEvent != nullptr)
        Sound().Stop(m_pScoreEvent, VantoSound::SoundStopImmediate);
    // Cleared so that repeated stops do nothing: the end of the count, Continue and OnDeactive can
    // all call this in one visit.
    m_pScoreEvent = nullptr;
}

void CumulativeScoreSummary::UpdateInput()
{
    // Only the first controller can move the page on, and only with the first menu item selected.
    vantoPad::Pad* pad = g_FE->GetController(0);
    if (pad != nullptr && pad->IsReleased(vantoPad::Pad::kGo) && m_menu.GetSelectedItemNum() == 0)
        Continue();
}

void CumulativeScoreSummary::Continue()
{
    // The selection script is ended before the click script runs, so the two do not animate the
    // button together.
    if (m_worldHelper.IsRunningScript("SelectContinue"))
        m_worldHelper.StopGlSceneScript("SelectContinue");
    m_worldHelper.RunGlSceneScript("ClickContinue");
    StopScoreSound();
    g_FE->PlaySound(kSoundSelect);

    MultiMatchData& matches = g_pDataStore->matches;
    auto* ident = dynamic_cast<IdentScreen*>(g_FE->m_screens.FindScreen("ModeIdentScreen"));
    // Read before the index moves on, though the first match's mode does not depend on it.
    const GameInitData::GameMode mode = PartyMode();
    ++matches.m_currentMatchIdx;
    // With three songs, leaving the first page makes the index 1 and play goes on; leaving the
    // last makes it 3 and the match is over. The ident page comes first and then leads to the page
    // named here.
    if (matches.m_currentMatchIdx < matches.m_numMatches)
    {
        if (ident != nullptr)
            ident->m_nextScreen = scoresummary::IsDuet(mode) ? "PartSelect" : "SongSummary";
        TransitionTo("ModeIdentScreen", false);
        return;
    }
    // Back to the first match, so the index does not stay past the last one while this page is
    // still going off.
    matches.m_currentMatchIdx = 0;
    // These modes have no winner page and return to the game selection by way of the ident page.
    if (mode == GameInitData::kSingle || mode == GameInitData::kSingle_OnYourOwn || mode == GameInitData::kFamily)
    {
        if (ident != nullptr)
            ident->m_nextScreen = "GameSelect";
        TransitionTo("ModeIdentScreen", false);
    }
    else
        TransitionTo("WinnerScreen", false);
}

// Removes the highlights that would otherwise remain on screen. Team play can have one for each of
// its two backplates, so both names are tried; the other modes check one. A highlight that never
// played is simply not found.
void CumulativeScoreSummary::StopHighlights()
{
    TrilFXManager* fx = TRIL_TrilFXManager();
    if (fx == nullptr)
        return;
    const GameInitData::GameMode mode = MatchMode();
    const int scenes = mode == GameInitData::kTeamPlay ? 2 : 1;
    for (int backplate = 1; backplate <= scenes; ++backplate)
    {
        const std::string highlight = partyresults::HighlightSceneFor(mode, backplate);
        if (fx->GetAnimesh(highlight.c_str()) != nullptr)
            fx->StopAnimesh(highlight.c_str());
    }
}

void CumulativeScoreSummary::OnDeactive()
{
    TrilloGenericMenuScreen::OnDeactive();
    StopHighlights();
    // Any way off, the quit question's too, ends the count-up's loop.
    StopScoreSound();
    g_FE->PlaySound(kSoundScoresSoFarBoxExit);
}
}
