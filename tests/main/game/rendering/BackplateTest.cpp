#include "main/game/rendering/Backplate.h"

#include "main/game/data/SongData.h"
#include "main/game/rendering/ElementsFixture.h"

using testcharts::MakePage;
using testcharts::MakeSong;

namespace
{

class BackplateTest : public ElementsFixture
{
protected:
    void Open(SongRenderer::Backplate& plate, int index)
    {
        plate.Init(index, "", "", "", "beat.tex", "pool.tex", "", 853.5f, 330.0f, 1100.0f, 220.0f, 8.0f, 40.0f, 220.0f);
    }
};

TEST_F(BackplateTest, SettlesAtOnceWithoutItsSceneAndClosesOnRequest)
{
    SongRenderer::Backplate plate;
    Open(plate, 0);
    EXPECT_EQ(plate.GetState(), SongRenderer::kOpen);
    EXPECT_FALSE(m_setUp.m_store.maingame.m_backplateSettled);
    plate.Update(1.0f / 60.0f);
    EXPECT_EQ(plate.GetState(), SongRenderer::kIdle);
    EXPECT_TRUE(m_setUp.m_store.maingame.m_backplateSettled);
    EXPECT_EQ(plate.GetAnimeshName(), "animesh/HUD/bp1_in.ams");
    EXPECT_FLOAT_EQ(plate.GetBarXpos(), 853.5f);
    EXPECT_FLOAT_EQ(plate.GetBarHeight(), 220.0f);
    plate.Close(false);
    EXPECT_EQ(plate.GetState(), SongRenderer::kClosed);
    plate.Update(1.0f / 60.0f);
    EXPECT_FALSE(m_setUp.m_store.maingame.m_backplateSettled);
    plate.Clear();
}

TEST_F(BackplateTest, TheSparkPoolFillsTowardsTheNextFlairLevelAndLevelsUp)
{
    struct Case
    {
        float target;
        int level;
        float pool;
    } cases[] = {
        {2.5f, 2, 0.5f}, // two levels reached on the way, then half full
        {0.3f, 0, 0.3f},
        {14.0f, 10, 0.0f}, // never beyond ten
    };
    m_setUp.m_store.maingame.m_renderFlairMeter = true;
    for (const Case& c : cases)
    {
        SongRenderer::Backplate plate;
        Open(plate, 0);
        m_setUp.m_store.maingame.m_flairTarget[0] = c.target;
        for (int frame = 0; frame < 600; ++frame)
            plate.Update(1.0f / 60.0f);
        EXPECT_EQ(plate.GetFlairLevel(), c.level) << c.target;
        if (c.level < SongRenderer::Backplate::kNumFlairLevels)
        {
            EXPECT_NEAR(plate.GetPoolLevel(), c.pool, 0.01f) << c.target;
        }
        plate.Clear();
    }
}

TEST_F(BackplateTest, BeatLightFlashesOnBeatsButNotOnTheFirstUpdate)
{
    SongData::Song* song = MakeSong({MakePage(0, {{60, 1.0f, 2.0f}}, 3.0f)});
    song->m_beats = {0.5f, 1.0f};
    m_setUp.AddPlayer(0, song);
    SongRenderer::Backplate plate;
    Open(plate, 0);
    m_setUp.m_store.video.m_videoTime = 0.6f;
    plate.Update(1.0f / 60.0f); // settles
    plate.Update(1.0f / 60.0f); // first idle update: no time before it
    EXPECT_FLOAT_EQ(plate.GetBeatFade(), 0.0f);
    m_setUp.m_store.video.m_videoTime = 1.01f;
    plate.Update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(plate.GetBeatFade(), 1.0f);
    m_setUp.m_store.video.m_videoTime = 1.2f;
    plate.Update(0.1f);
    EXPECT_NEAR(plate.GetBeatFade(), 0.7f, 1e-5f);
    plate.Clear();
}

TEST_F(BackplateTest, AOneMicrophoneDuetPlateFollowsThePagesSinger)
{
    m_setUp.m_store.maingame.m_duetMode = DuetMode_SingleMicrophone;
    Player* player =
        m_setUp.AddPlayer(0, MakeSong({MakePage(0, {{60, 1.0f, 2.0f}}, 3.0f),
                                       MakePage(1, {{60, 4.0f, 5.0f}}, 6.0f, Player::PlayerMicHolder_Player2)}));
    SongRenderer::Backplate plate;
    Open(plate, 0);
    plate.Update(1.0f / 60.0f);
    EXPECT_EQ(plate.GetLastMicHolder(), 1);
    player->SetCurrentPage(1);
    plate.Update(1.0f / 60.0f);
    EXPECT_EQ(plate.GetLastMicHolder(), 2);
    EXPECT_EQ(plate.GetAnimeshName(), "animesh/HUD/bp1_2.ams");
    plate.Clear();
}

} // namespace

