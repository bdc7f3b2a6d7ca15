/*
 * Lets the two singers of a duet swap parts before the song and records the outcome in the current
 * match. OnEnter resets the parts to 1 and 2, fills in names and avatars and enables either Back
 * or Cancel. OnActive starts the layout animation, which must reach its last frame before
 * UpdateInput accepts a first swap. A swap exchanges m_p1Part and m_p2Part at once, while
 * m_fadeText leaves it to Update to fade the part captions back in. OnExit turns the two parts
 * into chart names and the first singer.
 */
#include "main/frontend/screens/menus/SongSelect/PartSelectMenuScreen.h"

#include "base/Edition.h"
#include "libs/vantoPad/Pad.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/data/ContentPack.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/menus/SongSelect/SongScreenTexts.h"
#include "main/game/data/DataStore.h"

#include <algorithm>

namespace Frontend
{
namespace
{
const unsigned int kFirstPart = 0x9A07D7CB;
const unsigned int kSecondPart = 0x030E8671;
const unsigned int kSwitchText = 0xFBE6E5CC;
const unsigned int kMenuTitle = 0x40A328E2;

// The rows must follow the order of the Items enum, whose values serve as the item numbers below.
// Back and Cancel can share their second name because OnEnter leaves just one of them enabled.
const songscreens::ButtonSetUp kItems[] = {
    {"Switch_Button", "Switch_Button", 1, 1, 1, 2},
    {"Continue_Button", "Confirm_Button", 0, 2, 0, 2},
    {"Back_Button", "Back_Button", 0, 1, 0, 1},
    {"Cancel_Button", "Back_Button", 0, 1, 0, 1},
};

TrilFXManager* Fx() { return TRIL_TrilFXManager(); }

// True once an animation played with ANIMESH_MODE_PLAYANDSTICK rests on its last frame. A null
// effects manager or scene counts as not held, so a swap is then refused.
bool Held(const char* name)
{
    TrilFXAnimeshScene* scene = Fx() ? Fx()->GetAnimesh(name) : nullptr;
    return scene != nullptr && scene->SceneHeld();
}
}

const char* const PartSelectMenuScreen::kLayoutAnim =
    "animesh/frontend/PartSelect/Part_anim/PartSelectMenu_Anim_layout.ams";
const char* const PartSelectMenuScreen::kSwapAnim = "animesh/frontend/PartSelect/Part_anim/PartSelectMenu_Anim.ams";

PartSelectMenuScreen::PartSelectMenuScreen(const std::string& name)
    : TrilloGenericMenuScreen(name, "scripts/partsel.lua")
{
    // Back and Cancel both name this group as their sub-button, and OnEnter points its focus at
    // whichever of the two it left enabled.
    m_navButtonGroupID = m_menu.AddItemGroup({TrilloGenericSubMenu::kActiveSelection, kBackItem});
    songscreens::AddButtons(m_menu, kItems, kNumItems);
    m_menu.GetMenuItem(kBackItem)->m_subButton = m_navButtonGroupID;
    m_menu.GetMenuItem(kCancel)->m_subButton = m_navButtonGroupID;
    linkImageNodeToAnimeshLayer("Avatar_P1", "Avatar_P1");
    linkImageNodeToAnimeshLayer("Avatar_P2", "Avatar_P2");
    linkTextNodeToAnimeshLayer("Name_P1", "Text_AvatarNameP1");
    linkTextNodeToAnimeshLayer("Name_P2", "Text_AvatarNameP2");
    linkTextNodeToAnimeshLayer("Part_P1", "Text_Part1");
    linkTextNodeToAnimeshLayer("Part_P2", "Text_Part2");
    linkTextNodeToAnimeshLayer("Text_Song_Name", "Text_Song_Name");
    linkTextNodeToAnimeshLayer("Text_Movie_Name", "Text_Movie_Name");
    linkTextNodeToAnimeshLayer("Text_Prompt", "Text_Prompt");
    linkTextNodeToAnimeshLayer("Switch_Button_Text", "Switch_Button");
}

void PartSelectMenuScreen::OnEnter()
{
    TrilloGenericMenuScreen::OnEnter();
    glScene::World* world = m_worldHelper.m_world;
    m_menu.m_world = world;
    m_menu.OnEnter(true);
    songscreens::SetMenuBar(kMenuTitle, songscreens::kLegendContinue, songscreens::kLegendBack);

    MainGameData& game = g_pDataStore->maingame;
    // Arriving from any other screen keeps the flag as it was, and the flag later decides where
    // Back leads.
    const std::string& last = FEData().m_LastScreen;
    if (last == "AwardMenu")
        game.m_pinAttempt = true;
    else if (last == "SongSelect")
        game.m_pinAttempt = false;

    FrontendData& fe = FEData();
    const GameInitData& match = *g_pDataStore->matches.GetCurrentMatch();
    const char* const names[2] = {"Name_P1", "Name_P2"};
    const char* const avatars[2] = {"Avatar_P1", "Avatar_P2"};
    for (int i = 0; i < 2; ++i)
    {
        const int profile = songscreens::ProfileOfSlot(match.m_playerNumber[i]);
        songscreens::SetText(world, names[i], songscreens::ProfileName(profile));
        // Keeps the avatar number inside the texture array: a value of kNumAvatars or more shows
        // the last picture instead of reading past the end.
        const int avatar = std::clamp(songscreens::ProfileAvatar(profile), 0, FrontendData::kNumAvatars - 1);
        songscreens::SetPicture(world, avatars[i], &fe.m_avatarNormalTextures[avatar]);
    }
    songscreens::SetText(world, "Part_P1", kFirstPart);
    songscreens::SetText(world, "Part_P2", kSecondPart);
    songscreens::SetText(world, "Switch_Button_Text", kSwitchText);
    songscreens::ShowSongTexts(world, "Text_Song_Name", "Text_Movie_Name");

    m_fadeText = false;
    m_isPlayingLayoutAnim = true;
    // Agrees with the captions set above, so a visit starts unswapped even if the last one ended
    // swapped.
    m_p1Part = 1;
    m_p2Part = 2;

    // Both are enabled first because the previous visit may have disabled the one needed now. A
    // run of one match then offers Back, a longer run offers Cancel, which asks before leaving.
    EnableItem(kBackItem);
    EnableItem(kCancel);
    const bool oneMatch = g_pDataStore->matches.m_numMatches == 1;
    DisableItem(oneMatch ? kCancel : kBackItem);
    m_worldHelper.RunGlSceneScript(oneMatch ? "FadeInBack" : "FadeInCancel");
    m_menu.SetSubMenuFocus(m_navButtonGroupID, oneMatch ? kBackItem : kCancel);

    m_menu.SetSelectedItemNum(kContinue);
    g_FE->PlaySound(kSoundPartToSingEnter);
    if (Data::Song* song = songscreens::CurrentSong())
    {
        if (song->m_av)
            g_FE->SetBackgroundVideo(song->m_av->m_video_filename.c_str());
    }
}

void PartSelectMenuScreen::OnActive()
{
    TrilloGenericMenuScreen::OnActive();
    if (TrilFXManager* fx = Fx())
        fx->PlayAnimesh(kLayoutAnim, ANIMESH_MODE_PLAYANDSTICK);
}

void PartSelectMenuScreen::OnDeactive()
{
    if (TrilFXManager* fx = Fx())
    {
        fx->StopAnimesh(kLayoutAnim);
        fx->StopAnimesh(kSwapAnim);
    }
    TrilloGenericMenuScreen::OnDeactive();
    g_FE->PlaySound(kSoundOptionsBlueBoxVanish);
}

void PartSelectMenuScreen::OnExit()
{
    // The singer holding part 1 starts, counted from 0. After one swap m_p1Part is 2 and m_p2Part
    // is 1, so this stores 1, slot 0 gets the chart of part 2 and slot 1 the chart of part 1.
    g_pDataStore->maingame.m_firstPlayerToSing = m_p1Part == 2 ? 1 : 0;
    GameInitData& match = *g_pDataStore->matches.GetCurrentMatch();
    match.m_songFilename[0] = songscreens::ChartOfPart(m_p1Part);
    match.m_songFilename[1] = songscreens::ChartOfPart(m_p2Part);
    TrilloGenericMenuScreen::OnExit();
}

// The two parts are always 1 and 2 in some order, so m_p1Part alone settles both captions.
void PartSelectMenuScreen::ShowParts()
{
    glScene::World* world = m_worldHelper.m_world;
    songscreens::SetText(world, "Part_P1", m_p1Part == 1 ? kFirstPart : kSecondPart);
    songscreens::SetText(world, "Part_P2", m_p1Part == 1 ? kSecondPart : kFirstPart);
}

void PartSelectMenuScreen::SwitchParts()
{
    std::swap(m_p1Part, m_p2Part);
    ShowParts();
}

void PartSelectMenuScreen::Update(float dt)
{
    TrilloGenericMenuScreen::Update(dt);
    // The flag stays set from the swap until FadePartsOut has ended. Clearing it here starts
    // FadePartsIn once per swap and not on every frame.
    if (m_fadeText && !m_worldHelper.IsRunningScript("FadePartsOut"))
    {
        m_fadeText = false;
        if (!m_worldHelper.IsRunningScript("FadePartsIn"))
            m_worldHelper.RunGlSceneScript("FadePartsIn");
    }
}

void PartSelectMenuScreen::AskToQuit() { songscreens::AskQuitQuestion(MsgBoxCallbackMaybeExit, this); }

// Gets the screen back through the untyped pointer that was handed to AskQuitQuestion. Only an
// answer of 1 leaves the screen.
void PartSelectMenuScreen::MsgBoxCallbackMaybeExit(void* screen, int answer)
{
    auto* self = static_cast<PartSelectMenuScreen*>(screen);
    if (answer != 1)
    {
        // Makes the next UpdateInput skip its turn, so the release that answered the box is not
        // also taken as a choice on this screen.
        self->m_justExitedMessageBox = true;
        return;
    }
    MainGameData& game = g_pDataStore->maingame;
    if (game.m_pinAttempt)
    {
        if (CurrentEdition().laterCodeState)
            game.m_pinAttempt = false;
        self->TransitionTo("AwardMenu", true);
    }
    else
        self->TransitionTo("SongSelect", true);
}

void PartSelectMenuScreen::UpdateInput()
{
    vantoPad::Pad* pad = g_FE->GetController(0);
    if (pad == nullptr)
        return;
    if (m_justExitedMessageBox)
    {
        m_justExitedMessageBox = false;
        return;
    }
    MainGameData& game = g_pDataStore->maingame;
    // Go is tested first, so if both keys are released in one frame the selected item runs and
    // Back is ignored.
    if (pad->IsReleased(vantoPad::Pad::kGo))
    {
        switch (m_menu.GetSelectedItemNum())
        {
        case kSwitch:
        {
            TrilFXManager* fx = Fx();
            // A swap starts only once the previous animation holds its last frame, so swaps never overlap.
            if (fx == nullptr || !(Held(kSwapAnim) || Held(kLayoutAnim)))
                break;
            m_fadeText = true;
            m_worldHelper.RunGlSceneScript("FadePartsOut");
            fx->PlayAnimesh(kSwapAnim, ANIMESH_MODE_PLAYANDSTICK);
            // Only the first swap after an entry has a layout animation to stop; later swaps
            // replay the swap animation alone.
            if (m_isPlayingLayoutAnim)
            {
                fx->StopAnimesh(kLayoutAnim);
                m_isPlayingLayoutAnim = false;
            }
            if (!pad->IsPointingAtTV())
                g_FE->PlaySound(kSoundSelect);
            SwitchParts();
            break;
        }
        case kContinue:
            TransitionTo("SongSummary", false);
            break;
        case kBackItem:
            TransitionTo(game.m_pinAttempt ? "AwardMenu" : "SongSelect", true);
            break;
        case kCancel:
            AskToQuit();
            break;
        default:
            break;
        }
    }
    else if (pad->IsReleased(vantoPad::Pad::kBack))
    {
        // With a single match the Back key leaves at once; with more it puts the question first,
        // as the Cancel item does.
        if (g_pDataStore->matches.m_numMatches == 1)
        {
            TransitionTo("SongSelect", true);
            g_FE->PlaySound(kSoundGoBack);
        }
        else
        {
            if (game.m_pinAttempt)
            {
                game.m_pinAttempt = false;
                songscreens::AskQuitQuestion(songscreens::kQuitAwardAttempt, MsgBoxCallbackMaybeExit, this);
                return;
            }
            AskToQuit();
        }
    }
}
}
