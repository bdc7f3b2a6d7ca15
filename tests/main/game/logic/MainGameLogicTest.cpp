#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "FrameFedMic.h"
#include "Scorer.h"
#include "libs/vantoThreads/vthread.h"
#include "main/audio/LiveMicMonitor.h"
#include "main/audio/Recorder.h"
#include "main/game/data/DataStore.h"
#include "main/game/logic/LogicManager.h"
#include "main/game/logic/MainGameLogic.h"
#include "main/game/logic/Player.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/microphone/NewMic.h"
#include "main/video/VideoSystem.h"
#include "support/host/ScratchDisc.h"
#include "support/main/ClockVideo.h"
#include "support/main/SilentMics.h"
#include "support/main/TestFx.h"

namespace
{

// Opens a clock video the test moves, once the test lets the opening finish; `m_refuse` gives a video that could
// not be read, which counts as finished.
class HeldVideoSystem : public VideoSystem
{
public:
    void Init() override {}
    Video* CreateVideo(const std::string& name, int flags, unsigned int track) override
    {
        return CreateVideo(name, flags, 1, &track);
    }
    Video* CreateVideo(const std::string&, int, unsigned int, const unsigned int*) override
    {
        while (m_hold.load())
            vthread_yield();
        m_video = new ClockVideo();
        m_video->m_finishedPlaying = m_refuse;
        AddVideo(m_video);
        return m_video;
    }

    std::atomic<bool> m_hold{false};
    bool m_refuse = false;
    ClockVideo* m_video = nullptr;
};

std::string Note(int midi, float start, float end)
{
    return "<Note midi_note=\"" + std::to_string(midi) + "\" start=\"" + std::to_string(start) + "\" end=\"" +
           std::to_string(end) + "\">la</Note>";
}

// Three pages of two notes: 5.0-6.0, 12.0-13.0 and 20.0-21.0 s, each closed by its end marker 0.2 s later; the first
// starts at `firstStart` instead when given, and `bonusPage` is a bonus page.
std::string Chart(float firstStart = 5.0f, int bonusPage = -1)
{
    std::string pages;
    const float starts[] = {firstStart, 12.0f, 20.0f};
    for (int p = 0; p < 3; ++p)
        pages += "<Page id=\"" + std::to_string(p) + "\" bonus=\"" + (p == bonusPage ? "1" : "0") + "\"><Notes>" +
                 Note(60, starts[p], starts[p] + 0.5f) + Note(62, starts[p] + 0.5f, starts[p] + 1.0f) +
                 Note(36, starts[p] + 1.2f, starts[p] + 1.2f) + "</Notes><Harmonies/></Page>";
    return "<Song><Pages>" + pages + "</Pages></Song>";
}

class MainGameLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_pDataStore = &m_store;
        g_videoSystem = &m_videos;
        static SilentMics* const s_mics = new SilentMics();
        m_savedFactory = Audio::ReplaceNewMicFactoryForTests(s_mics);
        Audio::ENABLED = false; // no sound engine here
        scorer::UseMicrophoneDelay(0);
        m_disc.Write("songs/Test/solo.xml", Chart());
        GameInitData* match = m_store.matches.GetCurrentMatch();
        match->m_numPlayers = 1;
        match->m_gameMode = GameInitData::kSingle;
        match->m_songId = "Test";
        match->m_songFilename[0] = "songs/Test/solo.xml";
        m_store.video.m_videoFilename = "songs/Test/video";
    }
    void TearDown() override
    {
        m_manager.Clear();
        m_store.DeleteAllocatedMem();
        m_videos.RemoveAllVideos();
        Audio::ENABLED = true;
        Audio::ReplaceNewMicFactoryForTests(m_savedFactory);
        g_videoSystem = m_savedVideos;
        g_pDataStore = m_savedStore;
    }

    MainGameLogic* Start()
    {
        m_logic = new MainGameLogic(&m_recorder);
        m_manager.QueueLogic(m_logic);
        return m_logic;
    }
    // Frames until the video is open and playing (the logic's first frames load the chart).
    void PlayUntilVideoRuns()
    {
        m_manager.Update(1.0f / 60.0f);
        for (int frame = 0; frame < 100000 && m_store.m_hackyBugDelay; ++frame)
        {
            m_manager.Update(1.0f / 60.0f);
            vthread_yield();
        }
        ASSERT_NE(m_videos.m_video, nullptr);
        ASSERT_FALSE(m_store.m_hackyBugDelay);
    }
    void FrameAt(float videoTime)
    {
        if (m_videos.m_video)
            m_videos.m_video->m_time = videoTime;
        m_manager.Update(1.0f / 60.0f);
    }
    // Frame by frame, the video clock stepping by pictures of 1/30 s, from where it is to `videoTime`.
    void PlayTo(float videoTime)
    {
        for (int picture = static_cast<int>(m_videos.m_video->m_time * 30.0f + 0.5f) + 1;
             picture <= static_cast<int>(videoTime * 30.0f + 0.5f) && m_manager.GetState() != LogicManager::IDLE;
             ++picture)
            FrameAt(static_cast<float>(picture) / 30.0f);
    }
    void RunUntilIdle()
    {
        m_manager.Update(1.0f / 60.0f);
        for (int frame = 0; frame < 100000 && m_manager.GetState() != LogicManager::IDLE; ++frame)
        {
            m_manager.Update(1.0f / 60.0f);
            vthread_yield();
        }
    }

    DataStore* m_savedStore = g_pDataStore;
    VideoSystem* m_savedVideos = g_videoSystem;
    Audio::NewMicFactory* m_savedFactory = nullptr;
    DataStore m_store;
    HeldVideoSystem m_videos;
    ScratchDisc m_disc;
    scorer::SaveManagerScope m_saves;
    Audio::Recorder m_recorder;
    LogicManager m_manager;
    MainGameLogic* m_logic = nullptr;
};

} // namespace

