#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChartNotes.h"
#include "Scorer.h"
#include "SongRun.h"
#include "VoiceSynth.h"
#include "main/frontend/screens/academy/AcademyGrades.h"
#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/loading/SongLoader.h"
#include "main/game/logic/Player.h"
#include "support/host/ScratchDisc.h"
#include "support/host/TestHost.h"

// Sample songs played through the song logic from loading to results, with their real videos as the clock.
namespace
{

const float kPicture = 1.0f / 30.0f; // the sample videos' picture time: the song clock moves in these steps
const char* const kSong = "TwoHearts";

std::string Voice(const std::string& part) { return std::string(TRILLO_BINARY_DIR) + "/voices/TwoHearts/" + part; }

std::string DiscFile(const std::string& path)
{
    std::ifstream in(std::string(TRILLO_DISC_DIR) + "/" + path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class SongRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = g_pDataStore;
        g_pDataStore = &m_store;
    }
    void TearDown() override { g_pDataStore = m_saved; }

    // On the sample disc, or on a scratch disc while it lives.
    static songrun::Result Play(songrun::Options options)
    {
        if (options.song.empty())
            options.song = kSong;
        const songrun::Result result = songrun::Run(options);
        EXPECT_FALSE(result.hung);
        return result;
    }
    // The part's chart as the sample disc has it.
    static SongData::Song Chart(const std::string& part)
    {
        SongData::Song song;
        EXPECT_TRUE(SongData::SongLoader::Load(std::string("songs/") + kSong + "/" + part, &song));
        return song;
    }
    static std::vector<float> Samples(const std::string& part)
    {
        std::vector<float> samples;
        unsigned int rate = 0;
        std::string error;
        EXPECT_TRUE(voicesynth::ReadWav(Voice(part), samples, rate, error)) << error;
        return samples;
    }
    // When each page after the first should turn: its last note judged (the clock less the delay past its end)
    // and halfway through the pause before the next page, at most 1 s after its last note.
    static std::vector<float> ExpectedTurns(const SongData::Song& song, float delay)
    {
        std::vector<float> turns;
        for (size_t p = 0; p + 1 < song.m_pages.size(); ++p)
        {
            const float lastEnd = song.m_pages[p].m_notes.back().m_endTime;
            const float gap =
                std::min(std::max(0.5f * (song.m_pages[p + 1].m_notes.front().m_startTime - lastEnd), 0.0f), 1.0f);
            turns.push_back(lastEnd + std::max(gap, delay));
        }
        return turns;
    }
    static void ExpectTurnsAt(const songrun::Result& result, unsigned int player, const std::vector<float>& expected)
    {
        std::vector<float> turns;
        for (const songrun::PageTurn& turn : result.pageTurns)
            if (turn.player == player)
                turns.push_back(turn.songTime);
        ASSERT_EQ(turns.size(), expected.size());
        for (size_t i = 0; i < turns.size(); ++i)
        {
            EXPECT_GE(turns[i], expected[i] - 0.001f) << "page " << i + 1;
            EXPECT_LE(turns[i], expected[i] + kPicture + 0.001f) << "page " << i + 1;
        }
    }

    DataStore m_store;
    DataStore* m_saved = nullptr;
};

} // namespace

