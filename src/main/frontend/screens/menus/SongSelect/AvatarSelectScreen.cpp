/*
 * Lets a player pick a profile avatar from a paged grid of six slots, with confirm, cancel and
 * page arrows. A pick is written to the profile at once, so the ways out differ in what they do
 * afterwards: confirm sets the last pick again, while back and cancel restore the avatar held on
 * entry. Slots count from 0 within a page and pages count from 1, and nearly all the code converts
 * between that pair and a flat avatar number. UpdateInput refreshes the arrows, hands the released
 * button to one handler, then updates the texts; Update runs the hover effects when the selection
 * moves.
 */
#include "main/frontend/screens/menus/SongSelect/AvatarSelectScreen.h"

#include "base/Edition.h"
#include "base/vantoPrintf.h"
#include "libs/vantoGlScene/Sprite.h"
#include "libs/vantoGlScene/World.h"
#include "libs/vantoPad/Pad.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/awards/SaferPrintf.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/menus/SongSelect/SceneText.h"
#include "main/game/data/DataStore.h"
#include "main/savegame/PlayerProfiles.h"
#include "main/savegame/SaveGameLists.h"
#include "main/savegame/SaveGameManager.h"
#include "main/utils/Language.h"

#include <cstdio>

namespace Frontend
{
namespace
{
typedef AvatarSelectScreen A;

const int kSlotsPerPage = A::kNumAvatarItems;
// Avatars 0 to 11, the first two pages of six, have no unlock hint; kHints starts at this one.
const int kFirstLockable = 12;
const unsigned int kPageNumbers[A::kNumPages] = {0x797F9B10, 0xE076CAAA, 0x9771FA3C, 0x09156F9F};
const unsigned int kTitle = 0x8586E391;
const unsigned int kSelectPrompt = 0xC71DEAAB;
const unsigned int kBackPrompt = 0x12B24E13;

const char* const kButtons[A::kNumItems] = {"Avatar_Button_1", "Avatar_Button_2", "Avatar_Button_3", "Avatar_Button_4",
                                            "Avatar_Button_5", "Avatar_Button_6", "Confirm_Button",  "Cancel_Button",
                                            "Left_Arrow",      "Right_Arrow"};

// One row of the cursor map, in item numbers; -1 means no neighbour on that side.
struct Link
{
    int item, up, right, down, left;
};
// Items 0 to 2 are the top row, 3 to 5 the bottom row, 6 confirm and 7 cancel. The arrows have no
// row here, as SidewaysReleased turns the pages from the edge columns. The links up from 6 and 7
// are filled in later, from the column the cursor was in.
const Link kNavigation[] = {
    {0, 6, 1, 3, -1}, {1, 6, 2, 4, 0},  {2, 6, -1, 5, 1},   {3, 0, 4, 6, -1},
    {4, 1, 5, 6, 3},  {5, 2, -1, 6, 4}, {6, -1, -1, -1, 7}, {7, -1, 6, -1, -1},
};

// How a locked avatar is earned: a numbered hint, or the general one naming a character's film.
struct Hint
{
    int numbered;  // "AVATARSELECT_AvatarLocked%i", 0 for the general hint
    int character; // whose film the general hint names
};
// Indexed by avatar number minus kFirstLockable, so the order matters. Avatar 12 takes the first
// entry, numbered hint 1; avatar 14 takes the third, the general hint with the film of character
// 15.
const Hint kHints[PlayerProfiles::kNumAvatars - kFirstLockable] = {
    {1, 0}, {2, 0}, {0, 15}, {3, 0}, {4, 0}, {0, 7}, {5, 0}, {6, 0}, {0, 12}, {7, 0}, {8, 0}, {0, 1},
};

// Text beyond 63 characters is cut off, so scene names and string keys built here must stay
// shorter than that.
std::string Numbered(const char* format, int number)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, number);
    return text;
}

// Builds the key first, then looks up its id and the text in the current language.
std::string Label(const char* format, int number)
{
    return Language::GetString(static_cast<int>(Language::GetStringId(Numbered(format, number).c_str())));
}

