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
