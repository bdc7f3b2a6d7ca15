#pragma once

#include <atomic>
#include <string>

#define MAX_SIMULTANEOUS_SOUND_TRACKS 8

// Bits of the flags given to Video::Load and VideoSystem::CreateVideo.
enum VideoLoadFlags
{
    kVideoNoFrames = 1,           // draw no frames
    kVideoNoSound = 2,            // no sound (ignored with kVideoNoFrames)
    kVideoStream = 4,             // stream the file from the disc
    kVideoLoadIntoMemory = 8,     // read the whole file first
    kVideoLoop = 16,              // start again at the end
    kVideoPowerOfTwoTexture = 64, // the video texture's sides rounded up to powers of two
    kVideoDecodeInThread = 128,   // decode frames on a worker thread
};

// A moving picture with its sound tracks, played through the video system.
class Video
{
public:
    explicit Video(unsigned int videoNum);
    virtual ~Video();

    virtual void Load(const std::string& filename, int flags) = 0;
    virtual void UnLoad() = 0;
    virtual void Update() = 0;
    virtual void Render(float x, float y, float z, float width, float height, float subtitlePos) = 0;
    // The words on the video's cover (a damaged picture's, or the drive's wait), drawn by Render unless its owner set
    // m_coverWordsLater to draw them itself, over whatever it draws above the picture.
    virtual void RenderCoverWords() {}
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void GoToNextKeyframe() = 0;
    virtual void GoToPrevKeyFrame() = 0;
    virtual float GetVideoTime() const = 0;
    // Where the video stands on its timeline, as its log lines tell it: also while it is reopened after a read error
    // or catches up after one, when the time the game takes is held; negative when it has no time (no file).
    virtual float StandingSeconds() const { return GetVideoTime(); }
    virtual float GetVideoLength() const = 0;
    virtual void SetVolume(unsigned int trackID, float vol) = 0;
    // Sets every sound track the video was opened with (a menu video opens with the language's track).
    void SetTracksVolume(float vol);
    virtual void SetSoundTracks(unsigned int numSoundTracks, const unsigned int* soundTrackIDs) = 0;
    virtual void Mute() = 0;
    virtual void UnMute() = 0;
    virtual bool IsInSync() { return true; }
    virtual bool IsRecoveringFromError() { return false; }
    virtual bool IsFrameCorrupted() { return false; }
    virtual void FinishLoadingThread(bool forceWait);
    // The later code state only: the video is seeking to where it must resume after a read error.
    virtual bool IsCatchingUp() const = 0;

    unsigned int m_videoNum;
    std::string m_currentFilename;
    int m_currentFlags = 0;
    unsigned int m_numSoundTracks = 1;
    unsigned int m_soundTrackIDs[MAX_SIMULTANEOUS_SOUND_TRACKS] = {};
    float m_volumes[MAX_SIMULTANEOUS_SOUND_TRACKS];
    bool m_muted = false;
    bool m_loaded = false;
    bool m_playing = false;
    bool m_coverWordsLater = false;
    bool m_loop = true;
    bool m_looped = false;
    // A reopen after a read error may give the video up on its own thread while the owner watches for the end.
    std::atomic<bool> m_finishedPlaying{false};
    bool m_streaming = false;
    bool m_useSound = true;
    bool m_drawFrames = true;
    // The clock as the owner last took it for its own time (the song's clock), negative when it takes none: a reopen
    // after a failed read takes up the time there.
    double m_clockTakenSeconds = -1.0;
};
