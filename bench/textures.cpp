// Texture decoding and loading: 512 x 512 pictures in the two formats the disc uses most, and every texture of the
// sample disc through the disc chain into the texture manager.

#include "base/Edition.h"
#include "host/clock/Clock.h"
#include "host/gfx/Gfx.h"
#include "host/settings/Settings.h"
#include "libs/vantoFormats/TplDecoder.h"
#include "libs/vantoFormats/TplEncoder.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/io/FileHelpers.h"
#include "main/memory/AssetMemory.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

// Measured as a release program: no debug checks, no logging.
const Edition& CurrentEdition() { return kEuropeEdition; }

namespace
{
std::vector<uint8_t> PictureFile(tpl::TexelFormat format)
{
    tpl::Picture picture;
    picture.width = picture.height = 512;
    std::mt19937 rng(7);
    for (uint32_t i = 0; i < 512 * 512; ++i)
    {
        const uint8_t shade = uint8_t((i % 512) / 2);
        for (uint8_t v : {shade, uint8_t(255 - shade), uint8_t(rng() & 0x3F), uint8_t(255)})
            picture.rgba.push_back(v);
    }
    tpl::EncodeOptions options;
    options.format = format;
    std::vector<uint8_t> file;
    std::string error;
    tpl::Encode(picture, options, &file, &error);
    return file;
}

void DecodeTexture(benchmark::State& state, tpl::TexelFormat format)
{
    const std::vector<uint8_t> file = PictureFile(format);
    for (auto _ : state)
    {
        tpl::DecodedImage image;
        benchmark::DoNotOptimize(tpl::DecodeImage(file.data(), file.size(), &image, "bench"));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 512 * 512 * 4);
}

void StartHost()
{
    if (host::SettingsStarted())
        return;
    auto settings = std::make_unique<host::HostSettings>();
    settings->discRoot = TRILLO_DISC_DIR;
    settings->clockMode = host::ClockMode::kVirtual;
    host::StartSettings(std::move(settings));
    host::StartClock(std::make_unique<host::ClockService>(host::ClockMode::kVirtual, 60));
    // Textures go into the graphics service's table; the null form keeps the pixels without a window.
    host::StartGfx(
        std::make_unique<host::GfxService>(host::GfxConfigFromSettings(host::Settings(), host::GfxForm::kNull)));
    IO_Init();
}

std::vector<std::string> SampleDiscTextures()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TRILLO_DISC_DIR))
        if (entry.path().extension() == ".tex")
            names.push_back(entry.path().lexically_relative(TRILLO_DISC_DIR).generic_string());
    return names;
}

// Each round: a fresh manager loads every texture of the disc, then deletes them all.
void LoadSampleDiscTextures(benchmark::State& state)
{
    StartHost();
    InitAssetMemory();
    TextureManager manager;
    manager.Init(0x1400000);
    TRIL_SetTextureManager(&manager);
    const std::vector<std::string> names = SampleDiscTextures();
    std::vector<uint32_t> handles(names.size());
    for (auto _ : state)
    {
        for (size_t i = 0; i < names.size(); ++i)
            handles[i] = LoadTexture(names[i]);
        for (uint32_t handle : handles)
            DeleteTexture(handle);
    }
    TRIL_SetTextureManager(nullptr);
    state.counters["textures"] = double(names.size());
}
}

BENCHMARK_CAPTURE(DecodeTexture, rgba8_512, tpl::TexelFormat::RGBA8)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DecodeTexture, cmpr_512, tpl::TexelFormat::CMPR)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadSampleDiscTextures)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
