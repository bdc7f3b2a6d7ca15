/*
 * Checks timed and instant scene commands against a node, mostly by handing them to
 * UpdateRunningCommands as a world does. A command in that list is started by its first update,
 * advanced by dt and dropped once it is complete. The list holds plain pointers, so commands,
 * nodes and curves must outlive it. The expected values pin two rules: a move adds increments to
 * the node instead of writing an absolute position, and Finish delivers what a cut-short move
 * still owes, while a rotation stays where it is.
 */
#include "libs/vantoGlScene/Command.h"
#include "libs/vantoGlScene/Node.h"
#include "libs/vantoGlScene/Script.h"
#include "libs/vantoGlScene/TimeCurve.h"
#include "libs/vantoGlScene/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace glScene;
using vantoMath::vector3;

// Feeds each curve a share of the duration and expects the eased share back. The Hermite cubic
// 3t^2 - 2t^3 gives 0.1875 - 0.03125 = 0.15625 at 0.25, and the sine ease (1 - cos(pi t)) / 2
// gives 0.1464 there. The boing curve overshoots to 1.1, swings back to 0.95 and has settled on 1
// by 0.95.
TEST(SceneCurveTest, CurvesPassTheirKeyValues)
{
    const HermitCurve hermit;
    const SinCurve sine;
    const BoingCurve boing;
    struct Case
    {
        const TimeCurve& curve;
        float at, value;
    };
    const Case kCases[] = {
        {hermit, 0.0f, 0.0f}, {hermit, 0.5f, 0.5f},   {hermit, 0.25f, 0.15625f}, {hermit, 1.0f, 1.0f},
        {sine, 0.5f, 0.5f},   {sine, 0.25f, 0.1464f}, {sine, 1.0f, 1.0f},        {boing, 0.3f, 0.55f},
        {boing, 0.6f, 1.1f},  {boing, 0.7f, 1.025f},  {boing, 0.8f, 0.95f},      {boing, 0.9f, 1.025f},
        {boing, 0.95f, 1.0f}, {boing, 0.97f, 1.0f},   {boing, 0.0f, 0.0f},
    };
    for (const Case& c : kCases)
        EXPECT_NEAR(c.curve.Evaluate(c.at), c.value, 1e-4f) << c.at;
}

namespace
{
// Drives commands as a world's running list does, one update per frame.
void RunFrames(Command& c, const std::vector<float>& frames)
{
    // The list lives for this call alone. A command that is not yet complete keeps its own state,
    // so a second call with the same command carries on where the first stopped.
    CommandList running{&c};
    for (float dt : frames)
        UpdateRunningCommands(running, dt);
}

// Commands point at the node and the curves without owning them, so one object keeps them alive
// for the whole test body.
struct Fixture
{
    Node node;
    HermitCurve speedUp;
    SinCurve slowDown;
    BoingCurve boing;
};
}

