/*
 * Tests how a bonus award becomes a medal, a badge and a particle burst, and how the dock finds
 * its place on screen. An award is a flag in the shared game state: Update consumes it, starts the
 * fades and may ask the global effect manager for a burst, and Render then draws what is still
 * visible. The fixture tests read back the game state, the manager's effect list and the recorded
 * quads. The scene test instead plays a small animated scene and checks that the dock takes its
 * position and size from a named layer.
 */
#include "main/game/rendering/BonusDock.h"

#include "main/TrilFX/TrilFXAnimeshCatalogue.h"
#include "main/TrilFX/TrilFXBase.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/game/rendering/ElementsFixture.h"
#include "main/io/LoadLua.h"
#include "main/io/LuaWrapper.h"
#include "support/host/TestEdition.h"
#include "support/main/AnimeshFiles.h"

namespace
{

// One frame at 60 Hz, so 60 updates add up to one second of fading.
const float kStep = 1.0f / 60.0f;

// Gives the static texture tables usable handles for each test, so that the quads drawn by Render
// can be matched to table entries.
class BonusDockTest : public ElementsFixture
{
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        for (uint32_t& t : BonusDock::m_pageBonusTextures)
            t = scenedraws::WhiteTexture();
        for (uint32_t& t : BonusDock::m_pageBonusTexts)
            t = scenedraws::WhiteTexture();
    }
    void TearDown() override
    {
        // The tables are static and outlive the fixture, so they are zeroed here to keep this
        // test's handles from reaching a later one.
        for (uint32_t& t : BonusDock::m_pageBonusTextures)
            t = 0;
        for (uint32_t& t : BonusDock::m_pageBonusTexts)
            t = 0;
        ElementsFixture::TearDown();
    }

    // Only raises the flag. Nothing changes in the dock until its next Update reads and clears it.
    void Award(int player, int kind) { m_setUp.m_store.maingame.m_bonusAwarded[player][kind] = true; }
};

TEST_F(BonusDockTest, BonusesConsumeTheirFlagsAndBurstUnlessAlreadyShowing)
{
    struct Case
    {
        const char* what;
        int dock;
        GameInitData::GameMode mode;
        bool renderDock;
        int kinds[2];      // awarded on two consecutive updates; -1 none
        const char* burst; // the only effect the manager knows
        // Total over both updates, so a repeated award that bursts each time counts 2.
        int bursts;
    } cases[] = {
        {"a nice bonus", 0, GameInitData::kSingle, true, {0, -1}, "fx/bonus/Bonus1.vfx", 1},
        {"on the second plate", 1, GameInitData::kVersus, true, {3, -1}, "fx/bonus/BonusAccuracy2.vfx", 1},
        {"nice again while its medal shows", 0, GameInitData::kSingle, true, {0, 0}, "fx/bonus/Bonus1.vfx", 1},
        {"great always bursts", 0, GameInitData::kSingle, true, {2, 2}, "fx/bonus/Bonus3.vfx", 2},
        {"dock switched off", 0, GameInitData::kSingle, false, {1, -1}, "fx/bonus/Bonus2.vfx", 0},
        {"a hidden mode", 0, GameInitData::kSingle_OnYourOwn, true, {1, -1}, "fx/bonus/Bonus2.vfx", 0},
    };
    for (const Case& c : cases)
    {
        TrilFXManager fx;
        fx.Init();
        // The entry is placed by hand instead of through a catalogue file. The cursor has to
        // advance with it, because it marks the next free slot.
        fx.m_ParticleEffectCatalogue[fx.m_EffectCatalogueCursor++] = fx.loadEffectFromFile(c.burst);
        // The global points at a local of this loop body, so it must be cleared before the
        // iteration ends or it would dangle.
        g_TrilFXManager = &fx;
        m_setUp.m_store.matches.GetCurrentMatch()->m_gameMode = c.mode;
        m_setUp.m_store.maingame.m_renderBonusDock = c.renderDock;
        BonusDock dock;
        dock.Init(c.dock, 0.0f, 0.0f, 64.0f);
        for (int kind : c.kinds)
        {
            if (kind >= 0)
                Award(c.dock, kind);
            dock.Update(kStep);
            if (kind >= 0)
            {
                // These hold for the switched-off and hidden-mode rows too: the award is consumed
                // and both fades start, and only the burst is withheld. The fades read a full 1.0
                // right after the update that took the award, so that frame's step is not
                // deducted.
                EXPECT_FALSE(m_setUp.m_store.maingame.m_bonusAwarded[c.dock][kind]) << c.what;
                EXPECT_FLOAT_EQ(dock.m_bonusIndicators[kind].m_fadeOut, 1.0f) << c.what;
                EXPECT_FLOAT_EQ(dock.m_bonustTextAlpha[kind], 1.0f) << c.what;
            }
        }
        // Walks the manager's linked list. One burst may add several entries, so raw counts mean
        // nothing until they are compared with a reference burst.
        auto live = [&fx] {
            int n = 0;
            for (TrilFXBase* effect = fx.m_EffectList; effect; effect = effect->m_Next)
                ++n;
            return n;
        };
        // Has to be counted before the reference burst below joins the same list.
        const int fromDock = live();
        // What one burst of that effect adds to the manager's list.
        fx.CreateParticleEffect(c.burst, vantoMath::vector3());
        const int perBurst = live() - fromDock;
        // Without this guard an effect that failed to load would give 0 on both sides below, and
        // each row would pass.
        ASSERT_GT(perBurst, 0) << c.what;
        EXPECT_EQ(fromDock, c.bursts * perBurst) << c.what;
        g_TrilFXManager = nullptr;
    }
}

