#include <gtest/gtest.h>

#include "main/TrilFX/TrilFXParticle.h"
#include "main/game/logic/ScoreKeeper.h"
#include "support/host/ScratchDisc.h"
#include "support/main/TestFx.h"
#include "support/tools/TestCharts.h"

using testcharts::MakePage;
using testcharts::MakeSong;

namespace
{

// Ten seconds of notes on one page; the keeper has four levels: multipliers 1, 2, 3, 4, each level left after 10 % of
// the song's singing time.
Player* AddFourLevelSinger(testcharts::SongSetUp& setUp)
{
    Player* player = setUp.AddPlayer(0, MakeSong({MakePage(0, {{60, 4.0f, 14.0f}}, 15.0f)}));
    const float multipliers[] = {1.0f, 2.0f, 3.0f, 4.0f};
    const float thresholds[] = {10.0f, 10.0f, 10.0f, 10.0f};
    player->GetScoreKeeper()->FlairSettings(4, 0.75f, multipliers, thresholds);
    return player;
}

class ScoreKeeperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_player = AddFourLevelSinger(m_setUp);
        m_keeper = m_player->GetScoreKeeper();
        m_keeper->HistorySettings(4, 2, 0.5f);
    }

    float Flair() const { return m_setUp.m_store.maingame.m_flairTarget[0]; }

    testcharts::SongSetUp m_setUp;
    Player* m_player = nullptr;
    ScoreKeeper* m_keeper = nullptr;
};

TEST_F(ScoreKeeperTest, SparksFillTheTankAndLevelsRaiseTheMultiplier)
{
    m_keeper->AddSpark(0.5f); // 5 % of the song
    EXPECT_FLOAT_EQ(Flair(), 0.5f);
    EXPECT_FLOAT_EQ(m_keeper->GetMultiplier(), 1.0f);
    m_keeper->AddSpark(1.5f); // 20 %: level 2 exactly
    EXPECT_FLOAT_EQ(Flair(), 2.0f);
    EXPECT_FLOAT_EQ(m_keeper->GetMultiplier(), 3.0f);
    EXPECT_FLOAT_EQ(m_keeper->ScoreNote(1.0f, 1.0f), 300000.0f);
    m_keeper->AddSpark(5.0f); // the top level is as far as flair goes
    EXPECT_FLOAT_EQ(Flair(), 3.0f);
    m_keeper->AddSpark(5.0f);
    EXPECT_FLOAT_EQ(Flair(), 3.0f);
    EXPECT_FLOAT_EQ(m_keeper->GetMultiplier(), 4.0f);
}

TEST_F(ScoreKeeperTest, LevelsWithoutThresholdsNeverDivideByZero)
{
    const float zeros[ScoreKeeper::MAX_LEVELS] = {};
    m_keeper->FlairSettings(ScoreKeeper::MAX_LEVELS, 0.75f, zeros, zeros);
    m_keeper->AddSpark(5.0f);
    EXPECT_FLOAT_EQ(Flair(), 0.0f);
    EXPECT_FLOAT_EQ(m_keeper->GetMultiplier(), 1.0f);
    EXPECT_GT(m_keeper->ScoreNote(1.0f, 1.0f), 0.0f);
}

TEST_F(ScoreKeeperTest, MissedFramesDrainTheTankOncePerWindow)
{
    m_keeper->AddSpark(0.8f);
    const float full = Flair();
    for (bool hit : {true, false, false, false}) // 1 hit in a window of 4: drains
        m_keeper->NoteTickFrame(hit, 0);
    m_keeper->AddSpark(0.0f);
    EXPECT_FLOAT_EQ(Flair(), full * 0.5f);
    for (bool hit : {true, true, true, false}) // 3 hits: keeps
        m_keeper->NoteTickFrame(hit, 0);
    m_keeper->AddSpark(0.0f);
    EXPECT_FLOAT_EQ(Flair(), full * 0.5f);
}

