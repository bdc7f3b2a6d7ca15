/*
 * Loads blocks built in memory into AnimeshPath, moves the play head with updates, and compares
 * the resulting corners, events, quads, fields and printed messages with worked values. Several
 * cases share one rectangle layer that lasts a second and change only what they need. Update and
 * Render work on an instance that has to exist first, so the fixture's loader asks for one before
 * it loads. Drawing is checked after an update has chosen the frame and placed the corners.
 */
#include "main/gfx/Animesh/AnimeshPath.h"

#include "libs/vantoFormats/Crc32.h"
#include "libs/vantogl/vantogl.h"
#include "main/gfx/Animesh/CSpline.h"
#include "support/host/SceneDraws.h"
#include "support/main/AnimeshFiles.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class AnimeshPathTest : public ::testing::Test
{
protected:
    AnimeshPathTest() : m_stage("animesh-path") {}

    // Returns a path that has instance 0 and a loaded block. A successful load returns the number
    // of bytes it read, here the whole block. Corner heights come out as centre plus track minus
    // 960, so a centre of 960 lets tests compare with the track's own numbers.
    std::unique_ptr<AnimeshPath> Load(const tas::Layer& layer, eAnimeshPlayModes mode)
    {
        auto path = std::make_unique<AnimeshPath>();
        path->GetInstance();
        const std::vector<uint8_t> block = animeshfiles::BlockBytes(layer);
        EXPECT_EQ(path->Load(block.data(), uint32_t(block.size()), mode, false), block.size());
        path->m_worldCenterY = 960.0f;
        return path;
    }

    // Belongs to the fixture, so it outlives the paths that a test body holds in local pointers.
    animeshfiles::Stage m_stage;
};

// Four frames of a quarter second: one second long, with times that floats hold exactly.
tas::Layer OneSecond() { return animeshfiles::MovingRect(100, 50, 40, 20, 300, 0, 4, 0.25f); }

// Picks one byte of a packed colour that has red at the top and alpha at the bottom: shift 24
// gives red, shift 0 gives alpha.
int Channel(uint32_t rgba, int shift) { return int((rgba >> shift) & 0xFF); }
} // namespace

TEST_F(AnimeshPathTest, PlayModesAtAndPastTheEnd)
{
    // Two steps of 0.6 s add up to 1.2 s. The modes that don't loop stop at 1.0 on frame 3, the
    // last one, while the loop goes on at 0.2 in frame 0. Running out sets finished in one mode
    // and held in the other, not both.
    struct Case
    {
        eAnimeshPlayModes mode;
        float step;
        int steps;
        float playHead;
        int frame;
        bool finished, held;
    } cases[] = {
        {ANIMESH_MODE_PLAYANDEND, 0.3f, 1, 0.3f, 1, false, false},
        {ANIMESH_MODE_PLAYANDEND, 0.6f, 2, 1.0f, 3, true, false},
        {ANIMESH_MODE_PLAYANDSTICK, 0.6f, 2, 1.0f, 3, false, true},
        {ANIMESH_MODE_LOOP, 0.6f, 2, 0.2f, 0, false, false},
        {ANIMESH_MODE_LOOP, 0.6f, 3, 0.8f, 3, false, false},
        {ANIMESH_MODE_LOOP, 1.0f, 5, 0.0f, 0, false, false},
    };
    for (const Case& c : cases)
    {
        auto path = Load(OneSecond(), c.mode);
        for (int i = 0; i < c.steps; ++i)
            path->Update(c.step, 0);
        // Repeated float steps and the wrap leave small rounding errors, hence the tolerance.
        EXPECT_NEAR(path->GetPlayHead(0), c.playHead, 1e-5f) << c.mode << " " << c.step;
        EXPECT_EQ(path->m_currentFrame[0], c.frame) << c.mode << " " << c.step;
        EXPECT_EQ(path->IsFinished(), c.finished) << c.mode;
        EXPECT_EQ(path->IsHeld(), c.held) << c.mode;
    }
}

