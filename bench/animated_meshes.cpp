// One frame of the effects' animated meshes: eight sample scenes playing at once, updated and recorded in both draw
// passes, as the effects manager does every frame; and reading a long attribute curve of a scene file.
#include "base/Edition.h"
#include "host/clock/Clock.h"
#include "host/disc/Disc.h"
#include "host/gfx/Gfx.h"
#include "host/os/Os.h"
#include "host/settings/Settings.h"
#include "libs/vantogl/vantogl.h"
#include "main/TrilFX/TrilFXAnimeshCatalogue.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/app/Reset.h"
#include "main/gfx/Animesh/CSpline.h"
#include "main/gfx/textures/TextureFileReader.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/gfx/vgl_interface.h"
#include "main/io/FileHelpers.h"
#include "main/io/LoadLua.h"
#include "main/io/LuaWrapper.h"
#include "main/memory/AssetMemory.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// Measured as the shipped NTSC program runs: no debug checks, no logging.
const Edition& CurrentEdition() { return kNtscEdition; }

namespace
{
const char* const kScenes[] = {
    "animesh/HUD/bp1_in.ams",
    "animesh/HUD/bp2_in.ams",
    "animesh/songbug/songbug.ams",
    "animesh/Ident/Ident.ams",
    "animesh/TitleScreen/loop/TitleScreenLoop.ams",
    "animesh/FrontEnd/Frames/Frame_01_In.ams",
    "animesh/NoteDust/NoteDust00.ams",
    "animesh/FlairRing/1P_Fills/1P_Fills_9.ams",
};

// The library may call this function more than once while it settles the iteration count, so each
// call starts the host services and stops them again. All of that lies outside the state loop and
// is not timed.
void BM_UpdateAndRecordEightScenes(benchmark::State& state)
{
    auto settings = std::make_unique<host::HostSettings>();
    settings->discRoot = TRILLO_DISC_DIR;
    settings->clockMode = host::ClockMode::kVirtual;
    // StartSettings takes the pointer over, so a copy is kept for the retrace rate and the
    // graphics configuration read below.
    const host::HostSettings copy = *settings;
    host::StartSettings(std::move(settings));
    host::StartClock(std::make_unique<host::ClockService>(host::ClockMode::kVirtual, copy.RetracesPerSecond()));
    host::StartOs(std::make_unique<host::OsService>(host::OsService::Form::kTest, -1));
    host::StartDisc(std::make_unique<host::DiscService>(host::DiscService::Form::kReal));
    host::StartGfx(std::make_unique<host::GfxService>(host::GfxConfigFromSettings(copy, host::GfxForm::kNull)));
    InstallTextureFileReader();
    InitResetMutex();
    InitAssetMemory();
    InitGL();
    IO_Init();
    auto textures = std::make_unique<TextureManager>();
    textures->Init(0x800000);
    TRIL_SetTextureManager(textures.get());
    {
        // The inner block destroys the catalogue before the texture manager and the host services
        // go.
        TrilFXAnimeshCatalogue catalogue;
        LuaWrapper wrapper;
        LoadLua(&wrapper, TrilFXAnimeshCatalogue::kCatalogueFile);
        catalogue.loadAnimeshCatalogue(&wrapper);
        int layers = 0;
        for (const char* name : kScenes)
        {
            if (!catalogue.PlayAnimesh(name, ANIMESH_MODE_LOOP))
                state.SkipWithError(name);
            // Layers are counted over all eight scenes by following each list to its null end; the
            // sum is reported beside the time as the size of the load.
            for (LayerList* node = catalogue.GetAnimesh(name)->m_Layers; node != nullptr; node = node->m_Next)
                ++layers;
        }
        // One buffer serves every iteration: vantoGlStart is given its beginning each time, so
        // allocating it stays out of the timed part.
        std::vector<uint8_t> list(768000);
        for (auto _ : state)
        {
            catalogue.updateAnimesh(1.0f / 60.0f);
            vantoGlStart(list.data(), static_cast<int>(list.size()));
            catalogue.renderAnimesh(false);
            catalogue.renderAnimesh(true);
            benchmark::DoNotOptimize(vantoGlEnd());
        }
        state.counters["layers"] = layers;
    }
    // The shared pointer is cleared before the manager is freed, so it is not left dangling. The
    // services then stop in the reverse order of their start, settings last.
    TRIL_SetTextureManager(nullptr);
    textures.reset();
    host::StopGfx();
    host::StopDisc();
    host::StopOs();
    host::StopClock();
    host::StopSettings();
}
BENCHMARK(BM_UpdateAndRecordEightScenes)->Unit(benchmark::kMicrosecond);

// A layer's attribute curve read from a large scene file: keys come in time order.
void BM_ReadCurveKeysInOrder(benchmark::State& state)
{
    const int keys = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        // A new curve each time makes growth from empty part of the measure, and its destruction
        // too. Key i lies at i / 60, so with 40000 keys the last time is 39999 / 60 = 666.65.
        CSpline curve;
        for (int i = 0; i < keys; ++i)
            curve.AddKey(CSplineKey::LINEAR, static_cast<float>(i) / 60.0f, 1.0f, 0, 0, 0, 0, 0, 0, 0);
        benchmark::DoNotOptimize(curve.m_keyList.size());
    }
    // Counts keys rather than curves, so the library reports keys per second.
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_ReadCurveKeysInOrder)->Arg(40000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
