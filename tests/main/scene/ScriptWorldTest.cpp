/*
 * Steps glScene worlds by fixed amounts of time and checks what their commands, scripts and nodes
 * have done after a counted number of frames. The fixture holds a world with three nodes; its
 * helpers put commands on the world's list and, if asked, into a script, and a test then places
 * one on the running list and calls Update. The expectations depend on exact frame counts: a timed
 * command that completes in one pass is finished and dropped in the next. Tests outside the
 * fixture build their own worlds, and start the renderer where drawing or textures are involved.
 */
#include "host/gfx/Gfx.h"
#include "libs/vantoGlScene/NodeGroup.h"
#include "libs/vantoGlScene/Resource.h"
#include "libs/vantoGlScene/Script.h"
#include "libs/vantoGlScene/TimeCurve.h"
#include "libs/vantoGlScene/World.h"
#include "support/host/SceneDraws.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

#include <string>

using namespace glScene;
using vantoMath::vector3;

namespace
{
// A world with nodes A, B and C under the root, and helpers that add commands the way the factory does.
class SceneScriptTest : public ::testing::Test
{
protected:
    SceneScriptTest()
    {
        for (Node*& n : m_nodes)
        {
            // The distance of the element from the array's start gives the letter: the second
            // element is 1 away, so 'A' + 1 names it "B".
            n = new Node(std::string(1, static_cast<char>('A' + (&n - m_nodes))));
            // The component list makes the node part of the world; being a child of the root is
            // what gets its matrix updated.
            m_world.m_components.push_back(n);
            m_world.GetRoot()->m_children.push_back(n);
        }
    }

    // A command inside a script is on the world's list as well as the script's. With a null script
    // it stands alone, and the test starts it itself.
    template <class T>
    T& Add(Script* into, const std::string& name = "")
    {
        T* c = new T();
        c->m_name = name;
        m_world.m_commands.push_back(c);
        if (into != nullptr)
            into->m_commands.push_back(c);
        return *c;
    }
    template <class T>
    T& AddOver(Script* into, Node* node, float duration)
    {
        T& c = Add<T>(into);
        c.m_node = node;
        c.m_duration = duration;
        return c;
    }
    // The translation is relative: finishing it adds x to where the node stands, so applying it
    // twice moves the node twice as far.
    Translation& Move(Script* into, Node* node, float x, float duration)
    {
        Translation& m = AddOver<Translation>(into, node, duration);
        m.m_trans = vector3(x, 0, 0);
        return m;
    }
    SetVisibility& Show(Script* into, Node* node)
    {
        SetVisibility& s = Add<SetVisibility>(into);
        s.m_node = node;
        s.m_value = true;
        return s;
    }
    Sleep& SleepFor(Script* into, float seconds)
    {
        Sleep& s = Add<Sleep>(into);
        s.m_duration = seconds;
        return s;
    }
    // The default step of 0.25 s is exact in binary, so four frames are one second with no
    // rounding.
    void Frames(int count, float dt = 0.25f)
    {
        for (int i = 0; i < count; ++i)
            m_world.Update(dt);
    }

    World m_world;
    Node* m_nodes[3];
    Node* A() { return m_nodes[0]; }
    Node* B() { return m_nodes[1]; }
    Node* C() { return m_nodes[2]; }
};
}

TEST(SceneWorldTest, ANewWorldHoldsRootAndCurvesAndDrawsNothing)
{
    testrenderer::Start({});
    {
        World world;
        const char* const kNames[] = {"root", "speed_up_curve", "slow_down_curve", "boing_curve"};
        // A fatal check, because the loop below steps an iterator through four entries without
        // testing for the end.
        ASSERT_EQ(world.m_components.size(), 4u);
        auto it = world.m_components.begin();
        for (const char* name : kNames)
            EXPECT_EQ((*it++)->m_name, name);
        EXPECT_NE(dynamic_cast<BoingCurve*>(world.m_components.back()), nullptr);
        testrenderer::DrawList([&] { world.Render(); });
        EXPECT_TRUE(host::Gfx().NullReplays().Draws().empty());
    }
    testrenderer::Stop();
}

