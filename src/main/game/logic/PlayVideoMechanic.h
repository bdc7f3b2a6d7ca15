#pragma once

#include <string>

#include "libs/vantoThreads/vthread.h"

class Video;

// The song's music video, which carries its sound and is the song clock: opened on a worker thread,
// played and paused, updated once a frame with its time copied to the shared game state, and closed
// on a second worker thread while the caller waits. Academy videos carry good and bad feedback tracks.
class PlayVideoMechanic
{
public:
    enum State
    {
        kUnloaded = 0,
        kLoaded = 1,
        kPlaying = 2,
        kPaused = 3,
        kNumStates = 4,
    };

    static constexpr float maxVideoVolume = 0.65f; // an audible feedback track
    static constexpr int kSongVideoFlags = 132;    // streamed from the disc, decoded on the video's thread
    static constexpr unsigned int kAcademyTracks = 4;

    PlayVideoMechanic();
    ~PlayVideoMechanic();
    PlayVideoMechanic(const PlayVideoMechanic&) = delete;
    PlayVideoMechanic& operator=(const PlayVideoMechanic&) = delete;

    void LoadVideoAsync();
    void LoadVideo();
    bool HasFinishedLoading();
    void PlayVideo();
    void PauseVideo();
    bool IsPaused() const { return m_state == kPaused; }
    void Update();
    void SyncPauseStatus();
    float GetVideoTime() const;
    void PlayGood();
    void PlayBad();
    void CleanupVideo();
    void CleanupVideoAsync();
    void DestroyLoadingThread();

    // The song clock in microseconds, read from the song's video as it plays on: what a singer fed in with the song
    // keeps to. -1 while no song video plays or its clock is not the song's (the end, a catch-up).
    static long long SongClockMicroseconds();
    // Whether the video's time is the song's: not while it reopens after a failed read, nor before it is back in step.
    static bool KeepsTime(Video& video);
    // The file the song's video is read from, after its localisation.
    static std::string VideoFileName();
    // An academy video's music, voice, good and bad tracks for a language number.
    static void AcademySoundTracks(int language, unsigned int (&ids)[kAcademyTracks]);

private:
    void StartWorker(const char* name, int hardwareThread, int priority, vthread_func entry);
    void WaitForWorker();
    void SetFeedbackVolumes(float good, float bad);

    bool m_usingThread;
    bool m_videoThreadFinished; // guarded by m_mutex
    State m_state;
    bool m_multitrack;
    unsigned int soundTrackIDs[kAcademyTracks];
    vthread_mutex m_mutex;
    vthread m_thread;
};
