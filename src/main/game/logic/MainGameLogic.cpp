#include "main/game/logic/MainGameLogic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "host/mic/MicService.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/audio/LiveMicMonitor.h"
#include "main/audio/MixerSource.h"
#include "main/audio/Recorder.h"
#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/logic/BonusKeeper.h"
#include "main/game/logic/PitchDetection.h"
#include "main/game/logic/Player.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/microphone/MicAdaptor.h"
#include "main/microphone/NewMic.h"
#include "main/savegame/SaveGameLists.h"
#include "main/savegame/SaveGameManager.h"
#include "main/video/Video.h"

namespace
{
const unsigned int kLoadThreadStack = 65536;
const char* const kSettingsFile = "game/settings/general.lua";
// The most song time one frame is judged for, at a few frames a second; a longer step is a jump of the clock.
const float kMaxSongStep = 0.25f;

void* LoadGameDataThreadFunc(void* logic)
{
    vthread_yield();
    static_cast<MainGameLogic*>(logic)->LoadGameData();
    return nullptr;
}

GameInitData::GameMode CurrentMode() { return g_pDataStore->matches.GetCurrentMatch()->m_gameMode; }

DuetMode DuetModeOf(GameInitData::GameMode mode)
{
    switch (mode)
    {
    case GameInitData::kDuet:
        return DuetMode_DoubleMicrophone;
    case GameInitData::kSingleMicDuet:
        return DuetMode_SingleMicrophone;
    default:
        VANTO_ASSERT_MSG(mode >= 0 && mode < GameInitData::kNumGameModes, "false && \"Unhandled game mode.\"");
        return DuetMode_Off;
    }
}

// The save data's name list entry of a run's player, for the family singer indexes of the later code state.
int DefaultNameId(unsigned int playerNumber, int fallback)
{
    SaveGameManager* saves = SaveGameManager::GetInstance();
    const IntList* ids =
        saves ? static_cast<const IntList*>(saves->GetProperty(SaveGameManager::kDefaultNameIds)) : nullptr;
    if (!ids)
        return fallback;
    int id = 0;
    ids->GetValue(playerNumber, id);
    return id;
}

const char* MedalTeaser(int specialPagesAwarded)
{
    switch (specialPagesAwarded)
    {
    case 1:
        return "animesh/HUD/bpsilvershow%d.ams";
    case 2:
        return "animesh/HUD/bpgoldshow%d.ams";
    default:
        return "animesh/HUD/bpbronzeshow%d.ams";
    }
}
} // namespace

MainGameLogic::MainGameLogic(Audio::Recorder* recorder)
    : m_timer(0.0f), m_round(*this), m_newmic{}, m_source(nullptr), m_mixer(nullptr), m_timeLastFrame(0.0f),
      m_dataLoaded(false), m_videoStarted(false),
      m_recorder(recorder ? recorder : Audio::Recorder::Get()), m_loadThread{}, m_loadThreadRunning(false),
      m_chartsLoaded(false), m_recording(false), m_outcome(kPlaying)
{
    InitPitchTables(); // once per run; the singers' detectors need them from the first frame
    vthread_mutex_attr attr;
    vthread_mutexattr_init(&attr);
    std::strncpy(attr.name, "loading_thread_mutex", sizeof(attr.name) - 1);
    vthread_mutex_init(&m_loadMutex, &attr);
    vthread_mutexattr_destroy(&attr);

    Audio::NewMicFactory* factory = Audio::GetNewMicFactory();
    m_newmic[0] = factory->GetMic(0);
    Audio::MicAdaptor* first = new Audio::MicAdaptor(m_newmic[0]);
    m_source = first;
    if (factory->GetNum() != 0)
    {
        m_newmic[1] = factory->GetMic(1);
        Audio::MixerSource::MixerBufferInit();
        m_mixer = new Audio::MixerSource(*first, *new Audio::MicAdaptor(m_newmic[1]), kMixerCapacity);
        m_source = m_mixer;
    }
}

MainGameLogic::~MainGameLogic()
{
    // A logic dropped while loading must not leave its thread writing into it.
    if (m_loadThreadRunning)
    {
        vthread_join(&m_loadThread, nullptr);
        vthread_destroy(&m_loadThread);
    }
    delete m_source;
    m_source = nullptr;
    vthread_mutex_destroy(&m_loadMutex);
}

