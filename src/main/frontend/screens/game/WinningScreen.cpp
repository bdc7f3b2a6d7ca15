/*
 * Decides who won a party from the cumulative scores and presents the outcome over a video.
 * OnEnter does nearly all the work: it gathers one total per slot, lets DecideWinner choose, and
 * feeds the same Winner to the text, the faces and the score. UpdateActive then watches the video
 * clock to halt playback near the end, and UpdateInput picks the next screen from the flags in
 * maingame. OnExit hands the shared background back with another video running.
 */
#include "main/frontend/screens/game/WinningScreen.h"

#include "base/Edition.h"
#include "base/vantoPrintf.h"
#include "libs/vantoGlScene/Text.h"
#include "libs/vantoPad/Pad.h"
#include "main/awards/SaferPrintf.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/screens/game/ScoreSummaryRules.h"
#include "main/frontend/screens/menus/SongSelect/SceneText.h"
#include "main/frontend/screens/menus/SongSelect/SongScreenTexts.h"
#include "main/game/data/DataStore.h"
#include "main/utils/Language.h"

#include <algorithm>

namespace Frontend
{
namespace
{
const char* const kWinnerVideo = "songs/Team/Win.vid";
const unsigned int kDraw = 0x1446DCDD;
const unsigned int kTeam1Wins = 0x930CF911;
const unsigned int kTeam2Wins = 0x81B956FF;
const unsigned int kPlayerWins = 0x6B7B04F7;
const unsigned int kPairWins = 0x88C7874B;
const unsigned int kPromptContinue = 0x95EA145C;
const float kResultSize = 72.0f;

const char* Text(unsigned int stringId) { return Language::GetString(static_cast<int>(stringId)); }

std::string NameOfSlot(int slot) { return songscreens::ProfileName(songscreens::ProfileOfSlot(slot)); }

// The winner's happy face (a pair's two) above the result; a draw and a team show none.
void ShowWinnersFaces(glScene::World* world, const partyresults::Winner& winner, ScreenWorldHelper& scripts)
{
    const int faces = winner.kind == partyresults::Winner::kPlayer ? 1
                      : winner.kind == partyresults::Winner::kPair ? 2
                                                                   : 0;
    FrontendData& fe = FEData();
    for (int face = 0; face < faces; ++face)
    {
        // A pair sits in neighbouring slots: with winner.slot 2, the faces come from the profiles
        // of slots 2 and 3.
        const int profile = songscreens::ProfileOfSlot(winner.slot + face);
        // Clamping keeps the index inside m_avatarHappyTextures, so an out-of-range avatar shows
        // the first or last picture.
        const int avatar = std::clamp(songscreens::ProfileAvatar(profile), 0, FrontendData::kNumAvatars - 1);
        songscreens::SetPicture(world, face == 0 ? "Winner_Avatar_1" : "Winner_Avatar_2",
                                &fe.m_avatarHappyTextures[avatar]);
    }
    scripts.RunGlSceneScript(faces == 2 ? "ShowPairsFaces" : faces == 1 ? "ShowWinnersFace" : "ShowNoFace");
}
}

WinningScreen::WinningScreen(const std::string& name) : TrilloGenericMenuScreen(name, "scripts/winning.lua")
{
    m_stopBGMusic = false;
    linkTextNodeToAnimeshLayer("Desc_Text", "Desc_Text");
}

std::string WinningScreen::ResultText(const partyresults::Winner& winner)
{
    char text[512];
    switch (winner.kind)
    {
    case partyresults::Winner::kTeam1:
        return Text(kTeam1Wins);
    case partyresults::Winner::kTeam2:
        return Text(kTeam2Wins);
    case partyresults::Winner::kPlayer:
        // The translated string is the format, and the literal before it lists the arguments that
        // follow: one name here, two for a pair. Both must change together.
        SaferPrintf(text, sizeof text, "%s", Text(kPlayerWins), NameOfSlot(winner.slot).c_str());
        return text;
    case partyresults::Winner::kPair:
        SaferPrintf(text, sizeof text, "%s%s", Text(kPairWins), NameOfSlot(winner.slot).c_str(),
                    NameOfSlot(winner.slot + 1).c_str());
        return text;
    case partyresults::Winner::kDraw:
        break;
    }
    // A draw breaks out of the switch to here, as would a kind without a case, so a text is
    // returned whatever the kind.
    return Text(kDraw);
}

void WinningScreen::OnEnter()
{
    TrilloGenericMenuScreen::OnEnter();
    g_FE->SetBackgroundVideo(kWinnerVideo);
    // UpdateActive compares the video clock with this length, so another winner video needs its
    // own value here.
    m_videoLength = 47.0f;
    m_menu.m_world = m_worldHelper.m_world;
    m_menu.OnEnter(true);
    m_renderText = FindSceneText(m_worldHelper.m_world, "Desc_Text");
    g_pDataStore->m_showFEFrame = true;

    // Totals are kept by profile; the players are the party's slots.
    const MultiMatchData& matches = g_pDataStore->matches;
    const int players = static_cast<int>(std::min(matches.m_numPlayers, MultiMatchData::kMaxRunPlayers));
    float totals[partyresults::kMaxRows] = {};
    for (int slot = 0; slot < players; ++slot)
    {
        const int profile = songscreens::ProfileOfSlot(static_cast<unsigned int>(slot));
        // Moves a total from profile order to slot order: if slot 1 is sung by profile 3,
        // totals[1] takes m_cumulativeScores[3]. A slot without a valid profile stays at 0 and
        // still takes part in the decision.
        if (profile >= 0 && profile < partyresults::kMaxRows)
            totals[slot] = matches.m_cumulativeScores[profile];
    }
    const partyresults::Winner winner =
        partyresults::DecideWinner(matches.m_isTeamGame, matches.m_matches[0].m_gameMode, totals, players);
    const std::string result = ResultText(winner);
    vantoPrintf("Winner screen: %s\n", result.c_str());
    FEData().m_tlm_button[0] = Text(kPromptContinue);
    ShowWinnersFaces(m_worldHelper.m_world, winner, m_worldHelper);
    SetSceneText(FindSceneText(m_worldHelper.m_world, "Winner_Score"), scoresummary::FormatScore(winner.total));

    // The faces and the total are already set by now, so a scene without this node loses only the
    // result text.
    if (m_renderText == nullptr)
    {
        vantoPrintf("WinnerScreen: the scene has no \"Desc_Text\"\n");
        return;
    }
    // White, and clear until the scene fades it in.
    m_renderText->SetColor32(0xFFFFFFFFu);
    // This has to follow SetColor32, whose value also covers alpha and would undo the clearing.
    m_renderText->SetColorChannel(glScene::Node::COLOR_CHANNEL_A, 0.0f);
    m_renderText->m_text = result;
    m_renderText->m_fontSize = kResultSize;
}

void WinningScreen::UpdateActive(float dt)
{
    TrilloGenericMenuScreen::UpdateActive(dt);
    BackgroundVideo& video = g_FE->m_background;
    const float time = video.GetVideoTime();
    // With a leniency of 0.2 and a length of 47, nothing happens up to 46.8 seconds; at 46.9 the
    // sum is 47.1 and the video is halted. The call repeats on later updates while the clock still
    // reads past that point.
    if (time <= m_videoEndLeniency || time + m_videoEndLeniency <= m_videoLength)
        return;
    // Hold the video's last frames instead of letting it start again.
    if (CurrentEdition().laterCodeState)
        video.StopVideoBackground();
    else
        video.PauseVideoBackground();
}

void WinningScreen::UpdateInput()
{
    vantoPad::Pad* pad = g_FE->GetController(0);
    if (pad == nullptr || !pad->IsReleased(vantoPad::Pad::kGo))
        return;
    MainGameData& game = g_pDataStore->maingame;
    // Quick play is tested first, so with both flags set the song choice comes next and
    // m_pinAttempt is left as it is.
    if (game.m_isInQuickPlay)
        TransitionTo("SongSelect", false);
    else if (game.m_pinAttempt)
    {
        game.m_pinAttempt = false;
        TransitionTo("AwardMenu", false);
    }
    else
        TransitionTo("GameSelect", false);
}

void WinningScreen::OnExit()
{
    BackgroundVideo& video = g_FE->m_background;
    g_FE->SetBackgroundVideo("TrilloTV");
    g_FE->SetDrawBackground(true);
    // UpdateActive may have stopped or paused the video, depending on the edition; starting and
    // resuming covers both cases.
    video.StartVideoBackground();
    video.ResumeVideoBackground();
    TrilloGenericMenuScreen::OnExit();
}
}
