/*
 * Resets the video state, dropping the pointer without freeing the video.
 */
#include "main/game/data/VideoData.h"

void VideoData::Clear()
{
    m_video = nullptr;
    m_videoFilename.clear();
    m_videoTime = 0.0f;
    m_localisation = NOT_LOCALISED;
}
