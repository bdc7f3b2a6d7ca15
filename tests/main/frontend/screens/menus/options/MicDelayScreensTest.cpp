// The pages around the microphone delay measurement: every way along the road, on the first run and from the
// options, what each page shows on the menu bar, and the reset question.
#include "OptionScreensFixture.h"

#include "libs/vantoGlScene/Text.h"
#include "main/frontend/messagebox/MessageBox.h"
#include "main/frontend/screens/menus/options/MicDelayScreens.h"
#include "support/main/SoundLog.h"

#include <gtest/gtest.h>

// A namespace of its own keeps the using-directive to this file when test files are compiled together.
namespace mic_delay_screens_test
{
using namespace Frontend;

namespace
{
class MicDelayScreensTest : public OptionScreensFixture
{
protected:
    void SetUp() override
    {
        OptionScreensFixture::SetUp();
        InstallScripts({
            {"scripts/micdelay_startup.lua",
             SceneNodes({"MicDelayStartUp_Cancel", "MicDelayStartUp_Confirm"}, {"MicDelayStartUp_Desc"})},
            {"scripts/micdelay_info.lua",
             SceneNodes({"MicDelayInfo_Start", "MicDelayInfo_Reset", "MicDelayInfo_Back"},
                        {"MicDelayInfo_StartText", "MicDelayInfo_ResetText", "MicDelayInfo_DescText"})},
            {"scripts/micdelay_autoinfo.lua",
             SceneNodes({"MicDelayAutoInfo_Continue", "MicDelayAutoInfo_Back"},
                        {"MicDelayAutoInfo_DescText", "MicDelayAutoInfo_TitleText"}) +
                 "StartScript{ name = 'BackButtonIn' }\nFadeIn{ node = 'MicDelayAutoInfo_Back', duration = 5 }\n"
                 "EndScript{}\n"},
            {"scripts/micdelay_success.lua", SceneNodes({"MicDelaySuccess_Confirm"}, {"MicDelaySuccess_Desc"})},
            {"scripts/micdelay_failed.lua",
             SceneNodes({"MicDelayFailed_Cancel", "MicDelayFailed_Confirm"},
                        {"MicDelayFailed_Text", "MicDelayFailed_Retry", "MicDelayFailed_Desc"})},
        });
        Add(new RecordingScreen("OptionsMenu", m_log));
        Add(new RecordingScreen("MicrophoneDelayAuto", m_log));
        Add(new MicDelayStartUpScreen());
        m_info = Add(new MicDelayInfoScreen());
        m_autoInfo = Add(new MicDelayAutoInfoScreen());
        Add(new MicDelaySuccessScreen());
        Add(new MicDelayFailedScreen());
        m_fe->m_pMessageBox = &m_box;
    }
    void TearDown() override
    {
        m_fe->m_pMessageBox = nullptr;
        OptionScreensFixture::TearDown();
    }
    MicDelayPage* Page() const { return dynamic_cast<MicDelayPage*>(m_fe->m_screens.GetActiveScreen()); }
    static int& Delay() { return Setting(SaveGameManager::kMicrophoneDelay).m_value; }

