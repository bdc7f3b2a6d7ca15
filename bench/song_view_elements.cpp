// One song-view frame of a duet with every element of the note area: both singers' note bars and curved
// ribbons filling as they sing, their pitch trails, bonus docks and plates, updated and recorded; and the
// recorded list replayed through OpenGL.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "host/clock/Clock.h"
#include "host/gfx/Gfx.h"
#include "host/settings/Settings.h"
#include "libs/Platform/Edition.h"
#include "libs/vantogl/vantogl.h"
#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/loading/SongLoader.h"
#include "main/game/logic/Player.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/game/rendering/Backplate.h"
#include "main/game/rendering/BonusDock.h"
#include "main/game/rendering/LozengeManager.h"
#include "main/game/rendering/Trail.h"
#include "main/game/skin/GameSkin.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/gfx/vgl_interface.h"
#include "main/io/FolderDisc.h"
#include "main/memory/AssetMemory.h"
#include "main/microphone/NewMic.h"

// Measured as the shipped NTSC program runs: no debug checks, no logging.
const Edition& CurrentEdition() { return kNtscEdition; }

namespace
{
const char kCurvedChart[] = "songs/SilverCurves/solo.xml";
const int kSingers = 2;

// The singers' microphones are never heard here; like every microphone they are never deleted.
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
        settings.clockMode = host::ClockMode::kVirtual;
        host::StartSettings(std::make_unique<host::HostSettings>(settings));
        host::StartClock(std::make_unique<host::ClockService>(host::ClockMode::kVirtual, 60));
        host::StartGfx(std::make_unique<host::GfxService>(host::GfxConfigFromSettings(settings, form)));
        m_disc.reset(new FolderDisc(TRILLO_DISC_DIR));
        gScreenSizes.clear();
        InitGL();
        InitAssetMemory();
        m_textures.reset(new TextureManager());
        m_textures->Init(4 << 20);
        TRIL_SetTextureManager(m_textures.get());
        m_savedStore = g_pDataStore;
        g_pDataStore = &m_store;
        InGameSkin().LoadSkin("game/skins/Trillo/skin.lua");
        InGameSkin().PreloadSkinTextures();

