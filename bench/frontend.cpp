// The front end's two costs: one menu frame (the front end's update and the recording of its picture, with a
// scene screen over the background video) and entering a screen (its world built from the scene scripts).
#include "main/frontend/Frontend.h"
#include "base/Edition.h"
#include "host/clock/Clock.h"
#include "host/disc/Disc.h"
#include "host/gfx/Gfx.h"
#include "host/os/Console.h"
#include "host/pad/PushedPadService.h"
#include "host/settings/Settings.h"
#include "libs/vantoPad/PadManager.h"
#include "libs/vantoThreads/vtimer.h"
#include "libs/vantogl/vantogl.h"
#include "main/app/Reset.h"
#include "main/app/Trillo.h"
#include "main/audio/SoundInterface.h"
#include "main/frontend/screens/glScene_Screen.h"
#include "main/game/data/DataStore.h"
#include "main/gfx/Font/FontManager.h"
#include "main/gfx/textures/TextureFileReader.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/gfx/vgl_interface.h"
#include "main/io/FileHelpers.h"
#include "main/io/LoadingScreen.h"
#include "main/memory/AssetMemory.h"
#include "main/scene/SceneText.h"
#include "main/video/VideoSystem.h"

#include "QuietConsole.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

// Measured as the shipped NTSC program runs: no debug checks, no logging.
const Edition& CurrentEdition() { return kNtscEdition; }

namespace
{

// The host, the engine pieces the front end stands on, and a front end on the sample disc as start-up makes it.
class MenuWorld
{
public:
    MenuWorld()
    {
        // The program's own start of the host, on the sample disc under the virtual clock.
        setenv("TRILLO_DISC", TRILLO_DISC_DIR, 1);
        setenv("TRILLO_CLOCK", "virtual", 1);
        setenv("TRILLO_NAND", "/tmp/trillo-bench-nand", 1);
        OSInit(host::ProgramFacts{"trillo_ntsc", host::kTvNtsc});
        const host::HostSettings& settings = host::Settings();
        host::StartGfx(std::make_unique<host::GfxService>(host::GfxConfigFromSettings(settings, host::GfxForm::kNull)));
        host::StartDisc(std::make_unique<host::DiscService>(host::DiscService::Form::kReal));
        auto remotes = std::make_unique<host::PushedPadService>();
        m_remotes = remotes.get();
        host::StartPads(std::move(remotes));
        QuietConsole quiet;
        WiiInit();
        InitResetMutex();
        IO_Init();
        InitAssetMemory();
        InitTimer();
        gScreenSizes.clear();
        InitGL();
        TRIL_SetTextureManager(new TextureManager());
        TRIL_TextureManager()->Init(0x1400000);
        InstallTextureFileReader();
        CFontManager::ms_instance.Init();
        InitFonts();
        InstallSceneTextPrinter();
        vantoPad::PadManager::Init();
        vantoPad::PadManager::m_padUpdateEnable = true;
        g_pDataStore = new DataStore();
        g_pDataStore->Clear();
        LoadingScreen::GetInstance()->Init();
        Audio::SoundInterface::Instance().InitSound();
        InitVideoSystem();
        Frontend::PreInit();
        Frontend::Init();
    }

    // One frame as the frame loop runs it; only the front end's part is timed.
    void Frame(benchmark::State* state)
    {
        host::Clock().WaitForRetrace();
        TickTimer();
        if (state)
            state->PauseTiming();
        // The first remote stays in the player's hand, or the front end would wait for it behind its prompt.
        host::KPADStatus remote{};
        remote.dev_type = host::kDeviceCore;
        m_remotes->Push(0, remote);
        vantoPad::PadManager::Update(GetPrevFrameTime());
        UpdateVideoSystem();
        if (state)
            state->ResumeTiming();
        Frontend::Update();
        vantoGlStart(m_list.data(), static_cast<int>(m_list.size()));
        Frontend::Render();
        m_recorded = vantoGlEnd();
    }

    host::PushedPadService* m_remotes = nullptr;
    std::vector<uint8_t> m_list = std::vector<uint8_t>(4 << 20);
    uint32_t m_recorded = 0;
};

MenuWorld& World()
{
    static MenuWorld s_world;
    return s_world;
}

void BM_MenuFrame(benchmark::State& state)
{
    MenuWorld& world = World();
    {
        QuietConsole quiet;
        Frontend::g_FE->JumpToScreen("OptionsMenu");
        // The menus' looping video behind the page, as the title leaves it running.
        Frontend::g_FE->m_background.SetDrawBackground(true);
        Frontend::g_FE->m_background.StartVideoBackground();
        for (int frame = 0; frame < 120; ++frame)
            world.Frame(nullptr);
    }
    if (Frontend::g_FE->m_screens.GetActiveScreen() == nullptr ||
        Frontend::g_FE->m_screens.GetActiveScreen()->GetScreenState() != Frontend::Screen::Screen_Active)
    {
        state.SkipWithError("the options screen did not come on");
        return;
    }
    for (auto _ : state)
        world.Frame(&state);
    state.counters["list_bytes"] = world.m_recorded;
    state.counters["video_playing"] = Frontend::g_FE->m_background.m_videoState == Frontend::VIDEO_PLAYING;
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

// The largest sample screen entered (its world built from the shared, console and own scripts) and left again.
void BM_EnterScreen(benchmark::State& state)
{
    World();
    Frontend::glScene_Screen screen("ScoreSummary", "scripts/ScoreSummary.lua");
    QuietConsole quiet;
    for (auto _ : state)
    {
        screen.SetScreenState(Frontend::Screen::Screen_TransitionOnRight);
        screen.SetScreenState(Frontend::Screen::Screen_Hidden);
    }
}
BENCHMARK(BM_EnterScreen)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
