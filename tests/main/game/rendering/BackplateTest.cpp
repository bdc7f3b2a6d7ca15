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
