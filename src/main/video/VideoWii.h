#pragma once

#include "main/video/BinkTextures.h"
#include "main/video/VideoBink.h"
#include "main/video/VideoSystemWii.h"

#include "libs/vantoThreads/vthread.h"

#include <atomic>
#include <cstdint>

// The console's video: opens the file (blocking, on the caller's worker thread), decodes frames (optionally on a
// worker thread), converts each into the video texture when a frame starts to render, draws it with its
// subtitles, and reopens the file at the failed frame after a read error.
class VideoWii : public VideoBink
{
public:
    VideoWii(unsigned int num, VideoSystemWii& videoSystem);
    ~VideoWii() override;

    void Load(const std::string& filename, int flags) override;
    void UnLoad() override;
    void Update() override;
    void Render(float x, float y, float z, float width, float height, float subtitlePos) override;
    void RenderCoverWords() override;
    void Play() override;
    void GoToNextKeyframe() override;
    void GoToPrevKeyFrame() override;
    bool IsInSync() override { return m_resumeFrame == -1; }
    bool IsRecoveringFromError() override;
    bool IsFrameCorrupted() override;
    void FinishLoadingThread(bool forceWait) override;
    bool IsCatchingUp() const override { return m_resumeFrame >= 0; }
    // Whether a picture came out of the file since it was opened (or moved to a key frame).
    bool GavePictures() const { return m_bink && m_bink->lastDecoded != 0; }
    float StandingSeconds() const override;

    void RenderVideoToTexture();

    vthread m_videoThread;
    vthread_mutex m_videoMutex;
    vthread_mutex m_videoPlayMutex;
    BINKTEXTURESET m_binkTextures;
    std::atomic<bool> m_readError{false};
    bool m_waitingForThread = false;
    std::atomic<int> m_resumeFrame{-1};
    // Where the clock stood for its owner when the read failed: the reopened video takes up its time there. Not the
    // clock at the failure, which has run on since the owner last took it (by two fields at 50 and 60 Hz).
    double m_resumeClockSeconds = -1.0;
    // The time the reopened video takes up again at: the owner's clock, or the failed frame's own time.
    double m_resumeSeconds = -1.0;
    bool m_justLooped = false;
    VideoTextureInfo m_binkVideoTextureInfo;
    uint8_t* m_binkVideoBuffer = nullptr;
    uint32_t m_binkVideoTexture = 0;
    VideoSystemWii& m_videoSystem;
    bool m_decompressInThread = false;
    bool m_decompressNextFrameInThread = true;
    bool m_firstFrameDecoded = false;
    bool m_mutedOnError = false;
    // The later code state's time the next frame has not been due for.
    float m_notDueSeconds = 0.0f;
    // The next picture waits for a slow drive: the sound, the song's clock, stands meanwhile.
    bool m_heldForDrive = false;
    float m_heldForDriveSeconds = 0.0f;
    // The song's sound waits for a slow drive: the song stands by itself meanwhile.
    bool m_soundWaitsForDrive = false;
    float m_soundWaitSeconds = 0.0f;
    BINKINDEX m_pictureIndex;

private:
    bool InitialPreload(const std::string& filename);
    bool MakeFrameTextures();
    void GiveUpOpening(const std::string& filename);
    void UnLoadFile(bool keepTextures);
    void HandleReadError();
    void WaitForReopenWhileDiscIn();
    void StartLoadingThread();
    int DecompressFrame();
    void StartFrameDecode();
    void CollectFrameDecode();
    void HoldForDrive();
    void ReleaseHoldForDrive();
    void NoteSoundWaitForDrive();
    void LogDriveWait() const;
    // Long enough held up by the drive that the picture says so.
    bool ShowsDriveWait() const;
    void FinishDecompressingFrameThread();
    void CheckForErrors();
    // Recovery starts: the file is reopened at the current frame.
    void MarkReadError();
    void DrawCoverWords(const std::string& message);
    static void* ThreadLoadFn(void* video);
    static void* DecompressNextFrame(void* bink);
};

// Smallest power of two not below v (2 and below unchanged), at most 1024.
unsigned int Round_up_to_next_2_power(unsigned int v);
