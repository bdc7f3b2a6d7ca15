/*
 * Opens, runs and closes a song's video and lends its time to the game as the song clock.
 * LoadVideoAsync starts a worker that puts the video in g_pDataStore; once HasFinishedLoading
 * returns true, the caller can play it and call Update each frame to copy its time to the store.
 * CleanupVideoAsync waits for the loading worker, then closes the video on a second worker and
 * waits for that too. The mutex guards just the finished flag, so the state and the video pointer
 * depend on callers waiting for that flag.
 */
#include "main/game/logic/PlayVideoMechanic.h"

#include <cmath>
#include <cstring>

#include "base/vantoAssert.h"
#include "main/game/data/DataStore.h"
#include "main/utils/Language.h"
#include "main/video/VideoSystem.h"

namespace
{
const unsigned int kWorkerStackSize = 65536;

Video* OpenVideo() { return g_pDataStore->video.m_video; }

void* LoadThreadFunc(void* mechanic)
{
    vthread_yield();
    static_cast<PlayVideoMechanic*>(mechanic)->LoadVideo();
    return nullptr;
}

void* CloseThreadFunc(void* mechanic)
{
    static_cast<PlayVideoMechanic*>(mechanic)->CleanupVideo();
    return nullptr;
}
} // namespace

PlayVideoMechanic::PlayVideoMechanic()
    : m_usingThread(false), m_videoThreadFinished(false), m_state(kUnloaded),
      m_multitrack(false), soundTrackIDs{}, m_thread{}
{
    vthread_mutex_attr attr;
    vthread_mutexattr_init(&attr);
    std::strncpy(attr.name, "mechanic_thread_mutex", sizeof(attr.name) - 1);
    vthread_mutex_init(&m_mutex, &attr);
    vthread_mutexattr_destroy(&attr);
}

PlayVideoMechanic::~PlayVideoMechanic()
{
    // A logic dropped mid-song must not leave a worker running on it.
    CleanupVideoAsync();
    vthread_mutex_destroy(&m_mutex);
}

void PlayVideoMechanic::StartWorker(const char* name, int hardwareThread, int priority, vthread_func entry)
{
    vthread_attr attr{};
    // The attributes start zeroed, so copying one byte less than the array holds leaves the name
    // terminated.
    std::strncpy(attr.name, name, sizeof(attr.name) - 1);
    attr.hardwareThreadNum = hardwareThread;
    attr.priority = priority;
    attr.stackSize = kWorkerStackSize;
    // Without a thread the work is done here, so that nobody waits for it for ever.
    if (vthread_create(&m_thread, &attr, entry, this) != 0)
    {
        // A null handle tells WaitForWorker there is nothing to join. Both entry functions end by
        // setting the finished flag, so its wait ends at once.
        m_thread.handle = nullptr;
        entry(this);
    }
}

void PlayVideoMechanic::WaitForWorker()
{
    while (!HasFinishedLoading())
        vthread_yield();
    // The worker sets the flag shortly before it returns, so the join is still needed before
    // m_thread can be used again.
    if (m_thread.handle)
    {
        vthread_join(&m_thread, nullptr);
        vthread_destroy(&m_thread);
        m_thread.handle = nullptr;
    }
    VMutexLock lock(&m_mutex);
    // Cleared for the next worker: left set by the load, it would end the wait for the close
    // before the close had run.
    m_videoThreadFinished = false;
}

void PlayVideoMechanic::LoadVideoAsync()
{
    // One load per cleanup: CleanupVideoAsync is what clears m_usingThread.
    VANTO_ASSERT(!m_usingThread);
    m_usingThread = true;
    StartWorker("mechanic_load_thread", 0, 16, LoadThreadFunc);
}

std::string PlayVideoMechanic::VideoFileName()
{
    const VideoData& video = g_pDataStore->video;
    // With LOCALISED_AUDIO_TRACK, a name of "song" becomes "song/en.vid" in every language;
    // LoadVideo passes the language to the video as a track choice instead.
    std::string name = video.m_videoFilename;
    if (video.m_localisation == VideoData::LOCALISED_FILE_SUFFIX)
        name += "/" + Language::GetLanguageCode();
    else if (video.m_localisation == VideoData::LOCALISED_AUDIO_TRACK)
        name += "/en";
    return name + ".vid";
}

void PlayVideoMechanic::AcademySoundTracks(int language, unsigned int (&ids)[kAcademyTracks])
{
    // Languages 1, 2, 4 and 5 have their own tracks and the rest share those of 0: language 2
    // gives 0, 14, 26, 38, while 3 gives 0, 12, 24, 36.
    const unsigned int base = language >= 1 && language <= 5 && language != 3 ? static_cast<unsigned int>(language) : 0;
    ids[0] = 0;
    ids[1] = base + 12;
    ids[2] = base + 24;
    ids[3] = base + 36;
}

