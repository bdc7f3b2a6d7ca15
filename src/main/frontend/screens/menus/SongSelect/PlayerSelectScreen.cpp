/*
 * Shows a party's name and avatar slots and leads from there to a slot's profile, on to song
 * selection or back to the mode menu. OnEnter reads the player count and mode from the match list,
 * and from these two it derives the title, enabled slots, slot positions, button links and
 * animation set. The menu items are created once in the constructor, so whatever depends on the
 * party is set again at each entry. OnActive then runs the fade-in script for that party size.
 */
#include "main/frontend/screens/menus/SongSelect/PlayerSelectScreen.h"

#include "libs/vantoFormats/Crc32.h"
#include "libs/vantoGlScene/Sprite.h"
#include "libs/vantoGlScene/World.h"
#include "libs/vantoPad/Pad.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/menus/SongSelect/MenuBarPrompts.h"
#include "main/frontend/screens/menus/SongSelect/SceneText.h"
#include "main/game/data/DataStore.h"
#include "main/savegame/PlayerProfiles.h"
#include "main/ui/OnScreenKeyboard.h"
#include "main/utils/Language.h"

#include <cstdio>

namespace Frontend
{
namespace
{
typedef GameInitData G;
typedef PlayerSelectScreen S;

const unsigned int kTeamTitle = 0x9d725984;
const unsigned int kDuetPairTitle = 0xd9eab7f2;
const unsigned int kDuetsTitle = 0xa0dc62bf;
const unsigned int kPlayersTitle = 0x59602d66;
const unsigned int kTeam1Caption = 0xb53536a8;
const unsigned int kTeam2Caption = 0x2c3c6712;

// Same order as the kinds array in OnEnter, which pairs the two by index.
const char* const kMeshFormats[] = {"%sNameEntry_InLeft.ams", "%sNameEntry_InRight.ams", "%sNameEntry_Layout.ams",
                                    "%sNameEntry_OutRight.ams", "%sNameEntry_OutLeft.ams"};

// Up, right, down, left of each item: the slots are a grid of two columns with Back and Continue below.
struct Link
{
    // The item numbers are 0 for Continue, 1 for Back and 2 upwards for the slots. With just two
    // columns, left and right both lead to the neighbouring slot.
    int item, up, right, down, left;
};
const Link kGrid[] = {
    {2, 0, 3, 4, 3}, {3, 0, 2, 5, 2}, {4, 2, 5, 6, 5}, {5, 3, 4, 7, 4}, {6, 4, 7, 8, 7},
    {7, 5, 6, 9, 6}, {8, 6, 9, 1, 9}, {9, 7, 8, 0, 8}, {0, 2, 1, 2, 1}, {1, 2, 0, 2, 0},
};
// By party size: slot 1, Continue and Back, so the way up and down reaches the lowest slots there are.
const Link kByParty[S::kNumSlots][3] = {
    {{2, 0, 3, 0, 3}, {0, 2, 1, 2, 1}, {1, 2, 0, 2, 0}}, {{2, 1, 3, 1, 3}, {0, 3, 1, 3, 1}, {1, 2, 0, 2, 0}},
    {{2, 1, 3, 4, 3}, {0, 3, 1, 3, 1}, {1, 4, 0, 2, 0}}, {{2, 1, 3, 4, 3}, {0, 5, 1, 3, 1}, {1, 4, 0, 2, 0}},
    {{2, 1, 3, 4, 3}, {0, 5, 1, 3, 1}, {1, 6, 0, 2, 0}}, {{2, 1, 3, 4, 3}, {0, 7, 1, 3, 1}, {1, 6, 0, 2, 0}},
    {{2, 1, 3, 4, 3}, {0, 7, 1, 3, 1}, {1, 8, 0, 2, 0}}, {{2, 1, 3, 4, 3}, {0, 9, 1, 3, 1}, {1, 8, 0, 2, 0}},
};

// The format must hold exactly one %i, as in "P%iButton" with 3 giving "P3Button". Names longer
// than 31 characters are cut off.
std::string SlotName(const char* format, int number)
{
    char name[32];
    std::snprintf(name, sizeof(name), format, number);
    return name;
}

int PartySize() { return static_cast<int>(g_pDataStore->matches.m_numPlayers); }
// The current match can speak for the whole party because FillMatchList gives every match the same
// mode.
G::GameMode PartyMode() { return g_pDataStore->matches.GetCurrentMatch()->m_gameMode; }
}

PlayerSelectScreen::PlayerSelectScreen() : TrilloGenericMenuScreen("PlayerSelect", "scripts/NameEntry.lua")
{
    // The items are added first because the calls below address them by number.
    for (int i = 0; i < kNumItems; ++i)
        m_menu.AddItem(new glSceneButtonMenuItem());
    m_menu.SetButtonName(kContinueItem, "Continue_Button");
    m_menu.SetInfoLayerName(kContinueItem, "Continue_Button");
    m_menu.SetButtonName(kBackItem, "Back_Button");
    m_menu.SetInfoLayerName(kBackItem, "Back_Button");
    for (int slot = 1; slot <= kNumSlots; ++slot)
    {
        const std::string button = SlotName("P%iButton", slot);
        m_menu.SetButtonName(kFirstSlotItem + slot - 1, button.c_str());
    }
    for (const Link& link : kGrid)
        m_menu.SetButtonNavigation(link.item, link.up, link.right, link.down, link.left);
}

void PlayerSelectScreen::LoadAssets()
{
    TrilloGenericMenuScreen::LoadAssets();
    GetOnScreenKeyboard()->Init();
}

bool PlayerSelectScreen::IsDuet(G::GameMode mode) { return mode == G::kDuet || mode == G::kSingleMicDuet; }

// Narrower than IsDuet: a one-microphone duet uses the duet layout but plays no partner box
// sounds.
bool PlayerSelectScreen::HasPartnerBoxes(G::GameMode mode) { return mode == G::kTeamPlay || mode == G::kDuet; }

// The order of the tests matters. A team game of two takes the duet set before the general team
// test is reached, and a family party falls through to the versus set.
const char* PlayerSelectScreen::LayoutDirectory(int players, G::GameMode mode)
{
    if (players == 1)
        return "animesh/frontend/NameEntry/NameEntrySolo/";
    if (IsDuet(mode) || (players == 2 && mode == G::kTeamPlay))
        return "animesh/frontend/NameEntry/NameEntryDuet/";
    if (mode == G::kTeamPlay)
        return "animesh/frontend/NameEntry/NameEntryTeams/";
    return "animesh/frontend/NameEntry/NameEntryVS/";
}

// Slot names the menu item and the scene nodes, position the place in the animation they follow.
// LinkSlot(1, 3) shows the first slot's name at Text_Name_P3 while its button remains the first
// slot item.
void PlayerSelectScreen::LinkSlot(int slot, int position)
{
    m_menu.SetInfoLayerName(kFirstSlotItem + slot - 1, SlotName("Button_P%i", position).c_str());
    linkTextNodeToAnimeshLayer(SlotName("P%iName", slot), SlotName("Text_Name_P%i", position));
    linkImageNodeToAnimeshLayer(SlotName("P%iAvatar", slot), SlotName("Avatar_P%i", position));
}

// Touches duet parties only. The row's three layers are found by the CRC of their names, and a
// mesh or layer that is not there is passed over.
void PlayerSelectScreen::SetRowFade(const std::string& meshName, int row, float fade) const
{
    if (!IsDuet(PartyMode()))
        return;
    TrilFXManager* fx = TRIL_TrilFXManager();
    TrilFXAnimeshScene* scene = fx ? fx->GetAnimesh(meshName.c_str()) : nullptr;
    if (scene == nullptr)
        return;
    for (const char* side : {"Row_%i_Left", "Row_%i_Mid", "Row_%i_Right"})
    {
        const auto layer = scene->m_pathMap.find(Crc32StringA(SlotName(side, row).c_str()));
        if (layer != scene->m_pathMap.end() && layer->second != nullptr)
            layer->second->m_fade = fade;
    }
}

void PlayerSelectScreen::SetRowFades(int players)
{
    const std::string directory = LayoutDirectory(players, PartyMode());
    // Index 0 is unused so that rows count from 1. Rows in use are written as 1 explicitly, which
    // replaces a 0 set for a smaller party.
    float fades[kNumRows + 1] = {0.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    if (players == 2)
    {
        // Two players in the versus layout have no duet rows to adjust.
        if (directory.find("Duet") == std::string::npos)
            return;
        fades[1] = fades[3] = fades[4] = 0.0f;
        fades[2] = -1.0f; // left as it is
    }
    else if (players == 4)
    {
        // Four players use rows 2 and 3, which agrees with OnEnter moving slots 1 to 4 to
        // positions 3 to 6.
        fades[1] = fades[4] = 0.0f;
    }
    else if (players == 6)
    {
        fades[4] = 0.0f;
    }
    else if (players < 3)
    {
        return;
    }
    // The fades go to all five meshes, so the rows agree between the way in, the layout and the
    // way out.
    for (const char* format : kMeshFormats)
    {
        char mesh[256];
        std::snprintf(mesh, sizeof(mesh), format, directory.c_str());
        for (int row = 1; row <= kNumRows; ++row)
            if (fades[row] >= 0.0f)
                SetRowFade(mesh, row, fades[row]);
    }
}

void PlayerSelectScreen::SetNavigationForParty(int players)
{
    if (players < 1 || players > kNumSlots)
        return;
    // Each party size sets the same three items, so the links of an earlier party are fully
    // replaced.
    for (const Link& link : kByParty[players - 1])
        m_menu.SetButtonNavigation(link.item, link.up, link.right, link.down, link.left);
}

void PlayerSelectScreen::OnEnter()
{
    TrilloGenericMenuScreen::OnEnter();
    // Set before the menu's own OnEnter, so that the menu starts out with this screen's world.
    m_menu.m_world = m_worldHelper.m_world;
    m_menu.OnEnter(true);

    const int players = PartySize();
    const G::GameMode mode = PartyMode();
    FrontendData& fe = FEData();
    unsigned int title = kPlayersTitle;
    if (mode == G::kTeamPlay)
        title = kTeamTitle;
    else if (IsDuet(mode))
        title = players == 2 ? kDuetPairTitle : kDuetsTitle;
    fe.m_tlm_title = Language::GetString(static_cast<int>(title));
    g_pDataStore->m_activeFrame = 0;
    g_pDataStore->m_showFEFrame = true;

    // Each slot straight to its state: a disable and enable in one frame would leave both scripts fading it.
    for (int slot = 1; slot <= kNumSlots; ++slot)
    {
        if (slot <= players)
            EnableItem(kFirstSlotItem + slot - 1);
        else
            DisableItem(kFirstSlotItem + slot - 1);
    }
    // Puts every slot back to its own position first, because an earlier party of 2 to 4 may have
    // left some of them moved.
    for (int slot = 1; slot <= kNumSlots; ++slot)
        LinkSlot(slot, slot);
    linkTextNodeToAnimeshLayer("Team1_Text", "Team1_Text");
    linkTextNodeToAnimeshLayer("Team2_Text", "Team2_Text");

    SetRowFades(players);
    // Small parties sit on the second row of the grid.
    if (players >= 2 && players <= 4)
        for (int slot = 1; slot <= players; ++slot)
            LinkSlot(slot, slot + 2);
    SetNavigationForParty(players);

    const char* directory = LayoutDirectory(players, mode);
    const int kinds[] = {kInLeft, kInRight, kLayout, kOutRight, kOutLeft};
    for (int i = 0; i < kNumAnimeshKinds; ++i)
    {
        char mesh[256];
        std::snprintf(mesh, sizeof(mesh), kMeshFormats[i], directory);
        SetAnimeshName(kinds[i], mesh);
    }

    LoadPlayerNamesAndAvatars();
    SetSelectBackPrompts();
    if (HasPartnerBoxes(mode))
        g_FE->PlaySound(kSoundPartnerBoxEnter);
    // The captions are filled in for every mode, but only a team game of three or more runs the
    // script that fades them in.
    SetSceneText(FindSceneText(m_worldHelper.m_world, "Team1_Text"),
                 Language::GetString(static_cast<int>(kTeam1Caption)));
    SetSceneText(FindSceneText(m_worldHelper.m_world, "Team2_Text"),
                 Language::GetString(static_cast<int>(kTeam2Caption)));
}

void PlayerSelectScreen::LoadPlayerNamesAndAvatars()
{
    glScene::World* world = m_worldHelper.m_world;
    // Covers all slots and not just those of the party, so the disabled ones hold current names
    // too.
    for (int slot = 0; slot < kNumSlots; ++slot)
    {
        const int profile = PlayerProfiles::ProfileOfSlot(slot);
        SetSceneText(FindSceneText(world, SlotName("P%iName", slot + 1)), PlayerProfiles::Name(profile));
        // The sprite lookup below dereferences the world, so it is skipped without one.
        if (world == nullptr)
            continue;
        // The cast gives null both for a missing component and for one that is not a sprite, and
        // the slot then keeps its picture.
        auto* avatar = dynamic_cast<glScene::Sprite*>(
            glScene::CmpListFindByName(world->m_components, SlotName("P%iAvatar", slot + 1)));
        // The handle itself, so an avatar texture loaded later still shows.
        if (avatar != nullptr)
            avatar->m_textHandle = &FEData().m_avatarNormalTextures[PlayerProfiles::Avatar(profile)];
    }
}

void PlayerSelectScreen::OnActive()
{
    TrilloGenericMenuScreen::OnActive();
    const int players = PartySize();
    const G::GameMode mode = PartyMode();
    if (players == 1)
        m_worldHelper.RunGlSceneScript("FadeInP1");
    else if (players == 2 && mode != G::kTeamPlay)
        m_worldHelper.RunGlSceneScript("FadeInP2");
    else if (players >= 3)
    {
        // A party of five runs FadeInP5, so the scene script needs one such entry for each size
        // from 3 up.
        m_worldHelper.RunGlSceneScript(SlotName("FadeInP%i", players));
        if (mode == G::kTeamPlay)
            m_worldHelper.RunGlSceneScript("FadeInTeamNames");
    }
}

void PlayerSelectScreen::OnDeactive()
{
    TrilloGenericMenuScreen::OnDeactive();
    // Same test as in OnEnter, so the exit sound answers an enter sound as long as the mode has
    // not changed in between.
    if (HasPartnerBoxes(PartyMode()))
        g_FE->PlaySound(kSoundPartnerBoxExit);
}

void PlayerSelectScreen::UpdateInput()
{
    vantoPad::Pad* pad = GetController();
    if (pad == nullptr)
        return;
    // Back is tested first and returns, so it wins over Go when both are released in one frame.
    if (pad->IsReleased(vantoPad::Pad::kBack))
    {
        TransitionTo("ModeSelect", true);
        g_FE->PlaySound(kSoundGoBack);
        return;
    }
    if (!pad->IsReleased(vantoPad::Pad::kGo))
        return;
    const int selected = m_menu.GetSelectedItemNum();
    if (selected == kContinueItem)
    {
        PlaySelectSound();
        TransitionTo("SongSelect", false);
    }
    else if (selected == kBackItem)
    {
        TransitionTo("ModeSelect", true);
    }
    else if (selected >= kFirstSlotItem && selected < kNumItems)
    {
        // Slots count from 1 but ProfileOfSlot counts from 0: the third slot's button gives slot 3
        // and asks for 2. The index is stored before the transition, so it is in place when the
        // profile screen opens.
        const int slot = selected - kFirstSlotItem + 1;
        FEData().m_profileEditCurrentPlayerIndex = PlayerProfiles::ProfileOfSlot(slot - 1);
        TransitionTo("ProfileEdit", slot == 1 || slot == kNumSlots);
    }
}
}