TEST_F(BonusDockTest, MedalAndBadgeFadeOverASecondWhileTheBadgeRises)
{
    m_setUp.m_store.maingame.m_greatsGotOnBonusEvent[0] = 1;
    BonusDock dock;
    dock.Init(0, 0.0f, 0.0f, 64.0f);
    Award(0, 0);
    dock.Update(kStep);

    // Nothing shows until the plate has settled.
    EXPECT_TRUE(Record([&] { dock.Render(); }).empty());
    m_setUp.m_store.maingame.m_backplateSettled = true;
    std::vector<scenedraws::Quad> quads = Record([&] { dock.Render(); });
    // The medal is recorded first and the badge second, so the badge is drawn over it.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].texture, BonusDock::m_pageBonusTextures[3]); // one great in the run, graded nice
    EXPECT_FLOAT_EQ(quads[0].right - quads[0].left, 64.0f);
    EXPECT_EQ(quads[1].texture, BonusDock::m_pageBonusTexts[0]);
    EXPECT_FLOAT_EQ(0.5f * (quads[1].top + quads[1].bottom), -40.0f); // starts 40 above the dock

    // 59 steps of 1/60 leave about 1/60 of the fade, so the badge must still show. The next step
    // brings it to about zero, and the one after absorbs rounding and shows that the value stops
    // at 0 instead of going negative.
    for (int frame = 0; frame < 59; ++frame)
    {
        dock.Update(kStep);
        dock.Render();
    }
    EXPECT_GT(dock.m_bonustTextAlpha[0], 0.0f);
    dock.Update(kStep);
    dock.Update(kStep);
    EXPECT_FLOAT_EQ(dock.m_bonustTextAlpha[0], 0.0f);
    EXPECT_FLOAT_EQ(dock.m_bonusIndicators[0].m_fadeOut, 0.0f);
    // The plate is still settled, so the empty drawing comes from the faded medal and badge alone.
    EXPECT_TRUE(Record([&] { dock.Render(); }).empty());

    // A great medal stays once the badge has gone; the awesome medal covers every other.
    Award(0, 2);
    dock.Update(kStep);
    // 120 frames are two seconds, twice the badge's fade, so the single quad left must be the
    // medal.
    for (int frame = 0; frame < 120; ++frame)
    {
        dock.Render();
        dock.Update(kStep);
    }
    quads = Record([&] { dock.Render(); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, BonusDock::m_pageBonusTextures[5]);
    Award(0, 3);
    dock.Update(kStep);
    quads = Record([&] { dock.Render(); });
    // The great medal was not cleared, yet it adds no third quad: the new medal replaces it in the
    // drawing.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].texture, BonusDock::m_pageBonusTextures[8]);
    EXPECT_EQ(quads[1].texture, BonusDock::m_pageBonusTexts[3]);
}

} // namespace

