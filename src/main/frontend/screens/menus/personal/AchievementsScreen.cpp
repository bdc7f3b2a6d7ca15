/*
 * Runs a three-choice hub: the choices come from one table, and the highlighted one decides both
 * the description text and where Go leads. OnEnter fills the texts once the base class has its
 * world, and UpdateInput then reads the pad and rewrites the description on each call that finds a
 * pad. Both ways of going back, the pad's Back and Go on the Back item, pass through GoBack.
 */
#include "main/frontend/screens/menus/personal/AchievementsScreen.h"

#include "libs/vantoPad/Pad.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/menus/SongSelect/SceneText.h"
#include "main/game/data/DataStore.h"
#include "main/utils/Language.h"

namespace Frontend
{
namespace
{
struct AchievementsItem
{
    const char* button;
    const char* infoLayer;
    unsigned int description;
};

// Indexed by Item, so the order must follow the enum: the awards use the Coop button and the high
// scores the Solo one.
const AchievementsItem kItems[AchievementsScreen::kNumItems] = {
    {"GameSelect_Coop", "Together_Button", 0xD6540E79},
    {"GameSelect_Solo", "Solo_Button", 0xA86DECDD},
    {"GameSelect_Back", "Back_Button", 0xFE8EFBC8},
};
// The same string id as the Back item's description, so a change to that string shows in both
// places.
const unsigned int kTitle = 0xFE8EFBC8;
const unsigned int kHighScoresLabel = 0xF613A24B;
const unsigned int kAwardsLabel = 0x6AE0A92F;
const unsigned int kSelectPrompt = 0xC71DEAAB;
const unsigned int kBackPrompt = 0x12B24E13;

std::string Text(unsigned int id) { return Language::GetString(static_cast<int>(id)); }
}

AchievementsScreen::AchievementsScreen(const std::string& name)
    : TrilloGenericMenuScreen(name, "scripts/achievements.lua")
{
    // Back has no entry here and stays empty; UpdateInput must send it to GoBack before the name
    // is used.
    m_nextScreen[kAwardsItem] = "AwardMenu";
    m_nextScreen[kHighScoresItem] = "HighScores";
    for (int i = 0; i < kNumItems; ++i)
    {
        m_menu.AddItem(new glSceneButtonMenuItem());
        m_menu.SetButtonName(i, kItems[i].button);
        m_menu.SetInfoLayerName(i, kItems[i].infoLayer);
    }
    // The hub's scenes are named for the achievements, not for the screen's registered name.
    SetAnimeshSet("Achievements");
    linkTextNodeToAnimeshLayer("ButtonOneText", "Solo_Btext");
    linkTextNodeToAnimeshLayer("ButtonTwoText", "Together_Btext");
    linkTextNodeToAnimeshLayer("DescriptionBoxText", "Description_Text");
}

void AchievementsScreen::OnEnter()
{
    TrilloGenericMenuScreen::OnEnter();
    m_menu.m_world = m_worldHelper.m_world;
    m_menu.OnEnter(true);
    g_pDataStore->m_activeFrame = 0;
    g_pDataStore->m_showFEFrame = true;
    m_menu.SetSelectedItemNum(kAwardsItem);
    glScene::World* world = m_worldHelper.m_world;
    // Text one lies on the Solo layer and text two on the Together layer, so the labels run
    // opposite to the item order: high scores first, awards second.
    SetSceneText(FindSceneText(world, "ButtonOneText"), Text(kHighScoresLabel));
    SetSceneText(FindSceneText(world, "ButtonTwoText"), Text(kAwardsLabel));
    SetSceneText(FindSceneText(world, "DescriptionBoxText"), Text(kItems[kAwardsItem].description));
    FrontendData& fe = FEData();
    fe.m_tlm_title = Text(kTitle);
    fe.m_tlm_button[0] = Text(kSelectPrompt);
    fe.m_tlm_button[1] = Text(kBackPrompt);
    g_FE->PlaySound(kSoundEnterBonusMenu);
}

void AchievementsScreen::GoBack()
{
    g_FE->PlaySound(kSoundGoBack);
    TransitionTo("TitleScreen", true);
}

void AchievementsScreen::UpdateInput()
{
    vantoPad::Pad* pad = GetController();
    if (pad == nullptr)
        return;
    const int selected = m_menu.GetSelectedItemNum();
    if (pad->IsReleased(vantoPad::Pad::kBack))
        GoBack();
    else if (pad->IsReleased(vantoPad::Pad::kGo) && (selected == kAwardsItem || selected == kHighScoresItem))
        TransitionTo(m_nextScreen[selected], false);
    else if (pad->IsReleased(vantoPad::Pad::kGo) && selected == kBackItem)
        GoBack();
    // A selection outside the table, such as -1, falls back on Back's description instead of
    // indexing past the ends of kItems.
    const int described = selected >= 0 && selected < kNumItems ? selected : kBackItem;
    SetSceneText(FindSceneText(m_worldHelper.m_world, "DescriptionBoxText"), Text(kItems[described].description));
}

void AchievementsScreen::OnDeactive()
{
    TrilloGenericMenuScreen::OnDeactive();
    g_FE->PlaySound(kSoundOptionsBlueBoxVanish);
}
}