// Loading, the video as song clock, page turns, and at the end the results in the shared state, the video
// closed, the players gone and the recording ended.
TEST_F(MainGameLogicTest, ASongRunsFromLoadingToResults)
{
    Start();
    PlayUntilVideoRuns();
    EXPECT_TRUE(m_store.m_gameIsActive);
    EXPECT_TRUE(m_logic->IsRecording());
    EXPECT_TRUE(m_videos.m_video->m_playing);

    PlayTo(7.2f);
    EXPECT_EQ(m_store.maingame.m_players[0]->GetCurrentPage(), 0u) << "the page waits for half the pause";
    PlayTo(7.3f);
    EXPECT_EQ(m_store.maingame.m_players[0]->GetCurrentPage(), 1u);
    PlayTo(17.0f);
    m_store.maingame.m_players[0]->GetScoreKeeper()->AddToScore(4321.0f);
    PlayTo(20.9f);
    EXPECT_EQ(m_manager.GetState(), LogicManager::ACTIVE);
    PlayTo(21.0f);

    EXPECT_EQ(m_manager.GetState(), LogicManager::IDLE);
    EXPECT_EQ(m_store.out.m_score[0].GetTotal(), 4321.0f);
    EXPECT_EQ(m_store.out.m_score[0].m_finalTotal, 4321);
    EXPECT_EQ(m_store.out.m_score[0].GetSongId(), "Test");
    EXPECT_EQ(m_store.video.m_video, nullptr);
    EXPECT_EQ(m_store.maingame.m_players[0], nullptr);
    EXPECT_TRUE(m_store.maingame.m_gameOver);
    EXPECT_FALSE(m_store.m_gameIsActive);
}

// A finish asked for while the video still opens waits for the video; a pause holds only while it is asked for.
TEST_F(MainGameLogicTest, FinishAndPauseRequestsAreServedOnlyWhileTheSongPlays)
{
    m_videos.m_hold = true;
    Start();
    for (int frame = 0; frame < 200; ++frame)
    {
        m_store.msg.m_requestFinishGame = true;
        m_manager.Update(1.0f / 60.0f);
        vthread_yield();
    }
    EXPECT_EQ(m_manager.GetState(), LogicManager::ACTIVE);
    EXPECT_TRUE(m_store.msg.m_requestFinishGame);
    m_store.msg.m_requestFinishGame = false;
    m_videos.m_hold = false;
    PlayUntilVideoRuns();

    m_store.msg.m_requestPause = true;
    FrameAt(1.0f);
    EXPECT_FALSE(m_videos.m_video->m_playing);
    EXPECT_FALSE(m_logic->IsVideoPlaying());
    FrameAt(1.0f);
    EXPECT_TRUE(m_videos.m_video->m_playing);

    m_store.msg.m_requestFinishGame = true;
    FrameAt(2.0f);
    EXPECT_EQ(m_manager.GetState(), LogicManager::IDLE);
    EXPECT_FALSE(m_store.msg.m_requestFinishGame);
    EXPECT_EQ(m_store.out.m_score[0].GetSongId(), "Test");
}