TEST_F(ScoreKeeperTest, ANoteAtTheThresholdSendsASparkThatCountsWhereItsFlightEnds)
{
    TestFx fx;
    fx.AddEffect("fx/game/notesparkp1.vfx");
    const SongData::Note note = testcharts::MakeNote(60, 4.0f, 5.0f); // a tenth of the song
    for (bool hit : {true, true, true, false})                        // exactly 0.75
        m_keeper->NoteTickFrame(hit, 0);
    m_setUp.m_store.maingame.m_renderFlairMeter = true;
    m_keeper->EvaluateNote(note, 0);
    EXPECT_EQ(m_keeper->GetFlyingSparks(), 1u);
    EXPECT_GT(fx.LiveEffects(), 0) << "the spark is drawn on its way";
    m_keeper->FlySparks(0.0f); // a paused song's clock stands
    m_keeper->FlySparks(ScoreKeeper::kSparkFlightSeconds - 0.01f);
    EXPECT_FLOAT_EQ(Flair(), 0.0f);
    m_keeper->FlySparks(0.02f);
    EXPECT_FLOAT_EQ(Flair(), 1.0f); // a whole level
    EXPECT_EQ(m_keeper->GetFlyingSparks(), 0u);

    // Below the threshold nothing flies; with the meter hidden a spark counts at once.
    for (bool hit : {true, true, false, false})
        m_keeper->NoteTickFrame(hit, 0);
    m_keeper->EvaluateNote(note, 0);
    EXPECT_EQ(m_keeper->GetFlyingSparks(), 0u);
    m_setUp.m_store.maingame.m_renderFlairMeter = false;
    for (int frame = 0; frame < 4; ++frame)
        m_keeper->NoteTickFrame(true, 0);
    m_keeper->EvaluateNote(note, 0);
    EXPECT_FLOAT_EQ(Flair(), 2.0f);
}

// The effect only draws the spark: whether it is there, damaged, has no room, lands at once or dies on its way, the
// spark counts at the same moment.
TEST(ScoreKeeperSparkTest, TheSparksCreditComesAtTheSameTimeWhateverTheEffectDoes)
{
    const char* const kSpark = "fx/game/notesparkp1.vfx";
    struct Case
    {
        const char* name;
        const char* effectFile; // null: not in the catalogue
        bool fillThePool;
    } cases[] = {
        {"the sample disc's effect", "", false},
        {"missing from the catalogue", nullptr, false},
        {"a damaged effect file", "emitters = { 'damaged' }", false},
        {"a spark played as a scene", "emitters = { { ApproachStrength = 4, Animesh = 'x.ams' } }", false},
        {"no room in the pool", "emitters = { { NumParticles = 1, MotionLag = 3, ApproachStrength = 4 } }", true},
        {"a particle that dies on its way", "emitters = { { MotionLag = 3, ApproachStrength = 4, Lifetime = 0.05 } }",
         false},
        {"a particle that lands at once",
         "emitters = { { MotionLag = 3, ApproachStrength = 4, SpawnVelocity = 0, Lifetime = 3 } }", false},
    };
    const SongData::Note note = testcharts::MakeNote(60, 4.0f, 5.0f); // a tenth of the song: one flair level
    const float frame = 1.0f / 60.0f;
    int landedAfter = -1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        testcharts::SongSetUp setUp;
        ScoreKeeper* keeper = AddFourLevelSinger(setUp)->GetScoreKeeper();
        TestFx fx;
        ScratchDisc disc; // after the effects, whose renderer sets the host settings back to the sample disc
        fx.AddScene("x.ams");
        if (c.effectFile && *c.effectFile)
            disc.Write(kSpark, c.effectFile);
        if (c.effectFile)
            fx.AddEffect(kSpark);
        if (c.fillThePool)
        {
            for (int i = 0; i < TrilFXManager::kParticles; ++i)
            {
                fx.fx.m_ActiveParticles[i] = true;
                fx.fx.m_Particles[i]->m_MaxTime = 1e9f;
            }
        }
        for (int tick = 0; tick < 4; ++tick)
            keeper->NoteTickFrame(true, 0);
        setUp.m_store.maingame.m_renderFlairMeter = true;
        keeper->EvaluateNote(note, 0);
        int frames = 0;
        for (; setUp.m_store.maingame.m_flairTarget[0] == 0.0f && frames < 600; ++frames)
        {
            fx.fx.Update(frame);
            keeper->FlySparks(frame);
        }
        EXPECT_NEAR(frames * frame, ScoreKeeper::kSparkFlightSeconds, 1.5f * frame);
        if (landedAfter < 0)
            landedAfter = frames;
        EXPECT_EQ(frames, landedAfter) << "frames until the spark counted";
        EXPECT_FLOAT_EQ(setUp.m_store.maingame.m_flairTarget[0], 1.0f);
        EXPECT_EQ(keeper->GetFlyingSparks(), 0u);
    }
}

