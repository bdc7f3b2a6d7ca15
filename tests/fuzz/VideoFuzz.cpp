// Whole video files: a song's video opened through the video system as the game opens it (streamed, decoded on the
// worker, its sound tracks chosen by their ids, its subtitles by the tracks opened), played frame by frame with each
// picture converted into the video texture and drawn: a little from the start, after a key frame ahead and one back,
// then on by key frames to the last, and from there to the end. Half the inputs (by their length) loop as a menu's
// video does, so the reopen at the end is played too.
#include "fuzz/FuzzHost.h"

#include "host/audio/Audio.h"
#include "host/clock/Clock.h"
#include "libs/vantogl/vantogl.h"
#include "main/gfx/vgl_interface.h"
#include "main/utils/Language.h"
#include "main/video/BinkTextures.h"
#include "main/video/VideoSystem.h"
#include "main/video/VideoSystemWii.h"
#include "main/video/VideoWii.h"

#include <iterator>
#include <memory>
#include <vector>

namespace
{
const char kVideo[] = "songs/MorningScale/video.vid";
// The first two languages' tracks (the sample videos carry one a language) and the first language's in two of the
// academy's groups of 12: whichever of them a file holds are opened.
const unsigned int kTracks[] = {0, 1, 12, 24};
constexpr int kSongFlags = kVideoStream | kVideoDecodeInThread;
constexpr int kMenuFlags = kSongFlags | kVideoLoop;
constexpr int kFramesAtEachPlace = 10;
// The sample videos' key frames are a second apart: the last of a short one is reached in a few steps, and the end
// within the second after it.
constexpr int kMostKeyFrameSteps = 6;
constexpr int kFramesToTheEnd = 40;
// A file that ends at once is opened again on every frame once it loops: a few of those show the loop.
constexpr int kFramesOnceLooped = 10;

std::vector<uint8_t>& DisplayList()
{
    static std::vector<uint8_t> list(768000);
    return list;
}

void StartVideoSystem()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    // The language picks the sound tracks' group and the subtitles' names.
    Language::Init();
    host::StartAudio(std::make_unique<host::AudioService>(host::AudioOutputForm::kNull));
    InitVideoSystem();
}

// One frame as the frame loop draws it: the picture decoded into the video texture as the frame starts, the video
// drawn full screen with its subtitles, a retrace. `convert`: the picture's colours are worked out too.
void DrawFrame(VideoWii& video, bool convert)
{
    std::vector<uint8_t>& list = DisplayList();
    vantoGlStart(list.data(), static_cast<int>(list.size()));
    SetUpFrameGL();
    DrawWiiBinkOntoVideoTexture();
    // The null renderer keeps no pixels, so the frame start leaves the picture's colours alone: they are worked out
    // here, into the texture the frame start would have filled, once a place (every picture takes the same way).
    if (convert && video.m_bink && video.m_binkVideoBuffer && video.m_firstFrameDecoded)
        Draw_Bink_textures(&video.m_binkTextures, video.m_bink->Width, video.m_bink->Height, video.m_binkVideoBuffer,
                           video.m_binkVideoTextureInfo.width * 4);
    video.Render(0.0f, 0.0f, 0.0f, 1707.0f, 960.0f, 60.0f);
    const uint32_t size = vantoGlEnd();
    vantoGlCallList(list.data(), size);
    host::Clock().WaitForRetrace();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartHost();
    StartVideoSystem();
    fuzz::WriteDiscFile(kVideo, data, size);
    auto* video = static_cast<VideoWii*>(g_videoSystem->CreateVideo(
        kVideo, size % 2 ? kMenuFlags : kSongFlags, static_cast<unsigned int>(std::size(kTracks)), kTracks));
    if (video)
    {
        video->Play();
        int framesLooped = 0;
        auto going = [&] { return !video->m_finishedPlaying && framesLooped < kFramesOnceLooped; };
        auto play = [&](int frames) {
            for (int i = 0; i < frames && going(); ++i)
            {
                UpdateVideoSystem();
                video->GetVideoTime();
                DrawFrame(*video, i == frames - 1);
                framesLooped += video->m_looped ? 1 : 0;
            }
        };
        play(kFramesAtEachPlace);
        video->GoToNextKeyframe();
        play(kFramesAtEachPlace);
        video->GoToPrevKeyFrame();
        play(kFramesAtEachPlace);
        for (int step = 0; step < kMostKeyFrameSteps && going(); ++step)
        {
            video->GoToNextKeyframe();
            play(1);
        }
        play(kFramesToTheEnd);
        video->GetVideoLength();
        g_videoSystem->RemoveVideo(video);
    }
    fuzz::RestoreDiscFile(kVideo);
    return 0;
}
