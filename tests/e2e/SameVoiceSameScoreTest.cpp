// One voice, one score: a synthetic singer scores the same on the debug program's score summary, in the song harness
// and in the scorer, whatever the voice (exact, sharp, flat, an octave up, late, silent), on a sample solo song, the
// sample duet and a chart unlike the sample songs (short notes off the frame grid, end markers inside its pages, two
// octaves), which sings on a copy of the sample disc in place of Morning Scale's chart. The program also scores the
// same under the real clock at any frame rate it is held to, and over a pause.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace
{
const std::string kBuild = TRILLO_BINARY_DIR;

struct Voice
{
    const char* name;
    const char* synthOptions; // voicesynth's
};
const Voice kExact = {"exact", ""};
const Voice kVoices[] = {
    kExact,
    {"50 cents sharp", "--detune 50"},
    {"a semitone sharp", "--detune 100"},
    {"a semitone flat", "--detune -100"},
    {"an octave up", "--octave 1"},
    {"100 ms late", "--late 0.1"},
    {"silent", "--level 0"},
};
// The duet's two singers, each voice on one part at least.
const std::pair<Voice, Voice> kDuetVoices[] = {
    {kVoices[0], kVoices[0]}, {kVoices[1], kVoices[2]}, {kVoices[3], kVoices[4]}, {kVoices[5], kVoices[6]}};

// Every road here is over once the score summary has shown its stars (the duet's, the latest, at frame 2430).
const char kExitAfter[] = "2500";
// Each singer's score as the scorer and the song harness print it.
const char kPrintedScore[] = "score ([0-9]+)";
// A fifth star takes more than the sample disc's top score tier.
const long kFiveStarScore = 1000000;

// The copy of the sample disc on which the test chart takes Morning Scale's place (hard links, so it costs nothing).
std::string ShortNotesDisc(const std::string& scratch)
{
    const std::string disc = scratch + "/disc";
    const std::string chart = disc + "/songs/MorningScale/solo.xml";
    EXPECT_EQ(std::system(("cp -rlL " + kBuild + "/disc " + disc + " && rm " + chart + " && cp " + kBuild +
                           "/testdisc/songs/ShortNotes/solo.xml " + chart)
                              .c_str()),
              0);
    return disc;
}

// Sings a part of a disc's song with a voice into a WAV of the scratch folder.
std::string Sing(const std::string& disc, const std::string& chart, const Voice& voice, const std::string& wav)
{
    EXPECT_EQ(RunShell(kBuild + "/tools/voicesynth/voicesynth " + disc + "/" + chart + " " + wav + " --chart melody " +
                       voice.synthOptions)
                  .status,
              0)
        << wav;
    return wav;
}

// The score of a solo song's singer as the song ended, before the score summary counts it up; -1 when it did not end.
long SongOverScore(const std::string& log)
{
    const std::vector<long> scores = NumbersFound(log, "over, on to \"ScoreSummary\": singer 1 scored ([0-9]+)");
    return scores.empty() ? -1 : scores[0];
}

// One song road of the debug program from a jump to its song, the voices fed in with the song.
std::string ProgramRoad(const std::string& disc, const std::string& jumpTo, const std::string& script,
                        const std::string& mic1, const std::string& mic2, const std::string& scratch,
                        const std::string& extra = "")
{
    static int s_runs = 0;
    return Headless("trillo_debug -skipSplash -jumpToScreen " + jumpTo + " -autoPlay autotest/" + script,
                    "TRILLO_DISC=" + disc + " TRILLO_NAND=" + scratch + "/nand-" + std::to_string(++s_runs) +
                        " TRILLO_HOST_DIR=" + scratch + " TRILLO_EXIT_AFTER=" + kExitAfter + " TRILLO_MIC1=" + mic1 +
                        "@start=song TRILLO_MIC2=" + (mic2.empty() ? "none" : mic2 + "@start=song") + " " + extra);
}

// One song sung with one set of voices, judged three ways.
struct Row
{
    std::string what;
    std::string scorer, songrun, program; // the commands
    std::vector<std::string> voices;      // singer by singer
    bool exact = false;                   // exact voices only
    size_t first = 0;                     // where its results start in the run list
};

void ExpectSameScores(const Row& row, const std::vector<RunResult>& results)
{
    SCOPED_TRACE(row.what);
    const RunResult& scorer = results[row.first];
    const RunResult& songrun = results[row.first + 1];
    const RunResult& program = results[row.first + 2];
    const std::vector<long> judged = NumbersFound(scorer.output, kPrintedScore);
    const std::vector<long> harness = NumbersFound(songrun.output, kPrintedScore);
    const std::vector<long> summary = SummaryScores(program.output);
    ASSERT_EQ(judged.size(), row.voices.size()) << scorer.output;
    ASSERT_EQ(harness.size(), row.voices.size()) << songrun.output;
    ASSERT_EQ(summary.size(), row.voices.size()) << program.output;
    for (size_t i = 0; i < row.voices.size(); ++i)
    {
        SCOPED_TRACE("singer " + std::to_string(i + 1) + ", " + row.voices[i]);
        EXPECT_NEAR(summary[i], judged[i], 0.01 * judged[i]);
        EXPECT_NEAR(harness[i], judged[i], 0.01 * judged[i]);
        EXPECT_NEAR(harness[i], summary[i], 0.01 * summary[i]);
        if (row.voices[i] == "silent")
        {
            EXPECT_EQ(judged[i] + harness[i] + summary[i], 0);
        }
    }
    if (row.exact)
    {
        EXPECT_EQ(SummaryStars(program.output), 5) << program.output;
    }
}
}

