// The options hub: its row of choices and Back, the description of the hovered choice, and where each leads.
#include "OptionScreensFixture.h"

#include "main/frontend/screens/menus/options/OptionsMenuScreen.h"

#include <gtest/gtest.h>

using Frontend::OptionsMenuScreen;

namespace
{
// Runs the options hub over bare nodes. Tests that follow a choice call AddDestinations first,
// since the pages the choices lead to must exist by then; the title page comes from the base
// fixture.
class OptionsMenuScreenTest : public OptionScreensFixture
{
protected:
    void SetUp() override
    {
        OptionScreensFixture::SetUp();
        InstallScripts({{"scripts/options.lua",
                         SceneNodes({"Theme", "MicVol", "MicCalib", "ScreenPos", "Credits", "Back"}, {"TextPrompt"})}});
        m_options = Add(new OptionsMenuScreen());
    }
    // The pages the choices lead to.
    void AddDestinations()
    {
        for (const char* page : {"ThemeSelect", "MicVolume", "MicrophoneDelayInfo", "ScreenScale", "Credits"})
            Add(new RecordingScreen(page, m_log));
    }
    int Selected() const { return m_options->m_menu.GetSelectedItemNum(); }
    std::string Prompt() const { return TextOf(m_options, "TextPrompt"); }

    OptionsMenuScreen* m_options = nullptr;
};

TEST_F(OptionsMenuScreenTest, TheCrossPadWalksTheRowAndBackAndTheDescriptionFollows)
{
    AddDestinations();
    Enter("OptionsMenu");
    EXPECT_EQ(Selected(), OptionsMenuScreen::kTheme);
    struct Step
    {
        uint32_t button;
        int selected;
        const char* prompt;
    };
    // The steps form one walk, each starting where the last one ended, so their order matters.
    // Left from Theme wraps to Credits and Right wraps back again; Up and Down both reach Back
    // from the row, and both return from it.
    const Step steps[] = {
        {host::kRemoteLeft, OptionsMenuScreen::kCredits, "See who made the game."},
        {host::kRemoteRight, OptionsMenuScreen::kTheme, "Choose the look of the menus."},
        {host::kRemoteUp, OptionsMenuScreen::kBack, ""},
        {host::kRemoteDown, OptionsMenuScreen::kTheme, "Choose the look of the menus."},
        {host::kRemoteDown, OptionsMenuScreen::kBack, ""},
        {host::kRemoteUp, OptionsMenuScreen::kTheme, "Choose the look of the menus."},
        {host::kRemoteRight, OptionsMenuScreen::kMicVol, "Set how loud each microphone is heard."},
        {host::kRemoteRight, OptionsMenuScreen::kMicCalib, "Match the game to your microphone's delay."},
        {host::kRemoteRight, OptionsMenuScreen::kScreenPos, "Fit the picture to your screen."},
        // Back leads back to the choice the row was left from.
        {host::kRemoteDown, OptionsMenuScreen::kBack, ""},
        {host::kRemoteUp, OptionsMenuScreen::kScreenPos, "Fit the picture to your screen."},
    };
    for (const Step& step : steps)
    {
        Tap(step.button);
        Tick(); // the description follows the selection on the next input update
        EXPECT_EQ(Selected(), step.selected) << step.button;
        EXPECT_EQ(Prompt(), step.prompt) << step.button;
    }
}

TEST_F(OptionsMenuScreenTest, EachChoiceLeadsToItsPageAndEveryReturnStartsOnTheme)
{
    AddDestinations();
    // Indexed by the menu's item numbers, so the order must match the row from kTheme up to the
    // item before kBack.
    const char* const pages[] = {"ThemeSelect", "MicVolume", "MicrophoneDelayInfo", "ScreenScale", "Credits"};
    for (int item = OptionsMenuScreen::kTheme; item < OptionsMenuScreen::kBack; ++item)
    {
        SCOPED_TRACE(pages[item]);
        Enter("OptionsMenu");
        EXPECT_EQ(Selected(), OptionsMenuScreen::kTheme);
        // From the second round on this shows that entering clears the choice of the round before;
        // otherwise the previous item would still be here.
        EXPECT_EQ(m_options->m_SelectedScreen, -1);
        m_options->m_menu.SetSelectedItemNum(item);
        Tap(host::kRemoteA);
        EXPECT_EQ(m_options->m_SelectedScreen, item);
        EXPECT_TRUE(ReachedWithin(pages[item]));
    }
}

TEST_F(OptionsMenuScreenTest, BLeavesForTheTitleAtOnceAndAOnBackOnTheNextUpdate)
{
    AddDestinations();
    Enter("OptionsMenu");
    // The press and the release are separate ticks so that the state right after the release can
    // be seen. For B the page is already leaving by then.
    Tick(host::kRemoteB);
    Tick();
    EXPECT_TRUE(m_options->IsTransitioningOff());
    EXPECT_EQ(Frontend::FEData().m_NextScreen, "TitleScreen");
    EXPECT_TRUE(ReachedWithin("TitleScreen"));

    Enter("OptionsMenu");
    m_options->m_menu.SetSelectedItemNum(OptionsMenuScreen::kBack);
    Tick(host::kRemoteA);
    // The same two ticks as for B, but here the release only records the choice; a third tick is
    // needed before the page starts to leave.
    Tick();
    EXPECT_EQ(m_options->m_SelectedScreen, OptionsMenuScreen::kBack);
    EXPECT_FALSE(m_options->IsTransitioningOff()) << "the choice is followed on the next update";
    Tick();
    EXPECT_TRUE(m_options->IsTransitioningOff());
    EXPECT_TRUE(ReachedWithin("TitleScreen"));
}
}
