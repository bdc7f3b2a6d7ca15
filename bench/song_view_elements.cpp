// One song-view frame of a duet with every element at work: both singers on the sample disc's curved song,
// singing correctly four frames in five, with note bars and curved ribbons filling, trails, carets, plates with
// their flair, bonus docks bursting, lead-ins, progress bars, lyrics and scores. The renderer's update and the
// recording of its frame are measured on the null replayer; the recorded frame's replay through OpenGL apart.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "base/Edition.h"
#include "host/clock/Clock.h"
#include "host/gfx/Gfx.h"
#include "host/settings/Settings.h"
#include "libs/vantogl/vantogl.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/logic/Player.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/game/rendering/TrilloTwoRendererNew.h"
#include "main/game/skin/GameSkin.h"
#include "main/gfx/Font/FontManager.h"
#include "main/gfx/textures/TextureFileReader.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/gfx/vgl_interface.h"
#include "main/io/FileHelpers.h"
#include "main/memory/AssetMemory.h"
#include "main/microphone/NewMic.h"
#include "main/savegame/SaveGameManager.h"

// Measured as the shipped NTSC program runs: no debug checks, no logging.
const Edition& CurrentEdition() { return kNtscEdition; }

namespace
{
const char kCurvedChart[] = "songs/SilverCurves/solo.xml";

// The singers are judged by hand here; like every microphone theirs are never deleted.
class QuietMic : public Audio::NewMic
{
public:
    void Update(float) override {}
    unsigned long NumValues() const override { return 0; }
    const float* GetValues() const override { return nullptr; }
    void SetPlayback(bool) override {}
    bool GetPlayback() const override { return false; }
    unsigned int GetSampleRate() const override { return 48000; }
    bool IsConnected() const override { return true; }
    void TryConnect() override {}
    void SetVolume(float) override {}
    float GetVolume() const override { return 1.0f; }
};

class SongView
{
public:
    explicit SongView(host::GfxForm form)
    {
        host::HostSettings settings;
        settings.discRoot = TRILLO_DISC_DIR;
        settings.clockMode = host::ClockMode::kVirtual;
        host::StartSettings(std::make_unique<host::HostSettings>(settings));
        host::StartClock(std::make_unique<host::ClockService>(host::ClockMode::kVirtual, 60));
        host::StartGfx(std::make_unique<host::GfxService>(host::GfxConfigFromSettings(settings, form)));
        m_ready = host::Gfx().Form() == form;
        if (!m_ready)
            return;
        InstallTextureFileReader();
        InitAssetMemory();
        gScreenSizes.clear();
        InitGL();
        IO_Init();
        InitFonts();
        g_TrilFXManager = new TrilFXManager();
        g_TrilFXManager->Init();
        m_textures->Init(0x400000);
        TRIL_SetTextureManager(m_textures.get());
        InGameSkin().LoadSkin("game/skins/Trillo/skin.lua");
        InGameSkin().PreloadSkinTextures();
        SaveGameManager::Create();

        g_pDataStore = &m_store;
        GameInitData* match = m_store.matches.GetCurrentMatch();
        match->m_gameMode = GameInitData::kDuet;
        match->m_numPlayers = 2;
        MainGameData& game = m_store.maingame;
        game.Clear();
        game.m_activePlayers = 2;
        game.m_duetMode = DuetMode_DoubleMicrophone;
        game.m_renderBackplates = game.m_renderCaret = game.m_renderBonusDock = game.m_renderHud = true;
        game.m_renderLozenges = game.m_renderFlairMeter = true;
        game.m_shouldRenderPlayerOneSongComponents = game.m_shouldRenderPlayerTwoSongComponents = true;
        static QuietMic* const mics[2] = {new QuietMic(), new QuietMic()};
        for (unsigned int i = 0; i < 2; ++i)
        {
            game.m_players[i] = new Player(i, mics[i]);
            m_ready = m_ready && game.m_players[i]->LoadSongData(kCurvedChart, true);
        }
        if (!m_ready)
            return;
        // The first page with a curved run, for both singers.
        const SongData::Song& chart = *game.m_players[0]->GetSongData();
        for (unsigned int p = 0; p < chart.m_pages.size() && m_page == 0; ++p)
            for (const SongData::Note& note : chart.m_pages[p].m_notes)
                if (note.m_curve)
                    m_page = p;
        m_pageStart = chart.m_pages[m_page].GetStartTime();
        m_pageEnd = chart.m_pages[m_page].GetEndTime();
        game.m_unifiedPageNormalisationLength = m_pageEnd - m_pageStart;
        for (Player* player : game.m_players)
            player->SetCurrentPage(m_page);
        m_store.m_gameIsActive = true;
        m_renderer.reset(new TrilloTwoRendererNew());
        m_renderer->Init();
        m_renderer->StartGame();
    }

