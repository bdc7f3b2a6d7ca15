/*
 * Feeds small Lua chunks to a scene Factory and inspects the World it fills. A load runs the chunk
 * at once: the functions it calls add components and commands to the world's two lists, turn names
 * into pointers, and print a line starting with "scene " for a fault. The tests therefore capture
 * stdout around a load, keep those report lines, and look the objects up by name and type. Loading
 * a command does not run it; a test that needs its effect pushes it onto m_runningCommands and
 * calls Update.
 */
#include "main/scene/Factory.h"

#include "libs/vantoGlScene/NodeGroup.h"
#include "libs/vantoGlScene/Resource.h"
#include "libs/vantoGlScene/Script.h"
#include "libs/vantoGlScene/Sprite.h"
#include "libs/vantoGlScene/Text.h"
#include "libs/vantoGlScene/TimeCurve.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace glScene;

namespace
{
// Gives null both when the name is missing and when the component found has another type, so a
// non-null result checks name and kind together.
template <class T>
T* Find(World& world, const std::string& name)
{
    return dynamic_cast<T*>(CmpListFindByName(world.m_components, name));
}

// Commands live in a list of their own, so a command and a component may share a name without
// hiding each other here.
template <class T>
T* FindCommand(World& world, const std::string& name)
{
    return dynamic_cast<T*>(CmdListFindByName(world.m_commands, name));
}

// The lines a chunk printed that report a fault in it.
std::vector<std::string> Reports(const std::string& printed)
{
    std::vector<std::string> lines;
    std::istringstream in(printed);
    for (std::string line; std::getline(in, line);)
    {
        // rfind with position 0 can match only at the start of the line, which makes this a prefix
        // test. Ordinary progress output, such as the font name line, is dropped.
        if (line.rfind("scene ", 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

// The chunk's size is passed along with its text, and the name is what the factory puts into its
// reports. Output other than reports is lost to the caller, so a test that wants it must capture
// stdout itself.
std::vector<std::string> RunChunk(Factory& factory, const std::string& chunk, const char* name = "test.lua")
{
    ::testing::internal::CaptureStdout();
    factory.Load(chunk.c_str(), chunk.size(), name);
    return Reports(::testing::internal::GetCapturedStdout());
}

// Covers the scene functions in one chunk, with odd values mixed in that must be accepted without
// a report: an unknown drawOrigin, a colour beyond 32 bits, a boolean inside a text list, an empty
// timeCurve, an alpha on FadeIn and a rot that is not a number. Order matters, because names are
// looked up while the chunk runs: textures, fonts, nodes and awaited commands come before the
// calls that use them.
const char kEverything[] = R"(
CreateTexture{ name = "tex", filename = "textures/a.tex" }
CreateFont{ name = "font", filename = "fonts/menu.fnt" }
CreateUserData{ name = "data", filename = "scripts/x.lua" }
CreateNodeGroup{ name = "menu", pos = { x = 10, y = 20 }, rot = 5, visible = false, color = 0x80FF0040 }
CreateSprite{ name = "bg", texture = "tex", size = { x = 100 }, scale = { x = 2 }, drawOrigin = "centre" }
CreateSprite{ name = "plain", texture = "tex", drawOrigin = "Middle", color = 4294967296 * 2 }
CreateText{ name = "lines", text = { "A", "B", 3, true, "C" }, font = "font", fontSize = 23.7,
            size = { x = 400, y = 60 }, xAlign = "Right", yAlign = "Bottom" }
CreateText{ name = "left", text = "ONE", xAlign = "Left" }
ConnectChild{ parent = "root", child = "menu" }
ConnectChild{ parent = "menu", child = "bg" }
StartScript{ name = "A" }
  Sleep{ name = "nap", duration = 1 }
  StartScript{ name = "B" }
    Show{ name = "show", node = "bg" }
  EndScript{}
  Hide{ name = "hide", node = "bg" }
Move{ name = "move", node = "bg", duration = 2, translation = { x = 5 } }
Judder{ name = "judder", node = "bg", duration = 0.5, translation = { y = -3 }, timeCurve = "" }
MoveTo{ name = "moveTo", node = "menu", duration = 1, translation = { x = 7, y = 8 }, timeCurve = "boing_curve" }
Rotate{ name = "rotate", node = "menu", duration = 1, rotation = 90, timeCurve = "speed_up_curve" }
Scale{ name = "scale", node = "bg", duration = 1, scale = { x = 1 } }
ScaleTo{ name = "scaleTo", node = "bg", duration = 1, scale = { x = 3, y = 3, z = 3 } }
Fade{ name = "fade", node = "bg", duration = 1, alpha = 0.25 }
FadeIn{ name = "fadeIn", node = "bg", duration = 1, alpha = 0.25 }
FadeOut{ name = "fadeOut", node = "bg", duration = 1 }
SetNode{ name = "set", node = "bg", pos = { x = 1 }, rot = "not a number", scale = { y = 4 } }
SetOrigin{ name = "origin", node = "menu" }
Wait{ name = "wait", command = "move" }
)";
}

TEST(SceneFactoryTest, BuildsEveryKindFromLuaTables)
{
    World world;
    {
        // The factory is gone before the checks below start, so they also show that what it built
        // lives on in the world.
        Factory factory(world);
        ::testing::internal::CaptureStdout();
        // The size leaves out the array's closing terminator, which is not part of the script.
        factory.Load(kEverything, sizeof(kEverything) - 1, "everything.lua");
        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(Reports(printed).empty()) << printed;
        EXPECT_NE(printed.find("Font name is : font\n"), std::string::npos);
    }
    ASSERT_NE(Find<Texture>(world, "tex"), nullptr);
    EXPECT_EQ(Find<Texture>(world, "tex")->m_filename, "textures/a.tex");
    EXPECT_EQ(Find<Font>(world, "font")->m_filename, "fonts/menu.fnt");
    EXPECT_EQ(Find<UserDataResource>(world, "data")->m_filename, "scripts/x.lua");

    NodeGroup* menu = Find<NodeGroup>(world, "menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_pos.GetY(), 20.0f);
    EXPECT_EQ(menu->m_rot, 5.0f);
    EXPECT_FALSE(menu->m_visible);
    EXPECT_EQ(menu->GetColor32(), 0x80FF0040u);
    EXPECT_EQ(world.GetRoot()->m_children.front(), menu);

    Sprite* bg = Find<Sprite>(world, "bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->m_texture, Find<Texture>(world, "tex"));
    EXPECT_EQ(bg->m_size.GetX(), 100.0f);
    EXPECT_EQ(bg->m_scale.GetX(), 2.0f);
    EXPECT_EQ(bg->m_scale.GetY(), 0.0f) << "a sprite reads its scale again from (0, 0, 0)";
    EXPECT_EQ(bg->m_posMode, Sprite::C);
    // "Middle" is not a known origin and falls back to top left without a report.
    EXPECT_EQ(Find<Sprite>(world, "plain")->m_posMode, Sprite::TL);
    // 4294967296 * 2 is 2 to the power 33. Cut to its low 32 bits it would be 0, a fully
    // transparent black, but the sprite stays opaque white.
    EXPECT_EQ(Find<Sprite>(world, "plain")->GetColor32(), 0xFFFFFFFFu);
    EXPECT_EQ(menu->m_children.front(), bg);

    Text* lines = Find<Text>(world, "lines");
    ASSERT_NE(lines, nullptr);
    // The number 3 is taken as text, while the boolean ends the list, so the "C" after it is not
    // read.
    EXPECT_EQ(lines->m_textvect, (std::vector<std::string>{"A", "B", "3"}));
    EXPECT_EQ(lines->m_font, Find<Font>(world, "font"));
    EXPECT_FLOAT_EQ(lines->m_fontSize, 23.7f);
    EXPECT_EQ(lines->m_fontFlags, 20u);
    EXPECT_EQ(lines->m_size.GetY(), 60.0f);
    EXPECT_EQ(Find<Text>(world, "left")->m_fontFlags, 8u);
    EXPECT_EQ(Find<Text>(world, "left")->m_textvect, (std::vector<std::string>{"ONE"}));

    Script* a = FindCommand<Script>(world, "A");
    Script* b = FindCommand<Script>(world, "B");
    ASSERT_TRUE(a && b);
    // A StartScript inside an open script becomes an entry of that script and then collects the
    // commands that follow. The single EndScript ends the collecting for both: Hide comes after it
    // and is in neither list.
    EXPECT_EQ(a->m_commands, (CommandList{FindCommand<Command>(world, "nap"), b}));
    EXPECT_EQ(b->m_commands, (CommandList{FindCommand<Command>(world, "show")}));
    EXPECT_FALSE(FindCommand<SetVisibility>(world, "hide")->m_value);
    EXPECT_TRUE(FindCommand<SetVisibility>(world, "show")->m_value);

    Translation* move = FindCommand<Translation>(world, "move");
    EXPECT_EQ(move->m_node, bg);
    EXPECT_EQ(move->m_duration, 2.0f);
    EXPECT_EQ(move->m_trans.GetX(), 5.0f);
    // Move names no curve and gets slow_down_curve. An empty string, as in Judder, is the way to
    // ask for no curve at all.
    EXPECT_EQ(move->m_timeCurve, Find<SinCurve>(world, "slow_down_curve"));
    EXPECT_EQ(FindCommand<Translation>(world, "judder")->m_timeCurve, nullptr);
    EXPECT_EQ(FindCommand<Translation>(world, "judder")->m_trans.GetY(), -3.0f);
    TranslationTo* moveTo = FindCommand<TranslationTo>(world, "moveTo");
    EXPECT_EQ(moveTo->m_targetTrans.GetY(), 8.0f);
    EXPECT_EQ(moveTo->m_timeCurve, Find<BoingCurve>(world, "boing_curve"));
    EXPECT_EQ(FindCommand<RotateCommand>(world, "rotate")->m_rotation, 90.0f);
    EXPECT_EQ(FindCommand<RotateCommand>(world, "rotate")->m_timeCurve, Find<HermitCurve>(world, "speed_up_curve"));
    EXPECT_EQ(FindCommand<ScaleCommand>(world, "scale")->m_scale.GetX(), 1.0f);
    EXPECT_EQ(FindCommand<ScaleToCommand>(world, "scaleTo")->m_targetScale.GetZ(), 3.0f);
    EXPECT_EQ(FindCommand<Fade>(world, "fade")->m_targetAlpha, 0.25f);
    // FadeIn was given alpha 0.25, but its target stays 1; only plain Fade takes the target from
    // the table.
    EXPECT_EQ(FindCommand<Fade>(world, "fadeIn")->m_targetAlpha, 1.0f);
    EXPECT_EQ(FindCommand<Fade>(world, "fadeOut")->m_targetAlpha, 0.0f);
    SetNode* set = FindCommand<SetNode>(world, "set");
    // The flags record which fields were usable. The text given for rot leaves its flag unset, so
    // applying the command should not depend on a rotation value.
    EXPECT_EQ(set->m_flags, unsigned(SetNode::kSetPos | SetNode::kSetScale));
    EXPECT_EQ(set->m_scale.GetY(), 4.0f);
    // An axis left out of SetNode's scale is 1, unlike the sprite's scale above, where it is 0.
    EXPECT_EQ(set->m_scale.GetX(), 1.0f);
    EXPECT_EQ(FindCommand<SetOrigin>(world, "origin")->m_node, menu);
    EXPECT_EQ(FindCommand<Wait>(world, "wait")->m_waiting, move);
    // Commands inside scripts are in the world's list as well, so A, B, nap and show all count
    // towards the 17. EndScript adds nothing.
    EXPECT_EQ(world.m_commands.size(), 17u);
}

TEST(SceneFactoryTest, FaultsAreReportedOnceAndTheRestIsBuilt)
{
    // One chunk with a piece of text its single report must contain.
    struct Case
    {
        const char* chunk;
        const char* report;
        bool builds = true; // a chunk that does not compile builds nothing
    };
    // Most rows build 'kept' first, so the test can tell a fault that leaves earlier work standing
    // from a chunk that never started. A name that exists but has the wrong kind is tried next to
    // one that does not exist, as with 'ghost' and 'speed_up_curve' for Show. For 0/0 the expected
    // text stops before the number, because the printed form of NaN differs between platforms. The
    // two limit rows would otherwise run without end: an empty loop, and a pattern of forty 'a*'
    // that backtracks over forty letters looking for a 'b'.
    const Case kCases[] = {
        {"CreateNodeGroup{ name = 'kept' } CreateNodeGroup{ name = ", "lua error: [string \"bad.lua\"]:1:", false},
        {"CreateNodeGroup{ name = 'kept' } undefinedFunction()", "attempt to call global 'undefinedFunction'"},
        {"CreateNodeGroup{ name = 'kept' } Move{ node = 'ghost', duration = 1, translation = { x = 1 } }",
         "Move: Can't find node for :ghost"},
        {"CreateNodeGroup{ name = 'kept' } Show{ node = 'speed_up_curve' }",
         "Show: Can't find node for :speed_up_curve"},
        {"CreateNodeGroup{ name = 'kept' } CreateSprite{ name = 's', texture = 'ghost' }",
         "Cannot find texture 'ghost' for sprite 's'"},
        {"CreateNodeGroup{ name = 'kept' } CreateSprite{ name = 's', texture = 'kept' }",
         "Component 'kept' for sprite 's' is not a texture"},
        {"CreateNodeGroup{ name = 'kept' } CreateSprite{ name = 's' }",
         "Expected string while looking for field 'texture'"},
        {"CreateNodeGroup{ name = 'kept' } CreateText{ name = 't', font = 'ghost' }", "Cannot find font 'ghost'"},
        {"CreateNodeGroup{ name = 'kept' } CreateText{ name = 't', font = 'root' }",
         "'root' for text 't' is not a font"},
        {"CreateNodeGroup{ name = 'kept' } Fade{ node = 'kept', duration = 1, timeCurve = 'wobble' }",
         "Cannot find time curve 'wobble'"},
        {"CreateNodeGroup{ name = 'kept' } Fade{ node = 'kept', duration = 1, timeCurve = 'root' }",
         "'root' is not a time curve"},
        {"CreateNodeGroup{ name = 'kept' } CreateSprite('kept')", "CreateSprite: Expected a table"},
        {"CreateNodeGroup{ name = 'kept' } CreateNodeGroup{ name = {} }",
         "Expected string while looking for field 'name'"},
        {"CreateNodeGroup{ name = 'kept', color = -1 }", "Negative colour -1"},
        {"CreateNodeGroup{ name = 'kept' } ConnectChild{ parent = 'ghost', child = 'kept' }", "Can't find 'ghost'"},
        {"CreateNodeGroup{ name = 'kept' } ConnectChild{ parent = 'root', child = 'ghost' }", "Can't find 'ghost'"},
        {"CreateNodeGroup{ name = 'kept' } ConnectChild{ parent = 'root', child = 'boing_curve' }",
         "Child 'boing_curve' is not a node"},
        {"CreateNodeGroup{ name = 'kept' } CreateText{ name = 't' } ConnectChild{ parent = 't', child = 'kept' }",
         "Parent 't' is not a node group"},
        {"CreateNodeGroup{ name = 'kept' } ConnectChild{ parent = 'root', child = 'kept' } "
         "ConnectChild{ parent = 'kept', child = 'root' }",
         "'root' under 'kept' would make a loop"},
        {"CreateNodeGroup{ name = 'kept' } ConnectChild{ parent = 'kept', child = 'kept' }", "would make a loop"},
        {"CreateNodeGroup{ name = 'kept' } Wait{ command = 'ghost' }", "Can't find command 'ghost'"},
        {"CreateNodeGroup{ name = 'kept' } Wait{ name = 'w', command = 'w' }", "'w' waits for itself"},
        {"CreateNodeGroup{ name = 'kept' } Move{ node = 'kept', duration = 1 }", "Missing field 'translation'"},
        {"CreateNodeGroup{ name = 'kept' } Rotate{ node = 'kept', duration = 1 }", "Missing field 'rotation'"},
        {"CreateNodeGroup{ name = 'kept' } ScaleTo{ node = 'kept', duration = 1 }", "Missing field 'scale'"},
        {"CreateNodeGroup{ name = 'kept' } FadeIn{ node = 'kept' }", "Expected a number for field 'duration'"},
        {"CreateNodeGroup{ name = 'kept' } FadeIn{ node = 'kept', duration = -2 }", "Bad duration -2"},
        {"CreateNodeGroup{ name = 'kept' } Sleep{ duration = 0/0 }", "Bad duration"},
        {"CreateNodeGroup{ name = 'kept' } while true do end", "instruction limit"},
        {"CreateNodeGroup{ name = 'kept' } string.find(string.rep('a', 40), string.rep('a*', 40) .. 'b')",
         "limit reached"},
        {"\033LuaQ", "precompiled chunks are not accepted", false},
        {"", "no script (the file is empty or missing)", false},
    };
    for (const Case& c : kCases)
    {
        // A fresh world for each row keeps a 'kept' built by an earlier row from being found in
        // this one.
        World world;
        Factory factory(world);
        const std::vector<std::string> reports = RunChunk(factory, c.chunk, "bad.lua");
        // Exactly one report is wanted, and the test must stop here otherwise, since reports[0] is
        // read next.
        ASSERT_EQ(reports.size(), 1u) << c.chunk;
        EXPECT_EQ(reports[0].rfind("scene bad.lua: ", 0), 0u) << reports[0];
        EXPECT_NE(reports[0].find(c.report), std::string::npos) << reports[0];
        EXPECT_EQ(Find<NodeGroup>(world, "kept") != nullptr, c.builds) << c.chunk;

        // Whatever was built runs without touching what was never found.
        for (Command* command : world.m_commands)
            world.m_runningCommands.push_back(command);
        // Three steps of 0.5 make 1.5, which is past the longest duration in the table, 1, so
        // timed commands also reach their end.
        for (int frame = 0; frame < 3; ++frame)
            world.Update(0.5f);
        world.Render();
    }
}

TEST(SceneFactoryTest, ScriptsReachOnlyWhatTheSceneFunctionsOffer)
{
    World world;
    Factory factory(world);
    // The names in the first condition are joined by "or", so a single one that is reachable
    // builds "leak". The second condition needs all three library calls to work. Overwriting
    // __factory and __script must not cut the scene functions off from their factory, which the
    // last group proves.
    const char kChunk[] = R"(
        if io or os or dofile or require or loadstring or print or setmetatable or debug or load or next then
            CreateNodeGroup{ name = "leak" }
        end
        if string.format("%d", 3) == "3" and math.floor(2.5) == 2 and table.concat({ "a" }) == "a" then
            CreateNodeGroup{ name = "libraries" }
        end
        __factory = nil
        __script = "x"
        CreateNodeGroup{ name = "still works" }
    )";
    EXPECT_TRUE(RunChunk(factory, kChunk).empty());
    // This count is also what catches "leak": it would be a seventh component.
    EXPECT_EQ(world.m_components.size(), 6u) << "root, three curves and the two groups";
    EXPECT_NE(Find<NodeGroup>(world, "libraries"), nullptr);
}

TEST(SceneFactoryTest, FactoriesOverOneWorldShareItsNames)
{
    World world, skin;
    skin.m_components.push_back(new Texture("skinTex"));
    {
        // The first factory ends with this block, so the second one can find 'n' and 'pause' only
        // through the world they share.
        Factory first(world);
        EXPECT_TRUE(RunChunk(first, "CreateNodeGroup{ name = 'n' } Sleep{ name = 'pause', duration = 1 }").empty());
    }
    Factory second(world);
    // Names may also be resolved in the worlds listed here. The sprite is created in the factory's
    // own world, while its texture pointer leads into skin, so skin has to outlive the use of that
    // sprite.
    second.m_resolveWorlds.push_back(&skin);
    EXPECT_TRUE(RunChunk(second,
                         "Wait{ name = 'w', command = 'pause' } CreateSprite{ name = 's', texture = 'skinTex' } "
                         "Hide{ name = 'h', node = 'n' }")
                    .empty());
    EXPECT_EQ(FindCommand<Wait>(world, "w")->m_waiting, FindCommand<Sleep>(world, "pause"));
    EXPECT_EQ(Find<Sprite>(world, "s")->m_texture, skin.m_components.back());
    // Building Hide changed nothing yet. It acts once it is among the running commands and the
    // world is updated, and one short step is enough.
    world.m_runningCommands.push_back(FindCommand<Command>(world, "h"));
    world.Update(0.1f);
    EXPECT_FALSE(Find<NodeGroup>(world, "n")->m_visible);

    // Globals persist between chunks of one factory.
    EXPECT_TRUE(RunChunk(second, "shared = 'later'").empty());
    // The name comes from a variable set by the previous chunk, so both chunks must run in the
    // same Lua state.
    EXPECT_TRUE(RunChunk(second, "CreateNodeGroup{ name = shared }").empty());
    EXPECT_NE(Find<NodeGroup>(world, "later"), nullptr);
}

TEST(SceneFactoryTest, UserDataRunsWithoutItsOwnTerminator)
{
    World world;
    Factory factory(world);
    UserDataResource empty("empty");
    ::testing::internal::CaptureStdout();
    FactoryLoadUserData(factory, empty);
    EXPECT_EQ(Reports(::testing::internal::GetCapturedStdout()),
              std::vector<std::string>{"scene empty: no script (the file is empty or missing)"});

    const std::string script = "CreateNodeGroup{ name = 'fromData' }";
    UserDataResource data("scripts/data.lua");
    data.m_filename = "scripts/data.lua";
    // The buffer holds exactly the script's bytes with nothing after them, so the loader has to go
    // by m_size. Treating m_data as a C string would read past its end.
    data.m_size = script.size();
    data.m_data = new unsigned char[script.size()];
    std::copy(script.begin(), script.end(), data.m_data);
    FactoryLoadUserData(factory, data);
    EXPECT_NE(Find<NodeGroup>(world, "fromData"), nullptr);
    // Root, three curves and 'fromData' make five; the empty resource added nothing.
    EXPECT_EQ(world.m_components.size(), 5u);
}

TEST(SceneFactoryTest, TooManyObjectsStopTheBuildWithOneReport)
{
    World world;
    Factory factory(world);
    const std::vector<std::string> reports =
        RunChunk(factory, "for i = 1, 10005 do CreateNodeGroup{ name = 'g' .. i } end");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("More than 10000 scene objects"), std::string::npos);
    // The root and the three curves come with the world and its factory and are not charged
    // against the limit.
    EXPECT_EQ(world.m_components.size(), 4u + Factory::kMaxObjects);
}