void PlayVideoMechanic::LoadVideo()
{
    VANTO_ASSERT(m_state == kUnloaded);
    const std::string name = VideoFileName();
    VANTO_ASSERT(!g_pDataStore->video.m_video);
    const int language = static_cast<int>(Language::GetLanguage());
    Video* video = nullptr;
    if (g_videoSystem)
    {
        if (g_pDataStore->matches.GetCurrentMatch()->m_gameMode == GameInitData::kAcademy)
        {
            AcademySoundTracks(language, soundTrackIDs);
            m_multitrack = true;
            video = g_videoSystem->CreateVideo(name, kSongVideoFlags, kAcademyTracks, soundTrackIDs);
        }
        else
        {
            m_multitrack = false;
            video = g_videoSystem->CreateVideo(name, kSongVideoFlags, static_cast<unsigned int>(language));
        }
    }
    g_pDataStore->video.m_video = video;
    // Feedback stays silent until PlayGood or PlayBad. This has to follow the store above, where
    // SetFeedbackVolumes looks for the video.
    if (m_multitrack)
        SetFeedbackVolumes(0.0f, 0.0f);
    m_state = kLoaded;
    VANTO_ASSERT_MSG(video, "g_pDataStore->video.m_video");
    // Set last, under the lock: whoever reads it as true also sees the video and the state written
    // before it.
    VMutexLock lock(&m_mutex);
    m_videoThreadFinished = true;
}

bool PlayVideoMechanic::HasFinishedLoading()
{
    VMutexLock lock(&m_mutex);
    return m_videoThreadFinished;
}

void PlayVideoMechanic::PlayVideo()
{
    Video* video = OpenVideo();
    VANTO_ASSERT_MSG(video, "g_pDataStore->video.m_video");
    if (m_state != kUnloaded && video && !video->m_playing)
        video->Play();
    m_state = kPlaying;
}

void PlayVideoMechanic::PauseVideo()
{
    Video* video = OpenVideo();
    if (m_state != kUnloaded && video && video->m_playing)
        video->Pause();
    m_state = kPaused;
}

void PlayVideoMechanic::Update()
{
    Video* video = OpenVideo();
    if (m_state == kUnloaded || !video)
        return;
    SyncPauseStatus();
    video->Update();
    // A video reopening after a failed read has no time of its own until it is back in step: the song's clock holds
    // where it stood.
    if (!KeepsTime(*video))
        return;
    const float seconds = video->GetVideoTime();
    g_pDataStore->video.m_videoTime = seconds;
    // A time outside the video still reaches the store, but is not marked on the video as taken.
    if (seconds >= 0.0f && seconds <= video->GetVideoLength())
        video->m_clockTakenSeconds = seconds;
}

bool PlayVideoMechanic::KeepsTime(Video& video) { return video.IsInSync() && !video.IsRecoveringFromError(); }

void PlayVideoMechanic::SyncPauseStatus()
{
    VANTO_ASSERT(m_state != kUnloaded);
    // The mechanic's state wins over the video's.
    const bool playing = OpenVideo() && OpenVideo()->m_playing;
    // kLoaded counts as not paused, so the first Update after a load starts the video and moves
    // the state to kPlaying.
    if (m_state == kPaused && playing)
        PauseVideo();
    else if (m_state != kPaused && !playing)
        PlayVideo();
}

long long PlayVideoMechanic::SongClockMicroseconds()
{
    Video* video = g_pDataStore ? OpenVideo() : nullptr;
    const float seconds = video && KeepsTime(*video) ? video->GetVideoTime() : -1.0f;
    // A null video has given -1 seconds, so the first half of the test returns before the pointer
    // is used.
    if (seconds < 0.0f || seconds > video->GetVideoLength())
        return -1;
    // Multiplied as a double, since a float cannot hold every microsecond count of a song: 12.5 s
    // gives 12500000.
    return static_cast<long long>(std::llround(static_cast<double>(seconds) * 1e6));
}

float PlayVideoMechanic::GetVideoTime() const
{
    // The copy made by Update, so it stays the same between frames and while the video reopens;
    // SongClockMicroseconds asks the video itself.
    return m_state != kUnloaded && OpenVideo() ? g_pDataStore->video.m_videoTime : 0.0f;
}

void PlayVideoMechanic::SetFeedbackVolumes(float good, float bad)
{
    Video* video = OpenVideo();
    if (!video)
        return;
    video->SetVolume(soundTrackIDs[2], good);
    video->SetVolume(soundTrackIDs[3], bad);
}

void PlayVideoMechanic::PlayGood()
{
    // The academy branch of LoadVideo is what fills soundTrackIDs; without this test other modes
    // would set volumes on ids not chosen for their video.
    if (m_multitrack)
        SetFeedbackVolumes(maxVideoVolume, 0.0f);
}

void PlayVideoMechanic::PlayBad()
{
    if (m_multitrack)
        SetFeedbackVolumes(0.0f, maxVideoVolume);
}

void PlayVideoMechanic::CleanupVideo()
{
    Video* video = OpenVideo();
    if (m_state != kUnloaded && video)
    {
        video->Stop();
        if (g_videoSystem)
            g_videoSystem->RemoveVideo(video);
        g_pDataStore->video.m_video = nullptr;
        m_state = kUnloaded;
    }
    // Set even when there was no video to close, because WaitForWorker waits for it regardless.
    VMutexLock lock(&m_mutex);
    m_videoThreadFinished = true;
}

void PlayVideoMechanic::CleanupVideoAsync()
{
    if (!m_usingThread)
        return;
    // The load must be over first: the closing worker needs the video it stored, and StartWorker
    // reuses m_thread.
    DestroyLoadingThread();
    StartWorker("mechanic_close_thread", 1, 0, CloseThreadFunc);
    WaitForWorker();
    m_usingThread = false;
}

void PlayVideoMechanic::DestroyLoadingThread()
{
    if (m_usingThread)
        WaitForWorker();
    if (g_videoSystem)
        g_videoSystem->ForceFinishVideoLoading();
}
