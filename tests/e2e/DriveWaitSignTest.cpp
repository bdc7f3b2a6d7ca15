// A slow drive holding up the song's video: once the wait lasts a second, the picture's place says so, in words the
// player can read on the picture.
#include "DriveScreens.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

TEST(DriveWaitSignTest, ASongVideoHeldUpByTheDriveSaysPleaseWaitOverItsPicture)
{
    // The song's video read a field late 60 times, then held up 2 s, some 20 s into the song.
    std::string faults;
    for (int i = 0; i < 60; ++i)
        faults += "slow@MorningScale/video.vid:0.000001,";
    faults += "slow@MorningScale/video.vid:2";
    std::string frames;
    for (int frame = 3000; frame <= 4600; frame += 10)
        frames += (frames.empty() ? "" : ",") + std::to_string(frame);
    const std::string dir = ScratchFolder("drivewaitsign");
    const std::string voice = std::string(TRILLO_BINARY_DIR) + "/voices/MorningScale/solo.wav@start=song";
    const RunResult run = RunProgram("trillo_debug -skipSplash -autoPlay autotest/drivefaults.lua",
                                     "TRILLO_EXIT_AFTER=4700 TRILLO_INPUT=0.5:mouse=640x360 TRILLO_CAPTURE=" + frames +
                                         " TRILLO_HOST_DIR=" + dir + " TRILLO_NAND=" + dir +
                                         "/nand TRILLO_MIC1=" + voice + " TRILLO_DISC_FAULTS=" + faults);
    ASSERT_EQ(0, run.status) << run.output;
    ASSERT_TRUE(InOrder(run.output, {"Video 'songs/MorningScale/video.vid' waits for the drive"})) << run.output;
    int shown = 0;
    for (int frame = 3000; frame <= 4600; frame += 10)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "/frame_%05d.png", frame);
        const Picture picture = ReadPicture(dir + name);
        ASSERT_GT(picture.width, 0) << name;
        shown += drivescreens::ShowsTheWaitSign(picture) ? 1 : 0;
    }
    // The sign stands from a second into the 2 s wait until the picture comes: some 60 frames.
    EXPECT_GE(shown, 3);
    EXPECT_LE(shown, 8);
}