void MainGameLogic::Init()
{
    MainGameData& game = g_pDataStore->maingame;
    const GameInitData::GameMode mode = CurrentMode();
    game.m_duetMode = DuetModeOf(mode);
    m_timer = 0.0f;
    game.m_gameOver = false;
    game.m_songFinished = false;
    game.m_gameFinished = false;
    game.m_isFirstPlayer = true;
    game.m_singleMicDuetPlayerTwosScore = 0.0f;
    m_playerManager.ClearPlayers();
    m_playerManager.CreatePlayers();
    {
        VMutexLock lock(&m_loadMutex);
        m_dataLoaded = false;
    }
    Audio::InitMicPlayback2(mode == GameInitData::kSingleMicDuet ? 1 : game.m_activePlayers);
    LoadGameDataAsync();
    m_videoStarted = false;
    m_timeLastFrame = 0.0f;
    g_pDataStore->m_hackyBugDelay = true;
    m_round.m_progress.m_playerOneIsOnBonusPage = false;
    m_round.m_progress.m_playerTwoIsOnBonusPage = false;
}

bool MainGameLogic::IsDataLoaded()
{
    VMutexLock lock(&m_loadMutex);
    return m_dataLoaded;
}

void MainGameLogic::LoadGameDataAsync()
{
    vthread_attr attr{};
    std::strncpy(attr.name, "logic_load_thread", sizeof(attr.name) - 1);
    attr.hardwareThreadNum = 0;
    attr.priority = 16;
    attr.stackSize = kLoadThreadStack;
    m_loadThreadRunning = vthread_create(&m_loadThread, &attr, LoadGameDataThreadFunc, this) == 0;
    // Without a thread the loading is done here, so that the song does not wait for ever.
    if (!m_loadThreadRunning)
        LoadGameData();
}

void MainGameLogic::LoadGameData()
{
    MainGameData& game = g_pDataStore->maingame;
    const GameInitData* match = g_pDataStore->matches.GetCurrentMatch();
    const bool doubleMicrophone = game.m_duetMode == DuetMode_DoubleMicrophone;
    game.m_unifiedPageNormalisationLength = 0.0f;
    m_round.m_progress.m_academyHasGivenBonusScore = false;
    game.m_familyModeCurrentSingerIndex = 0;
    game.m_familyModeNextSingerIndex = 1;
    if (CurrentEdition().laterCodeState)
    {
        game.m_familyModeCurrentSingerIndex = DefaultNameId(match->m_playerNumber[0], 0);
        game.m_familyModeNextSingerIndex = DefaultNameId(match->m_playerNumber[1], 1);
    }
    m_round.LoadSettings(kSettingsFile);

    m_chartsLoaded = true;
    for (unsigned int i = 0; i < game.m_activePlayers; ++i)
    {
        if (!m_round.LoadPlayer(game.m_players[i], match->m_songFilename[i], doubleMicrophone))
        {
            m_chartsLoaded = false;
            m_refusedChart = match->m_songFilename[i];
            break;
        }
    }

    const unsigned int singers = match->m_gameMode == GameInitData::kSingleMicDuet ? 1 : match->m_numPlayers;
    if (m_mixer)
        m_mixer->SetMic2Enabled(singers != 1);
    if (match->m_gameMode == GameInitData::kAcademy)
    {
        game.m_academyMode = AcademyMode_Talent; // the teacher sings first
        game.m_academySkill = MainGameData::kGood;
        game.m_academySwap = true;
    }
    if (m_chartsLoaded && (game.m_academyMode != AcademyMode_Off || game.m_duetMode == DuetMode_SingleMicrophone))
    {
        game.m_nextMicHolder = game.m_players[0]->GetSongData()->m_pages.front().m_MicHolder;
        m_round.m_progress.UpdateMicHandoverInfo();
    }
    VMutexLock lock(&m_loadMutex);
    m_dataLoaded = true;
}

void MainGameLogic::Update(float seconds)
{
    if (!m_videoStarted)
    {
        StartVideoWhenLoaded();
        return;
    }
    StartSongWhenVideoReady();
    if (m_isReadyToQuit)
        return;
    if (!g_pDataStore->m_hackyBugDelay)
    {
        if (g_pDataStore->msg.m_requestFinishGame)
        {
            g_pDataStore->msg.m_requestFinishGame = false;
            FinishGame();
        }
        else
        {
            PlayFrame();
            FeedRecorder(seconds);
        }
    }
    UpdateRenderSwitches();
    PlayMedalTeaser();
    if (m_round.m_progress.m_awaitingFamilyModePlayerHandover &&
        g_pDataStore->maingame.m_shouldRenderPlayerOneSongComponents)
    {
        m_round.m_progress.FamilyModeCalculateCurrentAndNextSingerName();
        m_round.m_progress.m_awaitingFamilyModePlayerHandover = false;
    }
    if (CurrentMode() == GameInitData::kAcademy && !g_pDataStore->m_hackyBugDelay)
        m_round.m_progress.UpdateAcademyLogic(); // reads the video, which is not ours before it has started
}

