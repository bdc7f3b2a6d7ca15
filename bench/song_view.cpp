// One frame of the song view of a duet on the sample disc's two-part song, mid-page: the renderer's update and
// the recording of its frame, replayed by the null replayer; and the same frame replayed through OpenGL.
#include "FrameFedMic.h"
#include "base/Edition.h"
#include "host/clock/Clock.h"
#include "host/gfx/Gfx.h"
#include "host/settings/Settings.h"
#include "libs/vantogl/vantogl.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/logic/Player.h"
#include "main/game/rendering/TrilloTwoRendererNew.h"
#include "main/game/skin/GameSkin.h"
#include "main/gfx/Font/FontManager.h"
#include "main/gfx/textures/TextureFileReader.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/gfx/vgl_interface.h"
#include "main/io/FileHelpers.h"
#include "main/memory/AssetMemory.h"
#include "main/savegame/SaveGameManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

// Measured as the shipped NTSC program runs: no debug checks, no logging.
const Edition& CurrentEdition() { return kNtscEdition; }

namespace
{
// Indexed by player number: StartDuet loads entry i for player i. Part 1 also supplies the page
// times used for both singers.
const char* const kParts[2] = {"songs/TwoHearts/part1.xml", "songs/TwoHearts/part2.xml"};

// What StartDuet, Frame and StopDuet share. The globals set by StartDuet point into it, so it has
// to outlive the StopDuet call that clears them.
struct Duet
{
    DataStore store;
    // Lent to the players by address, so the players are deleted in StopDuet while these still
    // exist.
    pitchscan::FrameFedMic mics[2];
    std::unique_ptr<TextureManager> textures{new TextureManager()};
    std::unique_ptr<TrilloTwoRendererNew> renderer;
    float pageStart = 0.0f, pageEnd = 0.0f;
    unsigned int page = 0;
};

// Returns false if the graphics form is not the one asked for or a chart does not load. Run calls
// StopDuet after either result.
bool StartDuet(Duet& duet, host::GfxForm form)
{
    host::HostSettings settings;
    settings.discRoot = TRILLO_DISC_DIR;
    settings.clockMode = host::ClockMode::kVirtual;
    // Stores a copy, because the local settings are read again for the graphics configuration
    // below.
    host::StartSettings(std::make_unique<host::HostSettings>(settings));
    host::StartClock(std::make_unique<host::ClockService>(host::ClockMode::kVirtual, 60));
    host::StartGfx(std::make_unique<host::GfxService>(host::GfxConfigFromSettings(settings, form)));
    // Stops here so that an OpenGL run cannot time another replayer under its name.
    if (host::Gfx().Form() != form)
        return false;
    InstallTextureFileReader();
    InitAssetMemory();
    gScreenSizes.clear();
    InitGL();
    IO_Init();
    InitFonts();
    g_TrilFXManager = new TrilFXManager();
    g_TrilFXManager->Init();
    duet.textures->Init(0x400000);
    TRIL_SetTextureManager(duet.textures.get());
    InGameSkin().LoadSkin("game/skins/Trillo/skin.lua");
    SaveGameManager::Create(); // the players read the microphone delay setting

    g_pDataStore = &duet.store;
    GameInitData* match = duet.store.matches.GetCurrentMatch();
    match->m_gameMode = GameInitData::kDuet;
    match->m_numPlayers = 2;
    MainGameData& game = duet.store.maingame;
    game.m_activePlayers = 2;
    game.m_duetMode = DuetMode_DoubleMicrophone;
    game.m_renderBackplates = game.m_renderCaret = game.m_renderBonusDock = game.m_renderHud = true;
    game.m_shouldRenderPlayerOneSongComponents = game.m_shouldRenderPlayerTwoSongComponents = true;
    for (unsigned int i = 0; i < 2; ++i)
    {
        game.m_players[i] = new Player(i, &duet.mics[i]);
        if (!game.m_players[i]->LoadSongData(kParts[i], true))
            return false;
    }
    // The first sung page of part 1, for both singers.
    const SongData::Song& chart = *game.m_players[0]->GetSongData();
    // With three or more pages this takes index 1, with fewer index 0.
    duet.page = chart.m_pages.size() > 2 ? 1 : 0;
    duet.pageStart = chart.m_pages[duet.page].GetStartTime();
    duet.pageEnd = chart.m_pages[duet.page].GetEndTime();
    game.m_unifiedPageNormalisationLength = duet.pageEnd - duet.pageStart;
    // Part 2 may have fewer pages than part 1: if page is 1 and a part has one page, that player
    // gets page 0.
    for (Player* player : game.m_players)
        player->SetCurrentPage(duet.page < player->GetSongData()->m_pages.size() ? duet.page : 0);
    duet.store.m_gameIsActive = true;
    duet.renderer.reset(new TrilloTwoRendererNew());
    duet.renderer->Init();
    duet.renderer->StartGame();
    return true;
}

// Takes things down roughly in reverse order of StartDuet: the renderer goes before the players
// and textures, and the host services go last.
void StopDuet(Duet& duet)
{
    duet.renderer.reset();
    for (Player*& player : duet.store.maingame.m_players)
    {
        delete player;
        player = nullptr;
    }
    g_pDataStore = nullptr;
    delete SaveGameManager::m_pInstance;
    SaveGameManager::m_pInstance = nullptr;
    CFontManager::ms_instance.Clear();
    delete g_TrilFXManager; // its particles give their vertex buffers back before the renderer stops
    g_TrilFXManager = nullptr;
    // Cleared first, so the global never points at a destroyed manager.
    TRIL_SetTextureManager(nullptr);
    duet.textures.reset(); // gives its textures back to the graphics service
    host::StopGfx();
    host::StopClock();
    host::StopSettings();
}

// Moves through the page a frame at a time, as the song logic would, and draws it.
uint32_t Frame(Duet& duet, std::vector<uint8_t>& list, int frame)
{
    // 120 frames cross the page, then it starts again. On a page from 10 to 14, frame 30 gives 11
    // and frame 120 gives 10; the page end itself is never reached.
    const float span = duet.pageEnd - duet.pageStart;
    const float t = duet.pageStart + span * static_cast<float>(frame % 120) / 120.0f;
    duet.store.video.m_videoTime = t;
    for (Player* player : duet.store.maingame.m_players)
    {
        const SongData::Page& page = player->GetSongData()->m_pages[player->GetCurrentPage()];
        unsigned int note = 0;
        // Finds the first note still unfinished at t, or the last one. With end times 1, 2 and 3,
        // t = 2 gives index 2. Adding 1 to note, not subtracting 1 from the size, keeps an empty
        // page from wrapping around; it gives 0.
        while (note + 1 < page.m_notes.size() && page.m_notes[note].m_endTime <= t)
            ++note;
        player->SetCurrentNote(note);
    }
    duet.renderer->UpdateRenderer(1.0f / 60.0f);
    vantoGlStart(list.data(), static_cast<int>(list.size()));
    SetUpFrameGL();
    duet.renderer->RenderGame();
    return vantoGlEnd();
}

// The library may call this several times while choosing an iteration count, so StartDuet and
// StopDuet must work repeatedly in one process. Both stay outside the timed loop.
void Run(benchmark::State& state, host::GfxForm form)
{
    Duet duet;
    if (!StartDuet(duet, form))
    {
        state.SkipWithError(form == host::GfxForm::kOpenGl ? "no OpenGL context" : "the sample duet did not load");
        StopDuet(duet);
        return;
    }
    // Allocated once, so the loop does not time it.
    std::vector<uint8_t> list(768000);
    int frame = 0;
    uint32_t size = 0;
    for (auto _ : state)
    {
        size = Frame(duet, list, frame++);
        vantoGlCallList(list.data(), size);
        vantoGlSync();
    }
    // The size of the last frame recorded, not an average.
    state.counters["list_bytes"] = size;
    StopDuet(duet);
}

void BM_SongViewDuetFrameNull(benchmark::State& state) { Run(state, host::GfxForm::kNull); }
void BM_SongViewDuetFrameOpenGl(benchmark::State& state) { Run(state, host::GfxForm::kOpenGl); }
} // namespace

BENCHMARK(BM_SongViewDuetFrameNull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SongViewDuetFrameOpenGl)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // The final 0 keeps a driver already set in the environment. This must run before a benchmark
    // starts the graphics service.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
