/*
 * Stands in for a real video where a test needs to control playback by hand. It decodes and draws
 * nothing: play, stop, pause and resume just switch the playing flag, and the remaining controls
 * do nothing.
 */
#pragma once

#include <map>
#include <string>

#include "main/video/Video.h"

// A video whose clock the test sets, remembering its track volumes.
class ClockVideo : public Video
{
public:
    ClockVideo() : Video(0) {}

    void Load(const std::string&, int) override {}
    void UnLoad() override {}
    void Update() override {}
    void Render(float, float, float, float, float, float) override {}
    void Play() override { m_playing = true; }
    void Stop() override { m_playing = false; }
    void Pause() override { m_playing = false; }
    void Resume() override { m_playing = true; }
    void GoToNextKeyframe() override {}
    void GoToPrevKeyFrame() override {}
    // Time moves only when the test writes m_time; neither Play nor Update advances it.
    float GetVideoTime() const override { return m_time; }
    float GetVideoLength() const override { return 60.0f; }
    // Keeps the latest volume for each track; a track that was never set has no entry, which
    // differs from one set to 0.
    void SetVolume(unsigned int track, float vol) override { m_trackVolume[track] = vol; }
    void SetSoundTracks(unsigned int, const unsigned int*) override {}
    void Mute() override {}
    void UnMute() override {}
    bool IsCatchingUp() const override { return false; }

    float m_time = 0.0f;
    std::map<unsigned int, float> m_trackVolume;
};
