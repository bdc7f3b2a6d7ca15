/*
 * Lets the singers pick a difficulty, shows a live loudness meter per microphone and then hands
 * the current match to the game screen. OnEnter picks the layout from the match, fills in names,
 * pictures and labels, and starts microphone monitoring, which OnExit stops. OnActive reads where
 * the meters sit and starts their fade, UpdateActive moves their levels and Draw paints them over
 * the scene. UpdateInput turns pad releases into a new difficulty, a start through StartGameNew or
 * a way out. The match, the remembered difficulties and m_pinAttempt live in the global data
 * store, so they outlast the page.
 */
#include "main/frontend/screens/menus/SongSelect/SongSummaryMenuScreen.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "libs/vantoFormats/Crc32.h"
#include "libs/vantoPad/Pad.h"
#include "libs/vantogl/vantogl.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/audio/LiveMicMonitor.h"
#include "main/data/ContentPack.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/messagebox/PadRemovedScreen.h"
#include "main/frontend/screens/game/GameScreen.h"
#include "main/frontend/screens/game/ScoreSummaryRules.h"
#include "main/frontend/screens/game/ScoreSummaryScreen.h"
#include "main/frontend/screens/menus/SongSelect/SongScreenTexts.h"
#include "main/game/data/DataStore.h"
#include "main/game/logic/LogicManager.h"
#include "main/game/logic/MainGameLogic.h"
#include "main/game/rendering/TrilloTwoRendererNew.h"
#include "main/io/FileHelpers.h"
#include "main/microphone/NewMic.h"

#include <algorithm>

