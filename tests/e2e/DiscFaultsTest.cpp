// Drive faults played into a whole program's reads: each shows its message over the picture, silences the sound
// while it lasts, and the start-up carries on where it was once the drive recovers.
#include "DriveScreens.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <string>
#include <vector>

TEST(DiscFaultsTest, EachFaultShowsItsScreenSilencesTheSoundAndStartUpGoesOn)
{
    struct Case
    {
        const char* fault;
        int minLines, maxLines; // the message's lines while it shows
    };
    // The configuration is read on the main thread once the fonts are up; each fault lasts 1.5 s of polls.
    const Case cases[] = {
        {"tray@game/config.lua:90", 3, 3},      {"nodisc@game/config.lua:90", 3, 3},
        {"wrongdisc@game/config.lua:90", 3, 3}, {"fatal@game/config.lua:90", 3, 3},
        {"retry@game/config.lua:90", 3, 3},     {"slow@game/config.lua:4", 1, 2}, // "Please wait", its dots below
    };
    const std::string dir = std::string(TRILLO_BINARY_DIR) + "/test-scratch/discfaults-" + std::to_string(getpid());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fault);
        ASSERT_EQ(std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str()), 0);
        const RunResult run =
            RunProgram("trillo_debug -skipSplash", std::string("TRILLO_EXIT_AFTER=600 TRILLO_CAPTURE=40,150 ") +
                                                       "TRILLO_DISC_FAULTS=" + c.fault + " TRILLO_HOST_DIR=" + dir);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(InOrder(run.output, {"LoadConfig\n", "MUTING ALL SOUND\n", "UNMUTING ALL SOUND\n",
                                         "LoadConfig exits\n", "----Profiler\n"}))
            << run.output;
        const int lines = drivescreens::TextLines(ReadPicture(dir + "/frame_00040.png"));
        EXPECT_GE(lines, c.minLines);
        EXPECT_LE(lines, c.maxLines);
        // The message is gone and start-up has gone on to the developer's logo: its blue badge.
        const Picture after = ReadPicture(dir + "/frame_00150.png");
        ASSERT_GT(after.width, 0);
        const unsigned char* badge =
            &after.rgb[(static_cast<size_t>(after.height * 360 / 960) * after.width + after.width * 683 / 1707) * 3];
        EXPECT_GT(badge[2], badge[0] + 60) << "blue, not the message's black";
        EXPECT_GT(badge[2], badge[1] + 40);
    }
}