std::string LabelText(const char* label) { return Language::GetString(static_cast<int>(Language::GetStringId(label))); }

bool IsAvatarItem(int item) { return item >= A::kFirstAvatarItem && item < A::kNumAvatarItems; }
}

const char* const AvatarSelectScreen::AVATAR_PANEL_ANIMESH_IN_LEFT_PATH =
    "animesh/frontend/AvatarSelect/AvatarSelect_Avatar_Panel_InLeft.ams";
const char* const AvatarSelectScreen::AVATAR_PANEL_ANIMESH_IN_RIGHT_PATH =
    "animesh/frontend/AvatarSelect/AvatarSelect_Avatar_Panel_InRight.ams";
const char* const AvatarSelectScreen::AVATAR_PANEL_ANIMESH_LAYOUT_PATH =
    "animesh/frontend/AvatarSelect/AvatarSelect_Avatar_Panel_Layout.ams";
const char* const AvatarSelectScreen::AVATAR_PANEL_ANIMESH_OUT_LEFT_PATH =
    "animesh/frontend/AvatarSelect/AvatarSelect_Avatar_Panel_OutLeft.ams";
const char* const AvatarSelectScreen::AVATAR_PANEL_ANIMESH_OUT_RIGHT_PATH =
    "animesh/frontend/AvatarSelect/AvatarSelect_Avatar_Panel_OutRight.ams";

// Gives the text that tells how to earn a locked avatar, or an empty string for a number outside
// the hint table. Avatar 15 gives index 3, which holds numbered hint 3; avatar 17 gives index 5,
// the general hint with film 7.
std::string LockedAvatarHint(int avatar)
{
    if (avatar < kFirstLockable || avatar >= PlayerProfiles::kNumAvatars)
    {
        vantoPrintf("Error - locked Avatar has idx < 13\n");
        return std::string();
    }
    const Hint& hint = kHints[avatar - kFirstLockable];
    if (hint.numbered > 0)
        return Label("AVATARSELECT_AvatarLocked%i", hint.numbered);
    // The general hint is a translated format: checked before the film's name goes in.
    const std::string film = Label("AVATARSELECT_CharacterMovieName%i", hint.character);
    char text[512];
    SaferPrintf(text, sizeof(text), "%s", LabelText("AVATARSELECT_AvatarLockedGeneral").c_str(), film.c_str());
    return text;
}

AvatarSelectScreen::AvatarSelectScreen(const std::string& name)
    : TrilloGenericMenuScreen(name, "scripts/AvatarSelect.lua")
{
    // The group has to exist before the items, because the six avatar buttons take its id as they
    // are created.
    m_subMenuID = m_menu.AddItemGroup(TrilloGenericSubMenu{TrilloGenericSubMenu::kNoSelection, 0});
    // Items are added in the order of kButtons, so an item's number is also its index there, and
    // for the first six it equals the slot on the page.
    for (int i = 0; i < kNumItems; ++i)
    {
        auto* item = new glSceneButtonMenuItem();
        if (IsAvatarItem(i))
            item->m_subButton = m_subMenuID;
        m_menu.AddItem(item);
        m_menu.SetButtonName(i, kButtons[i]);
        m_menu.SetInfoLayerName(i, kButtons[i]);
    }
    // The two icon images and the number of a page hang on the same layer, so they move together.
    for (int page = 1; page <= kNumPages; ++page)
    {
        const std::string layer = Numbered("Page_Icon_%i", page);
        linkImageNodeToAnimeshLayer(Numbered("Icon%i", page), layer);
        linkImageNodeToAnimeshLayer(Numbered("Icon%iOn", page), layer);
        linkTextNodeToAnimeshLayer(Numbered("%i", page), layer);
    }
    for (int slot = 1; slot <= kSlotsPerPage; ++slot)
    {
        const std::string layer = Numbered("Avatar_BG_%i", slot);
        for (const char* look : {"On", "Off", "Over", "Normal", "Flash"})
            linkImageNodeToAnimeshLayer(layer + "_" + look, layer);
        linkImageNodeToAnimeshLayer(Numbered("Avatar_%i", slot), Numbered("Avatar_%i", slot));
    }
    linkTextNodeToAnimeshLayer("Text_Movie_Name", "Text_Movie_Name");
    linkTextNodeToAnimeshLayer("Text_Char_Name", "Text_Song_Name");
    for (const Link& link : kNavigation)
        m_menu.SetButtonNavigation(link.item, link.up, link.right, link.down, link.left);
}