TEST(SceneWorldTest, NamesResolveWorldByWorldSkippingNulls)
{
    World screen, skin, shared;
    skin.m_components.push_back(new Node("both"));
    shared.m_components.push_back(new Node("both"));
    shared.m_components.push_back(new Node("sharedOnly"));
    Sleep* sleep = new Sleep();
    sleep->m_name = "wait here";
    shared.m_commands.push_back(sleep);
    // The order is the priority. "both" comes from the skin because it stands before the shared
    // world, and "root", which each world has, comes from the screen.
    const WorldList worlds{&screen, nullptr, &skin, &shared};
    EXPECT_EQ(WorldListFindComponent(worlds, "both"), skin.m_components.back());
    EXPECT_EQ(WorldListFindComponent(worlds, "sharedOnly"), shared.m_components.back());
    EXPECT_EQ(WorldListFindComponent(worlds, "root"), screen.GetRoot());
    EXPECT_EQ(WorldListFindComponent(worlds, "nowhere"), nullptr);
    EXPECT_EQ(WorldListFindCommand(worlds, "wait here"), sleep);
    EXPECT_EQ(WorldListFindCommand(worlds, "nowhere"), nullptr);
}

TEST_F(SceneScriptTest, TheRunningListStartsFinishesAndDropsCommands)
{
    Show(nullptr, C()).m_name = "show";
    C()->m_visible = false;
    m_world.m_runningCommands.push_back(m_world.m_commands.back());
    Frames(1);
    EXPECT_TRUE(C()->m_visible);
    EXPECT_TRUE(m_world.m_runningCommands.empty()) << "an instant command goes in one pass";

    Fade& fade = AddOver<Fade>(nullptr, A(), 1.0f);
    m_world.m_runningCommands.push_back(&fade);
    // Two steps of 0.5 s use up the fade's whole second, yet it stays listed until a third pass
    // finishes it.
    Frames(2, 0.5f);
    EXPECT_EQ(A()->m_color[3], 0.0f);
    EXPECT_EQ(m_world.m_runningCommands.size(), 1u) << "complete, finished on the next pass";
    Frames(1, 0.5f);
    EXPECT_TRUE(m_world.m_runningCommands.empty());

    // Listed twice: advances twice a frame, and is started again through its second entry once finished.
    Translation& move = Move(nullptr, B(), 10.0f, 1.0f);
    // Without a curve the move is proportional to time: 10 units in 1 s, so 2.5 for each advance
    // of 0.25 s.
    move.m_timeCurve = nullptr;
    m_world.m_runningCommands = {&move, &move};
    Frames(1);
    EXPECT_FLOAT_EQ(B()->m_pos.GetX(), 5.0f);
    // The first of these two frames brings the move from 5 to 10. In the second, the first entry
    // finishes and goes, and the other starts the move again and adds 2.5.
    Frames(2);
    EXPECT_FLOAT_EQ(B()->m_pos.GetX(), 12.5f);
    EXPECT_EQ(m_world.m_runningCommands.size(), 1u);
}

TEST_F(SceneScriptTest, AScriptRunsLikeATimelineAndFinishesMovesAfterASleepTwice)
{
    // [fade A over 0.5 s, move B by 100 over 1 s, sleep 1 s, show C, move A by 10 over 0.25 s]
    Script& script = Add<Script>(nullptr, "OnEnter");
    AddOver<Fade>(&script, A(), 0.5f);
    Move(&script, B(), 100.0f, 1.0f);
    SleepFor(&script, 1.0f);
    Show(&script, C());
    Move(&script, A(), 10.0f, 0.25f);
    C()->m_visible = false;
    m_world.m_runningCommands.push_back(&script);

    // One second passes: the fade and B's move run beside the sleep, since only the sleep holds
    // back what follows it.
    Frames(4);
    EXPECT_FALSE(C()->m_visible) << "the sleep uses up its second in frame 4";
    EXPECT_FLOAT_EQ(B()->m_pos.GetX(), 100.0f);
    EXPECT_TRUE(m_world.IsCommandRunning("OnEnter"));
    // Frame 5 shows C and also runs A's whole 0.25 s move, so the script is complete but still
    // listed.
    Frames(1);
    EXPECT_TRUE(C()->m_visible);
    EXPECT_FLOAT_EQ(A()->m_pos.GetX(), 10.0f);
    EXPECT_TRUE(script.IsCompleted());
    // The pass that drops the script finishes it, which adds A's 10 a second time. B's move stood
    // before the sleep and is not repeated.
    Frames(1);
    EXPECT_FALSE(m_world.IsCommandRunning("OnEnter"));
    EXPECT_FLOAT_EQ(A()->m_pos.GetX(), 20.0f) << "the finish applies the move after the sleep again";
    EXPECT_FLOAT_EQ(B()->m_pos.GetX(), 100.0f);
    EXPECT_FALSE(m_world.IsCommandRunning("nowhere"));
}