    ~SongView()
    {
        m_renderer.reset();
        for (Player*& player : m_store.maingame.m_players)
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
        TRIL_SetTextureManager(nullptr);
        m_textures.reset();
        host::StopGfx();
        host::StopClock();
        host::StopSettings();
    }

    bool Ready() const { return m_ready; }

    // One frame through the page, as the song logic leaves it: the singers right four frames in five, a bonus
    // for each every second, flair growing; then the renderer's update and the recording of its frame.
    uint32_t Frame()
    {
        const float t = m_pageStart + (m_pageEnd - m_pageStart) * static_cast<float>(m_frame % 240) / 240.0f;
        m_store.video.m_videoTime = t;
        MainGameData& game = m_store.maingame;
        for (unsigned int i = 0; i < 2; ++i)
        {
            Player* player = game.m_players[i];
            const SongData::Page& page = player->GetSongData()->m_pages[m_page];
            unsigned int note = 0;
            while (note + 1 < page.m_notes.size() && page.m_notes[note].m_endTime <= t)
                ++note;
            player->SetCurrentNote(note);
            ScoreKeeper* keeper = player->GetScoreKeeper();
            keeper->ResetLastFrameStatus();
            if (m_frame % 5 != 0)
                keeper->ScoreNote(1.0f / 60.0f, 1.0f);
            game.m_bonusAwarded[i][m_frame / 60 % 4] = m_frame % 60 == 0;
            game.m_flairTarget[i] = static_cast<float>(m_frame % 600) / 60.0f;
        }
        ++m_frame;
        m_renderer->UpdateRenderer(1.0f / 60.0f);
        vantoGlStart(m_list.data(), static_cast<int>(m_list.size()));
        SetUpFrameGL();
        m_renderer->RenderGame();
        return vantoGlEnd();
    }

    std::vector<uint8_t> m_list = std::vector<uint8_t>(768000);

private:
    bool m_ready = false;
    DataStore m_store;
    std::unique_ptr<TextureManager> m_textures{new TextureManager()};
    std::unique_ptr<TrilloTwoRendererNew> m_renderer;
    unsigned int m_page = 0;
    float m_pageStart = 0.0f;
    float m_pageEnd = 1.0f;
    unsigned int m_frame = 0;
};

void BM_EveryElementDuetUpdateAndRecord(benchmark::State& state)
{
    SongView view(host::GfxForm::kNull);
    if (!view.Ready())
    {
        state.SkipWithError("the sample song did not load");
        return;
    }
    uint32_t size = 0;
    for (auto _ : state)
    {
        size = view.Frame();
        benchmark::DoNotOptimize(size);
    }
    state.counters["list_bytes"] = size;
}

void BM_EveryElementDuetReplayOpenGl(benchmark::State& state)
{
    SongView view(host::GfxForm::kOpenGl);
    if (!view.Ready())
    {
        state.SkipWithError("no OpenGL context, or the sample song did not load");
        return;
    }
    uint32_t size = 0;
    for (int frame = 0; frame < 90; ++frame)
        size = view.Frame();
    for (auto _ : state)
    {
        vantoGlCallList(view.m_list.data(), size);
        vantoGlSync();
    }
    state.counters["list_bytes"] = size;
}
} // namespace

BENCHMARK(BM_EveryElementDuetUpdateAndRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EveryElementDuetReplayOpenGl)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Headless unless a display is asked for.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
