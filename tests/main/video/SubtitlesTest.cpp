/*
 * Writes small subtitle files to a scratch disc, loads them through Subtitles, and checks the
 * parsed lines and then the text drawn for a given time. Drawing is observed through
 * TakePrintedTexts, which has to be called after each Render so that one step's output is not
 * counted in the next.
 */
#include "main/video/Subtitles.h"

#include "main/video/VideoText.h"
#include "support/host/ScratchDisc.h"

#include <gtest/gtest.h>

namespace
{
// A failed load may still leave lines behind, so loads and lines are expected separately: two
// empty lines after the last entry give false with one line kept. An empty firstText means the
// text is not compared.
struct ParseCase
{
    const char* name;
    std::string file;
    bool loads;
    size_t lines;
    double start, end;
    const char* firstText;
};

TEST(SubtitlesTest, ParsesTheStrictSubRipForm)
{
    const ParseCase cases[] = {
        {"crlf two lines", "1\r\n00:00:01,500 --> 00:00:03,000\r\nHello\r\nthere\r\n\r\n", true, 1, 1.5, 3.0,
         "Hello\nthere"},
        {"no final empty line", "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n2\n00:01:02,250 --> 01:00:00,000\nTwo", true,
         2, 1.0, 2.0, "One"},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "1\n00:00:00,000 --> 00:00:01,000\nA\n",
         true, 1, 0.0, 1.0, "A"},
        {"two empty lines after the last", "1\n00:00:00,000 --> 00:00:01,000\nA\n\n\n", false, 1, 0.0, 1.0, "A"},
        {"bad time", "1\n00:00:01.500 --> 00:00:03,000\nA\n", false, 0, 0, 0, ""},
        {"empty file", "", true, 0, 0, 0, ""},
        // Damaged files end where their bytes end, whatever they cut off.
        {"cut in the time line", "1\n00:00:01,000 --> 00:00:0", false, 0, 0, 0, ""},
        {"cut after the time line", "1\n00:00:01,000 --> 00:00:02,000", true, 1, 1.0, 2.0, ""},
        {"carriage return last", "1\n00:00:01,000 --> 00:00:02,000\nA\r", true, 1, 1.0, 2.0, "A"},
        {"zero byte inside", std::string("1\n00:00:01,000 --> 00:00:02,000\nA\0B\n", 35), true, 1, 1.0, 2.0, ""},
    };
    ScratchDisc disc;
    for (const ParseCase& c : cases)
    {
        disc.Write("sub.srt", c.file);
        Subtitles subtitles;
        EXPECT_EQ(c.loads, subtitles.Load("sub.srt")) << c.name;
        // Has to stop the test on a mismatch, since the checks below index m_lines[0].
        ASSERT_EQ(c.lines, subtitles.m_lines.size()) << c.name;
        if (c.lines == 0)
            continue;
        EXPECT_DOUBLE_EQ(c.start, subtitles.m_lines[0].startTime) << c.name;
        EXPECT_DOUBLE_EQ(c.end, subtitles.m_lines[0].endTime) << c.name;
        if (*c.firstText)
        {
            EXPECT_EQ(c.firstText, subtitles.m_lines[0].text) << c.name;
        }
    }
    // Unlike an empty file, which loads with no lines, an absent one fails.
    Subtitles missing;
    EXPECT_FALSE(missing.Load("nothing-here.srt"));
}

TEST(SubtitlesTest, DrawsTheLineOfTheTimeAndKeepsTheShownOneWhileItLasts)
{
    ScratchDisc disc;
    disc.Write("sub.srt", "1\n00:00:01,000 --> 00:00:04,000\nFirst\n\n"
                          "2\n00:00:02,000 --> 00:00:03,000\nSecond\n\n"
                          "3\n00:00:04,000 --> 00:00:05,000\nThird\n");
    Subtitles subtitles;
    ASSERT_TRUE(subtitles.Load("sub.srt"));
    // Discards text printed earlier, so the first step counts only its own.
    TakePrintedTexts();
    struct Step
    {
        double time;
        const char* shown; // null: nothing drawn
    };
    // The order matters, as one Subtitles object carries the shown line from step to step. At 2.5
    // both First (1 to 4) and Second (2 to 3) cover the time, and First stays. At 4.0 First ends
    // just as Third starts, and Third is drawn; an end time is therefore exclusive, as 5.0
    // confirms.
    const Step steps[] = {{0.5, nullptr}, {1.0, "First"}, {2.5, "First"}, {4.0, "Third"}, {5.0, nullptr}};
    for (const Step& step : steps)
    {
        subtitles.Render(step.time, 100, 800, 1000, 160);
        std::vector<PrintedText> printed = TakePrintedTexts();
        if (!step.shown)
        {
            EXPECT_TRUE(printed.empty()) << step.time;
            continue;
        }
        ASSERT_EQ(1u, printed.size()) << step.time;
        EXPECT_EQ(step.shown, printed[0].text) << step.time;
        // The text is inset by 25 on both sides: 100 + 25 = 125, and 1000 - 2 * 25 = 950.
        EXPECT_EQ(125, printed[0].x);
        EXPECT_EQ(950, printed[0].width);
        EXPECT_EQ(2, printed[0].flags);
        EXPECT_EQ(40, printed[0].size);
    }
    // With nothing shown before, the earlier line in the file wins an overlap.
    Subtitles fresh;
    ASSERT_TRUE(fresh.Load("sub.srt"));
    fresh.Render(2.5, 0, 0, 100, 100);
    EXPECT_EQ("First", TakePrintedTexts().at(0).text);
    // The same time drew First just above, so only the flag can account for the missing text.
    fresh.m_bHidden = true;
    fresh.Render(2.5, 0, 0, 100, 100);
    EXPECT_TRUE(TakePrintedTexts().empty());
}
}
