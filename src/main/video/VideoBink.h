#pragma once

#include "host/codec/Bink.h"
#include "main/video/Subtitles.h"
#include "main/video/Video.h"

#include <vector>

// The video over the codec kit: flags, play and pause, seeking, the clock, the sound tracks with their volumes
// and fade-in, and the subtitles of the tracks. Opening and drawing are the console class's.
class VideoBink : public Video
{
public:
    typedef void (*StateFunc)();

    explicit VideoBink(unsigned int num);
    ~VideoBink() override;

    void Load(const std::string& filename, int flags) override;
    void Update() override;
    void Play() override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    void GoToNextKeyframe() override;
    void GoToPrevKeyFrame() override;
    float GetVideoTime() const override;
    float StandingSeconds() const override;
    float GetVideoLength() const override;
    void SetVolume(unsigned int trackID, float vol) override;
    void SetSoundTracks(unsigned int numSoundTracks, const unsigned int* soundTrackIDs) override;
    void Mute() override;
    void UnMute() override;
    bool IsCatchingUp() const override { return false; }

    void LoadNow(const std::string& filename, int flags);
    void SetBinkVolumes(float vol);
    void SetBinkVolume(unsigned int trackID, float vol);
    int GetSoundTrackIndex(unsigned int trackID) const;
    Subtitles* GetSubtitles(unsigned int id);
    void LoadSubtitles();

    HBINK m_bink = nullptr;
    int m_unPausedFramesAgo = 0;
    int m_videoFadeInFrames = 0;
    std::vector<Subtitles*>* m_subtitles;
    bool m_bDoLoadSubtitles = false;

    // Called around the copy of a frame into the video texture.
    static StateFunc m_pStateResetFunc;
    static StateFunc m_pStateRestoreFunc;

private:
    void DeleteSubtitles();
    // Pause and stop alike: the codec paused, the sound silent, no fade pending.
    void Halt();
};
