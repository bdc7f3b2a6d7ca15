/*
 * Keeps one video playing behind the menus and swaps it for another without stalling the frame.
 * Callers set a pending filename; UpdateIdent sees that it differs from the playing one, runs the
 * ident, and at its midpoint gives the old video to a worker to close, then starts another worker
 * to open the new one. The slot's state goes from playing through closing and loading back to
 * playing, and it tells the other methods whether they may touch the video. There is room for one
 * worker at a time, so the start and stop calls first settle whatever is still running.
 */
#include "main/frontend/BackgroundVideo.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/vantogl/vantogl.h"
#include "main/data/ContentPack.h"
#include "main/utils/Language.h"
#include "main/utils/RandomCatalogue.h"
#include "main/video/VideoSystem.h"
#include "main/video/VideoWii.h"

#include <cstdlib>
#include <cstring>

namespace Frontend
{
Video* g_frontendVideo = nullptr;
char g_frontendVideoFilename[128] = {};
bool g_videoThreadFinished = false;
vthread_mutex g_videoMutex = {};
vthread_mutex g_videoThreadMutex = {};

namespace
{
const char kMenuVideoMode[] = "MenuVideo";
const char kTrilloTVMode[] = "TrilloTV";
const char kMenuVideo[] = "frontend/skins/shared/menu.vid";
const char kProVideo[] = "frontend/skins/shared/pro.vid";

// Decode in a thread, loop, stream; the same without looping.
const int kLoopingVideoFlags = kVideoDecodeInThread | kVideoLoop | kVideoStream;
const int kOnceVideoFlags = kVideoDecodeInThread | kVideoStream;

// The video's sound sits under the menus' own sounds.
const float kVideoTrackVolume = 0.65f;
// How near the fade must come before it jumps to its target, then the share of the remaining gap
// closed per call when rising and when falling.
const float kFadeSnap = 0.05f;
const float kFadeRise = 0.015f;
const float kFadeFall = 0.03f;
const float kScreenWidth = 1707.0f;
const float kScreenHeight = 960.0f;

// Song ids 900 and above are not music videos for the menus, apart from each PAL language's five songs.
bool IsTrilloTVSong(const std::string& id)
{
    // An id that does not begin with a number gives 0 and counts as an ordinary song.
    const int number = std::atoi(id.c_str());
    if (number < 900)
        return true;
    if (number >= 1000 || CurrentEdition().tvFamily != TvFamily::kPal)
        return false;
    // Language value 3 gives first = 15, so songs 915 to 919 pass.
    const int first = 5 * static_cast<int>(Language::GetLanguage());
    return number - 900 >= first && number - 900 < first + 5;
}

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

void MakeMutex(vthread_mutex& mutex, const char* name)
{
    vthread_mutex_attr attr;
    vthread_mutexattr_init(&attr);
    std::strncpy(attr.name, name, sizeof(attr.name) - 1);
    vthread_mutex_init(&mutex, &attr);
    vthread_mutexattr_destroy(&attr);
}

bool WorkerFinished()
{
    // Raising this flag is the worker's last act, so once it reads true the shared video is
    // settled and a join has almost nothing to wait for.
    VMutexLock lock(&g_videoThreadMutex);
    return g_videoThreadFinished;
}

Video* TakeHandedVideo()
{
    VMutexLock lock(&g_videoMutex);
    // Clearing the pointer as it is read leaves the video with one owner, and the next load worker
    // asserts that it finds null here.
    Video* video = g_frontendVideo;
    g_frontendVideo = nullptr;
    return video;
}
}

BackgroundVideo::BackgroundVideo() { CreateVideoThreads(); }

BackgroundVideo::~BackgroundVideo()
{
    // Settles a worker that is still loading or closing before the mutexes it locks are destroyed.
    StopVideoBackground();
    vthread_mutex_destroy(&g_videoMutex);
    vthread_mutex_destroy(&g_videoThreadMutex);
    delete[] static_cast<char*>(m_videoThreadAttr.stackAddr); // the attribute's block, made by vthread_attr_init
    g_frontendVideo = nullptr;
    g_videoThreadFinished = false;
    g_frontendVideoFilename[0] = '\0';
}

void BackgroundVideo::CreateVideoThreads()
{
    // The size goes in first, because vthread_attr_init makes the stack block that the destructor
    // deletes.
    m_videoThreadAttr.stackSize = 0x10000;
    vthread_attr_init(&m_videoThreadAttr);
    std::strncpy(m_videoThreadAttr.name, "video_thread", sizeof(m_videoThreadAttr.name) - 1);
    m_videoThreadAttr.priority = 16;
    m_videoThreadAttr.hardwareThreadNum = 0;
    MakeMutex(g_videoMutex, "video_mutex");
    MakeMutex(g_videoThreadMutex, "video_thread_mutex");
}

void BackgroundVideo::SetupVideoBackground()
{
    m_videoState = VIDEO_UNLOADED;
    m_IdentAudioFade = 0.0f;
    {
        VMutexLock lock(&g_videoMutex);
        g_frontendVideo = nullptr;
    }
    VMutexLock lock(&g_videoThreadMutex);
    g_videoThreadFinished = false;
}

void BackgroundVideo::SetBackgroundVideo(const std::string& filename)
{
    if (filename == m_bkgVideoFilenamePlaying)
        return;
    if (filename == kMenuVideoMode)
    {
        m_bkgVideoMode = kMenuVideoMode;
        m_bkgVideoFilenamePending = kMenuVideo;
    }
    else if (filename == "TrilloPro")
    {
        m_bkgVideoMode = kMenuVideoMode;
        m_bkgVideoFilenamePending = kProVideo;
    }
    else if (filename == kTrilloTVMode)
    {
        // Asking for this mode again while it has a video open keeps the current song. The pick
        // comes before the mode is set: under the old mode a pending menu video does not count as
        // a waiting pick, so it is replaced.
        if (m_bkgVideo == nullptr || m_bkgVideoMode != kTrilloTVMode)
            PickTrilloTVSong();
        m_bkgVideoMode = kTrilloTVMode;
    }
    else if (filename == "Shuffle")
    {
        m_bkgVideoMode = kTrilloTVMode;
        // Emptied so that an earlier pick still waiting for its ident does not stop
        // PickTrilloTVSong from choosing another.
        m_bkgVideoFilenamePending.clear();
        PickTrilloTVSong();
    }
    else
    {
        m_bkgVideoMode.clear();
        m_bkgVideoFilenamePending = filename;
    }
}

void BackgroundVideo::SetDrawBackground(bool draw)
{
    if (draw != m_drawBackground)
    {
        // Drawing and the open video go together: switching on opens one on the calling thread,
        // switching off closes it, and repeating the same value does neither.
        if (draw)
            StartVideoBackground();
        else
            StopVideoBackground();
    }
    m_drawBackground = draw;
}

void BackgroundVideo::RevertDefaultBackgroundVideo() { PickTrilloTVSong(); }

void BackgroundVideo::PickTrilloTVSong()
{
    // A pick still waiting for its ident stands. The file playing stays pending once opened, so it is no pick.
    if (!m_bkgVideoFilenamePending.empty() && m_bkgVideoFilenamePending != m_bkgVideoFilenamePlaying &&
        m_bkgVideoMode == kTrilloTVMode)
        return;
    if (m_catalogue == nullptr || m_catalogue->m_songs.empty())
        return;
    const unsigned int numSongs = static_cast<unsigned int>(m_catalogue->m_songs.size());
    if (!m_trilloTVOrder)
    {
        m_trilloTVOrder = std::make_unique<RandomCatalogue>(numSongs);
        m_trilloTVPosition = 0;
    }
    // One lap of the order at most: a catalogue without a single menu song leaves the pick as it was.
    for (unsigned int tries = 0; tries < numSongs; ++tries)
    {
        // The position is kept between calls, so each pick goes on from the last one. With 50
        // songs it returns to 0 after item 49, without making a new order.
        const unsigned int index = static_cast<unsigned int>(m_trilloTVOrder->GetItem(m_trilloTVPosition));
        if (++m_trilloTVPosition >= numSongs)
        {
            m_trilloTVPosition = 0;
            vantoPrintf("\n\t**Played all Trillo TV songs. Restarting over.\n\n");
        }
        // The order was made for the catalogue's size at first use, so the index is checked
        // against the present size.
        const Data::Song* song = index < numSongs ? m_catalogue->m_songs[index] : nullptr;
        if (song == nullptr || song->m_av == nullptr || !IsTrilloTVSong(song->m_id))
            continue;
        vantoPrintf("\n\t**Playing Trillo TV song with index %d.\n\n", static_cast<int>(index));
        m_bkgVideoFilenamePending = song->m_av->m_video_filename;
        m_currentShuffleSongIdx = static_cast<int>(index);
        return;
    }
    vantoPrintf("No catalogue song can play behind the menus\n");
}

// A song's video behind the menus plays once, so that its end picks the next song; the menu videos loop.
bool BackgroundVideo::LoopsInItsMode() const { return m_bkgVideoMode != kTrilloTVMode; }

// Puts a newly opened video, or null, in the slot and applies the settings stored by earlier
// calls, since pause, mute and decoding may have been changed while no video was open.
void BackgroundVideo::StartVideo(Video* video)
{
    m_bkgVideo = video;
    if (m_bkgVideo == nullptr)
    {
        m_videoState = VIDEO_UNLOADED;
        return;
    }
    m_bkgVideo->SetTracksVolume(m_bkgVideoVolume);
    m_bkgVideo->Play();
    // Comes after Play, so that a pause asked for during loading still holds.
    if (m_bkgVideoPaused)
        m_bkgVideo->Pause();
    if (m_bkgVideoMuted)
        m_bkgVideo->Mute();
    if (VideoWii* wii = dynamic_cast<VideoWii*>(m_bkgVideo))
        wii->m_decompressNextFrameInThread = m_bkgVideoDecodeInThread;
    m_videoState = VIDEO_PLAYING;
}

bool BackgroundVideo::SettleAndKeepOpenVideo()
{
    // The slot can be trusted only after this, since settling a load or a close empties it.
    FinishVideoBackgroundThreads();
    if (m_bkgVideo == nullptr)
        return false;
    // A video already in the slot is not reopened; it is taken for the pending one.
    m_bkgVideoFilenamePlaying = m_bkgVideoFilenamePending;
    m_bkgVideoFilenamePending.clear();
    return true;
}

void BackgroundVideo::StartVideoBackground()
{
    if (SettleAndKeepOpenVideo())
        return;
    // With nothing pending a catalogue song is picked; the name stays empty if the catalogue
    // offers none.
    if (m_bkgVideoFilenamePending.empty())
        RevertDefaultBackgroundVideo();
    // The pending name is kept too, because UpdateIdent reads two equal names as no switch wanted.
    m_bkgVideoFilenamePlaying = m_bkgVideoFilenamePending;
    if (g_videoSystem == nullptr)
        return;
    StartVideo(g_videoSystem->CreateVideo(m_bkgVideoFilenamePlaying,
                                          LoopsInItsMode() ? kLoopingVideoFlags : kOnceVideoFlags,
                                          static_cast<unsigned int>(Language::GetLanguage())));
}

void BackgroundVideo::StopVideoBackground()
{
    FinishVideoBackgroundThreads();
    // With no video open the names and the mode are left alone, so a pending choice survives for
    // the next start.
    if (m_bkgVideo == nullptr || g_videoSystem == nullptr)
        return;
    m_bkgVideo->Stop();
    g_videoSystem->RemoveVideo(m_bkgVideo);
    m_bkgVideo = nullptr;
    m_videoState = VIDEO_UNLOADED;
    // Once a video has been closed the choice is forgotten as well; a caller that needs the
    // pending name saves it first, as SwapAtOnce does.
    m_bkgVideoFilenamePlaying.clear();
    m_bkgVideoFilenamePending.clear();
    m_bkgVideoMode.clear();
}

void BackgroundVideo::CreateWorker(vthread_func func, void* data)
{
    // There is a single thread handle, so an earlier worker must have been joined before another
    // is created.
    vthread_create(&m_videoThread, &m_videoThreadAttr, func, data);
    m_workerExists = true;
}

void BackgroundVideo::JoinWorker()
{
    if (!m_workerExists)
        return;
    vthread_join(&m_videoThread, nullptr);
    vthread_destroy(&m_videoThread);
    m_workerExists = false;
    // Lowered only after the join, when the old worker can no longer raise it, so the next one
    // starts from false.
    VMutexLock lock(&g_videoThreadMutex);
    g_videoThreadFinished = false;
}

void BackgroundVideo::WaitForWorker()
{
    // Blocks the caller, giving up its time slice between looks at the flag. It must be called
    // only when a worker has been created, or the flag would never rise.
    while (!WorkerFinished())
        vthread_yield();
    JoinWorker();
}

void BackgroundVideo::StartVideoBackgroundAsync()
{
    if (SettleAndKeepOpenVideo())
        return;
    {
        // The name is copied into the shared buffer under the mutex that the worker takes before
        // reading it, which keeps the worker away from the string members. A path longer than 127
        // characters is cut there.
        VMutexLock lock(&g_videoMutex);
        if (m_bkgVideoFilenamePending.empty())
            RevertDefaultBackgroundVideo();
        m_bkgVideoFilenamePlaying = m_bkgVideoFilenamePending;
        std::strncpy(g_frontendVideoFilename, m_bkgVideoFilenamePlaying.c_str(), sizeof(g_frontendVideoFilename) - 1);
        g_frontendVideoFilename[sizeof(g_frontendVideoFilename) - 1] = '\0';
        // A member and not a local, because the worker reads it through a pointer when this
        // function may already have returned.
        m_asyncLoopMode = LoopsInItsMode() ? 1 : 0;
    }
    CreateWorker(LoadVideoThreadFunc, &m_asyncLoopMode);
    m_videoState = VIDEO_LOADING;
}

// Made for polling: false means the worker is still busy. True means the slot has been filled, or
// is unloaded if the worker handed over null.
bool BackgroundVideo::HasStartedVideoBackgroundAsync()
{
    if (!WorkerFinished())
        return false;
    JoinWorker();
    StartVideo(TakeHandedVideo());
    return true;
}

void BackgroundVideo::StopVideoBackgroundAsync()
{
    FinishVideoBackgroundThreads();
    if (m_bkgVideo == nullptr)
        return;
    m_bkgVideo->Stop();
    // The next song is chosen before the close so that its name is ready when the load follows; a
    // pick already waiting is kept.
    if (m_bkgVideoMode == kTrilloTVMode)
        PickTrilloTVSong();
    {
        VMutexLock lock(&g_videoMutex);
        // From here the video is the worker's to remove. m_bkgVideo goes on pointing at it until
        // the join, and the closing state keeps drawing, pausing and volume calls off it.
        g_frontendVideo = m_bkgVideo;
    }
    CreateWorker(CloseVideoThreadFunc, nullptr);
    m_videoState = VIDEO_CLOSING;
}

bool BackgroundVideo::HasStopedVideoBackgroundAsync()
{
    if (!WorkerFinished())
        return false;
    JoinWorker();
    m_videoState = VIDEO_UNLOADED;
    m_bkgVideo = nullptr;
    return true;
}

// Blocks until no worker is left, so that the caller may change the slot. A closing worker has
// already removed its video, while the result of a loading one must be removed here.
void BackgroundVideo::FinishVideoBackgroundThreads()
{
    if (m_videoState == VIDEO_LOADING)
    {
        WaitForWorker();
        // A video still being opened when the slot is settled is thrown away.
        if (Video* opened = TakeHandedVideo())
            g_videoSystem->RemoveVideo(opened);
        m_bkgVideo = nullptr;
        m_videoState = VIDEO_UNLOADED;
    }
    else if (m_videoState == VIDEO_CLOSING)
    {
        WaitForWorker();
        m_bkgVideo = nullptr;
        m_videoState = VIDEO_UNLOADED;
    }
    if (g_videoSystem != nullptr)
        g_videoSystem->ForceFinishVideoLoading();
}

void* LoadVideoThreadFunc(void* data)
{
    {
        // Held during the whole open, so taking this mutex meanwhile means waiting for the disc.
        // The polling calls avoid that by looking first at the finished flag, which has a mutex of
        // its own.
        VMutexLock lock(&g_videoMutex);
        const int flags = *static_cast<int*>(data) != 0 ? kLoopingVideoFlags : kOnceVideoFlags;
        VANTO_ASSERT_MSG(!g_frontendVideo, "!g_frontendVideo");
        unsigned int language = static_cast<unsigned int>(Language::GetLanguage());
        // The later code state plays the fireworks and team videos with the English track whatever the language.
        if (CurrentEdition().laterCodeState && (StartsWith(g_frontendVideoFilename, "songs/Fireworks/") ||
                                                StartsWith(g_frontendVideoFilename, "songs/Team/")))
            language = 0;
        g_frontendVideo = g_videoSystem->CreateVideo(g_frontendVideoFilename, flags, language);
        VANTO_ASSERT_MSG(g_frontendVideo, "g_frontendVideo");
    }
    // The flag rises after the video lock has been released, so whoever sees it true finds the
    // video already handed over.
    VMutexLock lock(&g_videoThreadMutex);
    g_videoThreadFinished = true;
    return nullptr;
}

void* CloseVideoThreadFunc(void*)
{
    {
        VMutexLock lock(&g_videoMutex);
        // Removal waits until the video has left its error recovery.
        while (g_frontendVideo->IsRecoveringFromError())
        {
        }
        g_videoSystem->RemoveVideo(g_frontendVideo);
        g_frontendVideo = nullptr;
    }
    VMutexLock lock(&g_videoThreadMutex);
    g_videoThreadFinished = true;
    return nullptr;
}

void BackgroundVideo::SwapAtOnce()
{
    // StopVideoBackground clears the pending name when it closes a video, so the name is saved and
    // put back for the start.
    const std::string pending = m_bkgVideoFilenamePending;
    StopVideoBackground();
    m_bkgVideoFilenamePending = pending;
    StartVideoBackground();
    m_IdentState = IDENT_IDLE;
}

void BackgroundVideo::UpdateIdent()
{
    // With an empty slot and no worker there is nothing to switch from; the first video has to
    // come from one of the start calls.
    if (m_bkgVideo == nullptr && m_videoState == VIDEO_UNLOADED)
        return;
    // A song video does not loop: when it ends the next song is picked. A video being closed belongs to the
    // worker, so only a playing one is asked.
    if (m_videoState == VIDEO_PLAYING && m_bkgVideo != nullptr && m_bkgVideo->m_finishedPlaying &&
        m_bkgVideoMode == kTrilloTVMode)
        PickTrilloTVSong();
    // A switch is spread over many calls. Idle starts the ident when the two names differ, coming
    // in waits for its midpoint event, and going out polls the close and then the load. It is idle
    // again only when the new video plays and the ident has ended.
    switch (m_IdentState)
    {
    case IDENT_IDLE:
        if (m_bkgVideoFilenamePending != m_bkgVideoFilenamePlaying)
        {
            m_IdentState = IDENT_COMING_IN;
            if (m_Ident != nullptr)
                m_Ident->Play(0.0f, 960.0f, 0.0f, ANIMESH_MODE_PLAYANDEND);
        }
        break;
    case IDENT_COMING_IN:
        if (m_Ident == nullptr)
        {
            SwapAtOnce();
        }
        else if (!m_Ident->IsPlaying())
        {
            // The ident ended before its event was seen, so the swap is made on the calling thread
            // instead of being lost.
            vantoPrintf("*! Frontend::UpdateIdent() - missed the ident midpoint event\n");
            SwapAtOnce();
        }
        else if (m_Ident->EventTriggered(0))
        {
            StopVideoBackgroundAsync();
            m_IdentState = IDENT_GOING_OUT;
        }
        break;
    case IDENT_GOING_OUT:
        if (m_videoState == VIDEO_CLOSING)
        {
            // The call that finishes the close also starts the load, so the early return above
            // does not meet the unloaded state in between.
            if (HasStopedVideoBackgroundAsync())
                StartVideoBackgroundAsync();
        }
        else if (m_videoState == VIDEO_LOADING)
        {
            HasStartedVideoBackgroundAsync();
        }
        if (m_videoState == VIDEO_PLAYING && (m_Ident == nullptr || !m_Ident->IsPlaying()))
            m_IdentState = IDENT_IDLE;
        break;
    }
    StepAudioFade(1.0f);
    SetVideoBackgroundVolume(m_bkgVideoVolume);
}

void BackgroundVideo::StepAudioFade(float target)
{
    // Rising from 0 to 1, the first call gives 0.015 and the second 0.015 + 0.985 * 0.015 =
    // 0.029775. The steps shrink with the gap and would never quite arrive, hence the snap within
    // 0.05.
    const float diff = target - m_IdentAudioFade;
    if (diff > -kFadeSnap && diff < kFadeSnap)
        m_IdentAudioFade = target;
    else
        m_IdentAudioFade += diff * (diff > 0.0f ? kFadeRise : kFadeFall);
}

void BackgroundVideo::DrawBackground()
{
    if (!m_drawBackground)
        return;
    if (m_videoState == VIDEO_PLAYING && m_bkgVideo != nullptr)
    {
        // The menus stand over the picture: its cover's words go above them (DrawCoverWords).
        m_bkgVideo->m_coverWordsLater = true;
        m_bkgVideo->Render(0.0f, 0.0f, 0.0f, kScreenWidth, kScreenHeight, m_subtitleInset);
        m_bkgVideo->m_coverWordsLater = false;
    }
    // Leaves the draw colour at full white for whatever is drawn next.
    vantoGlColor(0xFFFFFFFF);
}

void BackgroundVideo::DrawCoverWords()
{
    if (m_drawBackground && m_videoState == VIDEO_PLAYING && m_bkgVideo != nullptr)
        m_bkgVideo->RenderCoverWords();
}

void BackgroundVideo::PauseVideoBackground()
{
    // Stored even when no video is playing, so that StartVideo can apply it to the next one.
    m_bkgVideoPaused = true;
    if (m_videoState == VIDEO_PLAYING && m_bkgVideo != nullptr)
        m_bkgVideo->Pause();
}

void BackgroundVideo::ResumeVideoBackground()
{
    m_bkgVideoPaused = false;
    if (m_videoState == VIDEO_PLAYING && m_bkgVideo != nullptr)
        m_bkgVideo->Resume();
}

void BackgroundVideo::SetVideoBackgroundVolume(float volume)
{
    m_bkgVideoVolume = volume;
    // With volume 1 and the fade at 0.5 the tracks play at 0.65 * 1 * 0.5 = 0.325.
    if (m_videoState == VIDEO_PLAYING && m_bkgVideo != nullptr)
        m_bkgVideo->SetTracksVolume(kVideoTrackVolume * volume * m_IdentAudioFade);
}

float BackgroundVideo::GetVideoTime() const
{
    // Zero is also the answer when no video is playing.
    return m_videoState == VIDEO_PLAYING && m_bkgVideo != nullptr ? m_bkgVideo->GetVideoTime() : 0.0f;
}

void BackgroundVideo::EnableVideoThreadDecode(bool useThread)
{
    m_bkgVideoDecodeInThread = useThread;
    if (m_videoState == VIDEO_PLAYING && m_bkgVideo != nullptr)
    {
        if (VideoWii* wii = dynamic_cast<VideoWii*>(m_bkgVideo))
            wii->m_decompressNextFrameInThread = useThread;
    }
}
}