namespace
{

TEST_F(BackplateTest, TheNextSingerPromptComesUpAheadOfAChangeOfSinger)
{
    struct Case
    {
        const char* what;
        GameInitData::GameMode mode;
        Player::PlayerMicHolder holders[3];
        SongData::FamilySingingPart family[3];
        float least, most; // the prompt's alpha after a second
        bool nextAll;
    } cases[] = {
        {"one microphone, the next page changes: pulsing",
         GameInitData::kSingleMicDuet,
         {Player::PlayerMicHolder_Player1, Player::PlayerMicHolder_Player2, Player::PlayerMicHolder_Player2},
         {},
         0.15f,
         1.0f,
         false},
        {"one microphone, the page after changes: steady",
         GameInitData::kSingleMicDuet,
         {Player::PlayerMicHolder_Player1, Player::PlayerMicHolder_Player1, Player::PlayerMicHolder_Together},
         {},
         0.99f,
         1.0f,
         true},
        {"one microphone, no change ahead",
         GameInitData::kSingleMicDuet,
         {Player::PlayerMicHolder_Player1, Player::PlayerMicHolder_Player1, Player::PlayerMicHolder_Player1},
         {},
         0.0f,
         0.0f,
         false},
        {"family, everyone next",
         GameInitData::kFamily,
         {Player::PlayerMicHolder_Player1, Player::PlayerMicHolder_Player1, Player::PlayerMicHolder_Player1},
         {SongData::FamilySingNoChange, SongData::FamilySingAllSing, SongData::FamilySingNoChange},
         0.15f,
         1.0f,
         true},
    };
    for (const Case& c : cases)
    {
        testcharts::SongSetUp setUp(c.mode);
        std::vector<SongData::Page> pages;
        SongData::Song* song = MakeSong({});
        for (int p = 0; p < 3; ++p)
        {
            song->m_pages.push_back(MakePage(p, {{60, 1.0f + 3 * p, 2.0f + 3 * p}}, 3.0f + 3 * p, c.holders[p]));
            song->m_pages.back().m_familySinging = c.family[p];
        }
        setUp.AddPlayer(0, song);
        setUp.m_store.maingame.m_stillNotesLeft = true;
        // Only the video's presence is read.
        setUp.m_store.video.m_video = reinterpret_cast<Video*>(&setUp);
        setUp.m_store.video.m_videoTime = 1.0f;
        SongRenderer::Backplate plate;
        Open(plate, 0);
        for (int frame = 0; frame < 60; ++frame)
            plate.Update(1.0f / 60.0f);
        EXPECT_GE(plate.GetNextSingerAlpha(), c.least) << c.what;
        EXPECT_LE(plate.GetNextSingerAlpha(), c.most) << c.what;
        EXPECT_EQ(plate.NextPageIsPlayedByAll(), c.nextAll) << c.what;
        EXPECT_NEAR(plate.GetCurrentSingerAlpha(), 0.6f, 0.02f) << c.what; // fading in at 0.6 a second
        setUp.m_store.video.m_video = nullptr;
        plate.Clear();
    }
}

} // namespace
