// The academy in the debug program: from the title's academy button through each topic's introduction to its first
// lesson, sung by a synthetic pupil, to the result and back; then, after a restart, sung again in silence, which earns
// no grade. Later lessons reach gold star only sung in tune.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Each topic's lines of the log in order: the lesson list on the way in, the result, the list on the way back.
std::vector<std::string> AcademyLines(const std::string& log)
{
    std::vector<std::string> lines;
    for (size_t at = log.find("Academy "); at != std::string::npos; at = log.find("Academy ", at + 1))
    {
        if (at > 0 && log[at - 1] != '\n')
            continue;
        lines.push_back(log.substr(at, log.find('\n', at) - at));
    }
    return lines;
}

std::string Lessons(int topic, const char* first, const char* second)
{
    return "Academy topic " + std::to_string(topic) + " lessons: 1 " + first + ", 2 " + second +
           ", 3 locked, 4 locked, 5 locked";
}

std::string Result(int topic, const std::string& score, const char* grade)
{
    return "Academy lesson " + std::to_string(topic) + ".1 scored " + score + ": " + grade;
}
}

TEST(AcademyRoadTest, EachTopicsFirstLessonIsGradedAndOpensTheNextAfterARestart)
{
    const std::string dir = std::string(TRILLO_BINARY_DIR) + "/test-scratch/academy-road-" + std::to_string(getpid());
    ASSERT_EQ(std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str()), 0);
    // The topics' first lessons have the pupil on one note over the same bar, so one voice sings all three.
    const std::string voice = std::string(TRILLO_BINARY_DIR) + "/voices/TrilloBetter/Topic1Lesson1/Topic1Lesson1.wav";
    // Both roads end in the HOME menu's return to the system menu (status 3); the frame limit only stops a road
    // that went astray. A WAV due long after the road is a silent microphone that stays plugged in.
    const std::string environment = "TRILLO_EXIT_AFTER=40000 TRILLO_NAND=" + dir + "/nand TRILLO_HOST_DIR=" + dir;

    const RunResult sung = RunProgram("trillo_debug -skipSplash -autoPlay autotest/academy.lua",
                                      environment + " TRILLO_MIC1=" + voice + "@start=song");
    ASSERT_EQ(sung.status, 3) << sung.output;
    std::vector<std::string> expected;
    for (int topic = 1; topic <= 3; ++topic)
    {
        expected.push_back(Lessons(topic, "not played", "locked"));
        expected.push_back("<result>");
        expected.push_back(Lessons(topic, "gold star", "not played"));
    }
    std::vector<std::string> lines = AcademyLines(sung.output);
    ASSERT_EQ(lines.size(), expected.size()) << sung.output;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const int topic = static_cast<int>(i / 3 + 1);
        if (expected[i] != "<result>")
        {
            EXPECT_EQ(lines[i], expected[i]);
            continue;
        }
        // The pupil sings every note: the lesson earns gold star, over 10000 of its 12000 points.
        const std::string prefix = "Academy lesson " + std::to_string(topic) + ".1 scored ";
        ASSERT_EQ(lines[i].rfind(prefix, 0), 0u) << lines[i];
        EXPECT_GE(std::atoi(lines[i].c_str() + prefix.size()), 10000) << lines[i];
        EXPECT_EQ(lines[i].substr(lines[i].size() - 11), ": gold star") << lines[i];
    }

    // After the restart each second lesson is open and offered, so the road steps up to the first; sung in
    // silence it earns no grade, and the best grade stays.
    const RunResult silent = RunProgram("trillo_debug -skipSplash -autoPlay autotest/academyagain.lua",
                                        environment + " TRILLO_MIC1=" + voice + "@start=100000");
    ASSERT_EQ(silent.status, 3) << silent.output;
    expected.clear();
    for (int topic = 1; topic <= 3; ++topic)
    {
        expected.push_back(Lessons(topic, "gold star", "not played"));
        expected.push_back(Result(topic, "0", "no grade"));
        expected.push_back(Lessons(topic, "gold star", "not played"));
    }
    EXPECT_EQ(AcademyLines(silent.output), expected) << silent.output;
}

