// The button menu on its own: cross-pad navigation over neighbours, groups and disabled items, the held-direction
// repeat, item names and the navigation sounds.
#include "../FrontendFixture.h"

#include "libs/vantoGlScene/World.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/components/TrilloGenericMenu.h"
#include "support/main/SoundLog.h"

#include <gtest/gtest.h>

using Frontend::MenuItem;
using Frontend::TrilloGenericMenu;
using Frontend::TrilloGenericSubMenu;

namespace
{
class TrilloGenericMenuTest : public FrontendFixture
{
protected:
    // A menu of `count` plain items, entered and active, with item `start` selected.
    std::unique_ptr<TrilloGenericMenu> MakeMenu(int count, TrilloGenericMenu::LinkingMethods link, int start = 0)
    {
        auto menu = std::make_unique<TrilloGenericMenu>("M");
        for (int i = 0; i < count; ++i)
            menu->AddItem(new MenuItem);
        menu->m_menuLinkType = link;
        menu->OnEnter(true);
        menu->OnActive();
        menu->SetSelectedItemNum(start);
        return menu;
    }
    // One frame of the menu with `hold` on the first remote.
    void MenuFrame(TrilloGenericMenu& menu, uint32_t hold)
    {
        Push(0, Remote(hold));
        Frame();
        menu.Update(1.0f / 60.0f);
    }
    void Tap(TrilloGenericMenu& menu, uint32_t button)
    {
        MenuFrame(menu, button);
        MenuFrame(menu, 0);
    }
};

TEST_F(TrilloGenericMenuTest, CrossPadFollowsNeighboursSkipsDisabledItemsAndEntersGroupsAtTheirFocus)
{
    struct Case
    {
        const char* what;
        int count;
        TrilloGenericMenu::LinkingMethods link;
        std::vector<int> disabled;
        int start;
        uint32_t button;
        int expected;
    };
    const auto V = TrilloGenericMenu::kVerticalLinking;
    const auto H = TrilloGenericMenu::kHorizontalLinking;
    const Case kCases[] = {
        {"down", 4, V, {}, 0, host::kRemoteDown, 1},
        {"up from the top wraps", 4, V, {}, 0, host::kRemoteUp, 3},
        {"down from the bottom wraps", 4, V, {}, 3, host::kRemoteDown, 0},
        {"a column has no sideways neighbours", 4, V, {}, 1, host::kRemoteRight, 1},
        {"right in a row", 4, H, {}, 0, host::kRemoteRight, 1},
        {"left from the start of a row wraps", 4, H, {}, 0, host::kRemoteLeft, 3},
        {"a disabled neighbour is passed over", 4, V, {1}, 0, host::kRemoteDown, 2},
        {"passed over upwards too", 4, V, {3, 2}, 0, host::kRemoteUp, 1},
        {"everything else disabled: the selection stays", 4, V, {1, 2, 3}, 0, host::kRemoteDown, 0},
        {"one item has no neighbours", 1, V, {}, 0, host::kRemoteDown, 0},
    };
    for (const Case& c : kCases)
    {
        auto menu = MakeMenu(c.count, c.link, c.start);
        for (int item : c.disabled)
            menu->DisableItem(item);
        Tap(*menu, c.button);
        EXPECT_EQ(menu->GetSelectedItemNum(), c.expected) << c.what;
    }

    // Unique links: only what was set stands; a negative argument keeps the earlier link.
    auto unique = MakeMenu(3, TrilloGenericMenu::kUniqueLinking);
    unique->SetButtonNavigation(0, -1, 2, -1, -1);
    unique->SetButtonNavigation(0, -1, -1, 1, -1);
    EXPECT_EQ(unique->m_menuLinkType, TrilloGenericMenu::kUniqueLinking);
    unique->LinkButtons();
    EXPECT_EQ(unique->GetMenuItem(0)->GetNeighborButton(TrilloGenericMenu::kDirUp), -1);
    Tap(*unique, host::kRemoteRight);
    EXPECT_EQ(unique->GetSelectedItemNum(), 2);

    // A group with a focus is entered at its focused member, a group without selection at the neighbour itself.
    for (auto type : {TrilloGenericSubMenu::kActiveSelection, TrilloGenericSubMenu::kNoSelection})
    {
        auto menu = MakeMenu(4, V);
        const int group = menu->AddItemGroup({type, 3});
        EXPECT_EQ(menu->GetSubMenuFocus(group), -1) << "a new group starts without focus";
        for (int item : {1, 2, 3})
            menu->GetMenuItem(item)->m_subButton = group;
        menu->SetSubMenuFocus(group, 3);
        Tap(*menu, host::kRemoteDown);
        EXPECT_EQ(menu->GetSelectedItemNum(), type == TrilloGenericSubMenu::kNoSelection ? 1 : 3);
    }
}

TEST_F(TrilloGenericMenuTest, AHeldDirectionStepsAgainEachTimeItHasBeenHeldPastTheRepeatTime)
{
    // One second at 60 frames: the press, then a step each time 0.35 s have gathered since the last.
    auto menu = MakeMenu(8, TrilloGenericMenu::kVerticalLinking);
    for (int frame = 0; frame < 60; ++frame)
        MenuFrame(*menu, host::kRemoteDown);
    EXPECT_EQ(menu->GetSelectedItemNum(), 3);
    MenuFrame(*menu, 0);
    EXPECT_FLOAT_EQ(menu->m_held_Down_ButtonFor, 0.0f) << "letting go forgets the held time";

    // Up and down together: up wins.
    auto both = MakeMenu(8, TrilloGenericMenu::kVerticalLinking, 4);
    Tap(*both, host::kRemoteUp | host::kRemoteDown);
    EXPECT_EQ(both->GetSelectedItemNum(), 3);
}

// A damaged screen script leaves its buttons out: the menu says so and works on without them, in every program.
TEST_F(TrilloGenericMenuTest, AButtonTheScreensScriptNeverMadeIsReportedAndPassedOver)
{
    glScene::World world;
    TrilloGenericMenu menu("Damaged");
    menu.AddItem(new Frontend::glSceneButtonMenuItem);
    menu.m_world = &world;
    ::testing::internal::CaptureStdout();
    menu.LinkButtons();
    menu.OnEnter(true);
    menu.OnActive();
    Frontend::FEData().m_IsPointerOn = true;
    MenuFrame(menu, 0);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("scene: the menu's button 'Damaged_button01' is missing from its screen\n"), std::string::npos)
        << log;
}