TEST(SceneCommandTest, MovesTakeTheEasedShareOfEachFrame)
{
    Fixture f;
    struct Case
    {
        const TimeCurve* curve;
        std::vector<float> frames;
        std::vector<float> steps;
    };
    // Each step is the difference between two curve values times 100. The sine ease is at 0.14645,
    // 0.5, 0.85355 and 1 after the four quarters, which gives 14.645, 35.355, 35.355 and 14.645.
    // The boing case passes the target at 110 and comes back through 102.5 to 100, hence the
    // negative steps. A null curve means linear.
    const Case kCases[] = {
        {&f.slowDown, {0.25f, 0.25f, 0.25f, 0.25f}, {14.645f, 35.355f, 35.355f, 14.645f}},
        {nullptr, {0.25f, 0.25f, 0.25f, 0.25f}, {25, 25, 25, 25}},
        {&f.speedUp, {0.5f, 0.5f}, {50, 50}},
        {&f.boing, {0.3f, 0.3f, 0.3f, 0.1f}, {55, 55, -7.5f, -2.5f}},
        {nullptr, {0.25f, 2.0f, 1.0f}, {25, 75, 0}}, // a long frame stops on the target
    };
    for (const Case& c : kCases)
    {
        Translation move;
        move.m_node = &f.node;
        move.m_duration = 1.0f;
        move.m_trans = vector3(100, 0, 0);
        // The table keeps its curves const, while the command's field takes a non-const pointer.
        move.m_timeCurve = const_cast<TimeCurve*>(c.curve);
        // The cases share one node, so each must start from the origin again.
        f.node.m_pos = vector3();
        CommandList running{&move};
        for (size_t i = 0; i < c.frames.size(); ++i)
        {
            const float before = f.node.m_pos.GetX();
            UpdateRunningCommands(running, c.frames[i]);
            EXPECT_NEAR(f.node.m_pos.GetX() - before, c.steps[i], 1e-3f) << "frame " << i;
        }
        UpdateRunningCommands(running, 0.0f); // finishes: only float error is left to add
        EXPECT_NEAR(f.node.m_pos.GetX(), 100.0f, 1e-4f);
        EXPECT_TRUE(running.empty());
    }
}

// A move that wrote absolute positions would wipe out the 1000 added to Y halfway. Because it adds
// increments, Y ends at 40 + 1000 = 1040, although the target says 40.
TEST(SceneCommandTest, ChangesMadeByOthersDuringAMoveSurvive)
{
    Fixture f;
    TranslationTo move;
    move.m_node = &f.node;
    move.m_duration = 1.0f;
    move.m_targetTrans = vector3(100, 40, 0);
    RunFrames(move, {0.5f});
    f.node.m_pos.SetY(f.node.m_pos.GetY() + 1000.0f);
    RunFrames(move, {0.5f});
    // RunFrames has thrown its list away, so the move is finished by hand to add any float error
    // that is left.
    move.Finish();
    EXPECT_FLOAT_EQ(f.node.m_pos.GetX(), 100.0f);
    EXPECT_FLOAT_EQ(f.node.m_pos.GetY(), 1040.0f);
}

// After a quarter of the time both commands have applied 14.645 of their 100. Finish then adds the
// missing 85.355 to the position but leaves the angle alone.
TEST(SceneCommandTest, CutShortCommandsJumpToTheirEndButRotationsStay)
{
    Fixture f;
    Translation move;
    move.m_node = &f.node;
    move.m_duration = 1.0f;
    move.m_trans = vector3(100, 0, 0);
    move.m_timeCurve = &f.slowDown;
    RotateCommand rotate;
    rotate.m_node = &f.node;
    rotate.m_duration = 1.0f;
    rotate.m_rotation = 100.0f;
    rotate.m_timeCurve = &f.slowDown;
    CommandList running{&move, &rotate};
    UpdateRunningCommands(running, 0.25f);
    ASSERT_NEAR(f.node.m_pos.GetX(), 14.645f, 1e-3f);
    move.Finish();
    rotate.Finish();
    EXPECT_NEAR(f.node.m_pos.GetX(), 100.0f, 1e-4f) << "the remaining 85.4 arrive at Finish";
    EXPECT_NEAR(f.node.m_rot, 14.645f, 1e-3f);
}

