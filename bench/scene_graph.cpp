// The scene graph's two costs: building the largest sample screen from its Lua scripts, and one frame of a
// 500-node scene (commands, updates, world matrices and recording the display list).
#include "base/Edition.h"
#include "host/clock/Clock.h"
#include "host/gfx/Gfx.h"
#include "host/settings/Settings.h"
#include "libs/vantoGlScene/NodeGroup.h"
#include "libs/vantoGlScene/Resource.h"
#include "libs/vantoGlScene/Sprite.h"
#include "libs/vantoGlScene/TimeCurve.h"
#include "libs/vantogl/vantogl.h"
#include "main/gfx/vgl_interface.h"
#include "main/scene/Factory.h"

#include "QuietConsole.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// Measured as the shipped NTSC program runs: no debug checks, no logging.
const Edition& CurrentEdition() { return kNtscEdition; }

namespace
{
// Reads the whole file as bytes, with no newline translation. A file that cannot be opened gives
// an empty string.
std::string SharedFile(const std::string& path)
{
    std::ifstream in(std::string(TRILLO_DISC_DIR) + "/frontend/skins/shared/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Loads world.lua once, untimed, then times building the screen anew in each iteration. The
// scripts are read into memory beforehand, so disc access is no part of the figure.
void BM_BuildLargestSampleScreen(benchmark::State& state)
{
    // The shared world's declarations only: the screen names its textures, fonts and curves.
    glScene::World shared;
    const std::string worldScript = SharedFile("world.lua");
    const std::string scripts[] = {SharedFile("scripts/shared.lua"), SharedFile("scripts/wii.lua"),
                                   SharedFile("scripts/ScoreSummary.lua")};
    size_t components = 0;
    {
        // Lives to the end of this block, so it covers the untimed load as well as the timed loop.
        QuietConsole quiet;
        glScene::Factory(shared).Load(worldScript.c_str(), worldScript.size(), "world.lua");
        for (auto _ : state)
        {
            // A fresh world each time, so objects don't pile up from one iteration to the next;
            // making and destroying the world and its factory count in the time.
            glScene::World screen;
            glScene::Factory factory(screen);
            // Has to be in place before the first Load, as the scripts refer to things declared
            // only in the shared world. That world is declared outside the loop and outlives every
            // screen.
            factory.m_resolveWorlds.push_back(&shared);
            for (const std::string& script : scripts)
                factory.Load(script.c_str(), script.size(), "screen");
            // Overwritten in each iteration, so the counter shows the objects of one screen and
            // not a running sum.
            components = screen.m_components.size() + screen.m_commands.size();
        }
    }
    state.counters["objects"] = static_cast<double>(components);
}
BENCHMARK(BM_BuildLargestSampleScreen)->Unit(benchmark::kMicrosecond);

// Builds the scene once, untimed; each iteration then advances it by one frame and records it into
// the same buffer. The renderer is of the null form and the list is never replayed, so no drawing
// is measured.
void BM_UpdateAndRecord500Nodes(benchmark::State& state)
{
    host::HostSettings settings;
    settings.clockMode = host::ClockMode::kVirtual;
    host::StartSettings(std::make_unique<host::HostSettings>(settings));
    host::StartClock(std::make_unique<host::ClockService>(host::ClockMode::kVirtual, 60));
    host::StartGfx(std::make_unique<host::GfxService>(host::GfxConfigFromSettings(settings, host::GfxForm::kNull)));
    gScreenSizes.clear();
    InitGL();
    {
        // The inner block ends the world's life before the services below are stopped, since its
        // texture was created by the renderer.
        glScene::World world;
        glScene::Texture* texture = new glScene::Texture("white");
        const std::vector<uint8_t> white(16 * 16 * 4, 255);
        texture->m_tex = host::Gfx().CreateTexture(16, 16, white.data(), host::TextureWrap::kMirror);
        world.m_components.push_back(texture);
        // 50 groups of 9 sprites: 500 nodes under the root. Every group moves and fades for ever.
        for (int g = 0; g < 50; ++g)
        {
            glScene::NodeGroup* group = new glScene::NodeGroup("group" + std::to_string(g));
            // Ten groups to a row, five rows: group 49 stands at (1530, 760).
            group->m_pos =
                vantoMath::vector3(static_cast<float>((g % 10) * 170), static_cast<float>((g / 10) * 190), 0);
            world.m_components.push_back(group);
            // A node is entered twice: in the world's component list, and among its parent's
            // children, which places it in the tree under the root. The sprites below do the same
            // with their group as the parent.
            world.GetRoot()->m_children.push_back(group);
            for (int s = 0; s < 9; ++s)
            {
                glScene::Sprite* sprite = new glScene::Sprite("sprite");
                sprite->m_texture = texture;
                // A grid of three by three, 50 apart with sprites of 40, so 10 is left between
                // them; sprite 5 is at (100, 50) from its group.
                sprite->m_pos =
                    vantoMath::vector3(static_cast<float>((s % 3) * 50), static_cast<float>((s / 3) * 50), 0);
                sprite->m_size = vantoMath::vector3(40, 40, 0);
                sprite->m_posMode = glScene::Sprite::C;
                sprite->SetColor32(0x80C0FFFFu);
                world.m_components.push_back(sprite);
                group->m_children.push_back(sprite);
            }
            glScene::Translation* move = new glScene::Translation();
            move->m_node = group;
            move->m_duration = 2.0f;
            move->m_trans = vantoMath::vector3(30, 10, 0);
            move->m_loopType = glScene::DurationCommand::LOOP_TYPE_RUBBER_BAND;
            // The curve is looked up by name among the world's own components, as nothing here
            // adds one. The cast gives null if the component found is of another type.
            move->m_timeCurve = dynamic_cast<glScene::TimeCurve*>(
                glScene::CmpListFindByName(world.m_components, glScene::World::SIN_CURVE_NAME));
            world.m_commands.push_back(move);
            // Put straight among the running commands, as no call here starts it.
            world.m_runningCommands.push_back(move);
        }
        world.SetGlobalFade(1.0f);
        std::vector<uint8_t> list(768000);
        uint32_t size = 0;
        for (auto _ : state)
        {
            // A fixed step, however long the iteration really took: 120 iterations make up the 2
            // seconds of one move.
            world.Update(1.0f / 60.0f);
            vantoGlStart(list.data(), static_cast<int>(list.size()));
            // Must stand between vantoGlStart and vantoGlEnd, so that what the scene draws goes
            // into the list.
            world.Render();
            size = vantoGlEnd();
            benchmark::DoNotOptimize(size);
        }
        state.counters["list bytes"] = static_cast<double>(size);
    }
    // Stopped in the reverse of the order they were started in.
    host::StopGfx();
    host::StopClock();
    host::StopSettings();
}
BENCHMARK(BM_UpdateAndRecord500Nodes)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
