// The generic menu screen over a small scene: which button scripts a selection change, a click, a group focus or
// a disabled item runs, the pointer's take-over with its settle delay and rumble, the arrow buttons, pop-ups and the
// text fade.
#include "../FrontendFixture.h"

#include "libs/vantoFormats/Crc32.h"
#include "libs/vantoGlScene/Sprite.h"
#include "libs/vantoGlScene/World.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/audio/SoundInterface.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/TrilloGenericMenuScreen.h"
#include "main/gfx/ScreenEntity.h"
#include "main/memory/AssetMemory.h"
#include "main/ui/Cursor.h"
#include "support/host/SoundOutput.h"
#include "support/main/SoundLog.h"
#include "support/main/TestFx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using Frontend::glSceneButtonMenuItem;
using Frontend::TrilloGenericMenuScreen;
using Frontend::TrilloGenericSubMenu;

namespace
{
// Buttons in a column, 200 x 50 each, 100 apart, from (100, 100).
const char* const kButtons[] = {"A", "B", "C", "D"};
const float kLeft = 100.0f, kTop = 100.0f, kPitch = 100.0f;

// Every button with all nine scripts, each a long sleep so that it stays in the world's running list.
std::string MenuScript()
{
    std::string script;
    const char* const prefixes[] = {"Enable_",   "Disable_",    "Hover_",           "Unhover_",          "Click_",
                                    "Activate_", "Deactivate_", "Hover_Activated_", "Unhover_Activated_"};
    for (int i = 0; i < 4; ++i)
    {
        const std::string name = kButtons[i];
        script += "CreateSprite{ name = '" + name + "', pos = { x = " + std::to_string(kLeft) +
                  ", y = " + std::to_string(kTop + kPitch * i) + " }, size = { x = 200, y = 50 } }\n";
        script += "ConnectChild{ parent = 'root', child = '" + name + "' }\n";
        for (const char* prefix : prefixes)
            script +=
                std::string("StartScript{ name = '") + prefix + name + "' }\nSleep{ duration = 5 }\nEndScript{}\n";
    }
    return script;
}

class MenuScreen : public TrilloGenericMenuScreen
{
public:
    // Four buttons named A to D; `shape` adds groups and arrows before the screen is used.
    explicit MenuScreen(const std::function<void(MenuScreen&)>& shape = nullptr)
        : TrilloGenericMenuScreen("MenuScreen", "scripts/menu.lua")
    {
        for (int i = 0; i < 4; ++i)
        {
            m_menu.AddItem(new glSceneButtonMenuItem);
            m_menu.SetButtonName(i, kButtons[i]);
        }
        if (shape)
            shape(*this);
        SetAnimeshTransitionTimes();
    }
    void OnEnter() override
    {
        TrilloGenericMenuScreen::OnEnter();
        m_menu.m_world = m_worldHelper.m_world;
        m_menu.OnEnter(true);
    }
};

class TrilloGenericMenuScreenTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        InstallScripts({{"scripts/menu.lua", MenuScript()}});
    }
    void TearDown() override
    {
        delete SkinsOf().m_cursor;
        SkinsOf().m_cursor = nullptr;
        FrontendFixture::TearDown();
    }

    // Registers the screen, brings it on and drops the scripts its entry ran.
    MenuScreen* Enter(MenuScreen* screen)
    {
        Add(screen);
        m_fe->m_screens.GoToScreen(screen);
        for (int frame = 0; frame < 300 && screen->GetScreenState() != Frontend::Screen::Screen_Active; ++frame)
            ScreenFrame(0);
        ScreenFrame(0); // the first active frame lights the first button
        m_screen = screen;
        TakeScripts();
        return screen;
    }
    void ScreenFrame(uint32_t hold)
    {
        Push(0, Remote(hold));
        Frame();
        m_fe->m_screens.Update(1.0f / 60.0f);
        m_fe->m_fedata.m_PointerChangedThisFrame = false;
    }
    void Tap(uint32_t button)
    {
        ScreenFrame(button);
        ScreenFrame(0);
    }
    // The scripts started since the last call, in order; they are stopped and forgotten.
    std::vector<std::string> TakeScripts()
    {
        std::vector<std::string> names;
        glScene::CommandList& running = m_screen->m_worldHelper.m_world->m_runningCommands;
        for (glScene::Command* command : running)
        {
            names.push_back(command->m_name);
            if (command->IsRunning())
                command->Finish();
        }
        running.clear();
        return names;
    }
    // The pointer on, resting at (x, y).
    void PointAt(float x, float y)
    {
        if (SkinsOf().m_cursor == nullptr)
        {
            SkinsOf().m_cursor = new Cursor(new TextureRenderer(1), new TextureRenderer(2), 75.0f, 85.0f);
            SkinsOf().m_cursor->SetHidden(false, true);
        }
        SkinsOf().m_cursor->pos_lastFrame[0] = x;
        SkinsOf().m_cursor->pos_lastFrame[1] = y;
        m_fe->m_fedata.m_IsPointerOn = true;
    }
    // The screen's layout mesh with one layer, "Slot": vertex 2 its top left (300, 200), vertex 1 its bottom right
    // (500, 260).
    static void AddLayout(TestFx& fx)
    {
        TrilFXAnimeshScene* layout = fx.AddScene("animesh/frontend/MenuScreen/MenuScreen_layout.ams");
        auto* slot = new AnimeshPath;
        slot->m_crcName = Crc32StringA("Slot");
        const float corners[4][2] = {{300, 200}, {500, 260}, {300, 200}, {500, 260}};
        std::copy(&corners[0][0], &corners[0][0] + 8, &slot->m_vertexPos[0][0]);
        layout->PrependLayer(slot);
        layout->InitPathMap();
    }
    static float ButtonY(int i) { return kTop + kPitch * static_cast<float>(i) + 25.0f; }
    int Selected() const { return m_screen->m_menu.GetSelectedItemNum(); }

    MenuScreen* m_screen = nullptr;
};

