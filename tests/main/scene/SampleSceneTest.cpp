// The sample disc's front-end scenes, loaded the way the front end loads them: the shared world and skin 0's
// world from their world.lua with their resources, then each screen's world from scripts/shared.lua,
// scripts/wii.lua and the screen's own script, with the skin and shared worlds in reach.
#include "libs/vantoGlScene/NodeGroup.h"
#include "libs/vantoGlScene/Resource.h"
#include "libs/vantoGlScene/Sprite.h"
#include "libs/vantoGlScene/Text.h"
#include "libs/vantogl/vantogl.h"
#include "main/gfx/Font/FontManager.h"
#include "main/gfx/textures/TextureFileReader.h"
#include "main/io/GameFile.h"
#include "main/memory/AssetMemory.h"
#include "main/scene/Factory.h"
#include "main/scene/SceneText.h"
#include "main/scene/WorldLoading.h"
#include "main/utils/Language.h"
#include "support/host/TestHost.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace glScene;

namespace
{
// Picks the faults out of a captured log: lines that start with "scene " and lines that hold
// WARNING or ERROR anywhere. The match is case-sensitive, and an empty result means a quiet load.
std::vector<std::string> FaultLines(const std::string& printed)
{
    std::vector<std::string> lines;
    std::istringstream in(printed);
    for (std::string line; std::getline(in, line);)
    {
        if (line.rfind("scene ", 0) == 0 || line.find("WARNING") != std::string::npos ||
            line.find("ERROR") != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

class SampleSceneTest : public ::testing::Test
{
protected:
    // Each test calls this first, instead of it running from SetUp, because the capture test needs
    // other renderer options. Enter relies on the two worlds loaded here.
    void Start(const testrenderer::Options& options)
    {
        testrenderer::Start(options);
        InstallTextureFileReader();
        InitAssetMemory();
        m_mark = PlaceAssetMemoryWaterMark();
        ::testing::internal::CaptureStdout();
        LoadSkin("frontend/skins/shared", m_shared);
        LoadSkin("frontend/skins/0", m_skin);
        const std::vector<std::string> faults = FaultLines(::testing::internal::GetCapturedStdout());
        // The message is evaluated only when the expectation fails, so front() is not reached on
        // an empty list.
        EXPECT_TRUE(faults.empty()) << faults.front();
    }
    void TearDown() override
    {
        // The printer goes before the fonts are cleared, and the screen before the skin and shared
        // worlds its scripts were resolved against. Asset memory is wound back once the three
        // worlds are gone, and the renderer stops last because destroying a world unloads its
        // textures.
        Text::SetPrinter(nullptr);
        CFontManager::ms_instance.Clear();
        m_screen.reset();
        m_skin.Clear();
        m_shared.Clear();
        RestoreAssetMemoryWaterMark(m_mark);
        testrenderer::Stop();
    }

    struct OwnedWorld
    {
        std::unique_ptr<World> world = std::make_unique<World>();
        void Clear() { world.reset(); }
    };

    static void LoadSkin(const std::string& root, OwnedWorld& into)
    {
        std::string script;
        ASSERT_TRUE(ReadGameFile(root + "/world.lua", script)) << root;
        {
            Factory factory(*into.world);
            factory.Load(script.c_str(), script.size(), (root + "/world.lua").c_str());
        }
        // The scale has to be set before the resources are loaded, because the pages take it over
        // when the typeface is built.
        for (Component* c : into.world->m_components)
        {
            if (Font* font = dynamic_cast<Font*>(c))
                font->m_textureScale = 0.5f;
        }
        LoadWorldResources(*into.world, root);
    }

    // Builds the screen's world; answers the fault lines printed while doing so.
    std::vector<std::string> Enter(const std::string& script)
    {
        // Replaces the former screen before the capture begins, so whatever its scripts print
        // while being finished is not counted against the new one.
        m_screen = std::make_unique<World>();
        ::testing::internal::CaptureStdout();
        {
            Factory factory(*m_screen);
            // Worlds are searched in list order, so a name held by both resolves to the skin's
            // component.
            factory.m_resolveWorlds.push_back(m_skin.world.get());
            factory.m_resolveWorlds.push_back(m_shared.world.get());
            for (const std::string& name : {std::string("scripts/shared.lua"), std::string("scripts/wii.lua"), script})
            {
                UserDataResource* data =
                    dynamic_cast<UserDataResource*>(WorldListFindComponent(factory.m_resolveWorlds, name));
                // A script that is missing or of another type gives null. ASSERT cannot be used in
                // a function that returns a value, so the loop goes on with the next script.
                EXPECT_NE(data, nullptr) << name;
                if (data != nullptr)
                    FactoryLoadUserData(factory, *data);
            }
        }
        Language::SetupComponentsString(m_screen->m_components);
        return FaultLines(::testing::internal::GetCapturedStdout());
    }

    // An unknown name is ignored without a failure, and Settle could then succeed at once. Check
    // CommandExists first where the command matters.
    void Run(const std::string& command)
    {
        if (Command* c = CmdListFindByName(m_screen->m_commands, command))
            m_screen->m_runningCommands.push_back(c);
    }

    // Frames of 1/60 s until nothing runs; false when that takes more than ten seconds.
    bool Settle()
    {
        // 600 frames of 1/60 s make the ten seconds. Update comes before the check, so one frame
        // passes even with nothing running.
        for (int frame = 0; frame < 600; ++frame)
        {
            m_screen->Update(1.0f / 60.0f);
            if (m_screen->m_runningCommands.empty())
                return true;
        }
        return false;
    }

    template <class T>
    T* Find(const std::string& name)
    {
        return dynamic_cast<T*>(CmpListFindByName(m_screen->m_components, name));
    }

    OwnedWorld m_shared;
    OwnedWorld m_skin;
    std::unique_ptr<World> m_screen;
    uint32_t m_mark = 0;
};
}

TEST_F(SampleSceneTest, EveryScreenScriptBuildsAndRunsItsScriptsToTheEnd)
{
    Start({});
    std::vector<std::string> screens;
    // The shared world's user data resources serve as the list of screens once the two common
    // scripts are left out, so a new screen script is picked up without a change here.
    for (const Component* c : m_shared.world->m_components)
    {
        const UserDataResource* data = dynamic_cast<const UserDataResource*>(c);
        if (data == nullptr)
            continue;
        EXPECT_NE(data->m_data, nullptr) << data->m_name;
        if (data->m_name != "scripts/shared.lua" && data->m_name != "scripts/wii.lua")
            screens.push_back(data->m_name);
    }
    // Keeps the loop below from passing with nothing to test.
    EXPECT_GE(screens.size(), 1u);
    for (const std::string& screen : screens)
    {
        const std::vector<std::string> faults = Enter(screen);
        EXPECT_TRUE(faults.empty()) << screen << ": " << faults.front();
        for (const char* command : {"background", "OnEnter", "OnExit"})
            EXPECT_TRUE(m_screen->CommandExists(command)) << screen << " " << command;
        // Both run side by side and Settle waits for both, so a background that looped for ever
        // would fail the test.
        Run("background");
        Run("OnEnter");
        EXPECT_TRUE(Settle()) << screen << " enters";
        Run("OnExit");
        EXPECT_TRUE(Settle()) << screen << " exits";
    }
}

TEST_F(SampleSceneTest, TheTitleSceneEndsItsEntryWhereTheDataPutsIt)
{
    Start({});
    ASSERT_TRUE(Enter("scripts/title.lua").empty());
    NodeGroup* title = Find<NodeGroup>("titleGroup");
    Sprite* underline = Find<Sprite>("titleUnderline");
    ASSERT_TRUE(title && underline);
    Run("background");
    Run("OnEnter");
    // One frame in, the fade and the zoom have hardly begun, so values near their start show that
    // the entry animates.
    m_screen->Update(1.0f / 60.0f);
    EXPECT_LT(title->m_color[3], 0.1f) << "the entry starts from transparent";
    EXPECT_LT(title->m_scale.GetX(), 0.7f);
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(title->m_color[3], 1.0f);
    EXPECT_FLOAT_EQ(title->m_scale.GetX(), 1.0f);
    EXPECT_FLOAT_EQ(underline->m_scale.GetX(), 1.0f);
    EXPECT_FLOAT_EQ(Find<NodeGroup>("frame")->m_color[3], 1.0f);
    EXPECT_EQ(Find<Text>("titleName")->m_text, "Trillo");
}

// The title as the picture shows it, through the OpenGL replayer; the frame is also written as a PNG.
TEST_F(SampleSceneTest, TheTitleSceneCapture)
{
    const std::string png = std::string(testhost::ScratchDir()) + "/frame_00001.png";
    // A picture left by an earlier run would satisfy the exists check below.
    std::filesystem::remove(png);
    Start({host::GfxForm::kOpenGl, true, host::kTvNtsc, {1}});
    // The renderer may come up in another form than the one asked for. TearDown still runs after
    // the skip.
    if (host::Gfx().Form() != host::GfxForm::kOpenGl)
        GTEST_SKIP() << "no OpenGL context on this machine";
    CFontManager::ms_instance.Init();
    InstallSceneTextPrinter();
    ASSERT_TRUE(Enter("scripts/title.lua").empty());
    Run("background");
    Run("OnEnter");
    ASSERT_TRUE(Settle());
    m_screen->SetGlobalFade(1.0f);
    testrenderer::DrawList([&] { m_screen->Render(); });
    const std::vector<uint8_t> rgb = testrenderer::SwapAndRead();
    ASSERT_FALSE(rgb.empty());
    EXPECT_TRUE(std::filesystem::exists(png)) << png;

    struct Probe
    {
        const char* what;
        float x, y; // virtual screen
        testrenderer::Rgb colour;
    };
    const Probe kProbes[] = {
        // The bands along the top and bottom are the menu layer's frame, not the screen's.
        {"no band of its own", 100, 48, {0, 0, 0}},
        {"title plate", 853.5f - 380, 300, {0x1c, 0x2f, 0x6b}},
        {"underline", 853.5f + 300, 436, {0xf0, 0x8c, 0x1e}},
        {"nothing", 100, 600, {0, 0, 0}},
    };
    for (const Probe& p : kProbes)
    {
        // Scales from the 1707 by 960 virtual screen to real pixels: on a display 640 wide, the
        // plate's x of 473.5 becomes 473.5 * 640 / 1707 = 177.
        const int px = static_cast<int>(p.x * vantoGlDisplayWidth() / 1707.0f);
        const int py = static_cast<int>(p.y * vantoGlDisplayHeight() / 960.0f);
        const testrenderer::Rgb seen = testrenderer::PixelAt(rgb, px, py);
        EXPECT_NEAR(seen.r, p.colour.r, 12) << p.what << " " << testrenderer::Describe(seen);
        EXPECT_NEAR(seen.g, p.colour.g, 12) << p.what << " " << testrenderer::Describe(seen);
        EXPECT_NEAR(seen.b, p.colour.b, 12) << p.what << " " << testrenderer::Describe(seen);
    }
    // Text is drawn in the plate: somewhere along the name's line the plate's colour gives way to glyphs.
    bool glyphs = false;
    for (int x = 0; x < static_cast<int>(vantoGlDisplayWidth()); ++x)
    {
        const testrenderer::Rgb seen =
            testrenderer::PixelAt(rgb, x, static_cast<int>(280 * vantoGlDisplayHeight() / 960));
        // Neither the plate (28, 47, 107) nor the underline (240, 140, 30) has three channels
        // above 200, so neither can pass for a glyph.
        glyphs = glyphs || (seen.r > 200 && seen.g > 200 && seen.b > 200);
    }
    EXPECT_TRUE(glyphs) << "the title's name";
}