TEST(SameVoiceSameScoreTest, EveryVoiceScoresOnTheSummaryAsInTheHarnessAndTheScorer)
{
    const std::string scratch = ScratchFolder("same-voice");
    const std::string sample = kBuild + "/disc";
    const std::string shortNotes = ShortNotesDisc(scratch);
    const std::string scorer = kBuild + "/tools/scorer/scorer --disc ";
    const std::string songrun = kBuild + "/tools/songrun/songrun --disc ";

    std::vector<Row> rows;
    struct SoloSong
    {
        const char* name;
        std::string disc;
    };
    for (const SoloSong& song : {SoloSong{"Morning Scale", sample}, SoloSong{"the short-note chart", shortNotes}})
    {
        for (const Voice& voice : kVoices)
        {
            const std::string wav = Sing(song.disc, "songs/MorningScale/solo.xml", voice,
                                         scratch + "/" + std::to_string(rows.size()) + ".wav");
            Row row;
            row.what = std::string(song.name) + " sung " + voice.name;
            row.scorer = scorer + song.disc + " songs/MorningScale/solo.xml " + wav;
            row.songrun = "TRILLO_MIC1=" + wav + " " + songrun + song.disc + " MorningScale";
            row.program = ProgramRoad(song.disc, "ModeIdentScreen", "songroad.lua", wav, "", scratch);
            row.voices = {voice.name};
            // The test chart's short notes leave an exact singer short of the top tier.
            row.exact = &voice == &kVoices[0] && song.disc == sample;
            rows.push_back(row);
        }
    }
    for (const auto& pair : kDuetVoices)
    {
        const std::string base = scratch + "/" + std::to_string(rows.size());
        const std::string part1 = Sing(sample, "songs/TwoHearts/part1.xml", pair.first, base + "-1.wav");
        const std::string part2 = Sing(sample, "songs/TwoHearts/part2.xml", pair.second, base + "-2.wav");
        Row row;
        row.what = std::string("Two Hearts sung ") + pair.first.name + " and " + pair.second.name;
        row.scorer = scorer + sample + " songs/TwoHearts/part1.xml " + part1 + " songs/TwoHearts/part2.xml " + part2;
        row.songrun =
            "TRILLO_MIC1=" + part1 + " TRILLO_MIC2=" + part2 + " " + songrun + sample + " --mode duet TwoHearts";
        row.program = ProgramRoad(sample, "PartSelect", "duetroad.lua", part1, part2, scratch);
        row.voices = {pair.first.name, pair.second.name};
        row.exact = &pair == &kDuetVoices[0];
        rows.push_back(row);
    }

    std::vector<std::string> commands;
    for (Row& row : rows)
    {
        row.first = commands.size();
        commands.insert(commands.end(), {row.scorer, row.songrun, row.program});
    }
    const std::vector<RunResult> results = RunAll(commands, 4);
    for (const Row& row : rows)
        ExpectSameScores(row, results);
}