TEST_F(TrilloGenericMenuScreenTest, SelectionChangesAndClicksRunTheButtonsScripts)
{
    // C and D form a group whose focus is D.
    Enter(new MenuScreen([](MenuScreen& s) {
        const int group = s.m_menu.AddItemGroup({TrilloGenericSubMenu::kActiveSelection, -1});
        s.m_menu.GetMenuItem(2)->m_subButton = group;
        s.m_menu.GetMenuItem(3)->m_subButton = group;
    }));
    m_screen->ButtonActivate(3);
    EXPECT_EQ(TakeScripts(), (std::vector<std::string>{"Activate_D"}));

    struct Step
    {
        uint32_t button;
        int selected;
        std::vector<std::string> scripts;
    };
    const Step kSteps[] = {
        {host::kRemoteDown, 1, {"Unhover_A", "Hover_B"}},
        {host::kRemoteA, 1, {"Click_B"}},
        // Into the group at its focus, which also lights as the active member.
        {host::kRemoteDown, 3, {"Unhover_B", "Hover_D", "Hover_Activated_D"}},
        {host::kRemoteUp, 2, {"Unhover_D", "Unhover_Activated_D", "Hover_C"}},
    };
    for (const Step& step : kSteps)
    {
        Tap(step.button);
        EXPECT_EQ(Selected(), step.selected);
        EXPECT_EQ(TakeScripts(), step.scripts) << "to " << step.selected;
    }

    // A hover while the hover script still runs starts it again from the beginning.
    m_screen->ButtonAction(TrilloGenericMenuScreen::kButtonHover, 0);
    ScreenFrame(0);
    glScene::Command* hover = glScene::CmdListFindByName(m_screen->m_worldHelper.m_world->m_commands, "Hover_A");
    ASSERT_TRUE(hover->IsRunning());
    m_screen->ButtonAction(TrilloGenericMenuScreen::kButtonHover, 0);
    const auto& running = m_screen->m_worldHelper.m_world->m_runningCommands;
    EXPECT_EQ(std::count(running.begin(), running.end(), hover), 1);
    EXPECT_FALSE(hover->IsRunning()) << "stopped, queued to start afresh";
}

