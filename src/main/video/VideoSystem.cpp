/*
 * Holds the videos in slots and passes updates, pauses and mutes on to them under m_slotMutex. A
 * video belongs to the system from AddVideo until RemoveVideo, which empties its slot under the
 * lock and tears it down after letting the lock go. m_pausedVideo marks what PauseAllVideos itself
 * paused, so that ResumeAllVideos starts only those again. The nested pair counts its calls on top
 * of that, and only the outermost pause and resume act.
 */
#include "main/video/VideoSystem.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"

#include <cstring>
#include <vector>

VideoSystem* g_videoSystem = nullptr;

namespace
{
// A resumed video must carry on from where it was paused: the log shows both ends of every pause, with the time the
// video stands at, or none where it has no time (a file never opened).
void LogPauseEnd(const Video& video, const char* end)
{
    const float seconds = video.StandingSeconds();
    if (seconds < 0.0f)
        vantoPrintf("Video '%s' %s\n", video.m_currentFilename.c_str(), end);
    else
        vantoPrintf("Video '%s' %s at %.3f s\n", video.m_currentFilename.c_str(), end, seconds);
}
}

VideoSystem::VideoSystem()
{
    vthread_mutex_attr attr;
    vthread_mutexattr_init(&attr);
    std::strcpy(attr.name, "video_slots");
    vthread_mutex_init(&m_slotMutex, &attr);
    vthread_mutexattr_destroy(&attr);
}

// Videos still in the slots are not deleted here, so Destroy has to run first.
VideoSystem::~VideoSystem() { vthread_mutex_destroy(&m_slotMutex); }

void VideoSystem::Destroy() { RemoveAllVideos(); }

void VideoSystem::Update()
{
    // The lock is held through the whole walk, so a video can't be taken out and deleted by
    // another thread during its Update.
    VMutexLock lock(&m_slotMutex);
    for (Video* video : m_videos)
        if (video)
            video->Update();
}

// The video must come from new, since RemoveVideo deletes it.
void VideoSystem::AddVideo(Video* v)
{
    VMutexLock lock(&m_slotMutex);
    bool done = false;
    for (Video*& slot : m_videos)
    {
        if (!slot)
        {
            slot = v;
            done = true;
            break;
        }
    }
    VANTO_ASSERT_MSG(done, "done && \"ERROR: Max no.of videos loaded at once exceeded.\"");
}

void VideoSystem::RemoveVideo(Video* target)
{
    bool found = false;
    {
        VMutexLock lock(&m_slotMutex);
        for (unsigned int i = 0; i < kNumVideoSlots; ++i)
        {
            if (m_videos[i] == target)
            {
                m_videos[i] = nullptr;
                // The mark is cleared with the slot; otherwise the next video there would count as
                // paused already, and PauseAllVideos would pass it over.
                m_pausedVideo[i] = false;
                found = true;
                break;
            }
        }
    }
    VANTO_ASSERT_MSG(found, "found && \"ERROR: Video not found.\"");
    // A video that is in no slot is left untouched: it is neither stopped nor deleted.
    if (!found)
        return;
    // A reopen still running would open the file again after the unload and leave it open.
    target->FinishLoadingThread(true);
    if (target->m_playing)
        target->Stop();
    target->UnLoad();
    delete target;
}

void VideoSystem::RemoveAllVideos()
{
    for (unsigned int i = 0; i < kNumVideoSlots; ++i)
    {
        Video* video;
        {
            // The lock covers only the reading of the slot, because RemoveVideo takes it again
            // itself.
            VMutexLock lock(&m_slotMutex);
            video = m_videos[i];
        }
        if (video)
            RemoveVideo(video);
    }
    m_pauseCounter = 0;
}

void VideoSystem::PauseAllVideos()
{
    VMutexLock lock(&m_slotMutex);
    for (unsigned int i = 0; i < kNumVideoSlots; ++i)
    {
        Video* video = m_videos[i];
        // A video that its owner had already paused is not playing, so it gets no mark and
        // ResumeAllVideos leaves it paused. A second call finds the mark set and does nothing.
        if (video && !m_pausedVideo[i] && video->m_playing)
        {
            video->Pause();
            m_pausedVideo[i] = true;
            LogPauseEnd(*video, "paused");
        }
    }
}

void VideoSystem::ResumeAllVideos()
{
    VMutexLock lock(&m_slotMutex);
    for (unsigned int i = 0; i < kNumVideoSlots; ++i)
    {
        if (m_videos[i] && m_pausedVideo[i])
        {
            m_videos[i]->Resume();
            LogPauseEnd(*m_videos[i], "resumed");
            m_pausedVideo[i] = false;
        }
    }
}

void VideoSystem::NestedPauseAllVideos()
{
    // Two pauses take the counter to 2. The first resume brings it to 1 and changes nothing; the
    // second reaches 0 and resumes the videos.
    if (m_pauseCounter == 0)
        PauseAllVideos();
    ++m_pauseCounter;
}

void VideoSystem::NestedResumeAllVideos()
{
    --m_pauseCounter;
    VANTO_ASSERT_MSG(m_pauseCounter >= 0, "(m_pauseCounter >= 0) && \"ERROR: Too much videos unpaused!\"");
    if (m_pauseCounter == 0)
        ResumeAllVideos();
}

void VideoSystem::Mute()
{
    // Without the edition's debug checks neither the videos nor m_muted change, so IsMuted tells
    // only of mutes that took effect.
    if (!CurrentEdition().debugChecks)
        return;
    VMutexLock lock(&m_slotMutex);
    m_muted = true;
    for (Video* video : m_videos)
        if (video)
            video->Mute();
}

void VideoSystem::UnMute()
{
    if (!CurrentEdition().debugChecks)
        return;
    VMutexLock lock(&m_slotMutex);
    m_muted = false;
    for (Video* video : m_videos)
        if (video)
            video->UnMute();
}

void VideoSystem::ForceFinishVideoLoading()
{
    // Joined without the slots' lock: the reopen's own disc-error handling pauses the videos, which takes it.
    std::vector<Video*> reopening;
    {
        VMutexLock lock(&m_slotMutex);
        for (Video* video : m_videos)
            if (video && video->IsRecoveringFromError())
                reopening.push_back(video);
    }
    for (Video* video : reopening)
        video->FinishLoadingThread(true);
}

void InitVideoSystem()
{
    // Calling this again keeps the existing system and its videos.
    if (g_videoSystem)
        return;
    g_videoSystem = CreateVideoSystem();
    g_videoSystem->Init();
}

void UpdateVideoSystem()
{
    if (g_videoSystem)
        g_videoSystem->Update();
}