// Two singers on two microphones: the song runs on its video's clock, pages turn at their ends, the song ends
// after its last page, and the results in the shared state match what the scorer gives the same voices.
TEST_F(SongRunTest, ADuetPlaysToResultsAndScoresAsTheScorerDoes)
{
    songrun::Options options;
    options.mode = GameInitData::kDuet;
    options.mic1 = Voice("part1.wav");
    options.mic2 = Voice("part2.wav");
    const songrun::Result result = Play(options);

    ASSERT_EQ(result.outcome, MainGameLogic::kCompleted);
    const SongData::Song part1 = Chart("part1.xml");
    const SongData::Song part2 = Chart("part2.xml");
    ExpectTurnsAt(result, 0, ExpectedTurns(part1, 0.0f));
    ExpectTurnsAt(result, 1, ExpectedTurns(part2, 0.0f));
    const float lastEnd = part1.m_pages.back().m_notes.back().m_endTime;
    EXPECT_GE(result.songSeconds, lastEnd);
    EXPECT_LE(result.songSeconds, lastEnd + kPicture + 0.001f);
    EXPECT_EQ(result.songId, kSong);
    EXPECT_NEAR(result.recordedSeconds, result.songSeconds, 0.15f);

    scorer::Singer one{std::string("songs/") + kSong + "/part1.xml", Samples("part1.wav")};
    scorer::Singer two{std::string("songs/") + kSong + "/part2.xml", Samples("part2.wav")};
    scorer::Options scorerOptions;
    scorerOptions.mode = GameInitData::kDuet;
    const std::vector<scorer::Result> scored = scorer::Score({one, two}, scorerOptions);
    for (unsigned int i = 0; i < 2; ++i)
    {
        // The song clock steps by whole pictures, so a note's first 1/30 s can count against the previous note.
        EXPECT_NEAR(result.scores[i], static_cast<float>(scored[i].score), 0.03f * scored[i].score) << i;
        // As the score summary shows them: the pair's, rated on both scores together.
        EXPECT_EQ(result.stars[i], 5) << i;
        EXPECT_EQ(result.stars[i], scored[i].stars) << i;
    }
}

// With 150 ms of microphone delay a note is judged 150 ms after it ends, so pages turn that much later.
TEST_F(SongRunTest, AMicrophoneDelayMovesTheJudgingLater)
{
    songrun::Options options;
    options.microphoneDelayMs = 150;
    const songrun::Result result = Play(options);
    ASSERT_EQ(result.outcome, MainGameLogic::kCompleted);
    ExpectTurnsAt(result, 0, ExpectedTurns(Chart("solo.xml"), 0.15f));
}

// One microphone passed between two singers: the hand-over times are the starts of the pages where the holder
// changes, and the singer shown as next alternates with the current one.
TEST_F(SongRunTest, OneMicrophoneDuetHandsOverWhereTheChartChangesHolder)
{
    songrun::Options options;
    options.mode = GameInitData::kSingleMicDuet;
    const songrun::Result result = Play(options);
    ASSERT_EQ(result.outcome, MainGameLogic::kCompleted);

    const SongData::Song chart = Chart("solo.xml");
    std::vector<std::pair<int, float>> expected;
    int holder = chart.m_pages.front().m_MicHolder;
    for (const SongData::Page& page : chart.m_pages)
    {
        if (page.m_MicHolder != holder)
            expected.push_back({page.m_MicHolder, page.GetStartTime()});
        holder = page.m_MicHolder;
    }
    expected.push_back({-1, chart.m_pages.back().GetEndTime()});

    std::vector<std::pair<int, float>> seen;
    for (const songrun::Handover& h : result.handovers)
        if (seen.empty() || seen.back().first != h.nextMicHolder || seen.back().second != h.nextHandover)
            seen.push_back({h.nextMicHolder, h.nextHandover});
    // The first entries are the state before the first page, then the hand-over to the first holder's page.
    ASSERT_GE(seen.size(), expected.size());
    seen.erase(seen.begin(), seen.end() - static_cast<long>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(seen[i].first, expected[i].first) << i;
        EXPECT_FLOAT_EQ(seen[i].second, expected[i].second) << i;
    }
    for (const songrun::Handover& h : result.handovers)
    {
        if (h.songTime > 8.0f && h.songTime < 20.0f)
        {
            EXPECT_NE(h.currentSinger, h.nextSinger) << h.songTime;
        }
    }
}

