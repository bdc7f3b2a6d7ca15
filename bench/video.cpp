// A music video: decoding, converting and uploading one 640 x 480 frame, and the share of one core that playing
// it takes (decode thread, conversion, upload and sound mixing together).
#include "CpuTime.h"
#include "base/Edition.h"
#include "host/audio/Audio.h"
#include "host/clock/Clock.h"
#include "host/codec/Bink.h"
#include "host/codec/ByteSource.h"
#include "host/disc/Disc.h"
#include "host/gfx/Gfx.h"
#include "host/settings/Settings.h"
#include "main/io/FileHelpers.h"
#include "main/video/BinkTextures.h"
#include "main/video/VideoSystemWii.h"
#include "main/video/VideoWii.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// Measured as the shipped NTSC program runs: no debug checks, no logging.
const Edition& CurrentEdition() { return kNtscEdition; }

namespace
{
const char* const kSongVideo = "songs/ThreeVoices/video.vid";

void StartHost()
{
    host::HostSettings settings;
    settings.discRoot = TRILLO_DISC_DIR;
    settings.clockMode = host::ClockMode::kVirtual;
    host::StartSettings(std::make_unique<host::HostSettings>(settings));
    host::StartClock(std::make_unique<host::ClockService>(host::ClockMode::kVirtual, 60));
    host::StartAudio(std::make_unique<host::AudioService>(host::AudioOutputForm::kNull));
    host::StartGfx(std::make_unique<host::GfxService>(host::GfxConfigFromSettings(settings, host::GfxForm::kNull)));
    host::StartDisc(std::make_unique<host::DiscService>(host::DiscService::Form::kReal));
    IO_Init();
}

void StopHost()
{
    host::StopDisc();
    host::StopGfx();
    host::StopAudio();
    host::StopClock();
    host::StopSettings();
}

void BM_DecodeConvertUploadFrame(benchmark::State& state)
{
    StartHost();
    unsigned int track = 0;
    BinkSetSoundTrack(1, &track);
    HBINK bink = BinkOpen(host::codec::OpenDiscFileSource(kSongVideo), BINKSNDTRACK | BINKFRAMEBUFFERS_FLAG);
    if (!bink)
    {
        state.SkipWithError("the sample disc has no song video");
        StopHost();
        return;
    }
    BINKTEXTURESET set{};
    BinkGetFrameBuffersInfo(bink, &set.bink_buffers);
    Create_Bink_textures(&set);
    BinkRegisterFrameBuffers(bink, &set.bink_buffers);
    std::vector<uint8_t> rgba(bink->Width * bink->Height * 4);
    uint32_t texture = 0;
    for (auto _ : state)
    {
        if (bink->FrameNum >= bink->Frames)
            BinkGoto(bink, 1, 0);
        BinkDoFrame(bink);
        Draw_Bink_textures(&set, bink->Width, bink->Height, rgba.data(), bink->Width * 4);
        // As the video system does: the texture is made once and given every new frame.
        if (!texture || !host::Gfx().UpdateTexture(texture, rgba.data()))
            texture = host::Gfx().CreateTexture(bink->Width, bink->Height, rgba.data(), host::TextureWrap::kClamp);
        BinkNextFrame(bink);
    }
    Free_Bink_textures(&set);
    BinkClose(bink);
    StopHost();
}
BENCHMARK(BM_DecodeConvertUploadFrame)->Unit(benchmark::kMillisecond);

// Opening the song video as a new video does (one pass over the whole file indexes its pictures) and as its
// loop reopen does, on the main thread between two frames (the index kept from the first open).
void BM_OpenSongVideo(benchmark::State& state)
{
    StartHost();
    HBINK first = BinkOpen(host::codec::OpenDiscFileSource(kSongVideo), BINKSNDTRACK | BINKFRAMEBUFFERS_FLAG);
    if (!first)
    {
        state.SkipWithError("the sample disc has no song video");
        StopHost();
        return;
    }
    BINKINDEX index = state.range(0) ? BinkGetIndex(first) : nullptr;
    BinkClose(first);
    for (auto _ : state)
        BinkClose(BinkOpen(host::codec::OpenDiscFileSource(kSongVideo), BINKSNDTRACK | BINKFRAMEBUFFERS_FLAG, index));
    StopHost();
}
BENCHMARK(BM_OpenSongVideo)->ArgName("index_kept")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Each iteration plays one second of the video as the frame loop does, 60 frames; core_share is the processor
// time spent over the seconds played.
void BM_PlayingVideoCoreShare(benchmark::State& state)
{
    StartHost();
    VideoSystemWii system;
    system.Init();
    Video* video = system.CreateVideo(kSongVideo, kVideoStream | kVideoDecodeInThread | kVideoLoop, 0);
    video->Play();
    double cpu = 0.0;
    int seconds = 0;
    for (auto _ : state)
    {
        double start = CpuSeconds();
        for (int frame = 0; frame < 60; ++frame)
        {
            system.Update();
            system.DrawVideoTextures();
            host::Clock().WaitForRetrace();
            host::Audio().Pump();
        }
        cpu += CpuSeconds() - start;
        ++seconds;
    }
    state.counters["core_share"] = seconds ? cpu / seconds : 0.0;
    system.Destroy();
    StopHost();
}
BENCHMARK(BM_PlayingVideoCoreShare)->Unit(benchmark::kMillisecond)->Iterations(10);
}

BENCHMARK_MAIN();