// Later lessons in the debug program, on a save whose rhythm and style topics were sung up to them by the first
// lesson's pupil (which fits the topics' first lessons and earns a few points on the next): the rhythm topic's
// four-phrase lesson and the style topic's rap lesson each reach gold star sung by their pupils, and fall short of it
// sung four semitones sharp.
TEST(AcademyRoadTest, LaterLessonsReachGoldStarSungInTuneAndNotSungSharp)
{
    const std::string dir = ScratchFolder("academy-later");
    const std::string build = TRILLO_BINARY_DIR;
    const std::string firstPupil = build + "/voices/TrilloBetter/Topic1Lesson1/Topic1Lesson1.wav@start=song";
    const std::string unlock = "TRILLO_EXIT_AFTER=40000 TRILLO_NAND=" + dir + "/nand TRILLO_HOST_DIR=" + dir;
    const RunResult opened = RunProgram("trillo_debug -skipSplash -autoPlay autotest/academyunlock.lua",
                                        unlock + " TRILLO_MIC1=" + firstPupil);
    ASSERT_EQ(opened.status, 3) << opened.output;
    ASSERT_NE(opened.output.find("Academy topic 3 lessons: 1 gold star, 2 bronze, 3 not played"), std::string::npos)
        << opened.output;

    struct Case
    {
        int topic, lesson;
        bool sharp;
    };
    const Case kCases[] = {{2, 2, false}, {2, 2, true}, {3, 3, false}, {3, 3, true}};
    std::vector<std::string> commands;
    for (const Case& c : kCases)
    {
        const std::string name = "Topic" + std::to_string(c.topic) + "Lesson" + std::to_string(c.lesson);
        const std::string own = dir + "/" + name + (c.sharp ? "-sharp" : "");
        std::string voice = build + "/voices/TrilloBetter/" + name + "/" + name + ".wav";
        if (c.sharp)
        {
            const std::string sharp = own + ".wav";
            ASSERT_EQ(RunShell(build + "/tools/voicesynth/voicesynth " + build + "/disc/songs/TrilloBetter/" + name +
                               "/" + name + ".xml " + sharp + " --chart pupil --detune 400")
                          .status,
                      0);
            voice = sharp;
        }
        // Each run sings on its own copy of the opened save.
        commands.push_back(
            "rm -rf " + own + " && mkdir -p " + own + " && cp -r " + dir + "/nand " + own + "/nand && " +
            Headless("trillo_debug -skipSplash -autoPlay autotest/academytopic" + std::to_string(c.topic) + ".lua",
                     "TRILLO_EXIT_AFTER=40000 TRILLO_NAND=" + own + "/nand TRILLO_HOST_DIR=" + own +
                         " TRILLO_MIC1=" + voice + "@start=song"));
    }
    const std::vector<RunResult> runs = RunAll(commands, commands.size());
    for (size_t i = 0; i < runs.size(); ++i)
    {
        const Case& c = kCases[i];
        SCOPED_TRACE(std::to_string(c.topic) + "." + std::to_string(c.lesson) + (c.sharp ? " sharp" : " in tune"));
        EXPECT_EQ(runs[i].status, 3) << runs[i].output;
        const std::string prefix =
            "Academy lesson " + std::to_string(c.topic) + "." + std::to_string(c.lesson) + " scored ";
        const std::vector<std::string> lines = AcademyLines(runs[i].output);
        const auto result = std::find_if(lines.begin(), lines.end(),
                                         [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
        ASSERT_NE(result, lines.end()) << runs[i].output;
        const bool goldStar = result->size() > 11 && result->substr(result->size() - 11) == ": gold star";
        EXPECT_EQ(goldStar, !c.sharp) << *result;
    }
}
