/*
 * Drives a live effect manager and checks what its lists, clock and flags hold afterwards. The
 * fixture writes small catalogues and emitter scripts to a scratch disc and loads them, so each
 * fixture test starts from the same four effect slots and three scene slots. From there the tests
 * spawn by name, step time by hand with Update, and read the manager's own members. Tests that
 * depend on the state of a song point g_pDataStore at a local store and clear it at the end. The
 * plate test at the bottom builds its own stage and manager instead, because it needs a scene with
 * a real layer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "main/TrilFX/TrilFXBase.h"
#include "main/TrilFX/TrilFXNoteDust.h"
#include "main/TrilFX/TrilFXParticle.h"
#include "main/game/data/DataStore.h"
#include "support/host/ScratchDisc.h"
#include "support/main/AnimeshFiles.h"
#include "support/main/TestFx.h"
#include "support/main/TestRenderer.h"

namespace
{
// Standard output is captured only while the action runs, and the text comes back as one string.
// Expectations inside the action still count. GoogleTest allows one open capture at a time, so
// calls must not be nested.
std::string Printed(const std::function<void()>& action)
{
    ::testing::internal::CaptureStdout();
    action();
    return ::testing::internal::GetCapturedStdout();
}

class TrilFXManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Six items, of which four name a file: a, b, a again and one that does not exist. The
        // bare string and the empty table take no slot, so the slots are 0 = a, 1 = b, 2 = a, 3 =
        // missing.
        m_disc.Write("fx/fxcatalogue.fxc", "fxcatalogue = { { particle_effect = 'fx/a.vfx' }, 'skipped', {},"
                                           " { particle_effect = 'fx/b.vfx' }, { particle_effect = 'fx/a.vfx' },"
                                           " { particle_effect = 'fx/missing.vfx' } }");
        // One emitter with three particles: a spawn of this file adds one live effect, while the
        // two emitters of b.vfx add two.
        m_disc.Write("fx/a.vfx", "emitters = { { NumParticles = 3, Lifetime = 10 } }");
        m_disc.Write("fx/b.vfx", "emitters = { { NumParticles = 1 }, { NumParticles = 2, EmitterLifetime = 5 } }");
        // Three of the four entries carry animesh_scene, so three slots are taken. No scene file
        // is written for them.
        m_disc.Write("animesh/animesh.amc", "animeshcatalogue = { { animesh_scene = 'animesh/x.ams' },"
                                            " { animesh_scene = 'animesh/gone.ams' }, { other = 1 },"
                                            " { animesh_scene = 'animesh/x.ams' } }");
        // Loading reads the scripts from the disc, so it has to follow the writes.
        m_fx.fx.LoadEffectCatalogues();
    }

    // Both members exist before SetUp runs. They are destroyed in reverse order, the disc before
    // the manager, so the manager outlives the files it loaded from.
    TestFx m_fx;
    ScratchDisc m_disc;
};

TEST_F(TrilFXManagerTest, CataloguesKeepEveryListedFileInOrderAndLookupsFindTheFirst)
{
    TrilFXManager& fx = m_fx.fx;
    EXPECT_EQ(fx.m_EffectCatalogueCursor, 4);
    // fx/a.vfx sits in slots 0 and 2; comparing the pointer with slot 0 proves that the first
    // match wins.
    EXPECT_EQ(fx.GetParticleEffect("fx/a.vfx"), fx.m_ParticleEffectCatalogue[0]);
    EXPECT_EQ(fx.m_ParticleEffectCatalogue[3]->m_Emitters, nullptr); // a missing file still takes its slot
    EXPECT_EQ(fx.m_Animesh.m_AnimeshCatalogueCursor, 3);
    EXPECT_EQ(fx.GetAnimesh("animesh/x.ams"), nullptr); // listed, but no scene file: its slot stays empty
    // Only the case of one letter differs from a listed name, so this pins down that names are
    // compared case-sensitively and that a miss is reported.
    EXPECT_NE(Printed([&] {
                  EXPECT_EQ(fx.GetParticleEffect("fx/A.vfx"), nullptr);
              }).find("cannot find particle effect <fx/A.vfx>"),
              std::string::npos);

    // Appending instead of replacing would leave the cursors at 8 and 6.
    fx.LoadEffectCatalogues(); // a second load replaces both catalogues
    EXPECT_EQ(fx.m_EffectCatalogueCursor, 4);
    EXPECT_EQ(fx.m_Animesh.m_AnimeshCatalogueCursor, 3);
}

TEST_F(TrilFXManagerTest, SpawningByNameRunsEveryTemplateAndRefusesUnknownNames)
{
    TrilFXManager& fx = m_fx.fx;
    // fx/b.vfx has two emitters, so one call by name must put two effects in the live list.
    EXPECT_TRUE(fx.CreateParticleEffect("fx/b.vfx", vantoMath::vector3(1.0f, 2.0f, 0.0f)));
    EXPECT_EQ(m_fx.LiveEffects(), 2);
    std::string log = Printed([&] { EXPECT_FALSE(fx.CreateParticleEffect("fx/c.vfx", vantoMath::vector3())); });
    EXPECT_EQ(log, "!** TrilFXManager::CreateParticleEffect() cannot find particle effect <fx/c.vfx>\n");
    // A null name must be survived without spawning; the count below is still the two effects of
    // the first call.
    fx.CreateParticleEffect(nullptr, vantoMath::vector3(), vantoMath::vector3());
    EXPECT_EQ(m_fx.LiveEffects(), 2);
}

// The counter is followed through 0, 1, 0, -1 and back to 0. Time moves only at exactly 0, whereas
// spawning is held back at 1 but works at -1.
TEST_F(TrilFXManagerTest, ThePauseCounterHoldsClockEffectsAndParticles)
{
    TrilFXManager& fx = m_fx.fx;
    fx.CreateParticleEffect("fx/a.vfx", vantoMath::vector3());
    fx.Update(0.5f);
    ASSERT_EQ(m_fx.LiveParticles(), 3);
    const float age = fx.m_Particles[1]->m_NormalTime;

    fx.Pause();
    // A known name still reports success during a pause, yet nothing is added: the one live effect
    // counted below is the emitter from before the pause.
    EXPECT_TRUE(fx.CreateParticleEffect("fx/a.vfx", vantoMath::vector3()));
    fx.Update(0.5f);
    EXPECT_EQ(m_fx.LiveEffects(), 1); // the burst emitter stays until the clock moves on
    EXPECT_FLOAT_EQ(fx.m_Time, 0.5f);
    EXPECT_FLOAT_EQ(fx.m_Particles[1]->m_NormalTime, age);

    fx.Resume();
    fx.Resume(); // unbalanced: -1 still counts as paused, but spawning works
    fx.CreateParticleEffect("fx/a.vfx", vantoMath::vector3());
    EXPECT_EQ(m_fx.LiveEffects(), 2);
    fx.Update(0.5f);
    EXPECT_FLOAT_EQ(fx.m_Time, 0.5f);
    // This lifts the counter from -1 to 0, so the next update runs and the clock goes from 0.5 to
    // 1.0.
    fx.Pause();
    fx.Update(0.5f);
    EXPECT_FLOAT_EQ(fx.m_Time, 1.0f);
}

// Ending and removal are two separate steps. An effect that ends itself during an update keeps its
// place in the list, with its local time advanced, and the following update unlinks it.
TEST_F(TrilFXManagerTest, AnEndedEffectRunsOnceMoreAndGoesInTheNextUpdate)
{
    TrilFXManager& fx = m_fx.fx;
    TrilFXNoteDustTemplate dust;
    TrilFXBase* effect = dust.spawnEffectAt(0.0f, 0.0f, 0.0f, 0.0f);
    fx.Update(0.1f); // the dust ends itself in its update
    EXPECT_EQ(fx.m_EffectList, effect);
    EXPECT_FLOAT_EQ(effect->m_LocalTime, 0.1f);
    fx.Update(0.1f);
    EXPECT_EQ(fx.m_EffectList, nullptr);

    // EndEffect must look the effect up in the live list and return false when it is not there.
    TrilFXBase* stranger = dust.spawnEffectAt(0.0f, 0.0f, 0.0f, 0.0f);
    fx.m_EffectList = nullptr; // not in the live list any more
    EXPECT_FALSE(fx.EndEffect(stranger));
    // The list no longer leads to this effect and EndEffect refused it, so the test has to free
    // it.
    delete stranger;
}

// Each row sets up the store and the flags, renders one frame and looks at what PostRender left
// behind.
TEST_F(TrilFXManagerTest, TheSparkPassOnlyRunsForASettledSongOutsideTheAcademy)
{
    TrilFXManager& fx = m_fx.fx;
    DataStore store;
    g_pDataStore = &store;
    // The first three columns are the input, the last two the outcome. With renderFlair up and the
    // academy off, the spark flags are cleared either way, but the levels drop to 1 only while the
    // backplate is unsettled. With renderFlair down or the academy on, flags and levels stay as
    // they were.
    struct Case
    {
        bool renderFlair, settled;
        AcademyMode academy;
        bool flagsCleared, levelsReset;
    } cases[] = {
        {true, false, AcademyMode_Off, true, true},
        {false, false, AcademyMode_Off, false, false},
        {true, true, AcademyMode_Off, true, false},
        {true, false, AcademyMode_Player, false, false},
    };
    for (const Case& c : cases)
    {
        store.maingame.m_backplateSettled = c.settled;
        store.maingame.m_academyMode = c.academy;
        store.maingame.m_activePlayers = 2;
        // Level 4 and raised flags are set again for each row, so a reset or a clearing shows and
        // cannot be left over from the row before.
        fx.flairLevel[0] = fx.flairLevel[1] = 4;
        fx.gainedSpark[0] = fx.gainedSpark[1] = true;
        fx.renderFlair = c.renderFlair;
        testrenderer::RunFrame([&] { fx.PostRender(); });
        EXPECT_EQ(!fx.gainedSpark[0] && !fx.gainedSpark[1], c.flagsCleared) << c.renderFlair << c.settled;
        EXPECT_EQ(fx.flairLevel[1] == 1, c.levelsReset) << c.renderFlair << c.settled;
        // The request lasts for one frame: it is down afterwards even in the academy row, where
        // the pass did nothing, so it must be raised again for each frame.
        EXPECT_FALSE(fx.renderFlair);
    }
    // The store is a local, so the global must not keep pointing at it once the test returns.
    g_pDataStore = nullptr;
}

// Scenes are started by name or by pointer, and unknown names or a null pointer give false. The
// last part compares a scene started with PlayAnimesh to one started with PlayPauseAnimesh while
// the manager is paused.
TEST_F(TrilFXManagerTest, ScenesPlayStopAndOnlyPauseFlaggedOnesRunThroughAPause)
{
    TrilFXManager& fx = m_fx.fx;
    TrilFXAnimeshScene* a = m_fx.AddScene("animesh/a.ams");
    TrilFXAnimeshScene* b = m_fx.AddScene("animesh/b.ams");
    EXPECT_TRUE(fx.PlayAnimesh("animesh/a.ams", ANIMESH_MODE_LOOP));
    EXPECT_TRUE(fx.PlayPauseAnimesh("animesh/b.ams", ANIMESH_MODE_LOOP));
    EXPECT_FALSE(fx.PlayPauseAnimesh("animesh/none.ams", ANIMESH_MODE_LOOP));
    EXPECT_TRUE(fx.IsAnimeshPlaying(a));
    EXPECT_TRUE(fx.StopAnimesh(a));
    EXPECT_FALSE(fx.IsAnimeshPlaying(a));
    EXPECT_FALSE(fx.StopAnimesh("animesh/none.ams"));
    EXPECT_EQ(Printed([&] { EXPECT_FALSE(fx.IsAnimeshPlaying(nullptr)); }),
              "!* TrilFXManager::IsAnimeshPlaying() - been given a NULL pointer\n");
    // Scene a was stopped above and is started again without the pause flag; b has been playing
    // with the flag since the start of the test.
    fx.PlayAnimesh(a, ANIMESH_MODE_LOOP);
    fx.Pause();
    fx.Update(0.1f); // layerless scenes stop at their first update: only the flagged one got one
    EXPECT_TRUE(fx.IsAnimeshPlaying(a));
    EXPECT_FALSE(fx.IsAnimeshPlaying(b));
}

// Counts how often a new dust starts a scene when 0, 5 or 8 of the ten scenes are already playing,
// and compares the share with a band around the expected chance.
TEST_F(TrilFXManagerTest, NoteDustFollowsItsChanceTable)
{
    TrilFXManager& fx = m_fx.fx;
    TrilFXAnimeshScene* scenes[TrilFXNoteDust::kScenes];
    // Taken before the scenes are added, while the cursor still marks the slot the first of them
    // will get. That makes active[n] the playing flag of scenes[n].
    bool* active = &fx.m_Animesh.m_ActiveAnimesh[fx.m_Animesh.m_AnimeshCatalogueCursor];
    for (int n = 0; n < TrilFXNoteDust::kScenes; ++n)
        scenes[n] = m_fx.AddScene("animesh/NoteDust/NoteDust0" + std::to_string(n) + ".ams");
    TrilFXNoteDustTemplate dust;
    fx.m_Time = 1.0f; // ended at a clock of exactly 0, a dust would never go
    struct Case
    {
        // Expected shares are 0.25 x 1 = 0.25, 0.75 x 0.5 = 0.375 and 1 x 0.2 = 0.2. Over 2000
        // trials the first band is 400 to 600 starts.
        int playing;
        double low, high; // share of dusts that start a scene
    } cases[] = {{0, 0.20, 0.30}, {5, 0.30, 0.45}, {8, 0.15, 0.25}};
    for (const Case& c : cases)
    {
        // A fixed seed for each row makes the counts repeatable on a given C library.
        std::srand(1234);
        int started = 0;
        const int trials = 2000;
        for (int i = 0; i < trials; ++i)
        {
            // The flags are set afresh in each trial; otherwise scenes started earlier would pile
            // up and change the chance being measured.
            for (int n = 0; n < TrilFXNoteDust::kScenes; ++n)
                active[n] = n < c.playing;
            dust.spawnEffectAt(static_cast<float>(i), 5.0f, 0.0f, 0.0f);
            // The new dust is at the head of the list and is updated directly, so its choice can
            // be read before the manager's own update runs.
            fx.m_EffectList->Update(0.0f);
            // Only the slots that were free before the update are looked at, so a raised flag here
            // means a scene was just started.
            for (int n = c.playing; n < TrilFXNoteDust::kScenes; ++n)
                started += active[n] ? 1 : 0;
            // A step of zero length lets the manager drop the ended dust without moving the clock,
            // so the list does not grow over the trials.
            fx.Update(0.0f);
        }
        // 0 playing: a quarter try, all succeed; 5: 0.75 try, half pick a free one; 8: all try, a fifth free.
        EXPECT_GE(started, c.low * trials) << c.playing;
        EXPECT_LE(started, c.high * trials) << c.playing;
    }
    EXPECT_EQ(g_AnimeshNotes[3], scenes[3]);
}
} // namespace

namespace
{
TEST(TrilFXPlateTest, ChargesAndFlaresStartAtTheCentreOfThePlatesWavefrontLayer)
{
    using animeshfiles::MovingRect;
    using animeshfiles::Named;
    // The stage holds a scene whose named layer gives the plate's position, plus the two effects
    // that are to appear there.
    animeshfiles::Stage stage("fx-plates");
    // Plate 1's wavefront: the rectangle (100, 600) .. (300, 700), centre (200, 650).
    stage.Write("animesh/HUD/bp1_in.tas",
                animeshfiles::SceneBytes({Named(MovingRect(100, 600, 200, 100, 0, 0), "Wavefront_P1")}));
    stage.Write("animesh/animesh.amc", "animeshcatalogue = { { animesh_scene = 'animesh/HUD/bp1_in.ams' } }");
    stage.Write("fx/fxcatalogue.fxc", "fxcatalogue = { { particle_effect = 'fx/multiplier/chargebit.vfx' },"
                                      " { particle_effect = 'fx/multiplier/Flare3.vfx' } }");
    stage.Write("fx/multiplier/chargebit.vfx", "emitters = { { NumParticles = 1 } }");
    stage.Write("fx/multiplier/Flare3.vfx", "emitters = { { NumParticles = 2 } }");
    DataStore store;
    g_pDataStore = &store;
    store.matches.GetCurrentMatch()->m_numPlayers = 1;
    store.maingame.m_activePlayers = 1;
    // Settled, because an unsettled backplate would reset the flair levels in the spark pass.
    store.maingame.m_backplateSettled = true;
    {
        // The inner scope destroys the manager while the store still exists, and the global is
        // cleared before that happens.
        TrilFXManager fx;
        g_TrilFXManager = &fx;
        fx.Init();
        fx.LoadEffectCatalogues();
        ASSERT_TRUE(fx.PlayAnimesh("animesh/HUD/bp1_in.ams", ANIMESH_MODE_PLAYANDSTICK));

        fx.gainedSpark[0] = true;
        fx.renderFlair = true;
        // The pass uses up player 0's spark and spawns the charge, which becomes the head of the
        // live list.
        testrenderer::DrawList([&] { fx.PostRender(); });
        ASSERT_NE(fx.m_EffectList, nullptr);
        EXPECT_FALSE(fx.gainedSpark[0]);
        EXPECT_FLOAT_EQ(fx.m_EffectList->m_Position.GetX(), 200.0f);
        EXPECT_FLOAT_EQ(fx.m_EffectList->m_Position.GetY(), 650.0f);

        // The charge stays in the list, so a non-null head alone would prove nothing about the
        // flare; the head must differ from this pointer.
        TrilFXBase* charge = fx.m_EffectList;
        fx.flairLevel[0] = 3;
        fx.SetFlairUp(0);
        ASSERT_NE(fx.m_EffectList, charge);
        EXPECT_FLOAT_EQ(fx.m_EffectList->m_Position.GetY(), 650.0f);
        g_TrilFXManager = nullptr;
    }
    g_pDataStore = nullptr;
}
} // namespace