// Family mode: a page that changes singer moves both the current and the next singer on, wrapping at the
// number of singers, once that page shows.
TEST_F(SongRunTest, FamilySingersTakeTurnsWherePagesChangeSinger)
{
    ScratchDisc disc;
    std::string chart = DiscFile(std::string("songs/") + kSong + "/solo.xml");
    for (const char* page : {"<Page id=\"2\"", "<Page id=\"4\""})
        chart.replace(chart.find(page), std::string(page).size(), std::string(page) + " switchplayers=\"1\"");
    disc.Write("songs/Family/solo.xml", chart);
    disc.Write("songs/Family/video.vid", DiscFile(std::string("songs/") + kSong + "/video.vid"));

    songrun::Options options;
    options.song = "Family";
    options.mode = GameInitData::kFamily;
    const songrun::Result result = Play(options);
    ASSERT_EQ(result.outcome, MainGameLogic::kCompleted);
    std::vector<std::pair<int, int>> singers;
    for (const songrun::Handover& h : result.handovers)
        if (singers.empty() || singers.back() != std::make_pair(h.currentSinger, h.nextSinger))
            singers.push_back({h.currentSinger, h.nextSinger});
    const std::vector<std::pair<int, int>> expected = {{0, 1}, {1, 0}, {0, 1}};
    ASSERT_GE(singers.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), singers.end() - static_cast<long>(expected.size())));
}

// A microphone pulled out mid-song and put back: the singer loses those notes, the song goes on to its end and
// the recording stays in step with the video.
TEST_F(SongRunTest, AMicrophoneUnpluggedMidSongLosesOnlyThoseNotes)
{
    songrun::Options options;
    options.mic1 = Voice("solo.wav");
    const songrun::Result whole = Play(options);
    options.mic1 = Voice("solo.wav@unplug=9-13");
    const songrun::Result cut = Play(options);
    ASSERT_EQ(cut.outcome, MainGameLogic::kCompleted);
    EXPECT_EQ(cut.songSeconds, whole.songSeconds);
    EXPECT_LT(cut.scores[0], 0.95f * whole.scores[0]);
    EXPECT_GT(cut.scores[0], 0.6f * whole.scores[0]);
    EXPECT_NEAR(cut.recordedSeconds, cut.songSeconds, 0.15f);
}

// A song whose chart or video is missing or damaged ends cleanly: refused without results, or ended where its
// video stopped.
TEST_F(SongRunTest, AMissingOrDamagedSongEndsTheLogicCleanly)
{
    ScratchDisc disc;
    const std::string chart = DiscFile(std::string("songs/") + kSong + "/solo.xml");
    const std::string video = DiscFile(std::string("songs/") + kSong + "/video.vid");
    disc.Write("songs/NoVideo/solo.xml", chart);
    disc.Write("songs/CutVideo/solo.xml", chart);
    disc.Write("songs/CutVideo/video.vid", video.substr(0, video.size() / 3));
    disc.Write("songs/BadChart/solo.xml", chart.substr(0, chart.size() / 2));
    disc.Write("songs/BadChart/video.vid", video);
    const struct
    {
        const char* song;
        MainGameLogic::Outcome outcome;
    } cases[] = {
        {"NoVideo", MainGameLogic::kVideoRefused},
        {"CutVideo", MainGameLogic::kVideoEndedEarly},
        {"BadChart", MainGameLogic::kChartRefused},
        {"NoSuchSong", MainGameLogic::kChartRefused},
    };
    for (const auto& c : cases)
    {
        songrun::Options options;
        options.song = c.song;
        options.mic1 = Voice("solo.wav");
        const songrun::Result result = Play(options);
        EXPECT_EQ(result.outcome, c.outcome) << c.song;
        if (c.outcome == MainGameLogic::kVideoEndedEarly)
        {
            EXPECT_EQ(result.songId, c.song);
            EXPECT_GT(result.songSeconds, 1.0f);
            EXPECT_LT(result.songSeconds, 20.0f);
        }
        else
        {
            EXPECT_EQ(result.songId, "") << c.song;
            EXPECT_EQ(result.scores[0], 0.0f) << c.song;
        }
    }
}

