// Subtitles: a video's .srt read when the video opens, then drawn at times across the film.
#include "fuzz/FuzzHost.h"

#include "main/video/Subtitles.h"

namespace
{
const char kSubtitles[] = "songs/MorningScale/video.vid.en_0.srt";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartHost();
    fuzz::WriteDiscFile(kSubtitles, data, size);
    Subtitles subtitles;
    if (subtitles.Load(kSubtitles))
    {
        for (double time = 0.0; time < 120.0; time += 0.5)
            subtitles.Render(time, 40, 360, 560, 100);
        subtitles.Render(1e12, 40, 360, 560, 100);
    }
    return 0;
}
