// Scene scripts: the same text read as the shared skin's world.lua and as a screen's script, built the way the
// front end builds a screen (world script, resources, then shared.lua, wii.lua and the screen's own script), then
// its entry and exit scripts run and drawn for a few frames.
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

void Build(const char* screenScript)
{
    const uint32_t mark = PlaceAssetMemoryWaterMark();
    {
        glScene::World shared;
        Data::LoadFrontendSkinWorld(kRoot, shared);
        glScene::World screen;
        {
            glScene::Factory factory(screen);
            factory.m_resolveWorlds.push_back(&shared);
            for (const char* name : {"scripts/shared.lua", "scripts/wii.lua", screenScript})
            {
                auto* data = dynamic_cast<glScene::UserDataResource*>(
                    glScene::WorldListFindComponent(factory.m_resolveWorlds, name));
                if (data != nullptr)
                    glScene::FactoryLoadUserData(factory, *data);
            }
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
    RestoreAssetMemoryWaterMark(mark);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartHost();
    fuzz::WriteDiscFile("frontend/skins/shared/scripts/title.lua", data, size);
    Build("scripts/title.lua");
    fuzz::RestoreDiscFile("frontend/skins/shared/scripts/title.lua");
    fuzz::WriteDiscFile("frontend/skins/shared/world.lua", data, size);
    Build("scripts/title.lua");
    fuzz::RestoreDiscFile("frontend/skins/shared/world.lua");
    return 0;
}