// An academy lesson: the teacher's pages are not judged, each feedback note of the singer's pages gets a verdict,
// and the first topic's scripted steps run on the video clock.
TEST_F(SongRunTest, AcademyJudgesPhrasesAndRunsTheFirstTopicsScript)
{
    ScratchDisc disc;
    std::string chart = DiscFile(std::string("songs/") + kSong + "/solo.xml");
    for (size_t at = chart.find("feedback=\"0\""); at != std::string::npos; at = chart.find("feedback=\"0\"", at))
        chart.replace(at, 12, "feedback=\"1\"");
    // The lesson's own files, as the lesson list names them.
    disc.Write("songs/TrilloBetter/Topic1Lesson1/Topic1Lesson1.xml", chart);
    disc.Write("songs/Academy/Topic1/T1L1.vid", DiscFile(std::string("songs/") + kSong + "/video.vid"));

    songrun::Options options;
    options.mode = GameInitData::kAcademy;
    options.mic1 = Voice("solo.wav@unplug=12.5-30");
    options.academyTopic = 1;
    options.academyExercise = 1;
    const songrun::Result result = Play(options);
    ASSERT_EQ(result.outcome, MainGameLogic::kCompleted);
    EXPECT_EQ(result.recordedSeconds, 0.0f) << "lessons are not recorded";

    std::vector<std::string> verdicts;
    bool caretCentred = false;
    for (const std::string& event : result.academyEvents)
    {
        float t = 0.0f;
        char what[8] = {};
        if (std::sscanf(event.c_str(), "%7s at %f", what, &t) == 2 &&
            (what == std::string("good") || what == std::string("bad")))
        {
            // The singer holds the microphone on the first and third pages only.
            EXPECT_TRUE((t > 5.0f && t < 9.1f) || (t > 13.0f && t < 17.1f)) << event;
            verdicts.push_back(std::string(what) + (t < 10.0f ? " first" : " third"));
        }
        if (event.rfind("caret on centred lozenges off at 2.9", 0) == 0)
            caretCentred = true;
    }
    EXPECT_TRUE(caretCentred);
    EXPECT_EQ(std::count(verdicts.begin(), verdicts.end(), "good first"), 6);
    EXPECT_EQ(std::count(verdicts.begin(), verdicts.end(), "bad third"), 6);
}

// Every lesson of the disc sung through by its pupil is played to its last page and earns gold star; sung four
// semitones sharp, none does, since each lesson judges pitch on some of its notes (rap and spoken notes take any
// voice).
TEST_F(SongRunTest, EveryLessonEarnsGoldStarSungInTuneAndNotSungSharp)
{
    const std::string sharp = std::string(testhost::ScratchDir()) + "/sharp-pupil.wav";
    for (int topic = 1; topic <= 3; ++topic)
    {
        for (int lesson = 1; lesson <= 5; ++lesson)
        {
            const std::string name = "Topic" + std::to_string(topic) + "Lesson" + std::to_string(lesson);
            SCOPED_TRACE(name);
            std::vector<voicesynth::SungNote> notes;
            std::string error;
            ASSERT_TRUE(voicesynth::NotesFromChart("songs/TrilloBetter/" + name + "/" + name + ".xml",
                                                   voicesynth::ChartLine::kPupil, notes, error))
                << error;
            voicesynth::VoiceOptions detuned;
            detuned.detuneCents = 400.0;
            ASSERT_TRUE(voicesynth::WriteWav(sharp, voicesynth::Sing(notes, detuned), detuned.sampleRate));

            songrun::Options options;
            options.mode = GameInitData::kAcademy;
            options.academyTopic = topic;
            options.academyExercise = lesson;
            const academygrades::Bands bands = academygrades::BandsFor(topic, lesson, false);
            options.mic1 = std::string(TRILLO_BINARY_DIR) + "/voices/TrilloBetter/" + name + "/" + name + ".wav";
            const songrun::Result inTune = Play(options);
            EXPECT_EQ(inTune.outcome, MainGameLogic::kCompleted);
            EXPECT_EQ(academygrades::GradeOf(inTune.scores[0], bands), academygrades::kGoldStar) << inTune.scores[0];
            options.mic1 = sharp;
            const songrun::Result offKey = Play(options);
            EXPECT_LT(academygrades::GradeOf(offKey.scores[0], bands), academygrades::kGoldStar) << offKey.scores[0];
        }
    }
}
