#include "SongRun.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "Scorer.h"
#include "SongViewScoring.h"
#include "host/audio/Audio.h"
#include "host/clock/Clock.h"
#include "host/gfx/Gfx.h"
#include "host/mic/MicService.h"
#include "host/settings/Settings.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/audio/LiveMicMonitor.h"
#include "main/audio/Recorder.h"
#include "main/audio/SoundInterface.h"
#include "main/awards/AcademyInfo.h"
#include "main/game/data/DataStore.h"
#include "main/game/logic/AcademyLesson.h"
#include "main/game/logic/LogicManager.h"
#include "main/game/logic/PlayVideoMechanic.h"
#include "main/game/logic/Player.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/memory/AssetMemory.h"
#include "main/microphone/MicFactoryWiiLogitech.h"
#include "main/microphone/NewMic.h"
#include "main/savegame/SaveGameManager.h"
#include "main/video/VideoSystem.h"
#include "main/video/VideoSystemWii.h"

namespace songrun
{

namespace
{
// The song clock the microphones hear by: the song video's own clock once it plays, 0 before; it stands while the
// video has none (a pause, the end).
class SongClock
{
public:
    long long Microseconds()
    {
        const long long song = PlayVideoMechanic::SongClockMicroseconds();
        if (song >= 0)
            m_last = song;
        return m_last;
    }

private:
    long long m_last = 0;
};

// The services a song needs beside the disc: silent sound output, the null replayer, the sound engine and
// the microphones; taken down in reverse order.
class SongHost
{
public:
    SongHost(const Options& options, SongClock& clock)
    {
        host::StartClock(std::make_unique<host::ClockService>(host::ClockMode::kVirtual, options.framesPerSecond));
        // The song's loads hold the clock, as in the programs.
        host::Clock().SetLoadsHoldClock(true);
        host::StartAudio(std::make_unique<host::AudioService>(host::AudioOutputForm::kNull));
        host::StartGfx(
            std::make_unique<host::GfxService>(host::GfxConfigFromSettings(host::Settings(), host::GfxForm::kNull)));
        InitAssetMemory();
        m_mark = PlaceAssetMemoryWaterMark();
        Audio::SoundInterface::Instance().InitSound();
        host::StartMics(host::MicService::FromSettings(
            options.mic1, options.mic2, [&clock] { return clock.Microseconds(); }, options.cancelEcho));
        // Microphones live as long as the program, as the factory's do.
        static std::vector<Audio::NewMicFactory*> s_factories;
        s_factories.push_back(new Audio::MicFactoryWiiLogitech());
        m_previousFactory = Audio::ReplaceNewMicFactoryForTests(s_factories.back());
        m_previousVideoSystem = g_videoSystem;
        g_videoSystem = &m_videos;
        m_videos.Init();
        ResetTimerForTests();
        InitTimer();
    }
    ~SongHost()
    {
        m_videos.Destroy();
        g_videoSystem = m_previousVideoSystem;
        Audio::ReplaceNewMicFactoryForTests(m_previousFactory);
        host::StopMics();
        Audio::SoundInterface::Instance().DestroySound();
        RestoreAssetMemoryWaterMark(m_mark);
        host::StopGfx();
        host::StopAudio();
    }
    SongHost(const SongHost&) = delete;
    SongHost& operator=(const SongHost&) = delete;

    VideoSystemWii m_videos;

private:
    uint32_t m_mark = 0;
    Audio::NewMicFactory* m_previousFactory = nullptr;
    VideoSystem* m_previousVideoSystem = nullptr;
};

// The song logic as the manager runs it, telling the harness how it ended before the manager lets it go.
class WatchedLogic : public MainGameLogic
{
public:
    WatchedLogic(Audio::Recorder* recorder, Result& result) : MainGameLogic(recorder), m_result(result) {}
    void PlayGood() override
    {
        Verdict("good");
        MainGameLogic::PlayGood();
    }
    void PlayBad() override
    {
        Verdict("bad");
        MainGameLogic::PlayBad();
    }
    void Cleanup() override
    {
        m_result.outcome = GetOutcome();
        m_result.songSeconds = m_timer;
        MainGameLogic::Cleanup();
    }

private:
    void Verdict(const char* what)
    {
        m_result.academyEvents.push_back(std::string(what) + " at " + std::to_string(m_timer));
    }

    Result& m_result;
};

void SetUpMatch(const Options& options)
{
    g_pDataStore->Clear();
    g_pDataStore->songStats.Clear();
    g_pDataStore->msg = MessageFlags();
    // A lesson sings its own chart to its own video (UseAcademyLesson).
    if (options.mode == GameInitData::kAcademy)
        return;
    GameInitData* match = g_pDataStore->matches.GetCurrentMatch();
    const std::vector<std::string> charts = ChartsFor(options.song, options.mode);
    const bool twoParts = options.mode == GameInitData::kDuet || options.mode == GameInitData::kSingleMicDuet;
    match->m_gameMode = options.mode;
    match->m_numPlayers = options.mode == GameInitData::kFamily ? std::min(options.familySingers, 2u)
                          : twoParts                            ? 2
                                                                : 1;
    match->m_songId = options.song;
    for (unsigned int i = 0; i < GameInitData::kNumParts; ++i)
    {
        match->m_songFilename[i] = charts[i < charts.size() ? i : 0];
        match->m_difficultyLevel[i] = options.difficulty;
        match->m_playerNumber[i] = i;
    }
    g_pDataStore->video.m_videoFilename = "songs/" + options.song + "/video";
    g_pDataStore->video.m_localisation = VideoData::NOT_LOCALISED;
}

// The lesson as the academy's lesson list starts it: its chart and video, the progress record naming it, the song
// view showing its parts.
void UseAcademyLesson(const Options& options)
{
    academylesson::SetUpMatch(options.academyTopic, options.academyExercise);
    AcademyInfo* academy =
        static_cast<AcademyInfo*>(SaveGameManager::GetInstance()->GetProperty(SaveGameManager::kAcademyInfoStore));
    academy->SetTopicIndex(options.academyTopic - 1);
    academy->SetExerciseIndex(options.academyExercise - 1);
    academylesson::ApplyRenderSwitches(options.academyTopic, options.academyExercise);
}

// Notes what the song view and the tests care about after each frame.
class Watcher
{
public:
    Watcher(Result& result, bool academy) : m_result(result), m_academy(academy) {}