// With no duration there are no frames to spread a change over, so Finish applies it whole. The
// list order matters: ScaleTo sets 3 before Scale adds 1 to X, giving 4, and TranslationTo comes
// after the Translation that moved X from 1 to 11. A difference taken before that move would leave
// X at 5 instead of -5.
TEST(SceneCommandTest, ZeroDurationsApplyEverythingAtFinishExceptRotation)
{
    Fixture f;
    std::vector<std::unique_ptr<DurationCommand>> commands;
    // Hands the new command to `commands`, which owns it, and returns the base pointer so that the
    // caller can cast back and fill in the field of its own type.
    auto add = [&](DurationCommand* c) {
        c->m_node = &f.node;
        c->m_duration = 0.0f;
        c->m_timeCurve = &f.boing;
        commands.emplace_back(c);
        return c;
    };
    static_cast<Fade*>(add(new Fade))->m_targetAlpha = 0.25f;
    static_cast<Translation*>(add(new Translation))->m_trans = vector3(10, 20, 0);
    static_cast<ScaleToCommand*>(add(new ScaleToCommand))->m_targetScale = vector3(3, 3, 3);
    static_cast<ScaleCommand*>(add(new ScaleCommand))->m_scale = vector3(1, 0, 0);
    static_cast<RotateCommand*>(add(new RotateCommand))->m_rotation = 90.0f;
    static_cast<TranslationTo*>(add(new TranslationTo))->m_targetTrans = vector3(-5, 0, 7);
    f.node.m_pos = vector3(1, 1, 1);
    CommandList running;
    for (auto& c : commands)
        running.push_back(c.get());
    UpdateRunningCommands(running, 1.0f);
    EXPECT_TRUE(running.empty()) << "complete at Start: started, finished and dropped in one pass";
    EXPECT_FLOAT_EQ(f.node.m_color[3], 0.25f);
    EXPECT_FLOAT_EQ(f.node.m_scale.GetX(), 4.0f);
    EXPECT_FLOAT_EQ(f.node.m_scale.GetY(), 3.0f);
    EXPECT_FLOAT_EQ(f.node.m_rot, 0.0f);
    EXPECT_FLOAT_EQ(f.node.m_pos.GetX(), -5.0f);
    EXPECT_FLOAT_EQ(f.node.m_pos.GetZ(), 7.0f);
}

// Finish adds the rest of a fade only when it is large enough to see: 0.005 either way is dropped,
// 0.02 is applied. The last case would reach 0.5 + 0.9 = 1.4 and is held at 1.
TEST(SceneCommandTest, AFadeLeavesASmallRemainderAlone)
{
    struct Case
    {
        float remainder, alphaAfter;
    };
    const Case kCases[] = {{0.005f, 0.5f}, {-0.005f, 0.5f}, {0.02f, 0.52f}, {-0.02f, 0.48f}, {0.9f, 1.0f}};
    for (const Case& c : kCases)
    {
        Node node;
        node.m_color[3] = 0.5f;
        Fade fade;
        fade.m_node = &node;
        fade.m_duration = 1.0f;
        fade.m_targetAlpha = 0.0f;
        fade.Start();
        // Finish works from m_diff - m_fadeAmount, so this leaves exactly the remainder under
        // test. It must follow Start, which sets m_diff.
        fade.m_fadeAmount = fade.m_diff - c.remainder;
        fade.Finish();
        EXPECT_NEAR(node.m_color[3], c.alphaAfter, 1e-6f) << c.remainder;
    }
}

TEST(SceneCommandTest, SleepsAndWaitsCompleteOnTime)
{
    Sleep zero;
    zero.Start();
    EXPECT_TRUE(zero.IsCompleted());
    EXPECT_TRUE(zero.IsBlocking());
    zero.Finish();

    Sleep half;
    half.m_duration = 0.5f;
    Wait wait;
    wait.Start();
    EXPECT_TRUE(wait.IsCompleted()) << "nothing to wait for";
    // The wait itself gets no update below: its completion follows directly from the command it
    // points to.
    wait.m_waiting = &half;
    half.Start();
    // Steps of 0.2 s reach 0.2, 0.4 and 0.6, so the half second is first passed on the third.
    const bool kDone[] = {false, false, true};
    for (bool done : kDone)
    {
        half.Update(0.2f);
        EXPECT_EQ(half.IsCompleted(), done);
        EXPECT_EQ(wait.IsCompleted(), done);
    }
    half.Finish();
    wait.Finish();
}