TEST_F(SceneScriptTest, EmptyAndNonBlockingScriptsComplete)
{
    // Started and finished by hand, without the running list: a script with no commands is
    // complete as soon as it starts.
    Script& empty = Add<Script>(nullptr);
    empty.Start();
    EXPECT_TRUE(empty.IsCompleted());
    EXPECT_FALSE(empty.IsBlocking());
    empty.Finish();

    Script& quick = Add<Script>(nullptr);
    Show(&quick, C());
    Move(&quick, A(), 10.0f, 0.5f);
    m_world.m_runningCommands.push_back(&quick);
    // Two frames cover the 0.5 s move; the third only drops the script.
    Frames(2);
    EXPECT_TRUE(quick.IsCompleted());
    EXPECT_FALSE(m_world.m_runningCommands.empty());
    Frames(1);
    EXPECT_TRUE(m_world.m_runningCommands.empty());
    EXPECT_FLOAT_EQ(A()->m_pos.GetX(), 10.0f) << "nothing followed a blocking command";
}

TEST_F(SceneScriptTest, ConsecutiveSleepsAddUp)
{
    Script& script = Add<Script>(nullptr);
    SleepFor(&script, 1.0f);
    SleepFor(&script, 1.0f);
    Show(&script, C());
    C()->m_visible = false;
    m_world.m_runningCommands.push_back(&script);
    // Two sleeps of 1 s take eight frames. Had they run side by side, C would show in frame 5.
    Frames(8);
    EXPECT_FALSE(C()->m_visible);
    Frames(1);
    EXPECT_TRUE(C()->m_visible);
}

TEST_F(SceneScriptTest, ANestedScriptHoldsItsParentOnlyUntilItsLastCommandStarted)
{
    Script& outer = Add<Script>(nullptr);
    Script& inner = Add<Script>(&outer);
    SleepFor(&inner, 0.5f);
    Move(&inner, B(), 10.0f, 1.0f);
    Show(&outer, C());
    C()->m_visible = false;
    m_world.m_runningCommands.push_back(&outer);
    // The inner sleep is used up in frame 2 and the inner move starts in frame 3. That is the
    // inner script's last command, so the outer one goes on in frame 4, while the 1 s move is at
    // most half done.
    Frames(3);
    EXPECT_FALSE(C()->m_visible);
    Frames(1);
    EXPECT_TRUE(C()->m_visible);
    EXPECT_LT(B()->m_pos.GetX(), 10.0f) << "the inner move still runs";
    EXPECT_TRUE(inner.IsRunning());
}