TEST_F(TrilloGenericMenuScreenTest, DisablingAGroupsFocusLeavesTheGroupToBeRefocused)
{
    Enter(new MenuScreen([](MenuScreen& s) {
        const int group = s.m_menu.AddItemGroup({TrilloGenericSubMenu::kActiveSelection, -1});
        for (int i = 1; i < 4; ++i)
            s.m_menu.GetMenuItem(i)->m_subButton = group;
    }));
    m_screen->ButtonActivate(2);
    TakeScripts();

    m_screen->DisableItem(2);
    EXPECT_EQ(TakeScripts(), (std::vector<std::string>{"Deactivate_C", "Unhover_Activated_C", "Disable_C"}));
    EXPECT_EQ(m_screen->m_menu.GetSubMenuFocus(0), -1);
    m_screen->DisableItem(2);
    EXPECT_EQ(TakeScripts(), std::vector<std::string>{}) << "already disabled";

    m_screen->DisableItem(1);
    TakeScripts();
    m_screen->CheckActiveInGroup(0);
    EXPECT_EQ(TakeScripts(), (std::vector<std::string>{"Click_D", "Activate_D"}));
    EXPECT_EQ(m_screen->m_menu.GetSubMenuFocus(0), 3);

    m_screen->EnableItem(2);
    EXPECT_EQ(TakeScripts(), std::vector<std::string>{"Enable_C"});

    // Every member disabled: nothing to focus.
    for (int i = 1; i < 4; ++i)
        m_screen->DisableItem(i);
    m_screen->CheckActiveInGroup(0);
    EXPECT_EQ(m_screen->m_menu.GetSubMenuFocus(0), -1);
}

