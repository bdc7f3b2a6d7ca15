// Scene scripts: the same text read as a screen's script over the disc's shared skin, and as the shared skin's
// world.lua, built the way the front end builds a screen (world script, resources, then shared.lua, wii.lua and the
// screen's own script), then its entry and exit scripts run and drawn for a few frames.
#include "fuzz/FuzzHost.h"

#include "libs/vantoGlScene/Resource.h"
#include "libs/vantoGlScene/World.h"
#include "libs/vantogl/vantogl.h"
#include "main/data/FrontendSkinWorld.h"
#include "main/memory/AssetMemory.h"
#include "main/scene/Factory.h"

#include <string>
#include <vector>

namespace
{
const char kRoot[] = "frontend/skins/shared";

// The shared skin as the disc has it, built once: only the input's own reading as the shared world rebuilds it.
glScene::World& DiscSharedWorld()
{
    static glScene::World* shared = [] {
        auto* world = new glScene::World;
        Data::LoadFrontendSkinWorld(kRoot, *world);
        return world;
    }();
    return *shared;
}

// A screen built over `shared` (shared.lua, wii.lua, then the screen's own script, `screenScript` or, when given,
// the input's bytes), its entry and exit scripts run and drawn for a few frames.
void BuildScreen(glScene::World& shared, const char* screenScript, const std::vector<char>* input)
{
    glScene::World screen;
    {
        glScene::Factory factory(screen);
        factory.m_resolveWorlds.push_back(&shared);
        auto loadResource = [&factory](const char* name) {
            auto* data = dynamic_cast<glScene::UserDataResource*>(
                glScene::WorldListFindComponent(factory.m_resolveWorlds, name));
            if (data != nullptr)
                glScene::FactoryLoadUserData(factory, *data);
        };
        loadResource("scripts/shared.lua");
        loadResource("scripts/wii.lua");
        if (input != nullptr)
            factory.Load(input->data(), input->size() - 4, screenScript);
        else
            loadResource(screenScript);
    }
    // A screen runs its entry script, then its exit script as it is left.
    static std::vector<uint8_t> list(768000);
    screen.SetGlobalFade(1.0f);
    for (int frame = 0; frame < 4; ++frame)
    {
        if (frame == 0 || frame == 2)
        {
            const char* name = frame == 0 ? "OnEnter" : "OnExit";
            glScene::Command* command = glScene::CmdListFindByName(screen.m_commands, name);
            if (command != nullptr && !screen.IsCommandRunning(name))
                screen.m_runningCommands.push_back(command);
        }
        screen.Update(0.3f);
        vantoGlStart(list.data(), static_cast<int>(list.size()));
        screen.Render();
        vantoGlEnd();
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartHost();
    glScene::World& disc = DiscSharedWorld();
    // As a screen's script, read the way the factory reads a file: its bytes and four zero bytes after them.
    std::vector<char> input(data, data + size);
    input.resize(size + 4, 0);
    uint32_t mark = PlaceAssetMemoryWaterMark();
    BuildScreen(disc, "scripts/title.lua", &input);
    RestoreAssetMemoryWaterMark(mark);

    // As the shared skin's world.
    fuzz::WriteDiscFile("frontend/skins/shared/world.lua", data, size);
    mark = PlaceAssetMemoryWaterMark();
    {
        glScene::World shared;
        Data::LoadFrontendSkinWorld(kRoot, shared);
        BuildScreen(shared, "scripts/title.lua", nullptr);
    }
    RestoreAssetMemoryWaterMark(mark);
    fuzz::RestoreDiscFile("frontend/skins/shared/world.lua");
    return 0;
}