TEST_F(AnimeshPathTest, CornersFollowTheTracksFromTheWorldCentre)
{
    auto path = Load(OneSecond(), ANIMESH_MODE_PLAYANDEND);
    path->Update(0.5f, 0);
    EXPECT_FLOAT_EQ(path->m_vertexPos[0][0], 250.0f); // halfway along the 300-unit move
    EXPECT_FLOAT_EQ(path->m_vertexPos[0][1], 50.0f);
    EXPECT_FLOAT_EQ(path->m_vertexPos[3][0], 290.0f);
    EXPECT_FLOAT_EQ(path->m_vertexPos[3][1], 70.0f);
    path->m_worldCenterX = 10.0f;
    path->m_worldCenterY = 1000.0f;
    path->mScaleX = 2.0f;
    // A step of zero keeps the play head at 0.5 s but works the corners out again, so the new
    // centre and scale take effect: x becomes 10 + 250 * 2 = 510 and y becomes 1000 + 50 - 960 =
    // 90.
    path->Update(0.0f, 0);
    EXPECT_FLOAT_EQ(path->m_vertexPos[0][0], 10.0f + 250.0f * 2.0f);
    EXPECT_FLOAT_EQ(path->m_vertexPos[0][1], 1000.0f + 50.0f - 960.0f);
}

// An event at frame 10 of a 30-frame-per-second layer sits at 1/3 s.
TEST_F(AnimeshPathTest, EventsFireInTheOneUpdateThatCrossesTheirFrameAlsoAfterALoopWraps)
{
    auto path = Load(animeshfiles::MovingRect(0, 0, 10, 10, 0, 0, 30, 1.0f / 30.0f), ANIMESH_MODE_LOOP);
    path->SetEventTime(6, 10.0f); // event numbers wrap at 4
    std::vector<int> fired;
    for (int update = 0; update < 20; ++update)
    {
        path->Update(0.1f, 0);
        // Event 6 was stored as 6 mod 4 = 2. The trigger is on just for the update that crosses
        // the frame, so it is asked after every step. Ten steps of 0.1 s make one pass, which puts
        // the second hit at update 13.
        if (path->IsEventTriggerOn(2))
            fired.push_back(update);
    }
    // Play heads 0.3 -> 0.4 in update 3, and again in the second pass of the loop.
    EXPECT_EQ(fired, (std::vector<int>{3, 13}));
    path->Reset();
    EXPECT_FALSE(path->IsEventTriggerOn(2));
}

TEST_F(AnimeshPathTest, DrawingUsesTheBlendModeAlphaOfTheFrameAndFade)
{
    // With blend 1 the frame's alpha and the fade multiply into the alpha channel, 128 * 0.5 = 64,
    // and the colour stays white. With blend 2 the frame's alpha goes into the colour instead.
    // Blend 0 draws no quad.
    struct Case
    {
        uint32_t blend;
        uint8_t alpha;
        float fade;
        bool drawn;
        int rgba[4];
    } cases[] = {
        {1, 255, 1.0f, true, {255, 255, 255, 255}},
        {1, 128, 0.5f, true, {255, 255, 255, 64}},
        {2, 128, 1.0f, true, {128, 128, 128, 255}}, // additive: grey at full alpha
        {0, 255, 1.0f, false, {}},
    };
    for (const Case& c : cases)
    {
        tas::Layer layer = OneSecond();
        layer.alphaBlend = c.blend;
        layer.alpha.assign(4, 0);
        // Frame 2 is the one showing at 0.5 s, since 0.5 / 0.25 = 2. The other frames keep alpha
        // 0, so picking a neighbour would change the drawn colour.
        layer.alpha[2] = c.alpha;
        auto path = Load(layer, ANIMESH_MODE_PLAYANDEND);
        path->m_fade = c.fade;
        path->Update(0.5f, 0);
        int blendAfter = -1;
        testrenderer::DrawList([&] {
            // Render has to hand back the blend mode it found, even when it draws nothing.
            vantoSetBlendmode(5);
            path->Render(0);
            blendAfter = vantoGetBlendmode();
        });
        EXPECT_EQ(blendAfter, 5) << c.blend;
        const std::vector<scenedraws::Quad> quads = scenedraws::LastQuads();
        ASSERT_EQ(quads.size(), c.drawn ? 1u : 0u) << c.blend;
        // The list is empty in this case, so quads[0] must not be read.
        if (!c.drawn)
            continue;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(Channel(quads[0].colour, 24 - 8 * i), c.rgba[i], 1) << c.blend << " " << int(c.alpha);
        EXPECT_FLOAT_EQ(quads[0].left, 250.0f);
        EXPECT_FLOAT_EQ(quads[0].bottom, 70.0f);
    }
}

