/*
 * Runs the page where a player slot picks one of the stored profiles, renames it or goes off to
 * choose its avatar. OnEnter settles which profile is shown and copies all profiles; UpdateInput
 * then steps through them, opens the keyboard or leaves, and leaving compares the profiles with
 * that copy to decide on a save. The shown index drives the name, the picture, the page script and
 * the arrows, so a change to it must be followed by a refresh of those. While a name is being
 * typed the menu's controls are off.
 */
#include "main/frontend/screens/menus/SongSelect/ProfileEditScreen.h"

#include "libs/vantoGlScene/Sprite.h"
#include "libs/vantoGlScene/World.h"
#include "libs/vantoPad/Pad.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/menus/SongSelect/SceneText.h"
#include "main/game/data/DataStore.h"
#include "main/savegame/MemCard.h"
#include "main/savegame/PlayerProfiles.h"
#include "main/ui/OnScreenKeyboard.h"
#include "main/utils/Language.h"

#include <cstdio>
#include <string>

namespace Frontend
{
namespace
{
typedef ProfileEditScreen P;

const int kLastProfile = PlayerProfiles::kNumProfiles - 1;
const unsigned int kNameEditText = 0x1505FED4;
const unsigned int kAvatarEditText = 0x2EB2A909;
const unsigned int kProfileNumbers[PlayerProfiles::kNumProfiles] = {0x797F9B10, 0xE076CAAA, 0x9771FA3C, 0x09156F9F,
                                                                    0x7E125F09, 0xE71B0EB3, 0x901C3E25, 0x00A323B4};
const unsigned int kTitle = 0xE68D21FA;
const unsigned int kSelectPrompt = 0x553FF494;
const unsigned int kBackPrompt = 0x12B24E13;

struct ItemNames
{
    const char* button;
    const char* infoLayer;
};
// In the order of the Item values, because the constructor uses the position as the item number.
// The last row is the profile row, whose info layer is the avatar's.
const ItemNames kItems[P::kNumItems] = {
    {"Confirm_Button", "Confirm_Button"},
    {"Cancel_Button", "Cancel_Button"},
    {"Name_Edit_Button", "Name_Edit_Button"},
    {"Avatar_Edit_Button", "Avatar_Edit_Button"},
    {"Left_Arrow", "Left_Arrow"},
    {"Right_Arrow", "Right_Arrow"},
    {"BlankArrowButton", "Avatar"},
};

// Up, right, down, left; -1 leaves a way unset.
struct Link
{
    int item, up, right, down, left;
};
// No link leads to an arrow. Left and right stay unset on the profile row because UpdateInput uses
// them there to step through the profiles.
const Link kNavigation[] = {
    {P::kProfileRowItem, P::kConfirmItem, -1, P::kNameItem, -1},
    {P::kNameItem, P::kProfileRowItem, -1, P::kAvatarItem, -1},
    {P::kAvatarItem, P::kNameItem, -1, P::kConfirmItem, -1},
    {P::kConfirmItem, P::kAvatarItem, P::kCancelItem, P::kProfileRowItem, P::kCancelItem},
    {P::kCancelItem, P::kAvatarItem, P::kConfirmItem, P::kProfileRowItem, P::kConfirmItem},
};

// The buffer holds 31 characters and the terminator; the longest text made here, such as
// TurnOnPage8, stays well below that.
std::string Numbered(const char* format, int number)
{
    char text[32];
    std::snprintf(text, sizeof(text), format, number);
    return text;
}

// Keeps an index inside the profile table: with eight profiles, -1 becomes 0 and 8 becomes 7.
int ClampProfile(int profile) { return profile < 0 ? 0 : profile > kLastProfile ? kLastProfile : profile; }

std::string Text(unsigned int id) { return Language::GetString(static_cast<int>(id)); }
}

ProfileEditScreen::ProfileEditScreen(const std::string& name) : TrilloGenericMenuScreen(name, "scripts/ProfileEdit.lua")
{
    // The names are set under the index at which the item was added, so nothing may be added to
    // the menu before this loop.
    for (int i = 0; i < kNumItems; ++i)
    {
        m_menu.AddItem(new glSceneButtonMenuItem());
        m_menu.SetButtonName(i, kItems[i].button);
        m_menu.SetInfoLayerName(i, kItems[i].infoLayer);
    }
    // Ties both arrows to the profile row, the item on which UpdateInput takes left and right.
    m_menu.GetMenuItem(kLeftArrowItem)->SetArrowButton(kProfileRowItem);
    m_menu.GetMenuItem(kRightArrowItem)->SetArrowButton(kProfileRowItem);
    // Counts from 1 as the scene's nodes do: profile 0 has the nodes Icon1, Icon1On and 1, all
    // tied to the layer Icon1.
    for (int i = 1; i <= PlayerProfiles::kNumProfiles; ++i)
    {
        const std::string layer = Numbered("Icon%d", i);
        linkImageNodeToAnimeshLayer(layer, layer);
        linkImageNodeToAnimeshLayer(Numbered("Icon%dOn", i), layer);
        linkTextNodeToAnimeshLayer(Numbered("%d", i), layer);
    }
    linkImageNodeToAnimeshLayer("Avatar", "Avatar");
    linkTextNodeToAnimeshLayer("Name", "Name");
    linkTextNodeToAnimeshLayer("NameEditButtonText", "Name_Edit_Button");
    linkTextNodeToAnimeshLayer("AvatarEditButtonText", "Avatar_Edit_Button");
    for (const Link& link : kNavigation)
        m_menu.SetButtonNavigation(link.item, link.up, link.right, link.down, link.left);
}

// Shows the profile at m_currentPlayerIndex. Its name goes into the name entry item as well as the
// scene, because Update copies the item's text to the scene each frame and would otherwise bring
// the previous name back.
void ProfileEditScreen::UpdatePlayerNameAndAvatar()
{
    const std::string name = PlayerProfiles::Name(m_currentPlayerIndex);
    m_nameEntryItem.SetText(reinterpret_cast<const unsigned char*>(name.c_str()));
    glScene::World* world = m_worldHelper.m_world;
    SetSceneText(FindSceneText(world, "Name"), name);
    m_worldHelper.RunGlSceneScript(Numbered("TurnOnPage%i", m_currentPlayerIndex + 1));
    // A null world matters only from here on: FindSceneText answers null for it and SetSceneText
    // ignores a null node.
    if (world == nullptr)
        return;
    // The handle itself, so the sprite draws whatever the front end holds for the avatar.
    if (auto* avatar = dynamic_cast<glScene::Sprite*>(glScene::CmpListFindByName(world->m_components, "Avatar")))
        avatar->m_textHandle = &FEData().m_avatarNormalTextures[PlayerProfiles::Avatar(m_currentPlayerIndex)];
}

void ProfileEditScreen::SaveNames()
{
    PlayerProfiles::SetName(m_currentPlayerIndex, reinterpret_cast<const char*>(m_nameEntryItem.GetText()));
}

void ProfileEditScreen::Update(float elapsed)
{
    TrilloGenericMenuScreen::Update(elapsed);
    g_pDataStore->m_showFEFrame = true;
    SetSceneText(FindSceneText(m_worldHelper.m_world, "Name"),
                 reinterpret_cast<const char*>(m_nameEntryItem.GetText()));
}

void ProfileEditScreen::UpdateActive(float elapsed)
{
    TrilloGenericMenuScreen::UpdateActive(elapsed);
    m_nameEntryItem.Update(elapsed);
}

void ProfileEditScreen::Draw()
{
    // The name entry is rendered after the scene so that it lies on top of it.
    glScene_Screen::Draw();
    m_nameEntryItem.Render();
}

// Moves one profile back for a negative step and one forward otherwise, stopping at the ends.
// Leaving an end turns on the arrow that was off there, and reaching one turns its arrow off. From
// 7 a step back enables the right arrow and shows 6; from 1 it shows 0 and disables the left
// arrow.
void ProfileEditScreen::StepProfile(int step)
{
    if (step < 0)
    {
        if (m_currentPlayerIndex == kLastProfile)
            EnableItem(kRightArrowItem);
        if (--m_currentPlayerIndex <= 0)
        {
            DisableItem(kLeftArrowItem);
            m_currentPlayerIndex = 0;
        }
    }
    else
    {
        if (m_currentPlayerIndex == 0)
            EnableItem(kLeftArrowItem);
        if (++m_currentPlayerIndex >= kLastProfile)
        {
            DisableItem(kRightArrowItem);
            m_currentPlayerIndex = kLastProfile;
        }
    }
    UpdatePlayerNameAndAvatar();
}

// Copies everything by value, so that the result can still be compared after the save data has
// changed. The index counts slots for ProfileOfSlot and profiles for the name and avatar; both run
// to the same number.
ProfileEditScreen::Profiles ProfileEditScreen::CurrentProfiles()
{
    Profiles profiles;
    for (int i = 0; i < PlayerProfiles::kNumProfiles; ++i)
    {
        profiles.names.push_back(PlayerProfiles::Name(i));
        profiles.slots.push_back(PlayerProfiles::ProfileOfSlot(i));
        profiles.avatars.push_back(PlayerProfiles::Avatar(i));
    }
    return profiles;
}

void ProfileEditScreen::LeaveForPlayerSelect()
{
    TransitionTo("PlayerSelect", true);
    g_FE->PlaySound(kSoundGoBack);
    // Nothing else saves what changed here before the console may be switched off.
    if (!(CurrentProfiles() == m_enteredWith))
        AutoSave::Save();
}

// Swaps two entries of the slot table, so that no profile ends up in two slots. With slot 0 on
// profile 2 and slot 3 on profile 5, confirming 5 for slot 0 gives slot 3 profile 2. Confirming
// the profile the slot already has makes a and b the same slot and changes nothing.
void ProfileEditScreen::GiveShownProfileToSlot()
{
    // This is a profile number, not a slot number, which is why the loop has to search for the
    // slot that holds it.
    const int oldProfile = FEData().m_profileEditCurrentPlayerIndex;
    const int newProfile = m_currentPlayerIndex;
    int a = 0;
    int b = 0;
    for (int slot = 0; slot < PlayerProfiles::kNumProfiles; ++slot)
    {
        const int profile = PlayerProfiles::ProfileOfSlot(slot);
        if (profile == oldProfile)
            a = slot;
        if (profile == newProfile)
            b = slot;
    }
    PlayerProfiles::SetProfileOfSlot(a, newProfile);
    PlayerProfiles::SetProfileOfSlot(b, oldProfile);
}

void ProfileEditScreen::UpdateInput()
{
    vantoPad::Pad* pad = GetController();
    if (pad == nullptr)
        return;
    // The menu must not move under the open keyboard. The flag carries the typing over to the
    // first frame after it ends, when the name is stored.
    if (m_nameEntryItem.m_enteringName)
    {
        m_menu.m_bEnableControls = false;
        m_wasEnteringName = true;
        return;
    }
    m_menu.m_bEnableControls = true;
    if (m_wasEnteringName)
    {
        // The keyboard closed this frame. Only a name the player accepted is stored: browsing or cancelling
        // leaves every stored name as it was, even one the name entry would shorten.
        m_wasEnteringName = false;
        g_pDataStore->maingame.m_isNameBeingEdited = false;
        if (m_nameEntryItem.m_tookName)
            SaveNames();
    }

    const int selected = m_menu.GetSelectedItemNum();
    // Back, or A: never both in one frame, which would leave the screen with the keyboard open behind it.
    if (pad->IsReleased(vantoPad::Pad::kBack))
    {
        LeaveForPlayerSelect();
        return;
    }
    if (pad->IsReleased(vantoPad::Pad::kGo))
    {
        switch (selected)
        {
        case kConfirmItem:
            // The slots must change before leaving, because LeaveForPlayerSelect compares them
            // with the copy from the entry to decide on saving.
            GiveShownProfileToSlot();
            LeaveForPlayerSelect();
            break;
        case kCancelItem:
            LeaveForPlayerSelect();
            break;
        case kNameItem:
            m_nameEntryItem.StartEnteringName();
            g_pDataStore->maingame.m_isNameBeingEdited = true;
            break;
        case kAvatarItem:
            TransitionTo("AvatarSelect", true);
            // OnEnter reads this index back, so that the return from the avatar screen shows the
            // profile whose avatar was edited and not the slot's own.
            FEData().m_avatarEditCurrentPlayerIndex = m_currentPlayerIndex;
            break;
        case kLeftArrowItem:
            StepProfile(-1);
            break;
        case kRightArrowItem:
            StepProfile(1);
            break;
        default:
            break;
        }
        return;
    }
    // Left wins when both are released in one frame. On other items the menu's navigation links
    // serve these directions.
    const bool left = pad->IsReleased(vantoPad::Pad::kLeft);
    if (selected != kProfileRowItem || !(left || pad->IsReleased(vantoPad::Pad::kRight)))
        return;
    const int arrow = left ? kLeftArrowItem : kRightArrowItem;
    if (m_menu.IsButtonDisabled(arrow))
    {
        g_FE->PlaySound(kSoundDisabledArrowOrButton);
        return;
    }
    StepProfile(left ? -1 : 1);
    // The profile row is the selected item here, not the arrow, so the arrow's click has to be
    // asked for separately.
    ButtonAction(kButtonClick, arrow);
    g_FE->PlaySound(kSoundSelect);
}

// Sets both arrows from the index alone, while StepProfile touches only the arrow that changes; a
// visit can begin at any profile. Index 0 disables the left arrow, 7 the right one, and 1 to 6
// leave both on.
void ProfileEditScreen::UpdateArrows()
{
    if (m_currentPlayerIndex != 0)
    {
        m_menu.EnableItem(kLeftArrowItem);
        ButtonAction(kButtonEnable, kLeftArrowItem);
    }
    else
    {
        m_menu.DisableItem(kLeftArrowItem);
        ButtonAction(kButtonDisable, kLeftArrowItem);
    }
    if (m_currentPlayerIndex == kLastProfile)
    {
        m_menu.DisableItem(kRightArrowItem);
        ButtonAction(kButtonDisable, kRightArrowItem);
    }
    else
    {
        m_menu.EnableItem(kRightArrowItem);
        ButtonAction(kButtonEnable, kRightArrowItem);
    }
}

void ProfileEditScreen::OnEnter()
{
    TrilloGenericMenuScreen::OnEnter();
    m_menu.m_world = m_worldHelper.m_world;
    m_menu.OnEnter(true);
    FrontendData& fe = FEData();
    // Written back as well, so that GiveShownProfileToSlot later searches for a profile within
    // range.
    fe.m_profileEditCurrentPlayerIndex = ClampProfile(fe.m_profileEditCurrentPlayerIndex);
    // After the avatar screen the profile edited there is shown again, otherwise the slot's own.
    // If the slot holds 2 and the avatar of 5 was edited, the page returns to 5, and Confirm still
    // swaps 2 and 5.
    m_currentPlayerIndex = ClampProfile(fe.m_LastScreen == "AvatarSelect" ? fe.m_avatarEditCurrentPlayerIndex
                                                                          : fe.m_profileEditCurrentPlayerIndex);
    m_wasEnteringName = false;
    // Coming back from the avatar screen is still the same visit.
    if (fe.m_LastScreen != "AvatarSelect")
        m_enteredWith = CurrentProfiles();
    UpdatePlayerNameAndAvatar();
    g_pDataStore->maingame.m_isNameBeingEdited = false;

    glScene::World* world = m_worldHelper.m_world;
    SetSceneText(FindSceneText(world, "NameEditButtonText"), Text(kNameEditText));
    SetSceneText(FindSceneText(world, "AvatarEditButtonText"), Text(kAvatarEditText));
    for (int i = 0; i < PlayerProfiles::kNumProfiles; ++i)
        SetSceneText(FindSceneText(world, Numbered("%d", i + 1)), Text(kProfileNumbers[i]));
    fe.m_tlm_title = Text(kTitle);
    fe.m_tlm_button[0] = Text(kSelectPrompt);
    fe.m_tlm_button[1] = Text(kBackPrompt);
    // Needs m_currentPlayerIndex settled above; the arrows may still stand as the last visit left
    // them.
    UpdateArrows();
    m_menu.SetSelectedItemNum(kProfileRowItem);
}

void ProfileEditScreen::OnExit()
{
    TrilloGenericMenuScreen::OnExit();
    g_pDataStore->maingame.m_isNameBeingEdited = false;
    // Left some other way while typing (a reset, the title): the keyboard goes with the screen.
    if (m_nameEntryItem.m_enteringName)
    {
        // The unfinished name is dropped, as SaveNames is called only from UpdateInput.
        GetOnScreenKeyboard()->DeActivate();
        m_nameEntryItem.m_enteringName = false;
    }
}
}