// Held by the host setting to 60, 30 and 20 frames a second, the program keeps the song's clock, drops the video's
// pictures it is late for, and the voice fed in with the song keeps to the song: the score is the virtual clock's.
// A pause of 10 s mid-song stops the song and the voice alike.
TEST(SameVoiceSameScoreTest, UnderTheRealClockAnyFrameRateAndAPauseScoreAsTheVirtualClock)
{
    const std::string scratch = ScratchFolder("real-clock");
    const std::string sample = kBuild + "/disc";
    const std::string voice = kBuild + "/voices/MorningScale/solo.wav";
    struct Case
    {
        const char* what;
        const char* environment; // the frames given: 65 s at the rate held to (75 s with the pause), loads and all
        const char* script;
    };
    const Case cases[] = {
        {"the virtual clock", "", "songroad.lua"},
        {"60 frames a second", "TRILLO_CLOCK=real TRILLO_EXIT_AFTER=3900", "songroad.lua"},
        {"30 frames a second", "TRILLO_CLOCK=real TRILLO_MAX_FPS=30 TRILLO_EXIT_AFTER=1950", "songroad.lua"},
        {"20 frames a second", "TRILLO_CLOCK=real TRILLO_MAX_FPS=20 TRILLO_EXIT_AFTER=1300", "songroad.lua"},
        {"a pause of 10 s", "TRILLO_CLOCK=real TRILLO_MAX_FPS=30 TRILLO_EXIT_AFTER=2250", "songpausedroad.lua"},
    };
    std::vector<std::string> commands;
    for (const Case& c : cases)
        commands.push_back(ProgramRoad(sample, "ModeIdentScreen", c.script, voice, "", scratch, c.environment));
    const std::vector<RunResult> results = RunAll(commands, 5);

    const long reference = SongOverScore(results[0].output);
    ASSERT_GT(reference, kFiveStarScore) << results[0].output;
    for (size_t i = 1; i < results.size(); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        EXPECT_NEAR(SongOverScore(results[i].output), reference, 0.02 * reference) << results[i].output;
    }
    std::smatch pause;
    ASSERT_TRUE(std::regex_search(results[4].output, pause,
                                  std::regex("Video 'songs/[^']*' paused at ([0-9.]+) s\n(?:.*\n)*?Video 'songs/[^']*' "
                                             "resumed at ([0-9.]+) s")))
        << results[4].output;
    EXPECT_NEAR(std::atof(pause[2].str().c_str()), std::atof(pause[1].str().c_str()), 0.02)
        << "the song's clock stood while it was paused";
    EXPECT_GT(std::atof(pause[1].str().c_str()), 10.0) << "paused mid-song";
}

// The song harness plays as any of the four programs: each starts its own string tables, which the score's awards
// are named from, and the same voice earns the same stars.
TEST(SameVoiceSameScoreTest, TheSongHarnessPlaysAsEveryProgram)
{
    const std::string voice = kBuild + "/voices/MorningScale/solo.wav";
    const char* const editions[] = {"debug", "ntsc", "nordic", "europe"};
    std::vector<std::string> commands;
    for (const char* edition : editions)
        commands.push_back("TRILLO_MIC1=" + voice + " " + kBuild + "/tools/songrun/songrun --disc " + kBuild +
                           "/disc --edition " + edition + " MorningScale");
    const std::vector<RunResult> results = RunAll(commands, 4);
    for (size_t i = 0; i < std::size(editions); ++i)
    {
        SCOPED_TRACE(editions[i]);
        EXPECT_EQ(results[i].status, 0) << results[i].output;
        EXPECT_EQ(NumbersFound(results[i].output, "stars ([0-9])"), std::vector<long>{5}) << results[i].output;
    }
}