// Half-second steps on a one-second loop put the node at 50 and then back at 0 instead of on 100.
// Both loop types give the same positions at these times, and the command stays in the list.
TEST(SceneCommandTest, LoopingCommandsNeverComplete)
{
    struct Case
    {
        DurationCommand::loop_type loop;
        std::vector<float> positions;
    };
    const Case kCases[] = {
        {DurationCommand::LOOP_TYPE_REPEAT, {50, 0, 50, 0}},
        {DurationCommand::LOOP_TYPE_RUBBER_BAND, {50, 0, 50, 0}},
    };
    for (const Case& c : kCases)
    {
        Node node;
        Translation move;
        move.m_node = &node;
        move.m_duration = 1.0f;
        move.m_trans = vector3(100, 0, 0);
        move.m_loopType = c.loop;
        CommandList running{&move};
        for (float expected : c.positions)
        {
            UpdateRunningCommands(running, 0.5f);
            EXPECT_NEAR(node.m_pos.GetX(), expected, 1e-4f);
            EXPECT_FALSE(running.empty());
        }
        move.Finish();
    }
}

// The null node must be tolerated by start, update and finish alike. The first update drops the
// three instant commands and leaves the six timed ones at 0.25 of 0.5 s; two more updates bring
// those to their end and out of the list.
TEST(SceneCommandTest, CommandsWithoutANodeKeepTheirTimeAndTouchNothing)
{
    Fade fade;
    Translation move;
    TranslationTo moveTo;
    RotateCommand rotate;
    ScaleCommand scale;
    ScaleToCommand scaleTo;
    SetNode set;
    SetOrigin origin;
    SetVisibility show;
    CommandList running{&fade, &move, &moveTo, &rotate, &scale, &scaleTo, &set, &origin, &show};
    for (Command* c : running)
    {
        if (auto* d = dynamic_cast<DurationCommand*>(c))
            d->m_duration = 0.5f;
    }
    // All three flags are set so that no part of SetNode is skipped before it meets the null node.
    set.m_flags = SetNode::kSetPos | SetNode::kSetRot | SetNode::kSetScale;
    UpdateRunningCommands(running, 0.25f);
    EXPECT_EQ(running.size(), 6u);
    UpdateRunningCommands(running, 0.25f);
    UpdateRunningCommands(running, 0.25f);
    EXPECT_TRUE(running.empty());
}

TEST(SceneCommandTest, InstantCommandsSetTheNode)
{
    Node node;
    SetNode set;
    set.m_node = &node;
    set.m_flags = SetNode::kSetPos | SetNode::kSetScale;
    set.m_pos = vector3(4, 5, 6);
    set.m_rot = 45.0f;
    set.m_scale = vector3(2, 2, 2);
    // Only the node is set: a SetVisibility left at its defaults hides it.
    SetVisibility hide;
    hide.m_node = &node;
    CommandList running{&set, &hide};
    UpdateRunningCommands(running, 0.1f);
    EXPECT_TRUE(running.empty());
    EXPECT_EQ(node.m_pos.GetZ(), 6.0f);
    EXPECT_EQ(node.m_rot, 0.0f) << "flag 2 not set";
    EXPECT_EQ(node.m_scale.GetX(), 2.0f);
    EXPECT_FALSE(node.m_visible);
}

// A damaged scene lists a script inside another and also runs it by name: reaching it leaves it running as it was.
TEST(SceneCommandTest, AScriptReachingOneAlreadyRunningLeavesItBe)
{
    Sleep pause;
    pause.m_duration = 10.0f;
    Script inner;
    inner.m_name = "OnEnter";
    inner.m_commands = {&pause};
    Script outer;
    outer.m_name = "OnExit";
    outer.m_commands = {&inner};
    // The inner script comes first, so it is already running when the outer one reaches it as a
    // command of its own.
    CommandList running{&inner, &outer};
    UpdateRunningCommands(running, 0.5f);
    EXPECT_TRUE(inner.IsRunning() && outer.IsRunning());
    // Ending the list must also end what the scripts started, so the ten-second pause stops with
    // them.
    FinishCommands(running);
    EXPECT_FALSE(inner.IsRunning() || outer.IsRunning() || pause.IsRunning());
}
