#pragma once

#include "main/video/Video.h"

#include "libs/vantoThreads/vthread.h"

#include <string>

// The one video slot the game plays through: every owner creates, pauses and removes its video here.
class VideoSystem
{
public:
    static const unsigned int kNumVideoSlots = 1;

    VideoSystem();
    virtual ~VideoSystem();

    virtual void Init() = 0;
    virtual void Destroy();
    virtual Video* CreateVideo(const std::string& name, int flags, unsigned int soundTrack) = 0;
    virtual Video* CreateVideo(const std::string& name, int flags, unsigned int numSoundTracks,
                               const unsigned int* soundTrackIDs) = 0;

    void Update();
    void AddVideo(Video* v);
    void RemoveVideo(Video* target);
    void RemoveAllVideos();
    void PauseAllVideos();
    void ResumeAllVideos();
    void NestedPauseAllVideos();
    void NestedResumeAllVideos();
    void Mute();
    void UnMute();
    bool IsMuted() const { return m_muted; }
    void ForceFinishVideoLoading();

    int m_pauseCounter = 0;
    bool m_muted = false;
    Video* m_videos[kNumVideoSlots] = {};
    bool m_pausedVideo[kNumVideoSlots] = {};

protected:
    // Worker threads add and remove videos while the main thread walks the slots: both hold this lock, and a
    // removed video leaves its slot before it is torn down.
    vthread_mutex m_slotMutex;
};

extern VideoSystem* g_videoSystem;

VideoSystem* CreateVideoSystem();
void InitVideoSystem();
void UpdateVideoSystem();
