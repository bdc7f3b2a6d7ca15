#include "main/video/VideoWii.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "host/clock/Clock.h"
#include "host/codec/ByteSource.h"
#include "host/disc/Disc.h"
#include "libs/vantoDisk/Loader.h"
#include "libs/vantoThreads/vtimer.h"
#include "libs/vantogl/vantogl.h"
#include "main/io/DiskErrorMessages.h"
#include "main/io/GameFile.h"
#include "main/utils/Language.h"
#include "main/video/VideoDraw.h"
#include "main/video/VideoText.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace
{
constexpr int kFadeInFrames = 3;
constexpr unsigned int kThreadStackSize = 64 * 1024;
constexpr int kLoadingThreadPriority = 16;
constexpr int kDecodeThreadPriority = 20;
constexpr size_t kPreloadBytes = 128;
constexpr unsigned int kCorruptFrameStringId = 0x277F6489;
constexpr float kScreenCentreX = 853.5f;
constexpr float kScreenCentreY = 480.0f;
constexpr float kMenuDimAlpha = 0.2f;
constexpr float kNotDueLimitSeconds = 1.0f;
// A picture held this long by a slow drive shows the drive's "please wait", as any other slow read does.
constexpr float kBusySignSeconds = 1.0f;

vthread g_videoDecompression_Thread[VideoSystem::kNumVideoSlots];
// One stack per slot, shared by its loading and decode threads, which never run at once.
alignas(32) char g_videoDecompression_ThreadStack[VideoSystem::kNumVideoSlots][kThreadStackSize];
bool g_currentlyDecompressing[VideoSystem::kNumVideoSlots];
std::atomic<bool> g_hideCorruptFrame{false};
float g_dotTimer = 0.0f;
int g_noOfDots = 0;
const float g_dotResetTime = 1.0f;

constexpr int kReopenPauseMs = 16;

int32_t DriveStatus() { return host::DiscStarted() ? host::Disc().DriveStatus() : host::kDiscReady; }

bool DriveBusy() { return DriveStatus() == host::kDiscBusy; }

// Every drive error is for the player to mend, and its episode pauses the videos, under the video system's lock that
// the frame loop holds while it waits for a reopen.
bool DiscWaitingForPlayer()
{
    int32_t status = DriveStatus();
    return status != host::kDiscReady && status != host::kDiscBusy;
}

// Under the virtual clock the frame loop does not wait for the display, so it waits for the video's threads
// instead: the pictures then come at the same frames on every run.
bool VirtualClock() { return host::ClockStarted() && host::Clock().IsVirtual(); }

// The bytes the codec reads. Streamed, the codec reads the drive by position itself, so a failed read reaches the
// video as a read error it recovers from; otherwise the whole file comes through the game's file chain first.
std::shared_ptr<host::codec::ByteSource> OpenVideoSource(const std::string& path, bool streaming)
{
    if (streaming)
        return host::codec::OpenDiscFileSource(path);
    std::string bytes;
    if (!ReadGameFile(path, bytes))
        return nullptr;
    return host::codec::MemoryByteSource(std::move(bytes));
}

void InitMutex(vthread_mutex* mutex, const char* name)
{
    vthread_mutex_attr attr;
    vthread_mutexattr_init(&attr);
    std::strncpy(attr.name, name, sizeof(attr.name) - 1);
    vthread_mutex_init(mutex, &attr);
    vthread_mutexattr_destroy(&attr);
}

bool CreateSlotThread(vthread* thread, unsigned int slot, const char* name, int priority, vthread_func entry, void* arg)
{
    // Filled by hand: the slot's stack is static, so the wrapper's own stack block is not wanted.
    vthread_attr attr{};
    std::strncpy(attr.name, name, sizeof(attr.name) - 1);
    attr.priority = priority;
    attr.stackAddr = g_videoDecompression_ThreadStack[slot] + kThreadStackSize;
    attr.stackSize = kThreadStackSize;
    return vthread_create(thread, &attr, entry, arg) == 0;
}
}