int AvatarSelectScreen::Profile() const { return FEData().m_avatarEditCurrentPlayerIndex; }

bool AvatarSelectScreen::IsAvailable(int avatar) const { return PlayerProfiles::IsAvatarUnlocked(avatar); }

// Needed because SelectAvatar stores a pick straight away: leaving without confirming has to write
// the old avatar back.
void AvatarSelectScreen::RestoreEntryAvatar() { PlayerProfiles::SetAvatar(Profile(), m_originalAvatarIconID); }

// The slot counts from 1 here, as in the scene's command names, so callers add 1. Without restart,
// a command that is still running is left to finish; with restart it is stopped and played from
// its beginning.
void AvatarSelectScreen::RunSlotCommand(const char* format, int slot, bool restart)
{
    const std::string command = Numbered(format, slot);
    if (restart && m_worldHelper.IsRunningScript(command))
        m_worldHelper.StopGlSceneScript(command);
    if (restart || !m_worldHelper.IsRunningScript(command))
        m_worldHelper.RunGlSceneScript(command);
}

// Brings the six slots in line with the page and the profile: first the pictures, then the mark on
// the avatar in use. The mark is worked out from m_currentPage and not from the argument, so the
// member must already hold the same page when this is called.
void AvatarSelectScreen::SetupAvatarIcons(int page)
{
    mAvatarStatus = nullptr;
    if (SaveGameManager::m_pInstance != nullptr)
    {
        // The type is checked before the static_cast; with no save manager, no property or another
        // type, the pointer stays null.
        SaveGameProperty* unlocked = SaveGameManager::m_pInstance->GetProperty(SaveGameManager::kUnlockedAvatars);
        if (unlocked != nullptr && unlocked->GetType() == kBoolList)
            mAvatarStatus = static_cast<const BoolList*>(unlocked);
    }
    for (int slot = 0; slot < kSlotsPerPage; ++slot)
        EnableItem(slot);
    FrontendData& fe = FEData();
    glScene::World* world = m_worldHelper.m_world;
    for (int slot = 0; slot < kSlotsPerPage && world != nullptr; ++slot)
    {
        // Page 3, slot 2 gives (3 - 1) * 6 + 2 = avatar 14.
        const int avatar = (page - 1) * kSlotsPerPage + slot;
        auto* sprite = dynamic_cast<glScene::Sprite*>(
            glScene::CmpListFindByName(world->m_components, Numbered("Avatar_%i", slot + 1)));
        // The sprite is given the address of a texture entry in the front-end data, so that entry
        // must outlive the sprite's use of it.
        if (sprite != nullptr)
            sprite->m_textHandle = IsAvailable(avatar) ? &fe.m_avatarNormalTextures[avatar] : &fe.m_avatarLockedTexture;
    }
    const int current = PlayerProfiles::Avatar(Profile());
    // The reverse of the sum above: avatar 14 is on page 14 / 6 + 1 = 3, in slot 14 % 6 = 2.
    const bool onThisPage = current / kSlotsPerPage + 1 == m_currentPage;
    for (int slot = 0; slot < kSlotsPerPage; ++slot)
    {
        if (onThisPage && slot == current % kSlotsPerPage)
        {
            RunSlotCommand("Avatar_BG_%i_Action_FadeInOn", slot + 1);
            ButtonActivate(slot);
            m_menu.SetSubMenuFocus(m_subMenuID, slot);
            continue;
        }
        // When the avatar in use is on another page, the fade-out is restarted even if it is
        // already running; on its own page a running fade is left alone.
        RunSlotCommand("Avatar_BG_%i_Action_FadeOutOn", slot + 1, !onThisPage);
        ButtonAction(kButtonDeactivate, slot);
    }
    // No slot on this page is the chosen one, so the group must not keep a focus from the page
    // before.
    if (!onThisPage)
        m_menu.SetSubMenuFocus(m_subMenuID, -1);
}