void MainGameLogic::StartVideoWhenLoaded()
{
    {
        VMutexLock lock(&m_loadMutex);
        if (!m_dataLoaded)
            return;
    }
    if (m_loadThreadRunning)
    {
        vthread_join(&m_loadThread, nullptr);
        vthread_destroy(&m_loadThread);
        m_loadThreadRunning = false;
    }
    if (!m_chartsLoaded)
    {
        EndRefused(kChartRefused, m_refusedChart.c_str());
        return;
    }
    m_videoPlayer.LoadVideoAsync();
    m_videoStarted = true;
    g_pDataStore->m_gameIsActive = true;
}

void MainGameLogic::StartSongWhenVideoReady()
{
    if (!g_pDataStore->m_hackyBugDelay || !m_videoPlayer.HasFinishedLoading())
        return;
    const Video* video = g_pDataStore->video.m_video;
    if (!video || video->m_finishedPlaying)
    {
        EndRefused(kVideoRefused, g_pDataStore->video.m_videoFilename.c_str());
        return;
    }
    g_pDataStore->m_hackyBugDelay = false;
    m_videoPlayer.PlayVideo();
    // Recorded singers fed in for unattended runs start with the video, as a singer would, and keep to its clock.
    if (host::MicsStarted())
        host::Mics().StartSong(PlayVideoMechanic::SongClockMicroseconds);
    if (CurrentMode() != GameInitData::kAcademy)
    {
        m_recorder->StartRecord(static_cast<int>(m_newmic[0]->GetSampleRate()));
        m_recording = true;
    }
}

void MainGameLogic::PlayFrame()
{
    MainGameData& game = g_pDataStore->maingame;
    MessageFlags& msg = g_pDataStore->msg;
    if (msg.m_requestPause)
    {
        m_videoPlayer.PauseVideo();
        msg.m_requestPause = false;
    }
    else if (m_videoPlayer.IsPaused())
    {
        m_videoPlayer.PlayVideo(); // a pause lasts only while it keeps being asked for
    }
    m_videoPlayer.Update();
    // A video that stops before the last page (cut short or unreadable) would hold the song clock for ever, and the
    // time it gives past its end is no song time: the song ends where it stood.
    Video* video = g_pDataStore->video.m_video;
    if (!game.m_gameOver && video && PlayVideoMechanic::KeepsTime(*video) &&
        (video->m_finishedPlaying || g_pDataStore->video.m_videoTime > video->GetVideoLength()))
    {
        vantoPrintf("The video stopped at %.2f s before the song's end; the song ends there\n", m_timer);
        m_outcome = kVideoEndedEarly;
        FinishGame();
        return;
    }
    UpdateGameTimer();
    // The singers are judged for the song time the frame covers, not for the time the machine took to draw it: slow
    // or uneven frames leave the score as it is, and while the song's clock stands nothing scores. A jump of the clock
    // (a catch-up) is no time sung. Once the song runs, a frame its clock stands through (the picture waits for a
    // slow drive, the video reopens) is neither heard nor judged: the detector's gain and the sung note's hold count
    // frames, and would otherwise run on for frames the song never had.
    const float songStep = std::min(std::max(m_timer - m_timeLastFrame, 0.0f), kMaxSongStep);
    const bool clockStands = m_timer > 0.0f && songStep == 0.0f;
    for (unsigned int i = 0; i < game.m_activePlayers && !clockStands; ++i)
        m_round.ScorePlayer(game.m_players[i], songStep);
    m_timeLastFrame = m_timer;
    if (game.m_academyMode == AcademyMode_Talent)
    {
        if (CurrentEdition().laterCodeState)
            game.m_teacherIsSinging = true;
        else
            game.m_cheatModeOn = true;
    }
    else if (CurrentEdition().laterCodeState)
    {
        game.m_teacherIsSinging = false;
    }
}

void MainGameLogic::FeedRecorder(float seconds)
{
    m_source->Update(seconds);
    if (CurrentMode() == GameInitData::kAcademy)
        return;
    // A capture stall or a dropped block leaves the recording off the video; it is moved back in step before the
    // frame's samples are written, frames without samples included, so the first samples after a stall land where
    // they belong.
    const float t = g_pDataStore->video.m_videoTime - kRecorderLag;
    if (std::fabs(t - m_recorder->GetRecordedSeconds()) > kRecorderTolerance && t > 0.0f)
        m_recorder->SetRecordedSeconds(t);
    const unsigned long count = m_source->NumValues();
    if (count > 0)
        m_recorder->UpdateBuffer(m_source->GetValues(), count);
}

