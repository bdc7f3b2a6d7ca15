#pragma once

#include "libs/vantoThreads/vthread.h"
#include "main/frontend/IdentScene.h"

#include <memory>
#include <string>

class RandomCatalogue;
class Video;

namespace Data
{
class ContentPack;
}

namespace Frontend
{
enum VideoState
{
    VIDEO_LOADING = 0,
    VIDEO_CLOSING = 1,
    VIDEO_PLAYING = 2,
    VIDEO_UNLOADED = 3,
};

enum IdentState
{
    IDENT_IDLE = 0,
    IDENT_COMING_IN = 1,
    IDENT_GOING_OUT = 2,
};

// The full-screen video behind the menus: a fixed menu video, the coach's, a catalogue music video in shuffled
// order ("TrilloTV") or a named file. A switch is hidden behind an ident scene: at its midpoint the old video is
// closed and the new one opened on a worker thread, so the menus never wait on the disc. The front-end singleton
// holds one and passes its background operations on to it.
class BackgroundVideo
{
public:
    // Makes the worker's attributes and the two mutexes.
    BackgroundVideo();
    // Settles a running worker and closes the video.
    ~BackgroundVideo();
    BackgroundVideo(const BackgroundVideo&) = delete;
    BackgroundVideo& operator=(const BackgroundVideo&) = delete;

    void CreateVideoThreads();
    void SetupVideoBackground();
    void SetBackgroundVideo(const std::string& filename);
    void SetDrawBackground(bool draw);
    bool IsDrawingBackground() const { return m_drawBackground; }
    void RevertDefaultBackgroundVideo();
    void PickTrilloTVSong();

    void StartVideoBackground();
    void StopVideoBackground();
    void StartVideoBackgroundAsync();
    bool HasStartedVideoBackgroundAsync();
    void StopVideoBackgroundAsync();
    bool HasStopedVideoBackgroundAsync();
    void FinishVideoBackgroundThreads();

    void UpdateIdent();
    void DrawBackground();
    // The words on the picture's cover (the drive's wait, a damaged picture), over the menus drawn since.
    void DrawCoverWords();
    // How far below the picture's top the lyrics start: below the menus' top band unless a screen hides it.
    static constexpr float kSubtitleInsetBelowBand = 104.0f;
    static constexpr float kSubtitleInsetFullPicture = 60.0f;
    void SetSubtitleInset(float inset) { m_subtitleInset = inset; }

    void PauseVideoBackground();
    void ResumeVideoBackground();
    void SetVideoBackgroundVolume(float volume);
    float GetVideoTime() const;
    bool IsVideoLoading() const { return m_videoState == VIDEO_LOADING; }
    void EnableVideoThreadDecode(bool useThread);

    // The catalogue "TrilloTV" picks from; the front end points it at the loaded catalogue.
    Data::ContentPack* m_catalogue = nullptr;

    IdentScene* m_Ident = nullptr;
    IdentScene* m_ShortIdent = nullptr;
    IdentState m_IdentState = IDENT_IDLE;
    float m_IdentAudioFade = 0.0f;
    float m_IdentFadeTime = 0.0f;
    bool m_drawBackground = false;
    float m_subtitleInset = kSubtitleInsetBelowBand;
    std::string m_bkgVideoFilenamePlaying;
    std::string m_bkgVideoFilenamePending;
    std::string m_bkgVideoMode;
    std::string m_loadingBkgVideoID;
    int m_currentShuffleSongIdx = -1;
    int m_asyncLoopMode = 0;
    Video* m_bkgVideo = nullptr;
    bool m_bkgVideoPaused = false;
    bool m_bkgVideoMuted = false;
    float m_bkgVideoVolume = 1.0f;
    vthread m_videoThread = {};
    vthread_attr m_videoThreadAttr = {};
    VideoState m_videoState = VIDEO_UNLOADED;
    bool m_bkgVideoDecodeInThread = true;

private:
    void StartVideo(Video* video);
    bool LoopsInItsMode() const;
    // Start's first step: settle a worker; true when a video is already in the slot.
    bool SettleAndKeepOpenVideo();
    void CreateWorker(vthread_func func, void* data);
    void JoinWorker();
    void WaitForWorker();
    void SwapAtOnce();
    void StepAudioFade(float target);

    // The shuffled order of the catalogue's songs, made on first use and walked for the rest of the run.
    std::unique_ptr<RandomCatalogue> m_trilloTVOrder;
    unsigned int m_trilloTVPosition = 0;
    bool m_workerExists = false;
};

// Shared with the worker: the video handed over and the file it opens under g_videoMutex, the finished flag under
// g_videoThreadMutex. The two are never held together.
extern Video* g_frontendVideo;
extern char g_frontendVideoFilename[128];
extern bool g_videoThreadFinished;
extern vthread_mutex g_videoMutex;
extern vthread_mutex g_videoThreadMutex;

void* LoadVideoThreadFunc(void* data);
void* CloseVideoThreadFunc(void* data);
}
