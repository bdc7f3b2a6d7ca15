/*
 * Runs the menu that picks the kind of party and hands the pick on through the shared frontend
 * data. The constructor binds one table row to each menu item, OnEnter gives the menu the scene's
 * world and finds the description node, and UpdateInput acts on released buttons: a game type is
 * stored before the move to the mode menu, while Back returns to the title screen. Draw refreshes
 * the description from the item last hovered.
 */
#include "main/frontend/screens/menus/SongSelect/GameSelectScreen.h"

#include "libs/vantoPad/Pad.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/menus/SongSelect/MenuBarPrompts.h"
#include "main/frontend/screens/menus/SongSelect/SceneText.h"
#include "main/game/data/DataStore.h"
#include "main/utils/Language.h"

namespace Frontend
{
namespace
{
struct GameSelectItem
{
    const char* button;
    const char* infoLayer;
    GameType gameType;
    unsigned int description;
};

// Rows follow the Item enum, because an item's number is the index into this table. The game type
// in the Back row goes unread, since UpdateInput sends that item to GoBack.
const GameSelectItem kItems[GameSelectScreen::kNumItems] = {
    {"GameSelect_Coop", "Together_Button", kCooperativeGame, 0xa92669f5},
    {"GameSelect_Vs", "VS_Button", kVersusGame, 0x4bb5b683},
    {"GameSelect_Solo", "Solo_Button", kSoloGame, 0x607c86fe},
    {"GameSelect_Back", "Back_Button", kQuickPlay, 0x8f4585f7},
};

const unsigned int kTitle = 0x02ca19cc;
}

GameSelectScreen::GameSelectScreen() : TrilloGenericMenuScreen("GameSelect", "scripts/gamesel.lua")
{
    for (int i = 0; i < kNumItems; ++i)
    {
        m_menu.AddItem(new glSceneButtonMenuItem());
        m_menu.SetButtonName(i, kItems[i].button);
        m_menu.SetInfoLayerName(i, kItems[i].infoLayer);
        // Back keeps an empty name, because GoBack names its target itself and ChooseGameType is
        // not reached for that item.
        if (i != kBackItem)
            m_nextScreen[i] = "ModeSelect";
    }
    linkTextNodeToAnimeshLayer("Solo_Text", "Solo_Btext");
    linkTextNodeToAnimeshLayer("Coop_Text", "Together_Btext");
    linkTextNodeToAnimeshLayer("Vs_Text", "Vs_Btext");
    linkTextNodeToAnimeshLayer("Desc_Text", "Description_Text");
}

void GameSelectScreen::OnEnter()
{
    TrilloGenericMenuScreen::OnEnter();
    g_pDataStore->m_showFEFrame = true;
    // The world is taken after the base OnEnter and handed over before the menu's own OnEnter
    // runs.
    m_menu.m_world = m_worldHelper.m_world;
    m_menu.OnEnter(true);
    FEData().m_tlm_title = Language::GetString(kTitle);
    SetSelectBackPrompts();
    m_menu.SetSelectedItemNum(kTogetherItem);
    m_DescText = FindSceneText(m_worldHelper.m_world, "Desc_Text");
    g_FE->PlaySound(kSoundPartyPlayEnter);
}

void GameSelectScreen::OnExit()
{
    TrilloGenericMenuScreen::OnExit();
    m_DescText = nullptr;
    g_FE->SetDrawBackground(true);
}

void GameSelectScreen::OnDeactive()
{
    TrilloGenericMenuScreen::OnDeactive();
    g_FE->PlaySound(FEData().m_NextScreen == "TitleScreen" ? kSoundGameModeBack : kSoundOptionsBlueBoxVanish);
}

void GameSelectScreen::UpdateInput()
{
    vantoPad::Pad* pad = GetController();
    if (pad == nullptr)
        return;
    if (pad->IsReleased(vantoPad::Pad::kBack))
    {
        GoBack();
        return;
    }
    if (!pad->IsReleased(vantoPad::Pad::kGo))
        return;
    const int selected = m_menu.GetSelectedItemNum();
    if (selected == kBackItem)
        GoBack();
    else if (selected >= 0 && selected < kNumItems)
        ChooseGameType(selected);
}

void GameSelectScreen::ChooseGameType(int item)
{
    m_targetAlpha = 0.0f;
    FEData().m_gameType = kItems[item].gameType;
    PlaySelectSound();
    TransitionTo(m_nextScreen[item], false);
}

void GameSelectScreen::GoBack()
{
    g_FE->PlaySound(kSoundGoBack);
    TransitionTo("TitleScreen", true);
    m_targetAlpha = 0.0f;
}

void GameSelectScreen::Draw()
{
    glScene_Screen::Draw();
    ButtonDescription();
}

void GameSelectScreen::ButtonDescription()
{
    const int hovered = m_menu.LastHoveredItem();
    // An index outside the table, such as -1, falls back to the Back text, so the table is not
    // read out of range.
    const unsigned int text =
        hovered >= 0 && hovered < kNumItems ? kItems[hovered].description : kItems[kBackItem].description;
    SetSceneText(m_DescText, Language::GetString(text));
}
}