        MainGameData& game = m_store.maingame;
        game.m_activePlayers = kSingers;
        game.m_duetMode = DuetMode_DoubleMicrophone;
        game.m_renderLozenges = game.m_renderBonusDock = game.m_renderFlairMeter = true;
        m_store.matches.GetCurrentMatch()->m_gameMode = GameInitData::kDuet;
        m_store.matches.GetCurrentMatch()->m_numPlayers = kSingers;
        Trail::sTrailParameters params = Trail::sTrailParameters();
        std::snprintf(params.textureName, sizeof(params.textureName), "%s",
                      "game/skins/Trillo/textures/trails/Trail01.tex");
        params.blendMode = 1;
        params.maxCrossSections = 64;
        params.startWidth = 20.0f;
        params.endWidth = 5.0f;
        params.fadeOnDeactivation = params.shrinkOnDeactivation = true;
        params.textureTiles = 1.0f;
        params.startAlpha = 1.0f;
        params.endAlpha = 0.04f;
        params.forceUpCrossSection = params.updateColor = true;
        for (int i = 0; i < kSingers; ++i)
        {
            static QuietMic* const mics[kSingers] = {new QuietMic(), new QuietMic()};
            Player* player = new Player(static_cast<unsigned int>(i), mics[i]);
            SongData::Song* song = new SongData::Song();
            if (!SongData::SongLoader::Load(kCurvedChart, song) || song->m_pages.empty())
                std::abort();
            song->UpdateRanges();
            player->SetSongData(song, true);
            game.m_players[i] = player;
            m_bars[i].reset(new LozengeManager(i));
            m_bars[i]->Init(static_cast<unsigned int>(i));
            m_trail[i].Init(&params);
            m_trail[i].Activate();
            m_dock[i].Init(i, 0.0f, 0.0f, 64.0f);
            const GameSkin::BackplateComponents& plate = InGameSkin().GetBackPlate(static_cast<unsigned int>(i));
            m_plate[i].Init(i, plate.m_backplate, plate.m_backplateEnd, "", plate.m_backplateBPM,
                            plate.m_backplateSparkPool, plate.m_backplateSparkGlow, plate.m_mainX, plate.m_mainY,
                            plate.m_mainW, plate.m_mainH, plate.m_gap, plate.m_endW, plate.m_endH);
        }
        // The song's first page with curves, as far in as a frame can be.
        const SongData::Song& song = *game.m_players[0]->GetSongData();
        for (unsigned int p = 0; p < song.m_pages.size() && m_page == 0; ++p)
            for (const SongData::Note& note : song.m_pages[p].m_notes)
                if (note.m_curve)
                    m_page = p;
        m_start = song.m_pages[m_page].GetStartTime();
        m_length = song.m_pages[m_page].GetPageTime();
        game.m_unifiedPageNormalisationLength = m_length;
    }

    ~SongView()
    {
        for (int i = 0; i < kSingers; ++i)
        {
            m_plate[i].Clear();
            m_trail[i].Destroy();
            m_bars[i].reset();
            delete m_store.maingame.m_players[i];
        }
        g_pDataStore = m_savedStore;
        TRIL_SetTextureManager(nullptr);
        m_textures.reset();
        m_disc.reset();
        host::StopGfx();
        host::StopClock();
        host::StopSettings();
    }

    // One frame of the page: every singer sings correctly but every fifth frame, and earns a bonus now and then.
    void Update()
    {
        const float t = m_start + std::fmod(static_cast<float>(m_frame) / 60.0f, m_length);
        m_store.video.m_videoTime = t;
        MainGameData& game = m_store.maingame;
        for (int i = 0; i < kSingers; ++i)
        {
            Player* player = game.m_players[i];
            player->SetCurrentPage(m_page);
            player->GetScoreKeeper()->ResetLastFrameStatus();
            if (m_frame % 5 != 0)
                player->GetScoreKeeper()->ScoreNote(0.0f, 0.0f);
            game.m_bonusAwarded[i][m_frame / 60 % 4] = m_frame % 60 == 0;
            game.m_flairTarget[i] = static_cast<float>(m_frame % 600) / 60.0f;
            m_bars[i]->Update();
            const float x = 400.0f + std::fmod(static_cast<float>(m_frame) * 4.0f, 800.0f);
            m_trail[i].AddNewPoint(vantoMath::vector3(x, 300.0f + 40.0f * std::sin(x / 50.0f), 0.0f));
            m_trail[i].Update();
            m_plate[i].Update(1.0f / 60.0f);
            m_dock[i].Update(1.0f / 60.0f);
        }
        ++m_frame;
    }

    uint32_t Record()
    {
        vantoGlStart(m_list.data(), static_cast<int>(m_list.size()));
        for (int i = 0; i < kSingers; ++i)
        {
            m_plate[i].Render();
            m_dock[i].Render();
            m_trail[i].Render();
            m_bars[i]->Render();
        }
        return vantoGlEnd();
    }

    std::vector<uint8_t> m_list = std::vector<uint8_t>(768000);

private:
    std::unique_ptr<FolderDisc> m_disc;
    std::unique_ptr<TextureManager> m_textures;
    DataStore m_store;
    DataStore* m_savedStore = nullptr;
    std::unique_ptr<LozengeManager> m_bars[kSingers];
    Trail m_trail[kSingers];
    BonusDock m_dock[kSingers];
    SongRenderer::Backplate m_plate[kSingers];
    unsigned int m_page = 0;
    float m_start = 0.0f;
    float m_length = 1.0f;
    unsigned int m_frame = 0;
};

void BM_UpdateAndRecordDuetFrame(benchmark::State& state)
{
    SongView view(host::GfxForm::kNull);
    uint32_t size = 0;
    for (auto _ : state)
    {
        view.Update();
        size = view.Record();
        benchmark::DoNotOptimize(size);
    }
    state.counters["list_bytes"] = size;
}

void BM_ReplayDuetFrameOpenGl(benchmark::State& state)
{
    SongView view(host::GfxForm::kOpenGl);
    if (host::Gfx().Form() != host::GfxForm::kOpenGl)
    {
        state.SkipWithError("no OpenGL context");
        return;
    }
    for (int frame = 0; frame < 90; ++frame)
        view.Update();
    const uint32_t size = view.Record();
    for (auto _ : state)
    {
        vantoGlCallList(view.m_list.data(), size);
        vantoGlSync();
    }
}
} // namespace

BENCHMARK(BM_UpdateAndRecordDuetFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplayDuetFrameOpenGl)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Headless unless a display is asked for.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