namespace Frontend
{
namespace
{
// Text ids indexed by choice: 0 easy, 1 normal, 2 hard. The buttons of a row stand in the same
// order, so an item number minus the row's first item is the index.
const unsigned int kDifficultyLabels[3] = {0x968EA703, 0x6CC0B407, 0x1EF92246};
const unsigned int kFamilyName = 0xAD99470D;
const unsigned int kMenuTitle = 0xDC8BC30B;
const char* const kMeterTextures[2] = {
    "frontend/skins/shared/textures/songconfirmation/Icons_SongConfirm_P1Volume.tex",
    "frontend/skins/shared/textures/songconfirmation/Icons_SongConfirm_P2Volume.tex"};
const float kMeterOmega = 40.0f;

// The row order must match the Items enum, because the constructor and UpdateInput address the
// buttons by those values. The four numbers are the neighbours, given as row indices of this same
// table, with -1 for none: Go's 2, 8, 5, 8 lead to Hard_P1, Cancel, Hard_P2 and Cancel.
const songscreens::ButtonSetUp kItems[] = {
    {"Diff_Easy_P1", "Diff_Easy_P1", 3, 1, 6, 2},
    {"Diff_Normal_P1", "Diff_Normal_P1", 4, 2, 6, 0},
    {"Diff_Hard_P1", "Diff_Hard_P1", 5, 0, 6, 1},
    {"Diff_Easy_P2", "Diff_Easy_P2", 6, 4, 0, 5},
    {"Diff_Normal_P2", "Diff_Normal_P2", 6, 5, 1, 3},
    {"Diff_Hard_P2", "Diff_Hard_P2", 6, 3, 2, 4},
    {"Go", "Confirm_Button", 2, 8, 5, 8},
    {"Back", "Back_Button", -1, -1, -1, -1},
    {"Cancel", "Back_Button", 0, 6, 3, 6},
};

// Any value other than 1 or 2, -1 included, gives easy.
GameInitData::DifficultyLevel DifficultyOf(int choice)
{
    return choice == 1 ? GameInitData::kMedium : choice == 2 ? GameInitData::kHard : GameInitData::kEasy;
}

// A missing microphone factory or a missing microphone counts as not connected, so callers need no
// null checks of their own.
bool MicConnected(unsigned int i)
{
    Audio::NewMicFactory* mics = Audio::GetNewMicFactory();
    Audio::NewMic* mic = mics ? mics->GetMic(i) : nullptr;
    return mic != nullptr && mic->IsConnected();
}

// Both duet modes choose parts on their own page first, which is why ExitBack returns to
// PartSelect for them.
bool IsDuetMode(GameInitData::GameMode mode)
{
    return mode == GameInitData::kDuet || mode == GameInitData::kSingleMicDuet;
}
}

SongSummaryMenuScreen::SongSummaryMenuScreen(const std::string& name)
    : TrilloGenericMenuScreen(name, "scripts/selsummary.lua")
{
    // The data store is checked here because the screen may be built before the store exists; the
    // later methods use it without a check.
    if (g_pDataStore)
        g_pDataStore->maingame.m_pinAttempt = false;
    // Every profile starts at choice 1, normal.
    std::fill(std::begin(m_playerDifficulties), std::end(m_playerDifficulties), 1);
    m_p1ButtonGroupID = m_menu.AddItemGroup({TrilloGenericSubMenu::kNoSelection, kNormalP1});
    m_p2ButtonGroupID = m_menu.AddItemGroup({TrilloGenericSubMenu::kNoSelection, kNormalP2});
    m_navButtonGroupID = m_menu.AddItemGroup({TrilloGenericSubMenu::kActiveSelection, kGo});
    // Back has no neighbours: the cross pad reaches and leaves it in UpdateInput.
    songscreens::AddButtons(m_menu, kItems, kNumItems);
    // The items must have been added already. Items 0 to 2 go to the first singer's group, 3 to 5
    // to the second's and 6 to 8 to the navigation group, so a new button has to be put into the
    // right range of the enum.
    for (int i = 0; i < kNumItems; ++i)
        m_menu.GetMenuItem(i)->m_subButton = i <= kHardP1   ? m_p1ButtonGroupID
                                             : i <= kHardP2 ? m_p2ButtonGroupID
                                                            : m_navButtonGroupID;
    m_menu.SetSubMenuFocus(m_p1ButtonGroupID, kNormalP1);
    m_menu.SetSubMenuFocus(m_p2ButtonGroupID, kNormalP2);
    m_menu.SetSubMenuFocus(m_navButtonGroupID, kGo);
    m_menu.SetSelectedItemNum(kGo);
    // The first name is the scene node that OnEnter later fills through SetText or SetPicture, the
    // second the layer it is tied to. Renaming a node here means renaming it there too.
    linkTextNodeToAnimeshLayer("Name_P1", "Text_AvatarNameP1");
    linkTextNodeToAnimeshLayer("Name_P2", "Text_AvatarNameP2");
    linkTextNodeToAnimeshLayer("DiffText_P1", "Text_DifficultyP1");
    linkTextNodeToAnimeshLayer("DiffText_P2", "Text_DifficultyP2");
    linkTextNodeToAnimeshLayer("SongText", "Text_Song_Name");
    linkTextNodeToAnimeshLayer("Text_Movie_Name", "Text_Movie_Name");
    linkImageNodeToAnimeshLayer("Avatar_P1", "Avatar_P1");
    linkImageNodeToAnimeshLayer("Avatar_P2", "Avatar_P2");
    linkImageNodeToAnimeshLayer("EQP1", "EQ_P1");
    linkImageNodeToAnimeshLayer("EQP2", "EQ_P2");
}

const GameInitData& SongSummaryMenuScreen::Match() const { return *g_pDataStore->matches.GetCurrentMatch(); }

// A family match counts as one singer however many players it has: it shows one name, one picture
// and one difficulty row.
bool SongSummaryMenuScreen::OneSingerLayout() const
{
    return Match().m_numPlayers <= 1 || Match().m_gameMode == GameInitData::kFamily;
}

Data::Song* SongSummaryMenuScreen::GetSong() const { return songscreens::CurrentSong(); }

std::string SongSummaryMenuScreen::GetSongPartFileName(int part) const { return songscreens::ChartOfPart(part); }

void SongSummaryMenuScreen::AnimeshSetup()
{
    // Indexed by animesh kind, so the order must follow that enumeration; OnActive later asks for
    // the kLayout entry by its name.
    static const char* const kMeshes[kNumAnimeshKinds] = {"SongSummary_inLeft.ams", "SongSummary_inRight.ams",
                                                          "SongSummary_layout.ams", "SongSummary_outRight.ams",
                                                          "SongSummary_outLeft.ams"};
    // The folder depends on the current match, so the names are set again on each entry. A family
    // match with three players still gets the P1 folder.
    const std::string folder = std::string("animesh/frontend/SongSummary/") + (OneSingerLayout() ? "P1/" : "P2/");
    for (int kind = 0; kind < kNumAnimeshKinds; ++kind)
        SetAnimeshName(kind, (folder + kMeshes[kind]).c_str());
}

// The chosen value must be 0 to 2, or a button of another row would light up; callers clamp it or
// derive it from the selected item. With kEasyP2 and 2, items 3 and 4 are deactivated and item 5
// is activated.
void SongSummaryMenuScreen::ShowDifficulty(int firstItem, int chosen)
{
    for (int i = firstItem; i < firstItem + 3; ++i)
    {
        if (i != firstItem + chosen)
            ButtonAction(kButtonDeactivate, i);
    }
    ButtonActivate(firstItem + chosen);
}

void SongSummaryMenuScreen::OnEnter()
{
    AnimeshSetup();
    Data::Song* song = GetSong();
    VANTO_ASSERT(song);
    VANTO_ASSERT(song && song->m_av);
    // A missing song or m_av gives an empty name here, so nothing below reads through a null
    // pointer.
    const std::string video = song && song->m_av ? song->m_av->m_video_filename : std::string();
    const size_t filenameLength = video.size();
    VANTO_ASSERT_MSG(filenameLength > 0, "filenameLength > 0 && \"Empty filename supplied.  Check content.xml\"");
    // The search starts at index 1, so a leading dot is not taken for the start of the extension.
    // The name is cut at the first dot found: "clip.part.ext" is stored as "clip", while the
    // background video gets the full name.
    const size_t dot = video.find('.', 1);
    g_pDataStore->video.m_videoFilename = dot == std::string::npos ? video : video.substr(0, dot);
    g_FE->SetBackgroundVideo(video.c_str());
    g_FE->SetDrawBackground(true);
    m_justExitedMessageBox = false;

    MainGameData& game = g_pDataStore->maingame;
    // Coming from the award menu marks an award attempt and coming from the mode page ends one.
    // Any other previous screen leaves the flag alone, so it survives a detour such as the part
    // selection.
    const std::string& last = FEData().m_LastScreen;
    if (last == "AwardMenu")
        game.m_pinAttempt = true;
    else if (last == "ModeIdentScreen")
        game.m_pinAttempt = false;

    TrilloGenericMenuScreen::OnEnter();
    glScene::World* world = m_worldHelper.m_world;
    m_menu.m_world = world;
    m_menu.OnEnter(true);
    m_menu.SetSelectedItemNum(kEasyP1);
    // An earlier visit with one singer may have left the second row disabled, so all six buttons
    // are enabled before the branch below disables that row again where needed.
    for (int item : {kEasyP2, kNormalP2, kHardP2, kEasyP1, kNormalP1, kHardP1})
        EnableItem(item);
    ButtonActivate(kNormalP1);
    ButtonActivate(kNormalP2);

    const GameInitData& match = Match();
    const bool oneSinger = OneSingerLayout();
    if (oneSinger)
    {
        m_worldHelper.RunGlSceneScript("OnePlayer");
        for (int item : {kEasyP2, kNormalP2, kHardP2})
            DisableItem(item);
    }
    else
    {
        m_worldHelper.RunGlSceneScript(match.m_gameMode == GameInitData::kSingleMicDuet ? "TwoPlayerSingleMicDuet"
                                                                                        : "TwoPlayer");
    }
    // Exactly one of Back and Cancel is enabled, as both sit on the Back_Button layer. A single
    // match or a duet gets Back, which leaves at once; a series of three solo matches gets Cancel,
    // which asks first. UpdateInput tells the two cases apart by whether Cancel is disabled.
    const bool backOnly = g_pDataStore->matches.m_numMatches == 1 || IsDuetMode(match.m_gameMode);
    EnableItem(backOnly ? kBack : kCancel);
    DisableItem(backOnly ? kCancel : kBack);
    m_worldHelper.RunGlSceneScript(backOnly ? "FadeInBackButton" : "FadeInCancelButton");

    FrontendData& fe = FEData();
    const int profile1 = songscreens::ProfileOfSlot(match.m_playerNumber[0]);
    const int avatar1 = songscreens::ProfileAvatar(profile1);
    const bool family = match.m_gameMode == GameInitData::kFamily;
    // The clamp keeps the index inside the picture table: an avatar of -1 shows picture 0.
    songscreens::SetPicture(world, "Avatar_P1",
                            family ? &fe.m_avatarFamilyNormalTexture
                                   : &fe.m_avatarNormalTextures[std::clamp(avatar1, 0, FrontendData::kNumAvatars - 1)]);
    // This is the profile's own difficulty, a starting value that the last selected difficulty
    // replaces further down.
    m_p1_diff = m_playerDifficulties[std::clamp(profile1, 0, kNumProfiles - 1)];
    const int profile2 = songscreens::ProfileOfSlot(match.m_playerNumber[1]);
    const int avatar2 = songscreens::ProfileAvatar(profile2);
    m_p2_diff = m_playerDifficulties[std::clamp(profile2, 0, kNumProfiles - 1)];
    songscreens::SetPicture(world, "Avatar_P2",
                            &fe.m_avatarNormalTextures[std::clamp(avatar2, 0, FrontendData::kNumAvatars - 1)]);

    songscreens::SetMenuBar(kMenuTitle, songscreens::kLegendContinue, songscreens::kLegendBack);
    m_menu.SetSelectedItemNum(kGo);
    // The prompt for missing microphones stays off until Go is pressed, when
    // AskForMissingMicrophones turns it on.
    g_FE->EnableMicRemovedScreen(false);
    // A single-microphone duet has two singers but monitors one microphone. Other modes monitor
    // one per player up to two, so four players still give 2. OnExit shuts the monitoring down
    // again.
    Audio::InitMicPlayback2(match.m_gameMode == GameInitData::kSingleMicDuet ? 1u : std::min(match.m_numPlayers, 2u));
    // Normal is a placeholder: UpdateInput rewrites both labels from the selected button or the
    // chosen difficulty.
    songscreens::SetText(world, "DiffText_P1", kDifficultyLabels[1]);
    songscreens::SetText(world, "DiffText_P2", kDifficultyLabels[1]);
    if (family)
        songscreens::SetText(world, "Name_P1", kFamilyName);
    else
        songscreens::SetText(world, "Name_P1", songscreens::ProfileName(profile1));
    if (match.m_numPlayers > 1)
        songscreens::SetText(world, "Name_P2", songscreens::ProfileName(profile2));
    songscreens::ShowSongTexts(world, "SongText", "Text_Movie_Name");
    g_FE->PlaySound(kSoundPlayerBoxExpands);
    // The meters start invisible; they fade in once OnActive has found their places and set
    // m_fadeIn.
    m_alpha = 0.0f;

    // -1 means that no difficulty has been picked yet. Otherwise the last pick wins over the
    // profile's value: with a profile at 1 and a last pick of 2, the row opens on hard.
    if (game.m_playerOneLastSelectedDifficulty != -1)
        m_p1_diff = game.m_playerOneLastSelectedDifficulty;
    ShowDifficulty(kEasyP1, std::clamp(m_p1_diff, 0, 2));
    if (match.m_numPlayers > 1)
    {
        if (game.m_playerTwoLastSelectedDifficulty != -1)
            m_p2_diff = game.m_playerTwoLastSelectedDifficulty;
        ShowDifficulty(kEasyP2, std::clamp(m_p2_diff, 0, 2));
    }
}

void SongSummaryMenuScreen::OnExit()
{
    Audio::ShutdownMicPlayback2();
    TrilloGenericMenuScreen::OnExit();
    GameInitData& match = *g_pDataStore->matches.GetCurrentMatch();
    // Single-microphone duets sing the solo chart too: its pages say who sings.
    if (match.m_gameMode != GameInitData::kDuet)
    {
        // Part 0 is written to each singer's slot, replacing part charts left there by an earlier
        // choice. The loop is bounded by kNumParts as well, since the player count may exceed the
        // array. StartGameNew relies on this step for matches with two singers.
        const std::string solo = GetSongPartFileName(0);
        for (unsigned int i = 0; i < match.m_numPlayers && i < GameInitData::kNumParts; ++i)
            match.m_songFilename[i] = solo;
    }
    // The background is switched off just for the game screen, so the video keeps running behind
    // other menus.
    if (FEData().m_NextScreen == "Trillo2Game")
        g_FE->SetDrawBackground(false);
    g_FE->EnableMicRemovedScreen(false);
}

void SongSummaryMenuScreen::OnActive()
{
    TrilloGenericMenuScreen::OnActive();
    TrilFXManager* fx = TRIL_TrilFXManager();
    // The places are read now because they come from the corners of the layout's layers. Without
    // the manager, the layout or a layer, a meter keeps the place it had before.
    if (TrilFXAnimeshScene* layout = fx ? fx->GetAnimesh(GetAnimeshName(kLayout)) : nullptr)
    {
        vantoMath::vector3* const at[2] = {&m_p1EqPos, &m_p2EqPos};
        const char* const layers[2] = {"EQ_P1", "EQ_P2"};
        for (int i = 0; i < 2; ++i)
        {
            // A layer's place is its top-left corner.
            const auto path = layout->m_pathMap.find(Crc32StringA(layers[i]));
            if (path != layout->m_pathMap.end() && path->second != nullptr)
                *at[i] = vantoMath::vector3(path->second->m_vertexPos[2][0], path->second->m_vertexPos[2][1], 0.0f);
        }
    }
    m_fadeIn = true;
}

void SongSummaryMenuScreen::OnDeactive()
{
    TrilloGenericMenuScreen::OnDeactive();
    g_FE->PlaySound(kSoundOptionsBlueBoxVanish);
    m_fadeIn = false;
}

void SongSummaryMenuScreen::LoadAssets()
{
    m_equaliserP1Texture = LoadTexture(kMeterTextures[0]);
    m_equaliserP2Texture = LoadTexture(kMeterTextures[1]);
}

void SongSummaryMenuScreen::UnloadAssets()
{
    DeleteTexture(m_equaliserP1Texture);
    DeleteTexture(m_equaliserP2Texture);
    // Back to 0, the value before LoadAssets, so the members do not go on naming deleted textures.
    m_equaliserP1Texture = 0;
    m_equaliserP2Texture = 0;
}

void SongSummaryMenuScreen::Update(float dt)
{
    TrilloGenericMenuScreen::Update(dt);
    // Fading out happens here and fading in happens in UpdateActive, so the meters can still
    // vanish after OnDeactive. At 20.5 per second a full fade takes about 0.05 seconds, or three
    // steps at 60 frames per second.
    if (!m_fadeIn)
        m_alpha = std::max(0.0f, m_alpha - m_fadeSpeed * dt);
}

float SongSummaryMenuScreen::MeterTarget(float loudness, float level, bool micConnected)
{
    // The trace is slightly above 0, because DrawMeter skips levels of 0 and below.
    if (!micConnected)
        return 0.000095f;
    const float target = loudness * 1.7f;
    // A loudness of 0.5 gives a target of 0.85. A loudness of 0.6 would give 1.02, which is over
    // the cap, so the target becomes 0.95 plus a fifteenth of the current level. Fed back step by
    // step, a loud voice settles near 1.018, where the level equals its own target.
    return target > 0.95f ? 0.95f + level / 15.0f : target;
}

// The factor k stands in for exp(-x) as the reciprocal of a cubic, which stays between 0 and 1 for
// any positive step, so a long frame cannot make the meter overshoot wildly. From level 0 at rest
// towards 1 with dt 0.025, x is 1, k is about 0.368, and the step ends at level 0.263 with
// velocity 14.7. A dt of 0 changes nothing.
void SongSummaryMenuScreen::StepMeter(float& level, float& velocity, float target, float dt)
{
    const float x = kMeterOmega * dt;
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float d = level - target;
    // Taken from the old velocity, so this has to come before the velocity is overwritten.
    const float t = (velocity + kMeterOmega * d) * dt;
    velocity = (velocity - kMeterOmega * t) * k;
    level = target + (d + t) * k;
}

void SongSummaryMenuScreen::UpdateActive(float dt)
{
    TrilloGenericMenuScreen::UpdateActive(dt);
    if (m_fadeIn)
        m_alpha = std::min(1.0f, m_alpha + m_fadeSpeed * dt);
    // The target depends on the level of the previous step, so it is worked out before StepMeter
    // moves that level.
    m_mic1VolTarget = MeterTarget(Audio::GetMicPlayback2Loudness(0), m_mic1Vol, MicConnected(0));
    StepMeter(m_mic1Vol, m_mic1VolState, m_mic1VolTarget, dt);
    if (Match().m_numPlayers > 1)
    {
        m_mic2VolTarget = MeterTarget(Audio::GetMicPlayback2Loudness(1), m_mic2Vol, MicConnected(1));
        StepMeter(m_mic2Vol, m_mic2VolState, m_mic2VolTarget, dt);
    }
}

void SongSummaryMenuScreen::DrawMeter(uint32_t texture, const vantoMath::vector3& at, float level, bool oneSinger) const
{
    // A silent meter draws nothing: a bar scaled by a level of 0 or below has no height to show.
    if (level <= 0.0f)
        return;
    vantoGlSetTexture(texture);
    // The bar grows upwards: its top edge rises with the level while the texture is cut from 1 -
    // level down to 1, so the picture is uncovered instead of squeezed. At level 0.5 the top lies
    // about 100 units below the layer's corner, the height is about 95 and the lower half of the
    // texture shows. The other branch does the same with a smaller bar.
    if (oneSinger)
        vantoGlDrawSpriteTLUV(at.GetX() + 2.0f, at.GetY() + 256.0f / 1.29f - (256.0f / 1.3f) * level, 0.0f,
                              0.68f * 128.0f, (256.0f / 1.35f) * level, 0.0f, 1.0f - level, 1.0f, 1.0f);
    else
        vantoGlDrawSpriteTLUV(at.GetX() + 1.0f, at.GetY() + (256.0f / 1.4f) * (1.0f - level), 0.0f, 0.65f * 128.0f,
                              (256.0f / 1.5f) * level, 0.0f, 1.0f - level, 1.0f, 1.0f);
}

void SongSummaryMenuScreen::Draw()
{
    // The colour is global drawing state. It is saved here and put back at the end, so the meters'
    // alpha does not tint what is drawn after this page.
    const u32 previous = vantoGlGetColor();
    vantoGlColor(0xFFFFFFFFu);
    m_worldHelper.Render();
    TrilloGenericMenuScreen::Draw();
    vantoGlColor4f(1.0f, 1.0f, 1.0f, m_alpha);
    const bool oneSinger = OneSingerLayout();
    DrawMeter(m_equaliserP1Texture, m_p1EqPos, m_mic1Vol, oneSinger);
    // A single-microphone duet has two names on the page but one microphone, so the second meter
    // is left out.
    if (!oneSinger && Match().m_gameMode != GameInitData::kSingleMicDuet)
        DrawMeter(m_equaliserP2Texture, m_p2EqPos, m_mic2Vol, false);
    vantoGlColor(previous);
}

void SongSummaryMenuScreen::UpdateInput()
{
    vantoPad::Pad* pad = g_FE->GetController(0);
    if (pad == nullptr)
        return;
    // One pass is skipped after the quit question is answered with staying, so that the press that
    // closed the box is not read again as Go or Back on this page.
    if (m_justExitedMessageBox)
    {
        m_justExitedMessageBox = false;
        return;
    }
    glScene::World* world = m_worldHelper.m_world;
    MainGameData& game = g_pDataStore->maingame;
    // Read once for the whole pass: when the code below moves the selection, the labels follow on
    // the next pass.
    const int sel = m_menu.GetSelectedItemNum();
    const bool onRow1 = sel >= kEasyP1 && sel <= kHardP1;
    const bool onRow2 = sel >= kEasyP2 && sel <= kHardP2;
    // While the cursor is on a row, its label previews the difficulty under the cursor. The end of
    // this method puts the chosen one back when the cursor is elsewhere.
    if (onRow1)
        songscreens::SetText(world, "DiffText_P1", kDifficultyLabels[sel - kEasyP1]);
    if (onRow2)
        songscreens::SetText(world, "DiffText_P2", kDifficultyLabels[sel - kEasyP2]);

    if (pad->IsReleased(vantoPad::Pad::kGo))
    {
        if (onRow1)
        {
            ShowDifficulty(kEasyP1, sel - kEasyP1);
            // Stored twice: the member feeds StartGameNew, and the copy in the data store lets the
            // next OnEnter open on the same choice. With kHardP1 selected the value is 2.
            m_p1_diff = game.m_playerOneLastSelectedDifficulty = sel - kEasyP1;
            g_FE->PlaySound(kSoundRadioButtonSelect);
        }
        else if (onRow2)
        {
            ShowDifficulty(kEasyP2, sel - kEasyP2);
            m_p2_diff = game.m_playerTwoLastSelectedDifficulty = sel - kEasyP2;
            g_FE->PlaySound(kSoundRadioButtonSelect);
        }
        else if (sel == kGo)
        {
            // Go does nothing while the background video is still loading.
            if (!g_FE->m_background.IsVideoLoading())
            {
                PlaySelectSound();
                // The page stays up with the prompt over it, and Go has to be pressed again to
                // start.
                if (AskForMissingMicrophones())
                    return;
                m_fadeIn = false;
                StartGameNew();
            }
        }
        else if (sel == kBack)
        {
            m_fadeIn = false;
            ExitBack();
        }
        else if (sel == kCancel)
        {
            m_fadeIn = false;
            AskToQuit();
        }
    }
    else if (pad->IsReleased(vantoPad::Pad::kBack))
    {
        if (Match().m_gameMode == GameInitData::kDuet)
            ExitBack();
        else if (g_pDataStore->matches.m_numMatches != 1)
            AskToQuit();
        else
            ExitBack();
    }
    else if (pad->IsReleased(vantoPad::Pad::kLeft) || pad->IsReleased(vantoPad::Pad::kRight))
    {
        // The table gives Go the neighbour Cancel and gives Back none, so moving sideways between
        // Go and Back is handled here, when Back has taken Cancel's place.
        if (sel == kBack)
            m_menu.SetSelectedItemNum(kGo);
        else if (sel == kGo && m_menu.IsButtonDisabled(kCancel))
            m_menu.SetSelectedItemNum(kBack);
    }
    else if (sel == kBack && pad->IsReleased(vantoPad::Pad::kUp))
        m_menu.SetSelectedItemNum(kEasyP1);
    else if (sel == kBack && pad->IsReleased(vantoPad::Pad::kDown))
        m_menu.SetSelectedItemNum(kEasyP2);

    if (!onRow1)
        songscreens::SetText(world, "DiffText_P1", kDifficultyLabels[std::clamp(m_p1_diff, 0, 2)]);
    if (!onRow2)
        songscreens::SetText(world, "DiffText_P2", kDifficultyLabels[std::clamp(m_p2_diff, 0, 2)]);
}

void SongSummaryMenuScreen::AskToQuit() { songscreens::AskQuitQuestion(MsgBoxCallbackMaybeExit, this); }

// The void pointer must be the screen that AskToQuit passed along. Answer 1 quits and any other
// answer stays on the page.
void SongSummaryMenuScreen::MsgBoxCallbackMaybeExit(void* screen, int answer)
{
    auto* self = static_cast<SongSummaryMenuScreen*>(screen);
    if (answer == 1)
    {
        self->ExitBack();
        return;
    }
    self->m_justExitedMessageBox = true;
    if (CurrentEdition().laterCodeState)
        Audio::UnMuteMics();
}

void SongSummaryMenuScreen::ExitBack()
{
    m_fadeIn = false;
    MainGameData& game = g_pDataStore->maingame;
    MultiMatchData& matches = g_pDataStore->matches;
    std::string to;
    // The order of the tests matters. A duet goes back to the part selection even during an award
    // attempt and keeps the flag, while the second test ends the attempt on its way to the award
    // menu. Without either, the first match returns to the song list; a later one, say index 2, is
    // reset to 0 and returns to the game selection.
    if (IsDuetMode(Match().m_gameMode))
        to = "PartSelect";
    else if (game.m_pinAttempt)
    {
        game.m_pinAttempt = false;
        to = "AwardMenu";
    }
    else if (matches.m_currentMatchIdx == 0)
        to = "SongSelect";
    else
    {
        matches.m_currentMatchIdx = 0;
        to = "GameSelect";
    }
    TransitionTo(to, true);
    g_FE->PlaySound(kSoundGoBack);
}

void SongSummaryMenuScreen::ExitToPreviousScreen()
{
    m_fadeIn = false;
    // Unlike ExitBack, this goes to the award menu from a duet too, and leaves the flag set.
    if (g_pDataStore->maingame.m_pinAttempt)
    {
        TransitionTo("AwardMenu", true);
        return;
    }
    if (g_pDataStore->matches.m_currentMatchIdx != 0 && Match().m_gameMode == GameInitData::k1MicVersus)
        g_pDataStore->matches.Clear();
    ExitBack();
}

bool SongSummaryMenuScreen::AskForMissingMicrophones()
{
    PadRemovedScreen* prompt = g_FE->m_padRemoved;
    // Without a prompt screen nobody could be asked, so the start goes ahead.
    if (prompt == nullptr)
        return false;
    // The check comes first because MicMissing is read for its result.
    prompt->CheckMissingMics();
    if (!prompt->MicMissing())
        return false;
    // The pad-removed screen asks for them over this page and goes once they answer; Start then starts the song.
    g_FE->EnableMicRemovedScreen(true);
    return true;
}

void SongSummaryMenuScreen::StartGameNew()
{
    g_FE->SetDrawBackground(false);
    GameInitData& match = *g_pDataStore->matches.GetCurrentMatch();
    // Chart names are set here for one singer only; with two, OnExit fills in the solo chart or,
    // for a duet, leaves the part charts already in the match.
    if (OneSingerLayout())
    {
        match.m_difficultyLevel[0] = DifficultyOf(m_p1_diff);
        match.m_songFilename[0] = GetSongPartFileName(0);
        match.m_catchupLevel[0] = GameInitData::kCatchupStrong;
    }
    else
    {
        match.m_difficultyLevel[0] = DifficultyOf(m_p1_diff);
        match.m_difficultyLevel[1] = DifficultyOf(m_p2_diff);
        match.m_catchupLevel[0] = GameInitData::kCatchupStrong;
        match.m_catchupLevel[1] = GameInitData::kCatchupStrong;
    }
    // A screen that is not registered, or is of another type, gives null, and the start stops
    // before any transition.
    auto* game = dynamic_cast<GameScreen*>(g_FE->m_screens.FindScreen("Trillo2Game"));
    VANTO_ASSERT(game);
    if (game == nullptr)
        return;
    // The game screen is reused from song to song, so its old logic and renderer are cleared
    // before the new ones go in.
    game->m_logicManager->Clear();
    game->m_logicManager->QueueLogic(new MainGameLogic());
    game->ClearRenderer();
    game->SetRenderer(new TrilloTwoRendererNew());
    const MainGameData& state = g_pDataStore->maingame;
    // An award attempt takes precedence over quick play when the player quits from the pause menu.
    game->m_pauseQuitScreen = state.m_pinAttempt ? "AwardMenu" : state.m_isInQuickPlay ? "TitleScreen" : "GameSelect";
    TransitionTo("Trillo2Game", false);
    g_pDataStore->m_showFEFrame = false;
    g_FE->SetAllCursorsHidden(true);
    g_pDataStore->songStats.Clear();
    game->m_nextScreen = "ScoreSummary";
    // The results screen is optional here: if it is not found, the song starts all the same.
    if (auto* results = dynamic_cast<ScoreSummaryScreen*>(g_FE->m_screens.FindScreen("ScoreSummary")))
        results->m_nextScreen = scoresummary::ScreenAfterSong(g_pDataStore->matches.m_numMatches, state.m_pinAttempt);
}
}