TEST_F(TrilloGenericMenuScreenTest, ThePointerTakesOverAfterSettlingAndGivesBackToThePad)
{
    Enter(new MenuScreen);
    ASSERT_EQ(Selected(), 0);
    PointAt(kLeft + 100.0f, ButtonY(2));
    std::vector<int> selected, pulses;
    for (int frame = 0; frame < 7; ++frame)
    {
        ScreenFrame(0);
        selected.push_back(Selected());
        const std::vector<bool> motor = m_remotes->MotorCommands(0);
        pulses.push_back(static_cast<int>(std::count(motor.begin(), motor.end(), true)));
    }
    // C is taken on the third hit test over it; one pulse comes three frames after that.
    EXPECT_EQ(selected, (std::vector<int>{0, 0, 2, 2, 2, 2, 2}));
    EXPECT_EQ(pulses, (std::vector<int>{0, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(TakeScripts(), (std::vector<std::string>{"Unhover_A", "Hover_C"}));

    // Off every item: the selection goes, to come back with the next cross-pad press, which moves on from it.
    PointAt(1500.0f, 900.0f);
    ScreenFrame(0);
    EXPECT_EQ(Selected(), -1);
    Tap(host::kRemoteDown);
    EXPECT_FALSE(m_fe->m_fedata.m_IsPointerOn);
    EXPECT_EQ(Selected(), 3);
}

// A desk: the mouse moved once and rests beside the buttons. Enter takes what the keys would light first, held from
// its press through its release (screens act on either); a click there takes nothing.
TEST_F(TrilloGenericMenuScreenTest, EnterWithThePointerOffEveryItemTakesTheKeysFirstItem)
{
    struct Case
    {
        const char* what;
        bool pointing, byKey;
        int chosenBefore; // the screen's own first choice after entry, -1 for the menu's
        int taken;
    };
    const Case kCases[] = {
        {"Enter, the mouse resting off the buttons", true, true, -1, 0},
        {"Enter on a screen that chose its third button", true, true, 2, 2},
        {"a click beside the buttons", true, false, -1, -1},
        {"a controller's A, the mouse put aside", false, false, -1, 0},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        PointAt(1500.0f, 900.0f);
        Enter(new MenuScreen);
        if (c.chosenBefore >= 0)
            m_screen->m_menu.SetSelectedItemNum(c.chosenBefore);
        const auto frame = [&](uint32_t hold) {
            host::KPADStatus status = Remote(hold);
            status.dpd_valid_fg = c.pointing ? 1 : 0;
            status.a_by_key = c.byKey && hold != 0 ? 1 : 0;
            Push(0, status);
            Frame();
            m_fe->m_screens.Update(1.0f / 60.0f);
        };
        frame(0);
        frame(0);
        ASSERT_EQ(Selected(), -1) << "nothing lit while the mouse rests beside the buttons";
        frame(host::kRemoteA);
        EXPECT_EQ(Selected(), c.taken) << "on the press";
        TakeScripts();
        frame(0);
        EXPECT_EQ(Selected(), c.taken) << "on the release";
        const std::vector<std::string> clicked = TakeScripts();
        EXPECT_EQ(
            std::count(clicked.begin(), clicked.end(), std::string("Click_") + kButtons[c.taken < 0 ? 0 : c.taken]),
            c.taken < 0 ? 0 : 1);
        frame(0);
        EXPECT_EQ(Selected(), -1) << "let go, the pointer rules again";
    }
}

TEST_F(TrilloGenericMenuScreenTest, AReleasedInPointerModeSoundsForTheItemUnderThePointer)
{
    Enter(new MenuScreen);
    m_screen->DisableItem(3);
    struct Case
    {
        int item;
        int heard;
    };
    const Case kCases[] = {{1, Frontend::kSoundSelect}, {3, Frontend::kSoundDisabledArrowOrButton}};
    for (const Case& c : kCases)
    {
        PointAt(kLeft + 10.0f, ButtonY(c.item));
        for (int frame = 0; frame < 4; ++frame)
            ScreenFrame(0);
        ScreenFrame(host::kRemoteA);
        SoundLog log;
        ScreenFrame(0);
        const std::vector<int> heard = log.Take();
        EXPECT_NE(std::find(heard.begin(), heard.end(), c.heard), heard.end()) << "item " << c.item;
    }
}

TEST_F(TrilloGenericMenuScreenTest, ArrowButtonsLightWithTheirControlOnlyUnderThePad)
{
    // B's value is changed by the arrows C and D.
    Enter(new MenuScreen([](MenuScreen& s) {
        s.m_menu.GetMenuItem(2)->SetArrowButton(1);
        s.m_menu.GetMenuItem(3)->SetArrowButton(1);
    }));
    Tap(host::kRemoteDown);
    EXPECT_EQ(TakeScripts(), (std::vector<std::string>{"Unhover_A", "Hover_C", "Hover_D", "Hover_B"}));

    // The pointer comes on over B: the arrows go out; the pad comes back: they light again.
    PointAt(kLeft + 10.0f, ButtonY(1));
    m_fe->m_fedata.m_PointerChangedThisFrame = true;
    m_screen->UpdateActive(1.0f / 60.0f);
    EXPECT_EQ(TakeScripts(), (std::vector<std::string>{"Unhover_C", "Unhover_D"}));
    Push(0, Remote(host::kRemoteLeft));
    Frame();
    m_screen->UpdateActive(1.0f / 60.0f);
    EXPECT_EQ(TakeScripts(), (std::vector<std::string>{"Hover_C", "Hover_D"}));
    EXPECT_EQ(Selected(), 1);
}

TEST_F(TrilloGenericMenuScreenTest, TheMenuBarsTitleAndLegendsAreEmptiedOnEntryAndWhenTheScreenGoesOff)
{
    Frontend::FrontendData& data = m_fe->m_fedata;
    const auto fill = [&data] {
        data.m_tlm_title = "Options";
        for (std::string& legend : data.m_tlm_button)
            legend = "Back";
    };
    const auto empty = [&data] {
        return data.m_tlm_title.empty() && std::all_of(std::begin(data.m_tlm_button), std::end(data.m_tlm_button),
                                                       [](const std::string& legend) { return legend.empty(); });
    };
    fill();
    Enter(new MenuScreen);
    EXPECT_TRUE(empty()) << "entry";
    EXPECT_TRUE(m_screen->m_menu.m_bEnableControls);
    fill();
    m_screen->OnDeactive();
    EXPECT_TRUE(empty()) << "going off";
    EXPECT_FALSE(m_screen->m_menu.m_bEnableControls);
    // Controls off: the pad no longer moves the selection.
    Tap(host::kRemoteDown);
    EXPECT_EQ(Selected(), 0);
}

TEST_F(TrilloGenericMenuScreenTest, TheLayoutMeshPlacesItemsAndLinkedNodesAtTheirLayers)
{
    Enter(new MenuScreen([](MenuScreen& s) {
        s.m_menu.SetInfoLayerName(1, "Slot");
        s.m_menu.SetInfoLayerName(2, "NoSuchLayer");
        s.linkImageNodeToAnimeshLayer("D", "Slot");
    }));
    TestFx fx;
    AddLayout(fx);

    glScene::World& world = *m_screen->m_worldHelper.m_world;
    const auto sprite = [&world](const char* name) {
        return dynamic_cast<glScene::Sprite*>(glScene::CmpListFindByName(world.m_components, name));
    };
    struct Case
    {
        const char* node;
        float x, y, w, h;
    };
    // A (no layer name) and C (a layer the mesh lacks) stay where the scene put them.
    const Case kCases[] = {{"A", kLeft, kTop, 200, 50},
                           {"B", 300, 200, 200, 60},
                           {"C", kLeft, kTop + 2 * kPitch, 200, 50},
                           {"D", 300, 200, 200, 60}};
    m_screen->PositionItemsBasedOnAnimeshLayer();
    for (const Case& c : kCases)
    {
        const glScene::Sprite* node = sprite(c.node);
        ASSERT_NE(node, nullptr);
        EXPECT_FLOAT_EQ(node->m_pos.GetX(), c.x) << c.node;
        EXPECT_FLOAT_EQ(node->m_pos.GetY(), c.y) << c.node;
        EXPECT_FLOAT_EQ(node->m_size.GetX(), c.w) << c.node;
        EXPECT_FLOAT_EQ(node->m_size.GetY(), c.h) << c.node;
    }

    // Hit boxes are flat: a pointer position off the z = 0 plane is never inside.
    auto* a = dynamic_cast<glSceneButtonMenuItem*>(m_screen->m_menu.GetMenuItem(0));
    EXPECT_TRUE(a->IsInside(vantoMath::vector3(kLeft + 10.0f, kTop + 10.0f, 0.0f)));
    EXPECT_FALSE(a->IsInside(vantoMath::vector3(kLeft + 10.0f, kTop + 10.0f, 1.0f)));
}

// A damaged disc whose screen script never made a button: the layout passes it over and places the others.
TEST_F(TrilloGenericMenuScreenTest, TheLayoutMeshPassesOverAButtonTheScriptNeverMade)
{
    testing::internal::CaptureStdout();
    Enter(new MenuScreen([](MenuScreen& s) {
        s.m_menu.AddItem(new glSceneButtonMenuItem);
        s.m_menu.SetButtonName(4, "Lost");
        s.m_menu.SetInfoLayerName(4, "Slot");
        s.m_menu.SetInfoLayerName(1, "Slot");
    }));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("scene: the menu's button 'Lost' is missing from its screen\n"), std::string::npos) << log;
    TestFx fx;
    AddLayout(fx);
    m_screen->PositionItemsBasedOnAnimeshLayer();
    const auto* placed =
        dynamic_cast<glScene::Sprite*>(glScene::CmpListFindByName(m_screen->m_worldHelper.m_world->m_components, "B"));
    ASSERT_NE(placed, nullptr);
    EXPECT_FLOAT_EQ(placed->m_pos.GetX(), 300.0f);
    EXPECT_FLOAT_EQ(placed->m_size.GetY(), 60.0f);
}

TEST_F(TrilloGenericMenuScreenTest, APopUpKeepsItsWorldAndIsNeverTheLastMenuScreen)
{
    for (bool popUp : {false, true})
    {
        MenuScreen screen;
        screen.m_PopUpScreen = popUp;
        m_fe->m_lastMenuScreen = nullptr;
        screen.OnEnter();
        screen.OnExit();
        EXPECT_EQ(screen.m_worldHelper.m_world != nullptr, popUp);
        EXPECT_EQ(m_fe->m_lastMenuScreen, popUp ? nullptr : &screen);
        screen.m_worldHelper.OnExit();
    }
    m_fe->m_lastMenuScreen = nullptr;
}

TEST_F(TrilloGenericMenuScreenTest, TheTextFadeCountsFramesNotSeconds)
{
    std::vector<int> framesTaken;
    for (float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 120.0f})
    {
        MenuScreen screen;
        screen.m_targetAlpha = 1.0f;
        int frames = 0;
        for (; screen.m_textAlpha < 0.99f && frames < 100; ++frames)
            screen.Update(dt);
        framesTaken.push_back(frames);
    }
    // About a third of a second at 60 frames a second, whatever the frame time.
    EXPECT_GE(framesTaken[0], 18);
    EXPECT_LE(framesTaken[0], 22);
    EXPECT_EQ(framesTaken, std::vector<int>(3, framesTaken[0]));
}

// The same menu with the sample disc's sound bank, heard through the null output's tap.
class MenuScreenHeardTest : public TrilloGenericMenuScreenTest
{
protected:
    void SetUp() override
    {
        InitAssetMemory();
        m_mark = PlaceAssetMemoryWaterMark();
        Audio::SoundInterface::Instance().InitSound();
        TrilloGenericMenuScreenTest::SetUp();
        m_fe->LoadSoundEvents();
        m_fe->CreateSoundEvents();
    }
    void TearDown() override
    {
        TrilloGenericMenuScreenTest::TearDown();
        Audio::SoundInterface::Instance().DestroySound();
        RestoreAssetMemoryWaterMark(m_mark);
    }
    // A frame with `hold`, then the next 0.1 s of sound.
    std::vector<float> HeardFrame(uint32_t hold)
    {
        ScreenFrame(hold);
        std::vector<float> heard = m_output.Listen(0.1);
        Audio::SoundInterface::Instance().UpdateSound();
        return heard;
    }

    uint32_t m_mark = 0;
    SoundOutput m_output;
};

TEST_F(MenuScreenHeardTest, FocusTicksAndAInPointerModeSelects)
{
    const double kRolloverHz = 300.0; // FE_Navigate
    const double kSelectHz = 325.0;   // FE_Menu_Select
    Enter(new MenuScreen);
    m_fe->StopAllSoundEvents();
    HeardFrame(0);

    struct Step
    {
        const char* what;
        float pointY;
        uint32_t press;
        double heardHz, notHeardHz;
    } steps[] = {
        {"the pad moves the focus", -1.0f, host::kRemoteDown, kRolloverHz, kSelectHz},
        {"A released over the pointer's item", ButtonY(1), host::kRemoteA, kSelectHz, kRolloverHz},
    };
    for (const Step& step : steps)
    {
        if (step.pointY >= 0.0f)
        {
            PointAt(kLeft + 10.0f, step.pointY);
            for (int frame = 0; frame < 4; ++frame)
                HeardFrame(0);
            m_fe->StopAllSoundEvents();
            HeardFrame(0);
        }
        std::vector<float> heard = HeardFrame(step.press);
        const std::vector<float> released = HeardFrame(0);
        heard.insert(heard.end(), released.begin(), released.end());
        EXPECT_GT(ToneBetween(heard, step.heardHz, 0.0, 0.2), 0.05) << step.what;
        EXPECT_GT(ToneBetween(heard, step.heardHz, 0.0, 0.2), 3.0 * ToneBetween(heard, step.notHeardHz, 0.0, 0.2))
            << step.what;
        m_fe->StopAllSoundEvents();
        HeardFrame(0);
    }
}
}