bool MainGameLogic::PlayerPageDue(unsigned int i) const
{
    const Player* player = g_pDataStore->maingame.m_players[i];
    const SongData::Song* song = player ? player->GetSongData() : nullptr;
    if (!song || player->GetCurrentPage() >= song->m_pages.size())
        return false;
    const SongData::Page& page = song->m_pages[player->GetCurrentPage()];
    float visibleAt = page.GetStartTime() - kVisibilityLead;
    if (visibleAt <= 0.0f)
        visibleAt = kEarlyPageShowsAt;
    // While the video still opens its loading thread owns the video pointer: there is no video yet.
    const bool videoExists = !g_pDataStore->m_hackyBugDelay && g_pDataStore->video.m_video != nullptr;
    const bool due = videoExists && g_pDataStore->video.m_videoTime >= visibleAt;
    return !page.m_notes.empty() && due;
}

void MainGameLogic::UpdateRenderSwitches()
{
    MainGameData& game = g_pDataStore->maingame;
    for (unsigned int i = 0; i < game.m_activePlayers && i < MainGameData::kMaxPlayers; ++i)
        (i == 0 ? game.m_shouldRenderPlayerOneSongComponents : game.m_shouldRenderPlayerTwoSongComponents) =
            PlayerPageDue(i);
}

void MainGameLogic::PlayMedalTeaser()
{
    MainGameData& game = g_pDataStore->maingame;
    PageProgress& progress = m_round.m_progress;
    Player* player = nullptr;
    if (progress.m_playerOneIsOnBonusPage && game.m_shouldRenderPlayerOneSongComponents)
    {
        player = game.m_players[0];
        progress.m_playerOneIsOnBonusPage = false;
    }
    else if (progress.m_playerTwoIsOnBonusPage && game.m_shouldRenderPlayerTwoSongComponents)
    {
        player = game.m_players[1];
        progress.m_playerTwoIsOnBonusPage = false;
    }
    if (!player)
        return;
    const int n = std::min(std::max(static_cast<int>(player->GetPlayerNumber()) + 1, 1), 2);
    char name[64];
    std::snprintf(name, sizeof(name), MedalTeaser(player->GetScoreKeeper()->GetBonusKeeper().GetSpecialPagesAwarded()),
                  n);
    TrilFXManager* fx = TRIL_TrilFXManager();
    TrilFXAnimeshScene* teaser = fx ? fx->GetAnimesh(name) : nullptr;
    const GameInitData::GameMode mode = CurrentMode();
    if (teaser && !fx->IsAnimeshPlaying(teaser) && mode != GameInitData::kVersus_OnYourOwn &&
        mode != GameInitData::kSingle_OnYourOwn)
        fx->PlayAnimesh(teaser, vantoMath::vector3(0.0f, 960.0f, 0.0f), ANIMESH_MODE_LOOP);
}

void MainGameLogic::UpdateGameTimer()
{
    m_timer = g_pDataStore->video.m_videoTime;
    m_round.UpdateGameTimer(m_timer);
}

void MainGameLogic::FinishGame()
{
    MainGameData& game = g_pDataStore->maingame;
    const GameInitData* match = g_pDataStore->matches.GetCurrentMatch();
    for (unsigned int i = 0; i < game.m_activePlayers; ++i)
    {
        const unsigned int score = game.m_players[i]->GetScoreKeeper()->GetScore();
        ScoreData& result = g_pDataStore->out.m_score[i];
        result.SetTotal(static_cast<float>(score));
        result.SetSongId(match->m_songId);
        result.m_finalTotal = static_cast<int>(score);
    }
    game.m_gameOver = true;
    if (m_outcome == kPlaying)
        m_outcome = kCompleted;
    EndFedSingers();
    m_videoPlayer.CleanupVideoAsync();
    m_isReadyToQuit = true;
}

void MainGameLogic::EndFedSingers()
{
    if (host::MicsStarted())
        host::Mics().EndSong();
}

void MainGameLogic::EndRefused(Outcome outcome, const char* what)
{
    vantoPrintf(outcome == kChartRefused ? "The chart '%s' could not be read; the song is refused\n"
                                         : "The video '%s' could not be played; the song is refused\n",
                what);
    m_outcome = outcome;
    g_pDataStore->maingame.m_gameOver = true;
    m_isReadyToQuit = true;
}

void MainGameLogic::Cleanup()
{
    MainGameData& game = g_pDataStore->maingame;
    EndFedSingers();
    m_videoPlayer.CleanupVideoAsync();
    if (game.m_players[0])
        vantoPrintf("%d\n", game.m_players[0]->GetScoreKeeper()->GetScore());
    m_playerManager.ClearPlayers();
    game.m_gameOver = true;
    g_pDataStore->m_gameIsActive = false;
    Audio::ShutdownMicPlayback2();
    if (!m_recording)
        return;
    // The last samples waiting in the mixer belong to the recording too.
    if (m_mixer)
    {
        m_mixer->forceBuffer();
        if (m_source->NumValues() > 0)
            m_recorder->UpdateBuffer(m_source->GetValues(), m_source->NumValues());
    }
    m_recorder->EndRecord();
    m_recording = false;
}