    MicDelayInfoScreen* m_info = nullptr;
    MicDelayAutoInfoScreen* m_autoInfo = nullptr;
    MessageBox m_box;
};

const uint32_t kA = host::kRemoteA;
const uint32_t kB = host::kRemoteB;
const uint32_t kOne = host::kRemoteOne;

TEST_F(MicDelayScreensTest, EveryWayAlongTheRoad)
{
    struct Case
    {
        const char* from;
        bool firstRun;
        int item; // selected before the button; -1 none
        uint32_t button;
        const char* to; // empty: stays
        bool firstRunAfter;
    };
    const Case cases[] = {
        {"MicrophoneDelayStartup", true, MicDelayStartUpScreen::kConfirm, kA, "MicrophoneDelayAutoInfo", true},
        {"MicrophoneDelayStartup", true, MicDelayStartUpScreen::kCancel, kA, "TitleScreen", false},
        {"MicrophoneDelayStartup", true, -1, kB, "TitleScreen", false},
        // Button 1's legend says "Main menu": the offer is declined as by Cancel, on any page of the first run.
        {"MicrophoneDelayStartup", true, -1, kOne, "TitleScreen", false},
        {"MicrophoneDelayAutoInfo", true, -1, kOne, "TitleScreen", false},
        {"MicrophoneDelayInfo", false, MicDelayInfoScreen::kStart, kA, "MicrophoneDelayAutoInfo", false},
        {"MicrophoneDelayInfo", false, MicDelayInfoScreen::kBack, kA, "OptionsMenu", false},
        {"MicrophoneDelayInfo", false, -1, kB, "OptionsMenu", false},
        {"MicrophoneDelayAutoInfo", false, MicDelayAutoInfoScreen::kContinue, kA, "MicrophoneDelayAuto", false},
        {"MicrophoneDelayAutoInfo", true, MicDelayAutoInfoScreen::kContinue, kA, "MicrophoneDelayAuto", true},
        {"MicrophoneDelayAutoInfo", false, MicDelayAutoInfoScreen::kBack, kA, "MicrophoneDelayInfo", false},
        {"MicrophoneDelayAutoInfo", false, -1, kB, "MicrophoneDelayInfo", false},
        // On the first run there is no way back from the instructions.
        {"MicrophoneDelayAutoInfo", true, MicDelayAutoInfoScreen::kBack, kA, "", true},
        {"MicrophoneDelayAutoInfo", true, -1, kB, "", true},
        {"MicrophoneDelaySuccess", false, MicDelaySuccessScreen::kConfirm, kA, "OptionsMenu", false},
        {"MicrophoneDelaySuccess", true, MicDelaySuccessScreen::kConfirm, kA, "TitleScreen", false},
        {"MicrophoneDelaySuccess", true, -1, kB, "", true},
        {"MicrophoneDelayFailed", false, MicDelayFailedScreen::kConfirm, kA, "MicrophoneDelayAutoInfo", false},
        {"MicrophoneDelayFailed", true, MicDelayFailedScreen::kConfirm, kA, "MicrophoneDelayAutoInfo", true},
        {"MicrophoneDelayFailed", false, MicDelayFailedScreen::kCancel, kA, "OptionsMenu", false},
        {"MicrophoneDelayFailed", true, MicDelayFailedScreen::kCancel, kA, "TitleScreen", false},
        {"MicrophoneDelayFailed", true, -1, kB, "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << c.from << " first run " << c.firstRun << " item " << c.item << " button " << c.button);
        FEData().m_isFirstTimeInGame = c.firstRun;
        Enter(c.from);
        if (c.item >= 0)
            Page()->m_menu.SetSelectedItemNum(c.item);
        Tap(c.button);
        const std::string to = *c.to != '\0' ? c.to : c.from;
        EXPECT_TRUE(ReachedWithin(to)) << Active();
        for (int frame = 0; frame < 30; ++frame)
            Tick();
        EXPECT_EQ(Active(), to);
        EXPECT_EQ(FEData().m_isFirstTimeInGame, c.firstRunAfter);
    }
}

// A desk: the mouse moved once and rests beside the buttons, so nothing is lit. Enter still answers the offer with
// its first button, Cancel, and the offer is not made again.
TEST_F(MicDelayScreensTest, EnterWithTheMouseRestingOffTheButtonsDeclinesTheOfferOnce)
{
    FEData().m_isFirstTimeInGame = true;
    PadAt(0).EnablePointer(true);
    FEData().m_IsPointerOn = true;
    Enter("MicrophoneDelayStartup");
    ASSERT_EQ(Page()->m_menu.GetSelectedItemNum(), -1);
    host::KPADStatus status = Remote(kA);
    status.dpd_valid_fg = 1;
    status.a_by_key = 1;
    Push(0, status);
    Frame();
    m_fe->m_screens.Update(1.0f / 60.0f);
    Tick();
    EXPECT_TRUE(ReachedWithin("TitleScreen")) << Active();
    EXPECT_FALSE(FEData().m_isFirstTimeInGame);
}

// Straight from the first run's offer, B on the instructions is not even heard; after a failed try it clicks and
// stays.
TEST_F(MicDelayScreensTest, OnTheFirstRunBOnTheInstructionsOnlyClicksAfterAFailedTry)
{
    FEData().m_isFirstTimeInGame = true;
    for (const char* before : {"MicrophoneDelayStartup", "MicrophoneDelayFailed"})
    {
        SCOPED_TRACE(before);
        Enter(before);
        Page()->m_menu.SetSelectedItemNum(1);
        Tap(kA);
        ASSERT_TRUE(ReachedWithin("MicrophoneDelayAutoInfo"));
        Tick();
        SoundLog sounds;
        Tap(kB);
        const std::vector<int> heard = sounds.Take();
        EXPECT_EQ(heard,
                  std::string(before) == "MicrophoneDelayFailed" ? std::vector<int>{kSoundSelect} : std::vector<int>{});
        EXPECT_EQ(Active(), "MicrophoneDelayAutoInfo");
        EXPECT_TRUE(m_autoInfo->m_menu.IsButtonDisabled(MicDelayAutoInfoScreen::kBack));
        EXPECT_EQ(FEData().m_tlm_button[1], "") << "no legend for a way back";
    }
}

// Each page's menu bar, and the instructions' Back coming in only outside the first run.
TEST_F(MicDelayScreensTest, LegendsTitleAndTheBackButtonOfTheInstructions)
{
    struct Case
    {
        const char* page;
        bool firstRun;
        const char* legend0;
        const char* legend1;
    };
    // The legends lead with the picture of their key: A, then B.
    const char* select = "\xEE\x80\x80 Select";
    const char* confirm = "\xEE\x80\x80 Confirm";
    const char* back = "\xEE\x80\x81 Back";
    const Case cases[] = {
        {"MicrophoneDelayStartup", true, select, back},    {"MicrophoneDelayInfo", false, confirm, back},
        {"MicrophoneDelayAutoInfo", false, confirm, back}, {"MicrophoneDelayAutoInfo", true, confirm, ""},
        {"MicrophoneDelaySuccess", false, confirm, ""},    {"MicrophoneDelayFailed", false, confirm, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page);
        FEData().m_isFirstTimeInGame = c.firstRun;
        Enter(c.page);
        EXPECT_EQ(FEData().m_tlm_button[0], c.legend0);
        EXPECT_EQ(FEData().m_tlm_button[1], c.legend1);
        if (std::string(c.page) == "MicrophoneDelayInfo")
        {
            EXPECT_EQ(FEData().m_tlm_title, "Match the game to your microphone's delay.");
        }
        if (std::string(c.page) == "MicrophoneDelayAutoInfo")
        {
            EXPECT_EQ(m_autoInfo->m_menu.IsButtonDisabled(MicDelayAutoInfoScreen::kBack), c.firstRun);
            EXPECT_EQ(m_autoInfo->m_worldHelper.IsRunningScript("BackButtonIn"), !c.firstRun);
        }
        m_fe->m_screens.GoToScreen("OptionsMenu");
        ASSERT_TRUE(ReachedWithin("OptionsMenu"));
    }
}

// The description follows the last hovered of Start and Reset; Back keeps whichever was shown.
TEST_F(MicDelayScreensTest, TheInformationPageDescribesTheLastHoveredChoice)
{
    const char* start = "Measure the delay between your microphone and your computer's sound.";
    const char* reset = "Set the delay back to its default value.";
    Enter("MicrophoneDelayInfo");
    m_info->Draw();
    EXPECT_EQ(TextOf(m_info, "MicDelayInfo_DescText"), start);
    const struct
    {
        int hovered;
        const char* shown;
    } steps[] = {{MicDelayInfoScreen::kReset, reset},
                 {MicDelayInfoScreen::kBack, reset},
                 {MicDelayInfoScreen::kStart, start},
                 {MicDelayInfoScreen::kBack, start}};
    for (const auto& step : steps)
    {
        m_info->m_menu.SetSelectedItemNum(step.hovered);
        Tick();
        m_info->Draw();
        EXPECT_EQ(TextOf(m_info, "MicDelayInfo_DescText"), step.shown) << step.hovered;
    }
}

// Reset asks first; only Yes sets the delay to 0, and that is saved at once. The page stays either way.
TEST_F(MicDelayScreensTest, ResetAsksAndOnlyYesClearsAndSavesTheDelay)
{
    StartSaving("micdelay-reset");
    for (int choice : {0, 1})
    {
        SCOPED_TRACE(choice);
        Delay() = 90;
        Enter("MicrophoneDelayInfo");
        m_info->m_menu.SetSelectedItemNum(MicDelayInfoScreen::kReset);
        Tap(kA);
        ASSERT_TRUE(m_box.IsActive());
        EXPECT_STREQ(m_box.m_MsgText, "Reset the microphone delay?");
        EXPECT_EQ(m_box.m_nOptions, 2);
        // The answer as the box gives it: 0 for its first button (No), 1 for the second (Yes).
        m_box.Deactivate();
        MicDelayInfoScreen::RetryMsgBoxCallback(m_box.m_cbParam, choice);
        EXPECT_EQ(Delay(), choice == 1 ? 0 : 90);
        EXPECT_EQ(MemCard::IsOpActive(), choice == 1) << "the reset is kept at once";
        FinishSave();
        for (int frame = 0; frame < 10; ++frame)
            Tick();
        EXPECT_EQ(Active(), "MicrophoneDelayInfo");
    }
}

TEST_F(MicDelayScreensTest, SuccessShowsTheKeptDelayAndConfirmingSavesIt)
{
    StartSaving("micdelay-success");
    Delay() = 42;
    Enter("MicrophoneDelaySuccess");
    auto* text = dynamic_cast<glScene::Text*>(
        glScene::CmpListFindByName(Page()->m_worldHelper.m_world->m_components, "MicDelaySuccess_Desc"));
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->m_text.find("42 ms"), std::string::npos) << text->m_text;
    Page()->m_menu.SetSelectedItemNum(MicDelaySuccessScreen::kConfirm);
    Tap(kA);
    EXPECT_TRUE(MemCard::IsOpActive());
    FinishSave();
    ASSERT_TRUE(ReachedWithin("OptionsMenu"));
}
}

// A television later than the judging can make up: the failure page says how late, and what to do.
TEST_F(MicDelayScreensTest, TheFailurePageTellsOfADelayTooLong)
{
    MicDelayFailedScreen::TellTooLate(301);
    Enter("MicrophoneDelayFailed");
    auto text = [this](const char* node) {
        auto* found =
            dynamic_cast<glScene::Text*>(glScene::CmpListFindByName(Page()->m_worldHelper.m_world->m_components, node));
        return found != nullptr ? found->m_text : std::string("(no node)");
    };
    EXPECT_EQ(text("MicDelayFailed_Text"), "The sound reached the microphone 301 ms late.");
    EXPECT_NE(text("MicDelayFailed_Desc").find("at most 150 ms"), std::string::npos) << text("MicDelayFailed_Desc");
}
} // namespace mic_delay_screens_test