unsigned int Round_up_to_next_2_power(unsigned int v)
{
    if (v <= 2)
        return v;
    unsigned int power = 4;
    while (power < v && power < 1024)
        power *= 2;
    return power;
}

VideoWii::VideoWii(unsigned int num, VideoSystemWii& videoSystem)
    : VideoBink(num), m_binkTextures(), m_binkVideoTextureInfo{640, 480, false}, m_videoSystem(videoSystem)
{
    m_videoThread.handle = nullptr;
    m_videoFadeInFrames = kFadeInFrames;
    InitMutex(&m_videoMutex, "video");
    InitMutex(&m_videoPlayMutex, "video_play");
}

VideoWii::~VideoWii()
{
    // A reopen still running would load into a deleted video.
    FinishLoadingThread(true);
    vthread_mutex_destroy(&m_videoPlayMutex);
    vthread_mutex_destroy(&m_videoMutex);
}

// Through the game's file chain, whose disc-error handling asks the player for the disc until it can be read.
bool VideoWii::InitialPreload(const std::string& filename)
{
    vantoPrintf("Initial pre-load of '%s'\n", filename.c_str());
    char head[kPreloadBytes];
    vantoDisk::Loader loader(filename);
    bool loaded = loader.IsOpen() && loader.Read(head, sizeof(head)) == sizeof(head);
    vantoPrintf(loaded ? "Preload finished, calling BinkOpen\n" : "Preload failed\n");
    return loaded;
}

void VideoWii::Load(const std::string& filename, int flags)
{
    VideoBink::Load(filename, flags);
    bool powerOfTwo = (flags & kVideoPowerOfTwoTexture) != 0;
    m_decompressInThread = (flags & kVideoDecodeInThread) != 0;
    unsigned int openFlags = BINKSNDTRACK | BINKFRAMEBUFFERS_FLAG;
    if (!m_streaming)
        openFlags |= BINKPRELOADALL;

    // A reopen is of the same file, so it keeps the picture index of the first open.
    bool reopen = m_justLooped || m_resumeFrame != -1;
    if (!reopen)
    {
        m_pictureIndex.reset();
        m_clockTakenSeconds = -1.0;
    }

    // Opening is tried again only when one of its reads failed at the drive: the file chain's disc-error handling
    // then asks the player for the disc. A file that is missing or is no video is given up at once. The failed
    // attempt itself tells which, so a disc that comes back meanwhile is tried again, not given up.
    for (;;)
    {
        bool driveFailed = false;
        if (InitialPreload(filename))
        {
            std::shared_ptr<host::codec::ByteSource> source = OpenVideoSource(filename, m_streaming);
            m_bink = source ? BinkOpen(source, openFlags, m_pictureIndex) : nullptr;
            if (!m_bink)
            {
                vantoPrintf("Failed to open bink file. Most likely no disc or read errors.\n");
                driveFailed = source && source->ReadFailed();
            }
        }
        if (m_bink || !driveFailed)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(kReopenPauseMs));
    }
    if (!m_bink)
    {
        GiveUpOpening(filename);
        return;
    }
    m_pictureIndex = BinkGetIndex(m_bink);

    if (m_drawFrames && !reopen)
    {
        m_binkVideoTextureInfo.width = powerOfTwo ? Round_up_to_next_2_power(m_bink->Width) : m_bink->Width;
        m_binkVideoTextureInfo.height = powerOfTwo ? Round_up_to_next_2_power(m_bink->Height) : m_bink->Height;
        m_binkVideoTextureInfo.mipmap = powerOfTwo;
        // Without frame planes nothing could be copied into the texture, so the video takes none.
        if (MakeFrameTextures())
            m_videoSystem.GetVideoTexture(m_videoNum, m_binkVideoTextureInfo, m_binkVideoBuffer, m_binkVideoTexture);
    }

    if (m_binkTextures.base_ptr)
        BinkRegisterFrameBuffers(m_bink, &m_binkTextures.bink_buffers);
    if (m_resumeFrame > 0)
    {
        BinkGotoClock(m_bink, static_cast<unsigned int>(m_resumeFrame.load()), m_resumeClockSeconds);
        vantoPrintf("Video '%s' reopened at frame %d\n", filename.c_str(), m_resumeFrame.load());
    }
    BinkPause(m_bink, 1);

    SetSoundTracks(m_numSoundTracks, m_soundTrackIDs);
    for (unsigned int i = 0; i < m_numSoundTracks; ++i)
        SetVolume(m_soundTrackIDs[i], m_useSound ? m_volumes[i] : 0.0f);
    m_unPausedFramesAgo = m_videoFadeInFrames;
    SetBinkVolumes(0.0f);

    if (m_videoSystem.IsMuted() || m_readError)
    {
        Mute();
        if (m_readError)
            m_mutedOnError = true;
    }
    if (m_playing)
        Play();
    m_loaded = true;
}

