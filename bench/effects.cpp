// One frame of the effects manager at full load: 300 live particles and 8 playing animated-mesh scenes updated,
// then both drawing passes recorded into a display list.
#include "base/Edition.h"
#include "host/clock/Clock.h"
#include "host/gfx/Gfx.h"
#include "host/settings/Settings.h"
#include "libs/vantoFormats/TasFile.h"
#include "libs/vantogl/vantogl.h"
#include "main/TrilFX/TrilFXBase.h"
#include "main/TrilFX/TrilFXEmitter.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/gfx/vgl_interface.h"
#include "main/io/FileHelpers.h"
#include "main/memory/AssetMemory.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Measured as the shipped NTSC program runs: no debug checks, no logging.
const Edition& CurrentEdition() { return kNtscEdition; }

namespace
{
// MakeDisc and the benchmark share this count, so the names played are the names written; 8 scenes
// of 6 layers make 48 quads.
constexpr int kScenes = 8;
constexpr int kLayersPerScene = 6;

// Creates the parent directories first, because an ofstream does not; fx/ below comes into being
// only this way. The temporary stream is flushed and closed at the end of its statement.
void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A disc of the benchmark's own: 8 looping scenes of moving, fading quads over the sample disc's white texture.
std::filesystem::path MakeDisc()
{
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "trillo_bench_effects";
    // Leftovers of an earlier call have to go: copy_file without options throws when its target
    // already exists.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "animesh/textures");
    std::filesystem::copy_file(std::string(TRILLO_DISC_DIR) + "/frontend/skins/shared/textures/white.tex",
                               root / "animesh/textures/white.tex");
    std::string catalogue = "animeshcatalogue = {\n";
    for (int s = 0; s < kScenes; ++s)
    {
        tas::File file;
        for (int l = 0; l < kLayersPerScene; ++l)
        {
            tas::Layer layer;
            layer.frameCount = 60;
            layer.texturePath = "animesh/textures/white.tex";
            // Alpha climbs by 2 a frame, from 128 to 128 + 59 * 2 = 246. More than 64 frames would
            // pass 255 and wrap in the uint8_t.
            for (uint32_t f = 0; f < layer.frameCount; ++f)
                layer.alpha.push_back(static_cast<uint8_t>(128 + f * 2));
            // Layers step 100 in x and scenes 100 in y, with quads 80 wide and high, so none
            // starts on top of another: layer 5 of scene 7 begins at (500, 700).
            const float x = 100.0f * l;
            const float y = 100.0f * s;
            const float xs[4] = {x, x + 80, x, x + 80};
            const float ys[4] = {y, y, y + 80, y + 80};
            // Each corner gets three points: its place, one 40 further in x and 20 in y, then its
            // place again, so the quad ends where it began and the loop closes without a jump.
            for (int c = 0; c < 4; ++c)
                layer.corners[c] = {{xs[c], ys[c], 0.0f}, {xs[c] + 40, ys[c] + 20, 1.0f}, {xs[c], ys[c], 2.0f}};
            file.layers.push_back(layer);
        }
        file.header.layerCount = kLayersPerScene;
        const std::vector<uint8_t> bytes = tas::WriteFile(file);
        const std::string name = "animesh/bench" + std::to_string(s);
        // The file is written as .tas, while the catalogue and the benchmark name the same stem as
        // .ams.
        WriteFile(root / (name + ".tas"), std::string(bytes.begin(), bytes.end()));
        catalogue += "  { animesh_scene = \"" + name + ".ams\" },\n";
    }
    WriteFile(root / "animesh/animesh.amc", catalogue + "}\n");
    // An empty catalogue: the particles come from templates built in the benchmark, not from the
    // disc.
    WriteFile(root / "fx/fxcatalogue.fxc", "fxcatalogue = {}\n");
    return root;
}

// The library may call this function several times to settle the iteration count, so the disc, the
// services and the manager are made and removed within each call, outside the timed loop.
void BM_UpdateAndRecord300ParticlesAnd8Scenes(benchmark::State& state)
{
    const std::filesystem::path disc = MakeDisc();
    auto settings = std::make_unique<host::HostSettings>();
    settings->discRoot = disc.string();
    settings->clockMode = host::ClockMode::kVirtual;
    host::StartSettings(std::move(settings));
    host::StartClock(std::make_unique<host::ClockService>(host::ClockMode::kVirtual, 60));
    // The configuration is read back through host::Settings(), which needs StartSettings to have
    // run; the local pointer was moved away there.
    host::StartGfx(
        std::make_unique<host::GfxService>(host::GfxConfigFromSettings(host::Settings(), host::GfxForm::kNull)));
    IO_Init();
    gScreenSizes.clear();
    InitGL();
    InitAssetMemory();
    {
        TextureManager textures;
        textures.Init(0x100000);
        TRIL_SetTextureManager(&textures);
        // The scenes give their textures back to the texture manager when the manager goes.
        std::unique_ptr<TrilFXManager> owner(new TrilFXManager);
        TrilFXManager& fx = *owner;
        g_TrilFXManager = &fx;
        fx.Init();
        fx.Load();
        for (int s = 0; s < kScenes; ++s)
            fx.PlayAnimesh(("animesh/bench" + std::to_string(s) + ".ams").c_str(), ANIMESH_MODE_LOOP);

        // Half standard, half trail particles, living for the whole run.
        for (eVFXParticleTypes type : {VFX_PARTICLE_TYPE_2D, VFX_PARTICLE_TYPE_Z_TRAIL})
        {
            // Each of the two rounds asks for 150 particles, 300 together, and is followed by one
            // untimed update.
            TrilFXEmitterTemplate burst;
            burst.m_NumParticles = 150;
            burst.m_CriticalEffect = true;
            burst.m_Type = type;
            burst.m_Lifetime = 1e6f;
            burst.m_SpawnVelocity = 30.0f;
            burst.m_RotationEnvelope = vantoMath::vector3(1.0f, 2.0f, 3.0f);
            burst.m_Damping = vantoMath::vector3(0.99f, 0.99f, 0.99f);
            burst.m_MaxVelocity = vantoMath::vector3(0.0f, 0.0f, 0.0f);
            burst.spawnEffectAt(vantoMath::vector3(800.0f, 480.0f, 0.0f));
            fx.Update(1.0f / 60.0f);
        }
        // Adds one for each scene reported as playing, so the scenes counter shows 8 at full load
        // and less if one did not start.
        int scenesPlaying = 0;
        for (int s = 0; s < kScenes; ++s)
            scenesPlaying += fx.IsAnimeshPlaying(fx.GetAnimesh(("animesh/bench" + std::to_string(s) + ".ams").c_str()));

        std::vector<uint8_t> list(768000);
        uint32_t size = 0;
        for (auto _ : state)
        {
            fx.Update(1.0f / 60.0f);
            vantoGlStart(list.data(), static_cast<int>(list.size()));
            fx.PreRender();
            fx.PostRender();
            size = vantoGlEnd();
            benchmark::DoNotOptimize(size);
        }
        state.counters["particles"] = fx.m_CurrentlyActivedParticles;
        state.counters["scenes"] = scenesPlaying;
        state.counters["list bytes"] = static_cast<double>(size);
        // The order matters: the manager is destroyed while the texture manager is still set,
        // since its scenes return their textures to it, and only then is that pointer cleared.
        g_TrilFXManager = nullptr;
        owner.reset();
        TRIL_SetTextureManager(nullptr);
    }
    host::StopGfx();
    host::StopClock();
    host::StopSettings();
    std::filesystem::remove_all(disc);
}
BENCHMARK(BM_UpdateAndRecord300ParticlesAnd8Scenes)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
