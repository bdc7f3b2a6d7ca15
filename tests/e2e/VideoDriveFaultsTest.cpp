// Drive faults played into the reads of a video, the menu's or the song's: a busy drive never stops the program, and a
// drive error shows its message and silences the sound until the drive answers, whereupon a playing video goes on
// from the frame where its read failed. Each run has a hard time limit, since such a fault used to hang the program
// for good; the runs go side by side.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace
{
// Behind the menus from the game types on, on a fresh save; the catalogue's next video follows it.
const char* const kMenuVideo = "SilverCurves/video.vid";
// The road's song: in its summary first, then sung.
const char* const kSongVideo = "MorningScale/video.vid";
constexpr int kTimeLimitSeconds = 300;

struct FaultRun
{
    const char* video;
    int readsBefore;   // reads of the video before the fault
    const char* fault; // taken by the next read
    const char* clock;
    // What the fault may meet. Each outcome is runs of log lines, each run in its order, that tell what the fault met
    // and that the program went on; one outcome must hold. The reads a video makes before a given frame follow how
    // far its worker thread reads ahead, so a count of reads lands the fault in the opening or in the playing as the
    // machine runs.
    std::vector<std::vector<std::vector<std::string>>> outcomes;
};

// Each read before the fault a field late (one busy poll), the one right before it and the next two after it (the
// reopen's reads) 50 ms late.
std::string Faults(const FaultRun& c)
{
    const std::string at = std::string("@") + c.video;
    std::string faults;
    for (int i = 0; i < c.readsBefore; ++i)
        faults += "slow" + at + ":0.000001,";
    return faults + "slow" + at + ":0.05," + c.fault + at + ":30,slow" + at + ":0.05,slow" + at + ":0.05";
}

// The message of the disc error (1 tray open or no disc, 2 wrong disc, 3 fatal, 4 retry) up while the sound is off.
std::vector<std::string> Episode(int error)
{
    const std::string message = "Setting error state.  Error=" + std::to_string(error) + "\n";
    return {message, "MUTING ALL SOUND\n", message, "UNMUTING ALL SOUND\n"};
}

// A playing video's read failed: the drive's message, then the video opened again where it was, then what follows.
std::vector<std::string> StruckWhilePlaying(const char* video, int error, const std::vector<std::string>& after)
{
    std::vector<std::string> shown = {"Bink Error:  frame "};
    for (const std::string& line : Episode(error))
        shown.push_back(line);
    shown.push_back(std::string("Video 'songs/") + video + "' reopened at frame ");
    shown.insert(shown.end(), after.begin(), after.end());
    return shown;
}

// A video's opening met the error: the lines before, the open given up, the drive's message, then what follows.
std::vector<std::string> StruckOpening(std::vector<std::string> shown, const std::vector<std::string>& after)
{
    shown.push_back("Failed to open bink file");
    for (const std::string& line : Episode(1))
        shown.push_back(line);
    shown.insert(shown.end(), after.begin(), after.end());
    return shown;
}

// The menu's video ran to its end, and the next one of the catalogue came on.
const std::vector<std::string> kMenusGoOn = {"Initial pre-load of 'songs/MorningScale/video.vid'"};
// The song ended on its score.
const std::vector<std::string> kSongGoesOn = {"Score summary: singer 1"};
// The fault paused the song, which went on from its pause menu.
const std::vector<std::string> kSongPaused = {"Bink Error:  frame ", "AutoPad: entered screen 'PauseMenu'",
                                              "Score summary: singer 1"};

// Where a fault on the menu's video may land, and how the program then goes on.
std::vector<std::vector<std::vector<std::string>>> MenuVideoStruck(int error)
{
    return {{StruckWhilePlaying(kMenuVideo, error, kMenusGoOn)}, {StruckOpening({}, kMenusGoOn)}};
}

// The song's video plays in its summary first, then with the song, which the fault pauses.
std::vector<std::vector<std::vector<std::string>>> SongVideoStruck(int error)
{
    const std::vector<std::string> thenSung = {"Screen \"Trillo2Game\"", "Score summary: singer 1"};
    return {{StruckWhilePlaying(kSongVideo, error, kSongGoesOn), kSongPaused},
            {StruckWhilePlaying(kSongVideo, error, thenSung)},
            {StruckOpening({}, {"Screen \"SongSummary\"", "Score summary: singer 1"})},
            {StruckOpening({"Screen \"Trillo2Game\""}, kSongGoesOn)}};
}

void RunEach(const std::string& name, const std::vector<FaultRun>& cases)
{
    const std::string scratch = ScratchFolder(name);
    const std::string voice = std::string(TRILLO_BINARY_DIR) + "/voices/MorningScale/solo.wav@start=song";
    std::vector<std::string> commands;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const FaultRun& c = cases[i];
        const bool menu = std::string(c.video) == kMenuVideo;
        // The menu's runs wait on the game types, where the menu's video plays on; the song's play the song road.
        const std::string program =
            std::string("trillo_debug -skipSplash ") +
            (menu ? "-jumpToScreen GameSelect" : "-jumpToScreen ModeIdentScreen -autoPlay autotest/drivefaults.lua");
        const std::string environment = std::string("TRILLO_CLOCK=") + c.clock +
                                        " TRILLO_EXIT_AFTER=" + (menu ? "2700" : "5000") + " TRILLO_MIC1=" + voice +
                                        " TRILLO_HOST_DIR=" + scratch + " TRILLO_NAND=" + scratch + "/nand" +
                                        std::to_string(i) + " TRILLO_DISC_FAULTS=" + Faults(c);
        commands.push_back("timeout -s KILL " + std::to_string(kTimeLimitSeconds) + " " +
                           Headless(program, environment));
    }
    const std::vector<RunResult> runs = RunAll(commands, 4);
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const FaultRun& c = cases[i];
        const RunResult& run = runs[i];
        SCOPED_TRACE(std::string(c.fault) + " after " + std::to_string(c.readsBefore) + " reads of " + c.video +
                     " under the " + c.clock + " clock");
        EXPECT_EQ(run.status, 0) << "killed at the time limit, or not ended by power\n" << run.output;
        const auto holds = [&run](const std::vector<std::vector<std::string>>& outcome) {
            return std::all_of(outcome.begin(), outcome.end(),
                               [&run](const std::vector<std::string>& lines) { return InOrder(run.output, lines); });
        };
        EXPECT_TRUE(std::any_of(c.outcomes.begin(), c.outcomes.end(), holds))
            << "the fault met neither the video's opening nor its playing, or the program did not go on\n"
            << run.output;
        std::smatch struck;
        if (std::regex_search(run.output, struck, std::regex("Bink Error:  frame ([0-9]+)\n")))
        {
            EXPECT_NE(run.output.find(std::string("' reopened at frame ") + struck[1].str() + "\n"), std::string::npos)
                << "the video went on from where its read failed\n"
                << run.output;
        }
    }
}
}

