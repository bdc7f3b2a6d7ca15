// Printing 2,000 characters of wrapped text in one frame, with the sample disc's "default" faces: layout, face
// choice and recording of every glyph quad.
#include "base/Edition.h"
#include "host/clock/Clock.h"
#include "host/gfx/Gfx.h"
#include "host/settings/Settings.h"
#include "libs/vantogl/vantogl.h"
#include "main/gfx/Font/Font.h"
#include "main/gfx/Font/FontManager.h"
#include "main/gfx/textures/TextureFileReader.h"
#include "main/gfx/vgl_interface.h"
#include "main/io/FileHelpers.h"
#include "main/memory/AssetMemory.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Measured as the shipped NTSC program runs: no debug checks, no logging.
const Edition& CurrentEdition() { return kNtscEdition; }

namespace
{

const unsigned int kDefaultFace = 0xE35E00DF;

void StartHost()
{
    host::HostSettings settings;
    settings.discRoot = TRILLO_DISC_DIR;
    settings.clockMode = host::ClockMode::kVirtual;
    // A copy goes to the service, as the local settings are still needed for the graphics
    // configuration.
    host::StartSettings(std::make_unique<host::HostSettings>(settings));
    host::StartClock(std::make_unique<host::ClockService>(host::ClockMode::kVirtual, 60));
    host::StartGfx(std::make_unique<host::GfxService>(host::GfxConfigFromSettings(settings, host::GfxForm::kNull)));
    InstallTextureFileReader();
    InitAssetMemory();
    gScreenSizes.clear();
    InitGL();
    IO_Init();
    InitFonts();
}

// About 2,000 characters in the languages of the four programs, with button pictures among them.
std::string WrappedText()
{
    // Some literals are split because a hex escape takes in every hex digit that follows: \xA7
    // directly before the a of "a commence" would be read as one longer escape.
    const std::string sentences[] = {
        "Sing along with your friends and score points for every note you hit. ",
        "Appuyez sur \xEE\x80\x80 pour chanter, \xC3\xA7"
        "a commence ! ",
        "Pr\xC3\xA6mie for den bedste s\xC3\xA5ngerinde i \xC3\xA5r. ",
        "\xC2\xBFQuieres cantar otra canci\xC3\xB3n? Pulsa \xEE\x80\x81. ",
        "Gr\xC3\xB6\xC3\x9F"
        "e Stimme, gro\xC3\x9F"
        "er Erfolg \xE2\x80\x9E"
        "Bravo\xE2\x80\x9C. ",
        "Prijs: 5 \xE2\x82\xAC per lied. ",
    };
    std::string text;
    size_t characters = 0;
    // Whole sentences are added in turn until the count reaches 2000, so the text may end a little
    // above it but not in mid-sentence. The 6 must match the number of sentences.
    for (size_t i = 0; characters < 2000; ++i)
    {
        const std::string& s = sentences[i % 6];
        text += s;
        // Counts characters, not bytes: UTF-8 continuation bytes have 10 as their top two bits and
        // are left out. The euro sign, E2 82 AC, adds one.
        for (unsigned char c : s)
            characters += (c & 0xC0) != 0x80;
    }
    return text;
}

void BM_PrintWrappedText(benchmark::State& state)
{
    StartHost();
    const std::string text = WrappedText();
    std::vector<uint8_t> list(768000);
    CFont font(kDefaultFace, 24);
    int glyphs = 0;
    for (auto _ : state)
    {
        vantoGlStart(list.data(), static_cast<int>(list.size()));
        // Each iteration starts a new list and sets the view again, so recording these calls is
        // part of the measured time.
        vantoGlMatrixMode(1);
        vantoGlLoadIdentity();
        SetOrthoGL();
        SetViewportGL();
        vantoGlUpdateMatrix();
        glyphs = Print(font, 0, 40, 20, 1627, 920, text.c_str());
        benchmark::DoNotOptimize(vantoGlEnd());
    }
    state.counters["glyphs"] = glyphs;
    // The font manager is a static object that outlives this function, so it is emptied by hand
    // before the graphics service stops.
    CFontManager::ms_instance.Clear();
    host::StopGfx();
}

} // namespace

BENCHMARK(BM_PrintWrappedText)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Set before any benchmark starts the host, hence a main of its own instead of BENCHMARK_MAIN.
    // The 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