// Handles a press on a slot. A locked avatar gets the refusal sound and changes nothing, neither
// the profile nor the remembered pick.
void AvatarSelectScreen::SelectAvatar(int slot)
{
    const int avatar = slot + (m_currentPage - 1) * kSlotsPerPage;
    if (!IsAvailable(avatar))
    {
        g_FE->PlaySound(kSoundDisabledArrowOrButton);
        return;
    }
    m_lastAvatarSelected = slot;
    m_currentAvatarSelected = slot;
    // Slot and page are remembered as a pair, so that confirm can still find the avatar after the
    // player has turned to another page.
    m_lastPageAvatarSelected = m_currentPage;
    // This must come before SetupAvatarIcons, which reads the avatar back from the profile to
    // place the mark.
    PlayerProfiles::SetAvatar(Profile(), avatar);
    RunSlotCommand("Avatar_BG_%i_Action_Flash", slot + 1, true);
    SetupAvatarIcons(m_currentPage);
    g_FE->PlaySound(kSoundRadioButtonSelect);
}

// Makes confirm and cancel lead back to the column the cursor was last in. From slot 1, up goes to
// slot 4 and down wraps round to slot 1. When the cursor is not in the top row nothing changes, so
// the last column is kept while the player is on the buttons.
void AvatarSelectScreen::SetTopAvatarsNavigation()
{
    const int selected = m_menu.GetSelectedItemNum();
    if (selected < 0 || selected > 2)
        return;
    m_menu.SetButtonNavigation(kConfirmItem, selected + 3, -1, selected, kCancelItem);
    m_menu.SetButtonNavigation(kCancelItem, selected + 3, kConfirmItem, selected, -1);
}

// The counterpart for slots 3 to 5, giving the same links for the same column: slot 4 is column 1,
// so again up is 4 and down is 1.
void AvatarSelectScreen::SetBottomAvatarsNavigation()
{
    const int selected = m_menu.GetSelectedItemNum();
    if (selected < 3 || selected > 5)
        return;
    const int column = selected - 3;
    m_menu.SetButtonNavigation(kConfirmItem, column + 3, -1, column, kCancelItem);
    m_menu.SetButtonNavigation(kCancelItem, column + 3, kConfirmItem, column, -1);
}

// With the cursor on a button or an arrow no slot matches, so all six get the fade-out.
void AvatarSelectScreen::UpdateAvatarBGHovers()
{
    const int selected = m_menu.GetSelectedItemNum();
    for (int slot = 0; slot < kSlotsPerPage; ++slot)
        RunSlotCommand(slot == selected ? "Avatar_BG_%i_Action_FadeInOver" : "Avatar_BG_%i_Action_FadeOutOver",
                       slot + 1);
}

// Does no range check: callers must pass 1 to kNumPages. GoReleased relies on the arrow being
// disabled at either end, SidewaysReleased on its own page test. The member is set first because
// SetupAvatarIcons reads it.
void AvatarSelectScreen::TurnPage(int page)
{
    m_currentPage = page;
    m_worldHelper.RunGlSceneScript(Numbered("TurnOnPage%i", m_currentPage));
    SetupAvatarIcons(m_currentPage);
}