TEST_F(TrilloGenericMenuTest, ItemsAreNamedAfterTheMenuWithTwoDigits)
{
    TrilloGenericMenu menu("Options");
    for (int i = 0; i < 10; ++i)
        menu.AddItem(new MenuItem);
    EXPECT_EQ(menu.m_itemNames[0], "Options_button01");
    EXPECT_EQ(menu.m_itemNames[8], "Options_button09");
    EXPECT_EQ(menu.m_itemNames[9], "Options_button10");
    menu.SetButtonName(9, "Back");
    EXPECT_EQ(menu.m_itemNames[9], "Back");
}

TEST_F(TrilloGenericMenuTest, SelectionChangesTickOnlyWhileTheScreenIsActive)
{
    auto menu = MakeMenu(4, TrilloGenericMenu::kVerticalLinking);
    struct Step
    {
        const char* what;
        bool active;
        int select;
        std::vector<int> heard;
    };
    const Step kSteps[] = {
        {"a change while active", true, 2, {Frontend::kSoundRollover}},
        {"a negative index", true, -1, {}},
        {"a change while inactive", false, 1, {}},
    };
    for (const Step& step : kSteps)
    {
        if (step.active)
            menu->OnActive();
        else
            menu->OnDeactive();
        SoundLog log;
        menu->SetSelectedItemNum(step.select);
        EXPECT_EQ(log.Take(), step.heard) << step.what;
    }
    // The item last turned into a hover action is not selected again, and makes no sound.
    menu->OnActive();
    menu->SetSelectedItemNum(1);
    menu->SetLastHoveredItem(1);
    menu->SetSelectedItemNum(3);
    SoundLog log;
    menu->SetSelectedItemNum(1);
    EXPECT_EQ(log.Take(), std::vector<int>{});
    EXPECT_EQ(menu->GetSelectedItemNum(), 3);
}
}
