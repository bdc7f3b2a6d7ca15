#pragma once

#include <string>

class Video;

// The running song's music video; its time is the song clock of all in-song logic.
class VideoData
{
public:
    enum LocalisationMethod
    {
        NOT_LOCALISED = 0,
        LOCALISED_AUDIO_TRACK = 1,
        LOCALISED_FILE_SUFFIX = 2,
    };

    void Clear();

    Video* m_video = nullptr;    // owned by the video system
    std::string m_videoFilename; // path without extension
    float m_videoTime = 0.0f;
    LocalisationMethod m_localisation = NOT_LOCALISED;
};
