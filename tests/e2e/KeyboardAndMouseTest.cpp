// A person at a PC: keys and the mouse played into the window (TRILLO_INPUT) on the debug program. With the mouse
// absent, or resting in the window where it was when the window opened, Enter takes what the message boxes and menus
// highlight, and with it moved off every box each box's default; with the mouse moved onto a button, Enter takes that
// button. The main menu keeps an arrow's highlight
// until the mouse moves.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
const std::string kBuild = TRILLO_BINARY_DIR;

// Window pixels of the 1280 x 720 window the program opens on a 16:9 set.
const char kResting[] = "0.5:mouse=640x360";
const char kOnMessageBoxOk[] = "640x608";
const char kOffEveryBox[] = "1:mouse=40x40";
const char kOnMainMenuOptions[] = "979x587";
// Over the pause menu's Quit as it is drawn (with both microphones plugged in, as these runs have them); on the song
// summary the same place is its Go.
const char kOnPauseMenuQuit[] = "790x507";

// Enter pressed every two seconds over a span, for a page whose time to come up varies with its loads.
std::string EnterEveryTwoSeconds(int from, int to)
{
    std::string keys;
    for (int t = from; t <= to; t += 2)
        keys += "," + std::to_string(t) + ":key=Return";
    return keys;
}

struct DeskRun
{
    const char* name;
    std::string arguments;
    std::string input;
    int frames;
};

std::string RunCommand(const DeskRun& run, const std::string& dir)
{
    const std::string folder = dir + "/" + run.name;
    std::filesystem::create_directories(folder);
    return Headless("trillo_debug -skipSplash" + run.arguments,
                    "SDL_VIDEODRIVER=dummy TRILLO_EXIT_AFTER=" + std::to_string(run.frames) + " TRILLO_NAND=" + folder +
                        "/nand TRILLO_HOST_DIR=" + folder + " TRILLO_MIC1=" + kBuild +
                        "/voices/MorningScale/solo.wav@start=song TRILLO_MIC2=" + kBuild +
                        "/voices/MorningScale/solo.wav@start=song TRILLO_INPUT=" + run.input) +
           " >" + folder + "/log.txt 2>&1";
}
}

TEST(KeyboardAndMouseTest, EnterTakesTheHighlightUnlessTheMouseMovedOntoAButton)
{
    const std::string dir = kBuild + "/test-scratch/keyboard-mouse-" + std::to_string(getpid());
    ASSERT_EQ(std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str()), 0);
    // The boot road on a fresh save: the two logos skipped, the question to make save data and the message that the
    // save completed, the title, whose first Enter offers the microphone set-up (Escape declines it and the title
    // comes again), then the main menu one step left from quick play (the party games), Enter 3 s later.
    const std::string bootKeys = "3:key=Return,6:key=Return,8:key=Return,11:key=Return,18:key=Return,25:key=Return,"
                                 "28:key=Escape,35:key=Return,38:key=Left,41:key=Return";
    const std::string pause = " -jumpToScreen ModeIdentScreen -autoPlay autotest/deskpause.lua";
    const DeskRun runs[] = {
        {"absent", "", bootKeys, 3000},
        {"resting", "", std::string(kResting) + "," + bootKeys, 3000},
        // The mouse moved into a corner, off every box: each box takes its default on Enter.
        {"moved-off", "", std::string(kResting) + "," + kOffEveryBox + "," + bootKeys, 3000},
        // The message that the save completed is answered with the mouse on its OK; on the main menu, which opens with
        // the mouse over quick play, the arrow takes the highlight, then the mouse moves onto Options.
        {"moved", "",
         std::string(kResting) + ",3:key=Return,6:key=Return,8:key=Return,11:key=Return,16:mouse=" + kOnMessageBoxOk +
             ",18:key=Return,25:key=Return,28:key=Escape,35:key=Return,38:key=Left,40:mouse=" + kOnMainMenuOptions +
             ",41:key=Return",
         3000},
        // The script pauses the song as soon as it starts; Enter answers the pause menu.
        {"pause-resting", pause, std::string(kResting) + EnterEveryTwoSeconds(14, 40), 5000},
        {"pause-moved", pause, std::string(kResting) + ",13:mouse=" + kOnPauseMenuQuit + EnterEveryTwoSeconds(14, 40),
         5000},
    };
    std::string together;
    for (const DeskRun& run : runs)
        together += RunCommand(run, dir) + " & ";
    RunShell(together + "wait");

    const std::vector<std::string> bootToTheMenu = {"VantoModeLogo",          "OrmondLogo", "MemoryCard", "TitleScreen",
                                                    "MicrophoneDelayStartup", "TitleScreen"};
    for (const char* name : {"absent", "resting", "moved-off"})
    {
        SCOPED_TRACE(name);
        const std::string log = ReadFile(dir + "/" + name + "/log.txt");
        std::vector<std::string> expected = bootToTheMenu;
        expected.push_back("GameSelect");
        EXPECT_EQ(ScreensLogged(log), expected) << log;
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + name + "/nand/trillo_debug/Tril2Profile"))
            << "Enter said yes to making save data";
    }
    {
        SCOPED_TRACE("moved");
        const std::string log = ReadFile(dir + "/moved/log.txt");
        std::vector<std::string> expected = bootToTheMenu;
        expected.push_back("OptionsMenu");
        EXPECT_EQ(ScreensLogged(log), expected) << log;
    }
    {
        SCOPED_TRACE("pause-resting");
        const std::string log = ReadFile(dir + "/pause-resting/log.txt");
        const size_t paused = log.find("AutoPad: entered screen 'PauseMenu'");
        ASSERT_NE(paused, std::string::npos) << log;
        EXPECT_NE(log.find("over, on to \"ScoreSummary\"", paused), std::string::npos) << "Continue: sung to the end\n"
                                                                                       << log;
    }
    {
        SCOPED_TRACE("pause-moved");
        const std::string log = ReadFile(dir + "/pause-moved/log.txt");
        const size_t paused = log.find("AutoPad: entered screen 'PauseMenu'");
        ASSERT_NE(paused, std::string::npos) << log;
        EXPECT_EQ(log.find("over, on to \"ScoreSummary\""), std::string::npos) << "Quit: no results\n" << log;
        EXPECT_NE(log.find("Screen \"GameSelect\"", paused), std::string::npos) << log;
    }
}
