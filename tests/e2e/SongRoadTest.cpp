// The song road in the debug program: from the mode ident through the song summary (and part selection for a
// duet) a sample song is sung by its synthetic voice and ends on the score summary with the singers' results.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

TEST(SongRoadTest, AChosenSongIsSungAndEndsOnTheResults)
{
    struct Case
    {
        const char* jumpTo;
        const char* voice1; // the parts the synthetic singers sing
        const char* voice2;
        int singers;
        int frames; // the song is over and the results are on screen by then
    };
    const Case kCases[] = {
        {"ModeIdentScreen", "MorningScale/solo.wav", "MorningScale/solo.wav", 1, 2300},
        {"PartSelect", "TwoHearts/part1.wav", "TwoHearts/part2.wav", 2, 2350},
    };
    const std::string voices = std::string(TRILLO_BINARY_DIR) + "/voices/";
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.jumpTo);
        const RunResult run =
            // -autoPlay goes last: given a value it would take the screen's name for its script.
            RunProgram(std::string("trillo_debug -skipSplash -jumpToScreen ") + c.jumpTo + " -autoPlay",
                       "TRILLO_EXIT_AFTER=" + std::to_string(c.frames) + " TRILLO_MIC1=" + voices + c.voice1 +
                           "@start=song TRILLO_MIC2=" + voices + c.voice2 + "@start=song");
        EXPECT_EQ(run.status, 0) << run.output;
        std::smatch found;
        const std::regex over("Song \"[0-9]+\" over, on to \"ScoreSummary\":((?: singer [0-9] scored [0-9]+)*)");
        ASSERT_TRUE(std::regex_search(run.output, found, over)) << run.output;
        const std::string results = found[1];
        const std::regex score(" singer ([0-9]) scored ([0-9]+)");
        int singers = 0;
        for (auto it = std::sregex_iterator(results.begin(), results.end(), score); it != std::sregex_iterator(); ++it)
        {
            ++singers;
            if ((*it)[1] == "1")
            {
                EXPECT_GT(std::atoi((*it)[2].str().c_str()), 0) << "the voice sang the first singer's part";
            }
        }
        EXPECT_EQ(singers, c.singers);
    }
}