bool VideoWii::MakeFrameTextures()
{
    BinkGetFrameBuffersInfo(m_bink, &m_binkTextures.bink_buffers);
    if (Create_Bink_textures(&m_binkTextures))
        return true;
    vantoPrintf("No frame planes for a %ux%u video; it plays without picture\n", m_bink->Width, m_bink->Height);
    return false;
}

void VideoWii::GiveUpOpening(const std::string& filename)
{
    vantoPrintf("Video '%s' cannot be played; treated as finished\n", filename.c_str());
    m_finishedPlaying = true;
    m_playing = false;
    // Nothing will be resumed: a given-up reopen must not hold its owner's clock or keep the waiting cover up.
    m_resumeFrame = -1;
    g_hideCorruptFrame = false;
}

void VideoWii::UnLoad()
{
    UnLoadFile(false);
    // Closed for good: no cover is left for a frame this video will never decode.
    g_hideCorruptFrame = false;
}

void VideoWii::UnLoadFile(bool keepTextures)
{
    if (m_bink)
        FinishDecompressingFrameThread();
    m_heldForDrive = false;
    m_soundWaitsForDrive = false;
    if (m_drawFrames && !keepTextures)
    {
        if (m_binkVideoBuffer)
        {
            m_videoSystem.ReleaseVideotexture(m_videoNum);
            m_binkVideoBuffer = nullptr;
            m_binkVideoTexture = 0;
        }
        Free_Bink_textures(&m_binkTextures);
    }
    if (m_bink)
    {
        BinkClose(m_bink);
        m_bink = nullptr;
    }
    m_loaded = false;
}

void VideoWii::Update()
{
    if (m_readError)
    {
        bool waiting;
        {
            VMutexLock lock(&m_videoMutex);
            waiting = m_waitingForThread;
        }
        if (!waiting)
        {
            HandleReadError();
            {
                VMutexLock lock(&m_videoMutex);
                m_waitingForThread = true;
            }
            StartLoadingThread();
        }
        else
        {
            if (VirtualClock())
                WaitForReopenWhileDiscIn();
            FinishLoadingThread(false);
            // The reopened file decodes in the worker; until the join the loading thread's Load owns the mode.
            if (!m_readError)
                m_decompressInThread = true;
        }
    }
    // While a reopen runs the loading thread owns the file.
    if (!m_readError && m_bink)
    {
        if (m_justLooped)
        {
            UnLoadFile(true);
            Load(m_currentFilename, m_currentFlags);
            m_justLooped = false;
        }
        VideoBink::Update();
    }
}

void VideoWii::HandleReadError() { UnMute(); }

