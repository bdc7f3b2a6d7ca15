// Scene scripts: the same text read as a screen's script over the disc's shared skin, and as the shared skin's
// world.lua, built the way the front end builds a screen (world script, resources, then shared.lua, wii.lua and the
// screen's own script), then its entry and exit scripts run and drawn for a few frames.
#include "fuzz/FuzzHost.h"

#include "host/settings/Settings.h"
#include "libs/vantoFormats/TplDecoder.h"
#include "libs/vantoGlScene/Resource.h"
#include "libs/vantoGlScene/World.h"
#include "libs/vantogl/vantogl.h"
#include "main/data/FrontendSkinWorld.h"
#include "main/memory/AssetMemory.h"
#include "main/scene/Factory.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
const char kRoot[] = "frontend/skins/shared";
const uint32_t kSmallPageEdge = 64;

// A texture file cut down to a kSmallPageEdge square of its first texels, its header saying so; a file it cannot
// cut (indexed, already small or unreadable) comes back empty.
std::vector<uint8_t> SmallPage(std::vector<uint8_t> file)
{
    tpl::ImageInfo info;
    if (!tpl::ReadImageInfo(file.data(), file.size(), &info, "font page") || info.palettised ||
        info.width <= kSmallPageEdge || info.height <= kSmallPageEdge)
        return {};
    uint8_t* header = file.data() + tpl::ReadBE32(file.data() + tpl::ReadBE32(file.data() + 8));
    // Height and width, big-endian, then the base level alone.
    header[0] = header[2] = 0;
    header[1] = header[3] = static_cast<uint8_t>(kSmallPageEdge);
    header[0x21] = header[0x22] = 0;
    file.resize(info.dataOffset + tpl::LevelByteSize(info.format, kSmallPageEdge, kSmallPageEdge));
    return file;
}

// The shared skin's font pages on this program's disc become small pages of the same kind. An input only names
// them; carrying the sample's 2 MiB pages through the loading chain's three copies took nearly all the time of every
// input that names the skin's faces. The texture reader has a harness of its own.
void UseSmallFontPages()
{
    const std::string fonts = std::string(kRoot) + "/fonts";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(host::Settings().discRoot + "/" + fonts, error))
    {
        const auto size = entry.file_size(error);
        if (error || entry.path().extension() != ".tex")
            continue;
        std::vector<uint8_t> file(static_cast<size_t>(size));
        std::ifstream(entry.path(), std::ios::binary).read(reinterpret_cast<char*>(file.data()), file.size());
        const std::vector<uint8_t> small = SmallPage(std::move(file));
        if (!small.empty())
            fuzz::WriteDiscFile(fonts + "/" + entry.path().filename().string(), small.data(), small.size());
    }
}

// The shared skin as the disc has it (but for the small font pages), built once: only the input's own reading as
// the shared world rebuilds it.
glScene::World& DiscSharedWorld()
{
    static glScene::World* shared = [] {
        UseSmallFontPages();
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
        // Replayed as a frame is: until then the textures the list used outlive their world.
        vantoGlCallList(list.data(), vantoGlEnd());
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
