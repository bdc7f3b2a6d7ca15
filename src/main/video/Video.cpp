/*
 * Starts each video with all its track volumes at 0.65 and passes a common volume to its tracks
 * through the subclass's SetVolume.
 */
#include "main/video/Video.h"

namespace
{
constexpr float kDefaultTrackVolume = 0.65f;
}

Video::Video(unsigned int videoNum) : m_videoNum(videoNum)
{
    for (float& volume : m_volumes)
        volume = kDefaultTrackVolume;
}

Video::~Video() = default;

void Video::FinishLoadingThread(bool) {}

void Video::SetTracksVolume(float vol)
{
    for (unsigned int i = 0; i < m_numSoundTracks && i < MAX_SIMULTANEOUS_SOUND_TRACKS; ++i)
        SetVolume(m_soundTrackIDs[i], vol);
}
