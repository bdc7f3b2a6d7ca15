// The pause menu's looping sound in the debug program, heard in the sound the program wrote out: a song paused and
// continued, then paused again and quit; each time the loop plays while the menu shows and is gone 2 s after the
// menu's leaving sound.
#include "ProgramRun.h"
#include "SoundAnalysis.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using sound::kRate;

// The sample disc's bank: the pause menu's loop and the sound of the menu leaving, each its own pitch.
const double kPauseLoopHz = 2000.0;
const double kMenuExitHz = 3950.0;

long Samples(double seconds) { return static_cast<long>(seconds * kRate); }

// The amplitude of the loop's pitch over half a second from `at`, too narrow a band for the song's own sound.
double LoopAt(const std::vector<float>& output, long at)
{
    return sound::Amplitude(output, at, static_cast<size_t>(Samples(0.5)), kPauseLoopHz);
}

// Where each sound of the menu leaving begins: the tone's amplitude in 50 ms steps rising past half its loudest.
std::vector<long> MenuExits(const std::vector<float>& output)
{
    const long step = Samples(0.05);
    const size_t window = static_cast<size_t>(Samples(0.2));
    std::vector<double> level;
    for (long at = 0; at + static_cast<long>(window) <= static_cast<long>(output.size()); at += step)
        level.push_back(sound::Amplitude(output, at, window, kMenuExitHz));
    double loudest = 0.0;
    for (double value : level)
        loudest = std::max(loudest, value);
    std::vector<long> exits;
    for (size_t i = 1; i < level.size(); ++i)
        if (level[i] > 0.5 * loudest && level[i - 1] <= 0.5 * loudest)
            exits.push_back(static_cast<long>(i) * step);
    return exits;
}
}

TEST(PauseSoundTest, ThePauseLoopStopsWithTheMenuOnContinueAndOnQuit)
{
    const std::string dir = ScratchFolder("pause-sound");
    const std::string soundFile = dir + "/sound.wav";
    // The second pause is left by about 30 s on the clock; the run goes on 10 s beyond.
    const RunResult run =
        RunProgram("trillo_debug -skipSplash -jumpToScreen ModeIdentScreen -autoPlay autotest/pausesound.lua",
                   "TRILLO_EXIT_AFTER=2400 TRILLO_MIC2=none TRILLO_NAND=" + dir + "/nand TRILLO_HOST_DIR=" + dir +
                       " TRILLO_SOUND_OUT=" + soundFile + " TRILLO_MIC1=" + TRILLO_BINARY_DIR +
                       "/voices/MorningScale/solo.wav@start=song");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(InOrder(run.output, {"entered screen 'PauseMenu'", "SoundPauseMenuExit", "resumed at",
                                     "entered screen 'PauseMenu'", "SoundPauseMenuExit", "Screen \"GameSelect\""}))
        << run.output;

    const std::vector<float> output = sound::ReadWave(soundFile);
    std::system(("rm -rf " + dir).c_str());
    const std::vector<long> exits = MenuExits(output);
    ASSERT_EQ(exits.size(), 2u) << "the menu left twice";
    const char* const ways[] = {"continue", "quit"};
    for (size_t i = 0; i < exits.size(); ++i)
    {
        SCOPED_TRACE(ways[i]);
        ASSERT_LT(exits[i] + Samples(2.5), static_cast<long>(output.size()));
        // The menu shows for 5 s and more before it leaves, the last 2 s of the second time under the quit question,
        // which holds every sound.
        const double playing = LoopAt(output, exits[i] - Samples(3.5));
        const double after = LoopAt(output, exits[i] + Samples(2.0));
        EXPECT_GT(playing, 1e-3) << "the loop plays while the menu shows";
        EXPECT_LT(after, playing / 30.0) << "the loop is silent 2 s after the menu left, at " << exits[i] / kRate
                                         << " s";
    }
}