namespace
{

// The dock sits where its plate's scene puts the "BonusDock_P1" layer, and follows it as the scene moves.
TEST(BonusDockSceneTest, TheDockFollowsItsLayerInThePlateScene)
{
    animeshfiles::Stage stage("bonus-dock-scene");
    stage.Write("animesh/HUD/bp1_in.tas",
                animeshfiles::SceneBytes({animeshfiles::Named(
                    animeshfiles::MovingRect(1400.0f, 200.0f, 80.0f, 80.0f, 0.0f, -100.0f), "BonusDock_P1")}));
    stage.Write("animesh/HUD/bp2_in2.tas",
                animeshfiles::SceneBytes({animeshfiles::Named(
                    animeshfiles::MovingRect(300.0f, 600.0f, 60.0f, 60.0f, 0.0f, 0.0f), "BonusDock_P2")}));
    stage.Write(TrilFXAnimeshCatalogue::kCatalogueFile, "animeshcatalogue = {\n"
                                                        "  { animesh_scene = \"animesh/HUD/bp1_in.ams\" },\n"
                                                        "  { animesh_scene = \"animesh/HUD/bp2_in2.ams\" },\n}\n");
    testcharts::SongSetUp setUp;
    TrilFXManager fx;
    fx.Init();
    {
        // The Lua wrapper is needed only while the catalogue is read, so it is gone before the
        // scenes play.
        LuaWrapper wrapper;
        LoadLua(&wrapper, TrilFXAnimeshCatalogue::kCatalogueFile);
        fx.m_Animesh.loadAnimeshCatalogue(&wrapper);
    }
    g_TrilFXManager = &fx;

    BonusDock dock;
    dock.Init(0, 0.0f, 0.0f, 64.0f);
    dock.Update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(dock.m_posX, 0.0f); // not playing yet: the layer has no place
    ASSERT_TRUE(
        fx.PlayAnimesh("animesh/HUD/bp1_in.ams", vantoMath::vector3(0.0f, 960.0f, 0.0f), ANIMESH_MODE_PLAYANDSTICK));
    dock.Update(1.0f / 60.0f);
    // At the layer's third corner (its lower left as these test layers are laid out), as wide as the layer.
    EXPECT_FLOAT_EQ(dock.m_posX, 1400.0f);
    // The layer starts at y = 200 and is 80 high, so its lower edge is at 280.
    EXPECT_FLOAT_EQ(dock.m_posY, 280.0f);
    EXPECT_FLOAT_EQ(dock.m_size, 80.0f);
    // The scene has to advance before the dock updates, since the dock reads the layer's place at
    // that moment.
    fx.Update(0.5f);
    dock.Update(1.0f / 60.0f);
    // The layer climbs 100 units in one second, so after half a second the edge is at 280 - 50 =
    // 230.
    EXPECT_NEAR(dock.m_posY, 230.0f, 0.5f); // half way up its move

    // A one-microphone duet whose second singer starts: the later code state docks on that singer's frame.
    ASSERT_TRUE(
        fx.PlayAnimesh("animesh/HUD/bp2_in2.ams", vantoMath::vector3(0.0f, 960.0f, 0.0f), ANIMESH_MODE_PLAYANDSTICK));
    setUp.m_store.maingame.m_duetMode = DuetMode_SingleMicrophone;
    setUp.m_store.maingame.m_firstPlayerToSing = 1;
    dock.Update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(dock.m_posX, 1400.0f);
    {
        // Only the edition differs from the update just above, so the move from the layer at 1400
        // to the one at 300 is due to it alone.
        ScopedEdition release(kNtscEdition);
        dock.Update(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(dock.m_posX, 300.0f);
        EXPECT_FLOAT_EQ(dock.m_size, 60.0f);
    }
    g_TrilFXManager = nullptr;
}

} // namespace