// The drawn spark and the count are one event: whatever its effect's own flight would be, the spark lands on the
// singer's plate on the frame the keeper counts it, and never before.
TEST(ScoreKeeperSparkTest, TheDrawnSparkLandsOnThePlateOnTheFrameItCounts)
{
    const char* const kSpark = "fx/game/notesparkp1.vfx";
    struct Case
    {
        const char* name;
        const char* effectFile;
    } cases[] = {
        {"the sample disc's trail and stars",
         "emitters = { { NumParticles = 1, Critical = true, MotionLag = 3, Lifetime = 3, SpawnVelocity = 550, "
         "ConeMinAngle = 135, ConeMaxAngle = 150, ApproachStrength = 4 }, "
         "{ NumParticles = 8, Lifetime = 0.4, SpawnVelocity = 120, Damping = 0.92 } }"},
        {"a fast trail that would land at once",
         "emitters = { { MotionLag = 3, ApproachStrength = 40, Lifetime = 3 } }"},
        {"a trail that would die on its way",
         "emitters = { { MotionLag = 3, ApproachStrength = 4, Lifetime = 0.05 } }"},
        {"a still particle", "emitters = { { ApproachStrength = 4, SpawnVelocity = 0, Lifetime = 3 } }"},
        {"a spark sent late by its emitter", "emitters = { { EmitterLifetime = 0.5, NumParticles = 1, "
                                             "MotionLag = 3, ApproachStrength = 4, Lifetime = 3 } }"},
    };
    const SongData::Note note = testcharts::MakeNote(60, 4.0f, 5.0f);
    const float frame = 1.0f / 60.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        testcharts::SongSetUp setUp;
        ScoreKeeper* keeper = AddFourLevelSinger(setUp)->GetScoreKeeper();
        TestFx fx;
        ScratchDisc disc;
        disc.Write(kSpark, c.effectFile);
        fx.AddEffect(kSpark);
        for (int tick = 0; tick < 4; ++tick)
            keeper->NoteTickFrame(true, 0);
        setUp.m_store.maingame.m_renderFlairMeter = true;
        keeper->EvaluateNote(note, 0);
        int landed = -1;
        int counted = -1;
        // As in a song: the logic moves the sparks on, then the effects are updated.
        for (int frames = 1; frames < 600 && (landed < 0 || counted < 0); ++frames)
        {
            keeper->FlySparks(frame);
            fx.fx.Update(frame);
            if (landed < 0 && fx.fx.gainedSpark[0])
                landed = frames;
            if (counted < 0 && setUp.m_store.maingame.m_flairTarget[0] > 0.0f)
                counted = frames;
        }
        EXPECT_NEAR(counted * frame, ScoreKeeper::kSparkFlightSeconds, 1.5f * frame);
        EXPECT_EQ(landed, counted) << "frames until the drawn spark landed, and until it counted";
    }
}

TEST_F(ScoreKeeperTest, PagePercentageCountsHitFramesAndResetsForTheNextPage)
{
    for (bool hit : {true, true, true, false})
        m_keeper->NoteTickFrame(hit, 0);
    m_keeper->AddFrameHits(1.0f); // more than the misses: capped at the frames seen
    m_keeper->PercentageForPage(0);
    EXPECT_FLOAT_EQ(m_setUp.m_store.maingame.m_pagePercentage[0], 100.0f);
    m_keeper->PercentageForPage(1);
    EXPECT_FLOAT_EQ(m_setUp.m_store.maingame.m_pagePercentage[0], 0.0f);
    EXPECT_EQ(m_keeper->GetTotalPages(), 2);
}

TEST_F(ScoreKeeperTest, AcademyVerdictIsTheShareOfTheAttainablePoints)
{
    // One note of ten seconds: a million points are attainable for it.
    m_keeper->AcademyIncNote();
    m_keeper->AddToScore(600000.0f);
    EXPECT_FLOAT_EQ(m_keeper->AcademyEvaluate(), 0.6f);
    EXPECT_FLOAT_EQ(m_keeper->AcademyEvaluate(), -1.0f); // no notes since: no verdict
}

} // namespace
