// A scripted walk through the front end of the debug program: from the game-type menu through the party set-up and
// the song carousel to the song summary, where button One asks through a message box and the answer leaves for the
// title screen. The screens entered are read from the scripted input's log.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

TEST(FrontendWalkTest, AMenuTheCarouselAndAMessageBoxLeadBackToTheTitle)
{
    const RunResult run =
        RunProgram("trillo_debug -skipSplash -jumpToScreen GameSelect -autoPlay autotest/frontendwalk.lua",
                   "TRILLO_EXIT_AFTER=4500");
    ASSERT_EQ(run.status, 0) << run.output;
    // The part selection leaves for the title screen only on the message box's yes.
    const std::vector<std::string> expected = {"GameSelect",      "ModeSelect", "PlayerSelect", "SongSelect",
                                               "ModeIdentScreen", "PartSelect", "TitleScreen"};
    std::vector<std::string> screens = ScreensEntered(run.output);
    // Left alone, the title goes on to the attract mode: the walk ends at the title.
    const auto title = std::find(screens.begin(), screens.end(), "TitleScreen");
    if (title != screens.end())
        screens.erase(title + 1, screens.end());
    EXPECT_EQ(screens, expected) << run.output;
    // Every scene and text the walk asks of the disc is there.
    EXPECT_EQ(DiscAlarms(run.output), std::vector<std::string>{});
    // The carousel stepped from the random slot back to the catalogue's last song, whose video then loads.
    const size_t carousel = run.output.find("AutoPad: entered screen 'SongSelect'");
    ASSERT_NE(carousel, std::string::npos);
    EXPECT_NE(run.output.find("songs/OverTheRidge/video.vid", carousel), std::string::npos) << run.output;
}

TEST(FrontendWalkTest, TheLegendOfButtonOneSaysWhereItLeads)
{
    const RunResult run = RunProgram(
        "trillo_debug -skipSplash -jumpToScreen GameSelect -autoPlay autotest/legendone.lua", "TRILLO_EXIT_AFTER=1500");
    ASSERT_EQ(run.status, 0) << run.output;
    // One leaves the carousel for the title screen's main menu, as its legend says there and on every page before.
    const size_t carousel = run.output.find("AutoPad: entered screen 'SongSelect'");
    ASSERT_NE(carousel, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("AutoPad: entered screen 'TitleScreen'", carousel), std::string::npos) << run.output;
    const std::string buttonOne = "\xEE\x80\x82"; // its picture, U+E002
    const std::regex legends("Menu bar shows: ([^\n]*)");
    int withOne = 0;
    for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), legends); it != std::sregex_iterator();
         ++it)
    {
        const std::string shown = (*it)[1];
        if (shown.find(buttonOne) == std::string::npos)
            continue;
        ++withOne;
        EXPECT_NE(shown.find(buttonOne + " Main menu"), std::string::npos) << shown;
    }
    EXPECT_GT(withOne, 0) << run.output;
}