TEST_F(SceneScriptTest, CuttingAScriptShortBringsEverythingToItsEnd)
{
    // A repeating move never completes, which makes it a command that a Wait can hang on.
    Translation& forever = Move(nullptr, A(), 1.0f, 1.0f);
    forever.m_loopType = DurationCommand::LOOP_TYPE_REPEAT;
    m_world.m_runningCommands.push_back(&forever);

    struct Case
    {
        bool useWait;
    };
    for (const Case c : {Case{false}, Case{true}})
    {
        Script& script = Add<Script>(nullptr);
        Move(&script, B(), 100.0f, 2.0f);
        if (c.useWait)
            Add<Wait>(&script).m_waiting = &forever;
        else
            SleepFor(&script, 1.0f);
        Move(&script, B(), 10.0f, 1.0f);
        Show(&script, C());
        // Moves add to the node's position, so B has to be put back to zero before each case.
        B()->m_pos = vector3();
        C()->m_visible = false;
        m_world.m_runningCommands.push_back(&script);
        // Two seconds: the sleep case is past its 1 s pause and has shown C, while the wait case
        // still stands at its second command.
        Frames(8);
        EXPECT_EQ(C()->m_visible, !c.useWait) << "a wait on a command that never completes holds for ever";
        m_world.m_runningCommands.remove(&script);
        if (script.IsRunning())
            script.Finish();
        // B's first move had given 100; finishing runs what the wait held back, adding 10 and
        // showing C.
        if (c.useWait)
        {
            EXPECT_FLOAT_EQ(B()->m_pos.GetX(), 110.0f);
            EXPECT_TRUE(C()->m_visible);
        }
        for (const Command* inside : script.m_commands)
            EXPECT_FALSE(inside->IsRunning());
    }

    Script& cut = Add<Script>(nullptr);
    Move(&cut, B(), 100.0f, 2.0f);
    SleepFor(&cut, 1.0f);
    Move(&cut, B(), 10.0f, 1.0f);
    B()->m_pos = vector3();
    m_world.m_runningCommands.push_back(&cut);
    // After 0.5 s the script is inside its 1 s sleep and B's first move is a quarter through its
    // time.
    Frames(2);
    cut.Finish();
    EXPECT_FLOAT_EQ(B()->m_pos.GetX(), 110.0f) << "cut short in its sleep: the move jumps, the rest runs at once";
    m_world.m_runningCommands.remove(&cut);
}

TEST(SceneWorldTest, DestroyingAWorldFinishesItsScriptsThenUnloadsResources)
{
    testrenderer::Start({});
    // Declared before the world because it must outlive it: destroying the world finishes the
    // move, which writes to this node.
    Node outside("outside");
    uint32_t textureId = 0;
    {
        World world;
        Texture* texture = new Texture("tex");
        texture->m_tex = textureId = scenedraws::WhiteTexture();
        texture->m_ownsTexture = true;
        world.m_components.push_back(texture);
        Script* script = new Script();
        Translation* move = new Translation();
        move->m_node = &outside;
        move->m_duration = 5.0f;
        move->m_trans = vector3(0, 30, 0);
        Sleep* sleep = new Sleep();
        sleep->m_duration = 3.0f;
        script->m_commands = {move, sleep};
        world.m_commands = {script, move, sleep};
        world.m_runningCommands.push_back(script);
        // Only 0.5 s of the 5 s move has passed, so the full 30 seen after the scope must come
        // from the world's destruction.
        world.Update(0.5f);
        EXPECT_TRUE(host::Gfx().Textures().Exists(textureId));
    }
    EXPECT_FLOAT_EQ(outside.m_pos.GetY(), 30.0f);
    EXPECT_FALSE(host::Gfx().Textures().Exists(textureId));
    testrenderer::Stop();
}

TEST(SceneWorldTest, OnlyNodesBelowTheRootGetNewMatrices)
{
    World world;
    NodeGroup* group = new NodeGroup("group");
    Node* inside = new Node("inside");
    // A component of the world that is left out of the root's tree.
    Node* loose = new Node("loose");
    world.m_components.insert(world.m_components.end(), {group, inside, loose});
    world.GetRoot()->m_children.push_back(group);
    group->m_children.push_back(inside);
    group->m_pos = vector3(10, 20, 0);
    inside->m_pos = vector3(1, 2, 0);
    loose->m_pos = vector3(5, 5, 0);
    // A step of no time still updates matrices. The group's offset adds to the child's: 10 + 1 =
    // 11 and 20 + 2 = 22.
    world.Update(0.0f);
    vantoMath::AABBox box(0, 0, 0, 0, 0, 0);
    inside->GetAABBox(box);
    EXPECT_EQ(box.TL.GetX(), 11.0f);
    EXPECT_EQ(box.TL.GetY(), 22.0f);
    // The box still holds 11 from the call before, so the 0 shows that the loose node wrote it,
    // from a matrix that never took up its position of 5.
    loose->GetAABBox(box);
    EXPECT_EQ(box.TL.GetX(), 0.0f);
}