// A page shows 3 s before it starts; one that starts within the first 3 s waits until 10.1 s.
TEST_F(MainGameLogicTest, PageComponentsShowThreeSecondsAheadOrAtTenPointOne)
{
    const struct
    {
        float firstStart;
        float hiddenAt;
        float shownAt;
    } cases[] = {{5.0f, 1.9f, 2.0f}, {2.5f, 10.05f, 10.1f}};
    for (const auto& c : cases)
    {
        m_disc.Write("songs/Test/solo.xml", Chart(c.firstStart));
        Start();
        PlayUntilVideoRuns();
        FrameAt(c.hiddenAt);
        EXPECT_FALSE(m_store.maingame.m_shouldRenderPlayerOneSongComponents) << c.firstStart;
        FrameAt(c.shownAt);
        EXPECT_TRUE(m_store.maingame.m_shouldRenderPlayerOneSongComponents) << c.firstStart;
        m_manager.Clear();
        m_videos.RemoveAllVideos();
        m_store.video.m_video = nullptr;
        m_videos.m_video = nullptr;
    }
}

// Two singers reaching a bonus page together: the medal teaser of the first plays once the page shows, the
// second's on the next frame.
TEST_F(MainGameLogicTest, BonusPageTeasersPlayWhenThePageShowsFirstSingerFirst)
{
    TestFx fx;
    ScratchDisc disc; // the effects' renderer set the host settings back to the sample disc
    disc.Write("songs/Test/solo.xml", Chart(5.0f, 1));
    disc.Write("game/settings/specialBonuses.lua", "specialBonuses = { numSpecialBonuses = 3 }");
    GameInitData* match = m_store.matches.GetCurrentMatch();
    match->m_gameMode = GameInitData::kDuet;
    match->m_numPlayers = 2;
    match->m_songFilename[1] = match->m_songFilename[0];
    const std::vector<std::string> names = {"animesh/HUD/bpbronzeshow1.ams", "animesh/HUD/bpbronzeshow2.ams"};
    std::vector<TrilFXAnimeshScene*> scenes;
    for (const std::string& name : names)
        scenes.push_back(fx.AddScene(name));
    Start();
    PlayUntilVideoRuns();
    auto teasers = [&] {
        std::vector<std::string> played;
        for (size_t i = 0; i < scenes.size(); ++i)
            if (fx.fx.IsAnimeshPlaying(scenes[i]))
                played.push_back(names[i]);
        return played;
    };
    PlayTo(8.9f);
    ASSERT_EQ(m_store.maingame.m_players[1]->GetCurrentPage(), 1u);
    EXPECT_TRUE(teasers().empty());
    PlayTo(9.0f);
    EXPECT_EQ(teasers(), std::vector<std::string>{names[0]});
    PlayTo(9.05f);
    EXPECT_EQ(teasers(), names);
}

// A song that cannot be played ends at once without results; a video that stops early ends the song with them.
TEST_F(MainGameLogicTest, AMissingChartOrVideoEndsTheLogicCleanly)
{
    m_store.matches.GetCurrentMatch()->m_songFilename[0] = "songs/Missing/solo.xml";
    Start();
    RunUntilIdle();
    EXPECT_EQ(m_manager.GetState(), LogicManager::IDLE);
    EXPECT_EQ(m_store.out.m_score[0].GetSongId(), "");
    EXPECT_FALSE(m_videos.m_video) << "no video is opened for a refused chart";

    m_store.matches.GetCurrentMatch()->m_songFilename[0] = "songs/Test/solo.xml";
    m_videos.m_refuse = true;
    Start();
    RunUntilIdle();
    EXPECT_EQ(m_manager.GetState(), LogicManager::IDLE);
    EXPECT_EQ(m_store.out.m_score[0].GetSongId(), "");
    EXPECT_EQ(m_store.video.m_video, nullptr);
    m_videos.m_video = nullptr;

    m_videos.m_refuse = false;
    Start();
    PlayUntilVideoRuns();
    PlayTo(13.5f);
    m_videos.m_video->m_finishedPlaying = true;
    FrameAt(13.6f);
    EXPECT_EQ(m_manager.GetState(), LogicManager::IDLE);
    EXPECT_EQ(m_store.out.m_score[0].GetSongId(), "Test");
}