// Under the virtual clock each poll of a busy drive waits for the frame loop's next field: no thread may then hold
// what the frame loop needs, nor may the frame loop wait for such a thread without moving the clock on.
TEST(VideoDriveFaultsTest, ABusyDriveUnderAVideoNeverStopsTheProgram)
{
    RunEach("videobusydrive", {
                                  {kMenuVideo, 25, "tray", "virtual", MenuVideoStruck(1)},
                                  {kMenuVideo, 40, "tray", "virtual", MenuVideoStruck(1)},
                                  {kSongVideo, 20, "tray", "virtual", SongVideoStruck(1)},
                                  {kSongVideo, 60, "tray", "virtual", SongVideoStruck(1)},
                                  {kSongVideo, 80, "tray", "virtual", SongVideoStruck(1)},
                              });
}

// The video's own read gives up on the error, and its reopen meets the drive still in it, as any file's read would.
// A song the error meets as its video opens is in its first second, too early to pause: its sound comes back with
// the drive.
TEST(VideoDriveFaultsTest, ADriveErrorUnderAVideoShowsItsMessageAndThePictureGoesOnWhereItWas)
{
    RunEach("videodriveerror", {
                                   {kMenuVideo, 25, "nodisc", "virtual", MenuVideoStruck(1)},
                                   {kMenuVideo, 25, "wrongdisc", "virtual", MenuVideoStruck(2)},
                                   {kMenuVideo, 25, "fatal", "virtual", MenuVideoStruck(3)},
                                   {kSongVideo, 60, "retry", "virtual", SongVideoStruck(4)},
                                   {kSongVideo, 30, "tray", "virtual", SongVideoStruck(1)},
                                   {kMenuVideo, 25, "tray", "real", MenuVideoStruck(1)},
                               });
}