void AvatarSelectScreen::OnEnter()
{
    TrilloGenericMenuScreen::OnEnter();
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->PlayAnimesh(AVATAR_PANEL_ANIMESH_IN_LEFT_PATH, vantoMath::vector3(0.0f, 960.0f, 0.0f),
                        ANIMESH_MODE_PLAYANDEND);
    m_menu.m_world = m_worldHelper.m_world;
    m_menu.OnEnter(true);

    const int avatar = PlayerProfiles::Avatar(Profile());
    // Kept for RestoreEntryAvatar, so it must be read before any pick can change the profile.
    m_originalAvatarIconID = avatar;
    // The grid opens on the avatar in use: avatar 9 gives page 2, slot 3.
    m_currentPage = avatar / kSlotsPerPage + 1;
    m_currentAvatarSelected = avatar % kSlotsPerPage;
    m_menu.SetSelectedItemNum(m_currentAvatarSelected);
    m_lastAvatarSelected = m_currentAvatarSelected;
    m_lastPageAvatarSelected = m_currentPage;

    m_worldHelper.RunGlSceneScript(Numbered("TurnOnPage%i", m_currentPage));
    glScene::World* world = m_worldHelper.m_world;
    for (int page = 0; page < kNumPages; ++page)
        SetSceneText(FindSceneText(world, Numbered("%i", page + 1)),
                     Language::GetString(static_cast<int>(kPageNumbers[page])));
    FrontendData& fe = FEData();
    fe.m_tlm_title = Language::GetString(static_cast<int>(kTitle));
    fe.m_tlm_button[0] = Language::GetString(static_cast<int>(kSelectPrompt));
    fe.m_tlm_button[1] = Language::GetString(static_cast<int>(kBackPrompt));
    g_pDataStore->m_activeFrame = 0;
    g_pDataStore->m_showFEFrame = true;

    // No slot has this number, so the first Update sees a change and runs the hover effects.
    m_lastSelectedItemNum = -1;
    SetupAvatarIcons(m_currentPage);
    m_ConfirmCancelButtonFocused = false;
    if (m_currentPage == 1)
    {
        m_menu.DisableItem(kLeftArrowItem);
        ButtonAction(kButtonDisable, kLeftArrowItem);
        m_LastAvatarOnLefttFocused = false;
    }
    if (m_currentPage == kNumPages)
    {
        m_menu.DisableItem(kRightArrowItem);
        ButtonAction(kButtonDisable, kRightArrowItem);
        m_LastAvatarOnRightFocused = false;
    }
    m_menu.SetSelectedItemNum(m_currentAvatarSelected);
    m_menu.SetLastHoveredItem(m_currentAvatarSelected);
    // Both are called, but the row of the selected slot decides which one takes effect.
    SetTopAvatarsNavigation();
    SetBottomAvatarsNavigation();
}

void AvatarSelectScreen::Update(float elapsed)
{
    TrilloGenericMenuScreen::Update(elapsed);
    const int selected = m_menu.GetSelectedItemNum();
    // Running this only on a change keeps the hover commands from being started again each frame.
    if (selected != m_lastSelectedItemNum)
    {
        UpdateAvatarBGHovers();
        m_lastSelectedItemNum = selected;
    }
    g_pDataStore->m_showFEFrame = true;
}

void AvatarSelectScreen::UpdateArrows()
{
    const struct
    {
        int item;
        bool enabled;
    } arrows[] = {{kLeftArrowItem, m_currentPage > 1}, {kRightArrowItem, m_currentPage < kNumPages}};
    for (const auto& arrow : arrows)
    {
        // One side says enabled, the other disabled, so equal values mean the button is out of
        // step with the page. On page 2 a left arrow still disabled gives true == true and is
        // enabled; on page 1 it gives false == true and is left alone.
        if (arrow.enabled == m_menu.IsButtonDisabled(arrow.item))
            arrow.enabled ? EnableItem(arrow.item) : DisableItem(arrow.item);
    }
}

