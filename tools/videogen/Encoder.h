#pragma once

#include "Picture.h"

#include <string>
#include <vector>

namespace videogen
{
struct SoundTrack
{
    unsigned int id;
    std::vector<float> samples; // mono 48 kHz
};

struct VideoPlan
{
    std::string output;
    std::string workDir;
    int width = 640;
    int height = 480;
    int fps = 30;
    int keyFrameInterval = 30;
    int frames = 0;
    Look look;
    std::string fontDir; // the DejaVu faces titles are set in
    std::vector<SoundTrack> tracks;
};

// Writes the tracks as WAV files in the work folder and pipes the pictures into FFmpeg's command-line tool, which
// writes the Matroska file with each sound track tagged with its id. False with a message on failure.
bool Encode(const VideoPlan& plan);
}