// Only the player, or a test, can mend the drive: waiting for that would stop the frames for good. A busy drive is
// waited out, with the held work run meanwhile, since the reopen's polls wait for the clock to move on.
void VideoWii::WaitForReopenWhileDiscIn()
{
    while (!vthread_is_terminated(&m_videoThread) && !DiscWaitingForPlayer())
    {
        vthread_yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void VideoWii::StartLoadingThread()
{
    if (!CreateSlotThread(&m_videoThread, m_videoNum, "video_reload", kLoadingThreadPriority, ThreadLoadFn, this))
        VANTO_ASSERT_MSG(false, "!\"Couldn't create a thread\"");
}

void* VideoWii::ThreadLoadFn(void* video)
{
    VANTO_ASSERT(video);
    auto* pVideo = static_cast<VideoWii*>(video);
    pVideo->Load(pVideo->m_currentFilename, pVideo->m_currentFlags);
    return nullptr;
}

void VideoWii::FinishLoadingThread(bool forceWait)
{
    {
        VMutexLock lock(&m_videoMutex);
        if (!m_waitingForThread)
            return;
    }
    if (!vthread_is_terminated(&m_videoThread) && !forceWait)
        return;
    vthread_join(&m_videoThread, nullptr);
    vthread_destroy(&m_videoThread);
    m_readError = false;
    VMutexLock lock(&m_videoMutex);
    m_waitingForThread = false;
}

bool VideoWii::IsRecoveringFromError()
{
    VMutexLock lock(&m_videoMutex);
    return m_waitingForThread;
}

bool VideoWii::IsFrameCorrupted() { return g_hideCorruptFrame; }

float VideoWii::StandingSeconds() const
{
    // While a reopen runs the loading thread owns the file: the video stands where it will take up again.
    if (m_readError)
        return static_cast<float>(m_resumeSeconds);
    return VideoBink::StandingSeconds();
}

void VideoWii::Play()
{
    VMutexLock lock(&m_videoPlayMutex);
    // A video that could not be opened stays finished.
    if (!m_bink && !m_loaded && m_finishedPlaying && !m_readError)
        return;
    VideoBink::Play();
}

// A seek moves the decoder, so a frame still decoding on the worker is collected first.
void VideoWii::GoToNextKeyframe()
{
    FinishDecompressingFrameThread();
    VideoBink::GoToNextKeyframe();
}

void VideoWii::GoToPrevKeyFrame()
{
    FinishDecompressingFrameThread();
    VideoBink::GoToPrevKeyFrame();
}

void VideoWii::RenderVideoToTexture()
{
    if (m_pStateResetFunc)
        m_pStateResetFunc();
    struct RestoreOnExit
    {
        ~RestoreOnExit()
        {
            if (VideoBink::m_pStateRestoreFunc)
                VideoBink::m_pStateRestoreFunc();
        }
    } restore;

    // While a reopen runs the loading thread owns the file and the flags.
    if (m_readError || !m_loaded || (!m_playing && !g_hideCorruptFrame) || !m_bink)
        return;
    NoteSoundWaitForDrive();
    if (BinkWait(m_bink) && !g_hideCorruptFrame)
    {
        // The later code state never lets a codec that keeps saying "not yet" hold the picture for over a second.
        if (!CurrentEdition().laterCodeState)
            return;
        m_notDueSeconds += GetPrevFrameTime();
        if (m_notDueSeconds < kNotDueLimitSeconds)
            return;
        if (m_notDueSeconds > kNotDueLimitSeconds)
            vantoPrintf("bink fix hit!\n");
    }
    m_notDueSeconds = 0.0f;
    int ready = DecompressFrame();
    CheckForErrors();
    if (m_readError)
    {
        Mute();
        UnLoadFile(true);
        return;
    }
    if (!ready)
        return;

    m_firstFrameDecoded = true;
    if (m_drawFrames && m_binkVideoBuffer && m_binkTextures.base_ptr)
    {
        if (VideoSystemWii::FramePixelsKept())
            Draw_Bink_textures(&m_binkTextures, m_bink->Width, m_bink->Height, m_binkVideoBuffer,
                               m_binkVideoTextureInfo.width * 4);
        m_binkVideoTexture = m_videoSystem.UploadVideoTexture(m_videoNum);
    }
    if (m_bink->FrameNum >= m_bink->Frames)
        m_videoSystem.HandleVideoFinished(m_videoNum);
    BinkNextFrame(m_bink);
    CheckForErrors();
    if (m_readError)
    {
        Mute();
        UnLoadFile(true);
        return;
    }
    if (m_mutedOnError)
    {
        UnMute();
        m_mutedOnError = false;
    }
    if (m_resumeFrame > 0)
    {
        m_bink->doresync = 1;
        m_resumeFrame = -1;
        BinkService(m_bink);
    }
}

int VideoWii::DecompressFrame()
{
    if (!m_decompressInThread)
    {
        BinkDoFrame(m_bink);
        m_decompressInThread = m_decompressNextFrameInThread;
        return 1;
    }
    g_hideCorruptFrame = false;
    if (!g_currentlyDecompressing[m_videoNum])
    {
        StartFrameDecode();
        return 0;
    }
    // Under the virtual clock the frame loop waits for the decode, unless a slow drive holds it: the frames go on.
    if (!vthread_is_terminated(&g_videoDecompression_Thread[m_videoNum]) && (!VirtualClock() || DriveBusy()))
    {
        if (DriveBusy())
            HoldForDrive();
        g_hideCorruptFrame = m_bink->ReadError != 0;
        return 0;
    }
    CollectFrameDecode();
    ReleaseHoldForDrive();
    // The decode may have been served from what was read ahead: a disc taken out is noticed here all the same.
    if (DriveStatus() == host::kDiscNoDisc)
    {
        MarkReadError();
        UnLoadFile(true);
        return 1;
    }
    m_decompressInThread = m_decompressNextFrameInThread;
    if (m_decompressInThread && !BinkWait(m_bink))
        StartFrameDecode();
    g_hideCorruptFrame = m_bink->ReadError != 0;
    return 1;
}

void VideoWii::StartFrameDecode()
{
    BinkDoFramePlane(m_bink, BINKDOFRAMESTART);
    if (!CreateSlotThread(&g_videoDecompression_Thread[m_videoNum], m_videoNum, "video_decode", kDecodeThreadPriority,
                          DecompressNextFrame, m_bink))
    {
        VANTO_ASSERT_MSG(false, "!\"Couldn't create a thread\"");
        return;
    }
    g_currentlyDecompressing[m_videoNum] = true;
    g_hideCorruptFrame = m_bink->ReadError != 0;
}

// The song waits for its picture: a sound running on alone would leave the picture to catch up, and the song's
// clock, its time, with it.
void VideoWii::HoldForDrive()
{
    m_heldForDriveSeconds += GetPrevFrameTime();
    if (m_heldForDrive)
        return;
    m_heldForDrive = true;
    m_heldForDriveSeconds = 0.0f;
    LogDriveWait();
    BinkPause(m_bink, 1);
}

// The sound's reader waits for the drive: its voices stand at what was read, and the song's clock with them.
void VideoWii::NoteSoundWaitForDrive()
{
    if (!BinkSoundWaits(m_bink))
    {
        m_soundWaitsForDrive = false;
        return;
    }
    if (!m_soundWaitsForDrive)
    {
        if (!DriveBusy())
            return;
        m_soundWaitsForDrive = true;
        m_soundWaitSeconds = 0.0f;
        LogDriveWait();
    }
    m_soundWaitSeconds += GetPrevFrameTime();
}

void VideoWii::LogDriveWait() const
{
    vantoPrintf("Video '%s' waits for the drive at frame %u\n", m_currentFilename.c_str(), m_bink->FrameNum.load());
}

bool VideoWii::ShowsDriveWait() const
{
    return (m_heldForDrive && m_heldForDriveSeconds >= kBusySignSeconds) ||
           (m_soundWaitsForDrive && m_soundWaitSeconds >= kBusySignSeconds);
}

void VideoWii::ReleaseHoldForDrive()
{
    if (!m_heldForDrive)
        return;
    m_heldForDrive = false;
    if (m_playing)
        BinkPause(m_bink, 0);
}

void VideoWii::CollectFrameDecode()
{
    vthread_join(&g_videoDecompression_Thread[m_videoNum], nullptr);
    vthread_destroy(&g_videoDecompression_Thread[m_videoNum]);
    BinkDoFramePlane(m_bink, BINKDOFRAMEEND);
    g_currentlyDecompressing[m_videoNum] = false;
}

void* VideoWii::DecompressNextFrame(void* bink)
{
    auto* handle = static_cast<HBINK>(bink);
    vthread_yield();
    BinkDoFramePlane(handle, 4);
    BinkDoFramePlane(handle, 1);
    BinkDoFramePlane(handle, 4);
    return nullptr;
}

void VideoWii::FinishDecompressingFrameThread()
{
    if (m_bink && g_currentlyDecompressing[m_videoNum])
        CollectFrameDecode();
}

void VideoWii::CheckForErrors()
{
    if (m_bink && !m_readError && m_bink->ReadError)
        MarkReadError();
}

void VideoWii::MarkReadError()
{
    m_resumeFrame = static_cast<int>(m_bink->FrameNum.load());
    m_resumeClockSeconds = m_clockTakenSeconds;
    m_resumeSeconds = m_resumeClockSeconds >= 0.0 ? m_resumeClockSeconds
                                                  : (m_resumeFrame - 1) * static_cast<double>(m_bink->FrameRateDiv) /
                                                        (m_bink->FrameRate ? m_bink->FrameRate : 1);
    m_readError = true;
    vantoPrintf("Bink Error:  frame %d\n", m_resumeFrame.load());
}

void VideoWii::Render(float x, float y, float, float width, float height, float subtitlePos)
{
    // A video without the video texture plays without picture: whatever texture is bound is not its picture.
    if (!m_readError && m_bink && m_drawFrames && m_firstFrameDecoded && m_binkVideoBuffer)
    {
        DrawVideoSprite(m_binkVideoTexture, x, y, width, height, VideoDimmedForMenus() ? kMenuDimAlpha : 0.0f);
        for (Subtitles* subtitles : *m_subtitles)
            subtitles->Render(GetVideoTime(), static_cast<int>(x), static_cast<int>(y + subtitlePos),
                              static_cast<int>(width), static_cast<int>(height - subtitlePos));
    }
    if (!g_hideCorruptFrame && !ShowsDriveWait())
        return;
    DrawBlackCover(x, y, width, height);
    if (!m_coverWordsLater)
        RenderCoverWords();
}

void VideoWii::RenderCoverWords()
{
    if (g_hideCorruptFrame)
        DrawCoverWords(Language::GetString(static_cast<int>(kCorruptFrameStringId)));
    else if (ShowsDriveWait())
        DrawCoverWords(LoadingMessage());
}

void VideoWii::DrawCoverWords(const std::string& message)
{
    int blendMode = vantoGetBlendmode();
    u32 colour = vantoGlGetColor();
    int matrixMode = vantoGlGetMatrixMode();
    vantoSetBlendmode(1);
    vantoGlColor(0xFFFFFFFF);
    vantoGlMatrixMode(3);
    vantoGlPushMatrix();
    vantoGlLoadIdentity();
    vantoGlTranslate(kScreenCentreX, kScreenCentreY, 0.0f);
    // The text is placed through the matrices as last rebuilt.
    vantoGlUpdateMatrix();
    std::string text = message + "\n";
    text.append(static_cast<size_t>(g_noOfDots), '.');
    PrintVideoText({0xE35E00DF, 72, 0xFFFFFFFF, 10, -500, -500, 1000, 1000, text});
    vantoGlPopMatrix();
    vantoGlMatrixMode(matrixMode);
    vantoGlColor(colour);
    vantoSetBlendmode(blendMode);
    g_dotTimer += GetPrevFrameTime();
    if (g_dotTimer > g_dotResetTime)
    {
        g_dotTimer = 0.0f;
        g_noOfDots = (g_noOfDots + 1) % 4;
    }
}