// Turns pages from the edge columns in two steps: a release there first arms the turn, and the
// next one in the same direction carries it out. On page 2 at slot 2, the first right release only
// arms; the second shows page 3 with the cursor on slot 0. The turn back is armed at the same
// time, so one left release then returns to page 2, slot 2.
void AvatarSelectScreen::SidewaysReleased(bool right)
{
    const int selected = m_menu.GetSelectedItemNum();
    // This side's edge, turn and arrow; the other side's turn and edge.
    bool& edge = right ? m_AvatarsRightSelected : m_AvatarsLeftSelected;
    bool& turn = right ? m_LastAvatarOnRightFocused : m_LastAvatarOnLefttFocused;
    bool& otherTurn = right ? m_LastAvatarOnLefttFocused : m_LastAvatarOnRightFocused;
    const int arrow = right ? kRightArrowItem : kLeftArrowItem;
    const int otherArrow = right ? kLeftArrowItem : kRightArrowItem;
    const bool atEdgeColumn = right ? (selected == 2 || selected == 5) : (selected == 0 || selected == 3);
    const bool pageLeft = right ? m_currentPage < kNumPages : m_currentPage > 1;

    // At the first or last page the first release towards the end only sets the flag, and later
    // ones play the refusal sound. UpdateInput clears the flag once the cursor leaves that column,
    // and a release the other way clears it too.
    if (edge)
        g_FE->PlaySound(kSoundDisabledArrowOrButton);
    else if (atEdgeColumn && m_menu.IsButtonDisabled(arrow))
        edge = true;
    (right ? m_AvatarsLeftSelected : m_AvatarsRightSelected) = false;
    const int hovered = m_menu.LastHoveredItem();
    // With the pointer on this side's arrow the turn is armed at once, so the page turns on this
    // same release. From the opposite arrow the cursor steps into the grid at the nearest column.
    if (hovered == arrow)
        turn = true;
    else if (hovered == otherArrow)
        m_menu.SetSelectedItemNum(right ? 0 : 2);

    if (pageLeft && !turn && atEdgeColumn)
    {
        turn = true;
    }
    else if (turn && pageLeft)
    {
        ButtonAction(kButtonClick, arrow);
        TurnPage(m_currentPage + (right ? 1 : -1));
        turn = false;
        otherTurn = true;
        const bool topRow = right ? selected == 2 : selected == 0;
        // The cursor stays in its row and comes in from the other side: going right from slot 5
        // lands on slot 3, going left from slot 0 lands on slot 2.
        m_menu.SetSelectedItemNum(right ? (topRow ? 0 : 3) : (topRow ? 2 : 5));
    }
    SetTopAvatarsNavigation();
    SetBottomAvatarsNavigation();
}

// Up or down from an arrow enters the top row at the nearest corner, slot 0 or 2. The links of
// confirm and cancel are then refreshed, if the cursor is in the row that the called method
// handles.
void AvatarSelectScreen::VerticalReleased(bool down)
{
    const int hovered = m_menu.LastHoveredItem();
    if (hovered == kLeftArrowItem)
        m_menu.SetSelectedItemNum(0);
    else if (hovered == kRightArrowItem)
        m_menu.SetSelectedItemNum(2);
    if (down)
        SetBottomAvatarsNavigation();
    else
        SetTopAvatarsNavigation();
}

void AvatarSelectScreen::UpdateInput()
{
    // Comes first so that the handlers below test arrows that match the current page, including
    // after a turn in the previous call.
    UpdateArrows();
    const int focus = m_menu.GetSelectedItemNum();
    // Reaching the middle column cancels an armed page turn, so coming back to the edge takes two
    // releases again.
    if (focus == 1 || focus == 4)
        m_LastAvatarOnRightFocused = m_LastAvatarOnLefttFocused = false;
    if (focus != 0 && focus != 3)
        m_AvatarsLeftSelected = false;
    if (focus != 2 && focus != 5)
        m_AvatarsRightSelected = false;

    vantoPad::Pad* pad = GetController();
    if (pad != nullptr)
    {
        // One release is handled per call, and back wins over the others.
        if (pad->IsReleased(vantoPad::Pad::kBack))
        {
            TransitionTo("ProfileEdit", true);
            g_FE->PlaySound(kSoundGoBack);
            RestoreEntryAvatar();
        }
        else if (pad->IsReleased(vantoPad::Pad::kGo))
        {
            GoReleased(focus);
        }
        else if (pad->IsReleased(vantoPad::Pad::kRight) || pad->IsReleased(vantoPad::Pad::kLeft))
        {
            SidewaysReleased(pad->IsReleased(vantoPad::Pad::kRight));
        }
        else if (pad->IsReleased(vantoPad::Pad::kDown) || pad->IsReleased(vantoPad::Pad::kUp))
        {
            VerticalReleased(pad->IsReleased(vantoPad::Pad::kDown));
        }
        else if (CurrentEdition().laterCodeState && pad->IsReleased(vantoPad::Pad::kOne))
        {
            // Only undoes the pick; this branch asks for no transition itself.
            RestoreEntryAvatar();
        }
    }
    UpdateTexts();
}

