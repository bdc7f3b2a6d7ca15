// People's voices through the whole debug program, from its title to the score summary, and through the scorer: the
// voices built beside the disc in each register sing every sample song on pitch and earn four stars or more, the
// program and the scorer giving the same score within 1 %; the same people a semitone sharp on hard, two semitones
// flat or singing random notes earn two stars at most, and silence and the noise of a room nothing.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
const std::string kBuild = TRILLO_BINARY_DIR;
const char* const kRegisters[] = {"bass", "tenor", "alto", "soprano"};
const long kTopTier = 1000000;

// The solo songs in the carousel's order, one step right of the random slot each, and when each is over.
struct Song
{
    const char* folder;
    double endSeconds;
};
const Song kSongs[] = {
    {"MorningScale", 30.5}, {"SilverCurves", 32.5}, {"ThreeVoices", 34.5}, {"TwoHearts", 30.5}, {"OverTheRidge", 53.5}};

// One road and the scorer's verdict on the same voices.
struct Row
{
    std::string what;
    std::string program, scorer; // the commands
    size_t singers = 1;
    size_t first = 0; // where its results start in the run list
};

struct Verdict
{
    std::vector<long> scores;
    std::vector<long> stars;
    std::vector<long> hitPermille;
};

Verdict Scored(const RunResult& scorer)
{
    Verdict verdict;
    verdict.scores = NumbersFound(scorer.output, "score ([0-9]+)");
    verdict.stars = NumbersFound(scorer.output, "stars ([0-9])");
    const std::vector<long> whole = NumbersFound(scorer.output, "note time hit ([0-9]+)\\.");
    const std::vector<long> tenths = NumbersFound(scorer.output, "note time hit [0-9]+\\.([0-9])%");
    for (size_t i = 0; i < whole.size() && i < tenths.size(); ++i)
        verdict.hitPermille.push_back(10 * whole[i] + tenths[i]);
    return verdict;
}

class PeoplesVoicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_scratch = ScratchFolder("peoples-voices");
        m_disc = SongRoadsDisc(m_scratch);
    }

    // A road of the debug program from its start to the song at that place of the carousel.
    Row SoloRow(const std::string& what, const Song& song, size_t carousel, const std::string& wav, bool hard)
    {
        const std::string script = "song" + std::to_string(carousel) + (hard ? "hard" : "") + ".lua";
        // The road reaches the song within 50 s and the summary's stars 8 s after its end; loads on a busy machine
        // can hold it a few seconds more.
        const int frames = static_cast<int>(60.0 * (song.endSeconds + 70.0));
        Row row;
        row.what = what;
        row.program = Program("-skipSplash -autoPlay autotest/" + script, wav + "@start=song", "", frames);
        row.scorer = Scorer(hard) + std::string("songs/") + song.folder + "/solo.xml " + wav;
        return row;
    }

    Row DuetRow(const std::string& what, const std::string& part1, const std::string& part2)
    {
        Row row;
        row.what = what;
        row.program = Program("-skipSplash -jumpToScreen PartSelect -autoPlay autotest/duetroad.lua",
                              part1 + "@start=song", part2 + "@start=song", 2500);
        row.scorer = Scorer(false) + "songs/TwoHearts/part1.xml " + part1 + " songs/TwoHearts/part2.xml " + part2;
        row.singers = 2;
        return row;
    }

    // Sings Morning Scale's melody into the scratch folder with the voice synthesiser's options.
    std::string Sing(const std::string& name, const std::string& options)
    {
        const std::string wav = m_scratch + "/" + name + ".wav";
        EXPECT_EQ(RunShell(kBuild + "/tools/voicesynth/voicesynth " + m_disc + "/songs/MorningScale/solo.xml " + wav +
                           " --chart melody " + options)
                      .status,
                  0)
            << name;
        return wav;
    }

    // Sings Morning Scale's melody with a voice of the independent family (fixed spectra through resonances and
    // microphones) at an RMS level over the notes.
    std::string SingInFamily(const std::string& voice, double rmsDbfs)
    {
        const std::string wav = m_scratch + "/" + voice + std::to_string(static_cast<int>(rmsDbfs)) + ".wav";
        EXPECT_EQ(RunShell(kBuild + "/tools/voicefamily/voicefamily " + m_disc + "/songs/MorningScale/solo.xml " + wav +
                           " --voice " + voice + " --level " + std::to_string(rmsDbfs))
                      .status,
                  0)
            << voice;
        return wav;
    }

    std::string Noise()
    {
        const std::string notes = m_scratch + "/nothing.txt";
        std::ofstream(notes) << "# no notes: the room alone\n";
        const std::string wav = m_scratch + "/room.wav";
        // -34 dBFS of white noise, as long as the song.
        EXPECT_EQ(
            RunShell(kBuild + "/tools/voicesynth/voicesynth " + notes + " " + wav + " --tail 32 --level 0.028 --snr 0")
                .status,
            0);
        return wav;
    }

    std::string m_scratch, m_disc;

    // mic1, mic2: the microphones' settings, as TRILLO_MIC1 and TRILLO_MIC2 take them.
    std::string Program(const std::string& arguments, const std::string& mic1, const std::string& mic2, int frames)
    {
        static int s_runs = 0;
        return Headless("trillo_debug " + arguments,
                        "TRILLO_DISC=" + m_disc + " TRILLO_NAND=" + m_scratch + "/nand-" + std::to_string(++s_runs) +
                            " TRILLO_HOST_DIR=" + m_scratch + " TRILLO_EXIT_AFTER=" + std::to_string(frames) +
                            " TRILLO_MIC1=" + mic1 + " TRILLO_MIC2=" + (mic2.empty() ? "none" : mic2));
    }

