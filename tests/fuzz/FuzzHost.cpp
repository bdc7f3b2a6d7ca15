#include "fuzz/FuzzHost.h"

#include "host/clock/Clock.h"
#include "host/disc/Disc.h"
#include "host/gfx/Gfx.h"
#include "host/nand/Nand.h"
#include "host/os/Os.h"
#include "host/settings/Settings.h"
#include "main/app/Reset.h"
#include "main/gfx/textures/TextureFileReader.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/gfx/vgl_interface.h"
#include "main/io/FileHelpers.h"
#include "main/memory/AssetMemory.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fuzz
{
namespace
{
std::string g_sampleDisc;
std::string g_scratch;
std::string g_nand;

void RemoveScratch()
{
    std::error_code error;
    std::filesystem::remove_all(g_scratch, error);
    std::filesystem::remove_all(std::filesystem::path(g_nand).parent_path(), error);
}

// Save memory in RAM where the machine has it: every save syncs its file and folder, which on a disk costs more than
// everything else an input does.
std::string MakeNandFolder(const std::string& scratch)
{
    char folder[] = "/dev/shm/trillo-fuzz-nand-XXXXXX";
    return std::filesystem::is_directory("/dev/shm") && mkdtemp(folder) ? std::string(folder) + "/nand"
                                                                        : scratch + "/nand";
}

void WriteFile(const std::string& full, const uint8_t* data, size_t size)
{
    // A disc file may share the sample disc's own: it is unlinked first, so the input never lands in the sample disc.
    std::error_code error;
    std::filesystem::remove(full, error);
    std::ofstream file(full, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
}

void StartHost()
{
    if (!g_scratch.empty())
        return;
    const char* disc = std::getenv("TRILLO_DISC");
    g_sampleDisc = disc ? disc : TRILLO_FUZZ_DISC_DIR;
    if (!std::filesystem::is_directory(g_sampleDisc))
    {
        std::fprintf(stderr, "fuzz: no sample disc at %s (set TRILLO_DISC)\n", g_sampleDisc.c_str());
        std::abort();
    }
    char folder[] = "/tmp/trillo-fuzz-XXXXXX";
    if (!mkdtemp(folder))
        std::abort();
    g_scratch = folder;
    std::atexit(RemoveScratch);
    const std::string discRoot = g_scratch + "/disc";
    // Hard links to the sample disc's files where they share a file system: copying them all takes seconds.
    std::error_code linkError;
    std::filesystem::copy(g_sampleDisc, discRoot,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::create_hard_links,
                          linkError);
    if (linkError)
    {
        std::filesystem::remove_all(discRoot, linkError);
        std::filesystem::copy(g_sampleDisc, discRoot, std::filesystem::copy_options::recursive);
    }
    g_nand = MakeNandFolder(g_scratch);

    auto settings = std::make_unique<host::HostSettings>();
    settings->discRoot = discRoot;
    settings->nandRoot = g_nand;
    settings->hostDir = g_scratch;
    settings->clockMode = host::ClockMode::kVirtual;
    const host::HostSettings copy = *settings;
    host::StartSettings(std::move(settings));
    host::StartClock(std::make_unique<host::ClockService>(host::ClockMode::kVirtual, copy.RetracesPerSecond()));
    host::StartOs(std::make_unique<host::OsService>(host::OsService::Form::kTest, -1));
    host::StartDisc(
        std::make_unique<host::DiscService>(host::DiscService::Form::kReal, host::DiscService::Reads::kPollingThread));
    host::StartNand(std::make_unique<host::NandService>(g_nand, 4096, 64));
    host::StartGfx(std::make_unique<host::GfxService>(host::GfxConfigFromSettings(copy, host::GfxForm::kNull)));
    InstallTextureFileReader();
    InitResetMutex();
    InitAssetMemory();
    InitGL();
    IO_Init();
    static TextureManager s_textures;
    s_textures.Init(0x800000);
    TRIL_SetTextureManager(&s_textures);
}

void WriteDiscFile(const std::string& path, const uint8_t* data, size_t size)
{
    WriteFile(g_scratch + "/disc/" + path, data, size);
}

void RestoreDiscFile(const std::string& path)
{
    const std::string full = g_scratch + "/disc/" + path;
    const std::string sample = g_sampleDisc + "/" + path;
    std::error_code error;
    std::filesystem::remove(full, error);
    // A link again where the disc was made of links: cheaper than a copy, and writes unlink before they write.
    std::filesystem::create_hard_link(sample, full, error);
    if (error)
        std::filesystem::copy_file(sample, full, error);
}

std::string WriteHostFile(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string full = g_scratch + "/" + name;
    WriteFile(full, data, size);
    return full;
}

const std::string& NandRoot() { return g_nand; }
}