void AvatarSelectScreen::GoReleased(int item)
{
    switch (item)
    {
    case kCancelItem:
        TransitionTo("ProfileEdit", true);
        g_FE->PlaySound(kSoundGoBack);
        RestoreEntryAvatar();
        break;
    case kLeftArrowItem:
    case kRightArrowItem:
        // A disabled arrow (first or last page) only refuses: the pages do not wrap round.
        if (m_menu.IsButtonDisabled(item))
            g_FE->PlaySound(kSoundDisabledArrowOrButton);
        else
            TurnPage(m_currentPage + (item == kRightArrowItem ? 1 : -1));
        break;
    case kConfirmItem:
    {
        TransitionTo("ProfileEdit", true);
        // Uses the remembered pick, not the cursor or the page on show. After picking slot 2 on
        // page 3 and turning to page 4, this is still (3 - 1) * 6 + 2 = 14. If that avatar is
        // locked, the profile is left as it is.
        const int chosen = (m_lastPageAvatarSelected - 1) * kSlotsPerPage + m_lastAvatarSelected;
        if (IsAvailable(chosen))
            PlayerProfiles::SetAvatar(Profile(), chosen);
        g_FE->PlaySound(kSoundGoBack);
        break;
    }
    default:
        if (IsAvatarItem(item))
            SelectAvatar(item);
        break;
    }
}

// Fills the two text lines for the slot under the cursor: names for an available avatar, or the
// locked notice and its hint for a locked one. On a button or an arrow both lines are emptied.
void AvatarSelectScreen::UpdateTexts()
{
    glScene::World* world = m_worldHelper.m_world;
    glScene::Text* film = FindSceneText(world, "Text_Movie_Name");
    glScene::Text* character = FindSceneText(world, "Text_Char_Name");
    const int selected = m_menu.GetSelectedItemNum();
    const int avatar = IsAvatarItem(selected) ? selected + (m_currentPage - 1) * kSlotsPerPage : -1;
    // The debug program tells which avatar the texts name, for the roads that point at the grid.
    if (avatar != m_loggedAvatar && CurrentEdition().debugChecks)
    {
        if (avatar >= 0)
            vantoPrintf("Avatar selection shows avatar %d\n", avatar);
        else
            vantoPrintf("Avatar selection shows no avatar\n");
    }
    // Stored on each call, so the message above appears when the avatar changes and not each
    // frame.
    m_loggedAvatar = avatar;
    if (avatar < 0)
    {
        SetSceneText(film, "");
        SetSceneText(character, "");
        return;
    }
    if (IsAvailable(avatar))
    {
        // The string keys count from 1, so avatar 0 reads the texts of character 1.
        SetSceneText(character, Label("AVATARSELECT_Character%i", avatar + 1));
        SetSceneText(film, Label("AVATARSELECT_CharacterMovieName%i", avatar + 1));
        return;
    }
    SetSceneText(film, LabelText("AVATARSELECT_AvatarLocked"));
    // The hint takes the line that otherwise shows the character's name.
    SetSceneText(character, LockedAvatarHint(avatar));
}
}