private:
    std::string Scorer(bool hard) const
    {
        return kBuild + "/tools/scorer/scorer --disc " + m_disc + (hard ? " --difficulty hard " : " ");
    }
};

// Runs every row's program and scorer, four at a time, and checks both agree; `check` judges each singer.
template <typename Check>
void RunRows(std::vector<Row>& rows, Check check)
{
    std::vector<std::string> commands;
    for (Row& row : rows)
    {
        row.first = commands.size();
        commands.insert(commands.end(), {row.program, row.scorer});
    }
    const std::vector<RunResult> results = RunAll(commands, 4);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        const std::string& log = results[row.first].output;
        const Verdict scorer = Scored(results[row.first + 1]);
        const std::vector<long> summary = SummaryScores(log);
        ASSERT_EQ(summary.size(), row.singers) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
        ASSERT_EQ(scorer.scores.size(), row.singers) << results[row.first + 1].output;
        ASSERT_EQ(scorer.hitPermille.size(), row.singers);
        for (size_t i = 0; i < row.singers; ++i)
        {
            SCOPED_TRACE("singer " + std::to_string(i + 1));
            // Within 1 %, of the top score tier for a low score (a frame of a note weighs the same in any score).
            EXPECT_NEAR(summary[i], scorer.scores[i], 0.01 * std::max(scorer.scores[i], kTopTier));
            EXPECT_EQ(SummaryStars(log), scorer.stars[i]);
            check(SummaryStars(log), scorer.hitPermille[i], summary[i]);
        }
    }
}
} // namespace

TEST_F(PeoplesVoicesTest, PeopleOnPitchEarnFourStarsOnEverySong)
{
    std::vector<Row> rows;
    for (const char* person : kRegisters)
    {
        for (size_t song = 0; song < std::size(kSongs); ++song)
        {
            const std::string wav = kBuild + "/voices/" + kSongs[song].folder + "/solo." + person + ".wav";
            rows.push_back(
                SoloRow(std::string(person) + " sings " + kSongs[song].folder, kSongs[song], song, wav, false));
        }
    }
    const std::string parts = kBuild + "/voices/TwoHearts/part";
    rows.push_back(DuetRow("bass and soprano sing Two Hearts", parts + "1.bass.wav", parts + "2.soprano.wav"));
    rows.push_back(DuetRow("tenor and alto sing Two Hearts", parts + "1.tenor.wav", parts + "2.alto.wav"));
    RunRows(rows, [](long stars, long hitPermille, long) {
        EXPECT_GE(stars, 4);
        EXPECT_GE(hitPermille, 850);
    });
}