    void Look()
    {
        // Until the song's data is loaded the loading thread owns the players and hand-over state.
        if (!g_pDataStore->m_gameIsActive)
            return;
        const MainGameData& game = g_pDataStore->maingame;
        const float t = g_pDataStore->video.m_videoTime;
        for (unsigned int i = 0; i < game.m_activePlayers && i < MainGameData::kMaxPlayers; ++i)
        {
            const Player* player = game.m_players[i];
            if (player && player->GetCurrentPage() != m_page[i])
            {
                m_page[i] = player->GetCurrentPage();
                m_result.pageTurns.push_back({i, m_page[i], t});
            }
        }
        const Handover now{t, game.m_nextMicHolder, game.m_nextHandover, game.m_familyModeCurrentSingerIndex,
                           game.m_familyModeNextSingerIndex};
        if (now.nextMicHolder != m_last.nextMicHolder || now.nextHandover != m_last.nextHandover ||
            now.currentSinger != m_last.currentSinger || now.nextSinger != m_last.nextSinger)
            m_result.handovers.push_back(now);
        m_last = now;
        const int render = (game.m_renderCaret ? 1 : 0) | (game.m_renderCaretInCentreOfBackplate ? 2 : 0) |
                           (game.m_renderLozenges ? 4 : 0);
        if (m_academy && render != m_render)
        {
            m_render = render;
            m_result.academyEvents.push_back("caret " + std::string(render & 1 ? "on" : "off") +
                                             (render & 2 ? " centred" : "") + " lozenges " +
                                             (render & 4 ? "on" : "off") + " at " + std::to_string(t));
        }
    }

private:
    Result& m_result;
    bool m_academy;
    unsigned int m_page[MainGameData::kMaxPlayers] = {};
    Handover m_last{0.0f, -2, -1.0f, -1, -1};
    int m_render = -1;
};
} // namespace

std::vector<std::string> ChartsFor(const std::string& song, GameInitData::GameMode mode)
{
    const std::string folder = "songs/" + song + "/";
    if (mode == GameInitData::kDuet)
        return {folder + "part1.xml", folder + "part2.xml"};
    return {folder + "solo.xml"};
}

Result Run(const Options& options)
{
    Result result;
    // The note sparks' flights draw random numbers: every run draws the same ones.
    std::srand(1);
    DataStore store;
    DataStore* const previousStore = g_pDataStore;
    g_pDataStore = &store;
    scorer::SaveManagerScope saves;
    scorer::UseMicrophoneDelay(options.microphoneDelayMs);
    SetUpMatch(options);
    if (options.mode == GameInitData::kAcademy)
        UseAcademyLesson(options);
    SongClock songClock;
    {
        SongHost songHost(options, songClock);
        Audio::Recorder recorder;
        LogicManager manager;
        manager.QueueLogic(new WatchedLogic(&recorder, result));
        Watcher watcher(result, options.mode == GameInitData::kAcademy);
        scorer::SongViewScoring songView;
        const unsigned long giveUpAt =
            static_cast<unsigned long>(options.giveUpAfterSeconds * static_cast<float>(options.framesPerSecond));
        // The frame loop's order: the retrace, microphones, live monitor, video and sound, the logic, then the
        // effects and the output. The sound's update rate is known before the singers' microphones start.
        for (;;)
        {
            host::Clock().WaitForRetrace();
            host::Clock().RunHeldWork();
            TickTimer();
            const float dt = GetPrevFrameTime();
            Audio::GetNewMicFactory()->Update(dt);
            Audio::UpdateMicPlayback2(dt);
            songHost.m_videos.Update();
            Audio::SoundInterface::Instance().UpdateSound();
            manager.Update(dt);
            if (manager.GetState() == LogicManager::IDLE)
                break;
            watcher.Look();
            // The song view runs while the song does.
            if (g_pDataStore->m_gameIsActive)
                songView.Update(dt);
            songHost.m_videos.DrawVideoTextures();
            host::Audio().Pump();
            if (++result.frames >= giveUpAt)
            {
                result.hung = true;
                break;
            }
        }
        manager.Clear();
        store.DeleteAllocatedMem(); // a hung run leaves its players behind
        result.recordedSeconds = recorder.GetRecordedSeconds();
    }
    result.songId = store.out.m_score[0].GetSongId();
    const unsigned int parts =
        options.mode == GameInitData::kSingleMicDuet ? 1u : store.matches.GetCurrentMatch()->m_numPlayers;
    result.players = parts;
    std::vector<int> scores;
    for (unsigned int i = 0; i < parts && i < GameDataOutput::kNumResults; ++i)
    {
        result.scores[i] = store.out.m_score[i].GetTotal();
        scores.push_back(static_cast<int>(result.scores[i]));
    }
    const std::vector<int> stars = scorer::SummaryStars(store.out, options.mode, scores);
    for (size_t i = 0; i < stars.size(); ++i)
        result.stars[i] = stars[i];
    g_pDataStore = previousStore;
    return result;
}

} // namespace songrun
