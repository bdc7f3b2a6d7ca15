#pragma once

#include <string>

#include "libs/vantoThreads/vthread.h"
#include "main/game/logic/Logic.h"
#include "main/game/logic/ManagePlayersMechanic.h"
#include "main/game/logic/PageProgress.h"
#include "main/game/logic/PlayVideoMechanic.h"
#include "main/game/logic/SingingRound.h"

namespace Audio
{
class AudioSource;
class MixerSource;
class NewMic;
class Recorder;
} // namespace Audio

// A running song: loads the charts on a worker thread, starts the music video, then once a frame
// follows the video's clock, lets every singer be measured and scored, turns pages, hands the
// microphone over, switches what the song view draws, records the voices, and at the end writes
// the results to the shared game state and asks to be removed.
class MainGameLogic : public Logic, public SongProgressEvents
{
public:
    // How the song ended; a song that could not be played leaves no results.
    enum Outcome
    {
        kPlaying = 0,
        kCompleted = 1,       // the last page is over, or a finish was requested
        kChartRefused = 2,    // a part's chart could not be read
        kVideoRefused = 3,    // the video could not be opened
        kVideoEndedEarly = 4, // the video stopped (damaged or cut short) before the last page; results as they stood
    };

    static constexpr unsigned long kMixerCapacity = 16384;
    static constexpr float kVisibilityLead = 3.0f;    // a page shows this long before it starts
    static constexpr float kEarlyPageShowsAt = 10.1f; // ...but a page starting in the first 3 s waits until here
    static constexpr float kRecorderLag = 0.04f;      // the recording runs this far behind the video
    static constexpr float kRecorderTolerance = 0.1f; // drift allowed before the recording is moved

    // The recorder is the program's unless one is given (tests bring their own).
    explicit MainGameLogic(Audio::Recorder* recorder = nullptr);
    ~MainGameLogic() override;
    MainGameLogic(const MainGameLogic&) = delete;
    MainGameLogic& operator=(const MainGameLogic&) = delete;

    void Init() override;
    void Update(float seconds) override;
    void Cleanup() override;

    void LoadGameDataAsync();
    void LoadGameData();
    void FinishGame() override;
    void PlayGood() override { m_videoPlayer.PlayGood(); }
    void PlayBad() override { m_videoPlayer.PlayBad(); }
    bool IsVideoPlaying() const { return !m_videoPlayer.IsPaused(); }
    // Read under the loading thread's lock.
    bool IsDataLoaded();
    void UpdateGameTimer();

    Outcome GetOutcome() const { return m_outcome; }
    bool IsRecording() const { return m_recording; }

    float m_timer; // the song clock of this frame: the video time
    ManagePlayersMechanic m_playerManager;
    PlayVideoMechanic m_videoPlayer;
    SingingRound m_round; // tuning, judgement and page progress
    Audio::NewMic* m_newmic[2];
    Audio::AudioSource* m_source; // what the recorder hears: one microphone, or the mixer of both
    Audio::MixerSource* m_mixer;
    float m_timeLastFrame;
    bool m_dataLoaded; // guarded by m_loadMutex
    bool m_videoStarted;

private:
    void StartVideoWhenLoaded();
    void StartSongWhenVideoReady();
    void PlayFrame();
    void FeedRecorder(float seconds);
    void UpdateRenderSwitches();
    void PlayMedalTeaser();
    void EndRefused(Outcome outcome, const char* what);
    // Singers fed in with the song fall silent with its end.
    void EndFedSingers();
    bool PlayerPageDue(unsigned int player) const;

    Audio::Recorder* m_recorder;
    vthread_mutex m_loadMutex;
    vthread m_loadThread;
    bool m_loadThreadRunning;
    bool m_chartsLoaded; // written by the loading thread before it publishes m_dataLoaded
    std::string m_refusedChart;
    bool m_recording;
    Outcome m_outcome;
};