TEST_F(PeoplesVoicesTest, PeopleOffTheNotesEarnTwoStarsAtMostAndSilenceAndNoiseNothing)
{
    std::vector<Row> rows;
    const Song& song = kSongs[0];
    for (const char* person : kRegisters)
    {
        const std::string voice = std::string(" --voice ") + person;
        rows.push_back(SoloRow(std::string(person) + " a semitone sharp on hard", song, 0,
                               Sing(std::string(person) + "-sharp", voice + " --detune 100"), true));
        rows.push_back(SoloRow(std::string(person) + " two semitones flat", song, 0,
                               Sing(std::string(person) + "-flat", voice + " --detune -200"), false));
        rows.push_back(SoloRow(std::string(person) + " singing random notes", song, 0,
                               Sing(std::string(person) + "-random", voice + " --random-notes 3"), false));
    }
    RunRows(rows, [](long stars, long, long) { EXPECT_LE(stars, 2); });

    std::vector<Row> nothing = {SoloRow("silence", song, 0, Sing("silence", "--level 0"), false),
                                SoloRow("the room's noise", song, 0, Noise(), false)};
    RunRows(nothing, [](long stars, long hitPermille, long score) {
        EXPECT_EQ(stars, 0);
        EXPECT_EQ(hitPermille, 0);
        EXPECT_EQ(score, 0);
    });
}

// The independent family through the whole program, a quiet USB microphone to one close to the mouth: the program
// scores as the scorer does, which judges the family on every chart and level; its whisper and hiss at the singing
// level earn a star at most.
TEST_F(PeoplesVoicesTest, TheIndependentFamilyScoresAsInTheScorerAtEveryMicrophoneLevel)
{
    const Song& song = kSongs[0];
    std::vector<Row> sung;
    for (const auto& [voice, level] :
         {std::pair<const char*, double>{"bass-headset", -35.0}, {"alto-pressed", -24.0}, {"soprano-i", -12.0}})
        sung.push_back(SoloRow(std::string(voice) + " at " + std::to_string(static_cast<int>(level)) + " dBFS", song, 0,
                               SingInFamily(voice, level), false));
    RunRows(sung, [](long, long, long) {});

    std::vector<Row> unvoiced = {
        SoloRow("a whisper at the singing level", song, 0, SingInFamily("whisper", -12.0), false),
        SoloRow("hiss at the singing level", song, 0, SingInFamily("hiss", -24.0), false)};
    RunRows(unvoiced, [](long stars, long, long) { EXPECT_LE(stars, 1); });
}

// A microphone near the television hears the game's own music. Reading the series under the strongest peak must not
// turn the music's chords into sung notes: each song scores no more than when the peak itself was taken as the note.
TEST_F(PeoplesVoicesTest, TheGamesOwnMusicInTheMicrophoneEarnsNoMoreThanItsStrongestPeaks)
{
    // The scores were measured on these roads with the strongest peak read as the note (SeriesFundamental giving the
    // peak back); reading any series the peak leads, the music's chords over a faint bass scored more. They follow the
    // game's mixed sound and the detection chain: a change to the music, the menus' sounds or their levels, to the
    // filter before the detector drops samples, or to how its gain clips, measures them again.
    const struct
    {
        size_t song;
        const char* microphone;
        long peaksAlone;
    } roads[] = {{0, "loopback@noise=0.02", 550152}, {2, "loopback", 836900}};
    std::vector<std::string> commands;
    for (const auto& road : roads)
    {
        const int frames = static_cast<int>(60.0 * (kSongs[road.song].endSeconds + 70.0));
        commands.push_back(Program("-skipSplash -autoPlay autotest/song" + std::to_string(road.song) + ".lua",
                                   road.microphone, "", frames));
    }
    const std::vector<RunResult> runs = RunAll(commands, 2);
    for (size_t i = 0; i < std::size(roads); ++i)
    {
        SCOPED_TRACE(std::string(kSongs[roads[i].song].folder) + ", " + roads[i].microphone);
        const std::string& log = runs[i].output;
        const std::vector<long> summary = SummaryScores(log);
        ASSERT_EQ(summary.size(), 1u) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
        EXPECT_LE(summary[0], roads[i].peaksAlone);
    }
}