TEST_F(AnimeshPathTest, NamedBlocksKeepNameGroupTextureCoordinatesAndCurves)
{
    tas::Layer layer = animeshfiles::Named(OneSecond(), "Wavefront_P1");
    layer.kind = tas::BlockKind::kGrouped;
    layer.groupHash = 42;
    layer.splineType = 1;
    layer.uv[0][1] = 0.25f;
    layer.hasAttributes = true;
    // The keys are given out of order: 2 s with value 1, then 1 s with value 5. Loading sorts them
    // by time, so value 5 ends up in front.
    layer.curves.push_back({7, 0, 2, {{3, 2.0f, 1.0f, 0, 0, 0, {}}, {3, 1.0f, 5.0f, 0, 0, 0, {}}}});
    layer.curves.push_back({7, 0, 0, {}}); // a second curve of one name keeps the first
    auto path = Load(layer, ANIMESH_MODE_LOOP);
    EXPECT_EQ(path->m_crcName, Crc32StringA("Wavefront_P1"));
    EXPECT_EQ(path->m_groupName, 42u);
    EXPECT_EQ(path->m_playMode, ANIMESH_MODE_LOOP);
    EXPECT_FLOAT_EQ(path->m_uv[0][1], 0.25f);
    ASSERT_EQ(path->m_paramMap.size(), 1u);
    const CSpline* curve = path->m_paramMap.at(7);
    EXPECT_EQ(curve->m_postBehavior, CSpline::REPEAT);
    // The second curve had no keys, so finding two here shows that the first one stayed.
    ASSERT_EQ(curve->m_keyList.size(), 2u);
    EXPECT_FLOAT_EQ(curve->m_keyList.front()->m_fValue, 5.0f);

    auto unnamed = Load(OneSecond(), ANIMESH_MODE_PLAYANDEND);
    // A block without a group gets the hash of a fixed word, not zero.
    EXPECT_EQ(unnamed->m_groupName, Crc32StringA("ungrouped"));
    EXPECT_FLOAT_EQ(unnamed->m_uv[3][0], 1.0f);
    EXPECT_FLOAT_EQ(unnamed->GetAnimationLength(), 1.0f);
}

TEST_F(AnimeshPathTest, SecondLoadMalformedBlocksAndMissingInstancesChangeNothing)
{
    auto path = Load(OneSecond(), ANIMESH_MODE_PLAYANDEND);
    const std::vector<uint8_t> block = animeshfiles::BlockBytes(OneSecond());
    ::testing::internal::CaptureStdout();
    // The path already holds frames, so the load is refused and returns 0 bytes read.
    EXPECT_EQ(path->Load(block.data(), uint32_t(block.size()), ANIMESH_MODE_LOOP, false), 0u);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "!** AnimeshPath::Load() - frames already reserved\n");

    AnimeshPath fresh;
    ::testing::internal::CaptureStdout();
    // Cut to 100 bytes, the block ends before both keys of the first corner track. The refused
    // load leaves the pointers checked below null.
    EXPECT_EQ(fresh.Load(block.data(), 100, ANIMESH_MODE_PLAYANDEND, false), 0u);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "!** AnimeshPath::Load() - corner track 0: 2 keys past the end or fewer than 2\n");
    EXPECT_EQ(fresh.m_pV0Spline, nullptr);
    EXPECT_EQ(fresh.m_aba.pAlphaValues, nullptr);

    ::testing::internal::CaptureStdout();
    // No instance was requested for this path, so both calls print a message and return; both
    // messages name Resume. The loaded path has only instance 0, so number 1 is refused too and
    // its play head reads as 0.
    fresh.Update(0.5f, 0);
    fresh.Render(0);
    path->SetPlayHead(0.25f, 1);
    EXPECT_EQ(path->GetPlayHead(1), 0.0f);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "AnimeshPath::Resume() - instance 0 does not exist\n"
                                                        "AnimeshPath::Resume() - instance 0 does not exist\n"
                                                        "AnimeshPath::SetPlayHead() - instance 1 does not exist\n"
                                                        "AnimeshPath::GetPlayHead() - instance 1 does not exist\n");
    // The refused call for instance 1 must not have moved instance 0.
    EXPECT_EQ(path->GetPlayHead(0), 0.0f);
}
