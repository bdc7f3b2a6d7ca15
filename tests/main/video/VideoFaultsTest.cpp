#include "main/video/VideoWii.h"

#include "host/audio/Audio.h"
#include "host/disc/Disc.h"
#include "host/gfx/Gfx.h"
#include "libs/vantoDisk/WiiFileInputSource.h"
#include "main/io/FileHelpers.h"
#include "support/host/ScratchDisc.h"
#include "support/host/TestHost.h"
#include "support/main/TestRenderer.h"
#include "support/main/VideoFlags.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <thread>

// Faults a playing video meets, each through the real video system, the disc's file chain and the test disc's
// injected drive faults. Whatever strikes, the video ends settled, and nothing of it stays behind once removed.
namespace
{
constexpr float kWidth = 1707.0f;
constexpr float kHeight = 960.0f;

std::atomic<int> g_discErrorsReported{0};

void CountDiscErrors(vantoDisk::eIOError err)
{
    if (err != vantoDisk::kIOError_None)
        ++g_discErrorsReported;
}

std::string ReadHostFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// What one frame's Render drew: the video's picture fills its rectangle, the corrupt-frame cover is a black quad
// over it.
struct Drawn
{
    bool picture = false;
    bool cover = false;
    bool anything = false;
};

bool SpansTheRectangle(const host::gfx::DrawCall& draw)
{
    float left = kWidth, right = 0.0f;
    for (const host::gfx::ListVertex& vertex : draw.vertices)
    {
        left = std::min(left, vertex.x);
        right = std::max(right, vertex.x);
    }
    return left <= 0.0f && right >= kWidth;
}

class VideoFaultsTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        testrenderer::Start({host::GfxForm::kNull, true, host::kTvNtsc, {}});
        std::string videos = std::string(TRILLO_BINARY_DIR) + "/testdisc/videos/";
        m_disc = std::make_unique<ScratchDisc>();
        for (const char* name : {"test.vid", "small.vid", "truncated.vid", "damaged.vid", "nopicture.vid"})
            m_disc->Write(std::string("videos/") + name, ReadHostFile(videos + name));
        host::StartDisc(std::make_unique<host::DiscService>(host::DiscService::Form::kTest));
        IO_Init();
        getGlobalInput()->SetErrorCallback(CountDiscErrors);
        g_discErrorsReported = 0;
        testhost::RestartClock();
        host::StartAudio(std::make_unique<host::AudioService>(host::AudioOutputForm::kNull));
        m_system.Init();
    }
    void TearDown() override
    {
        host::Disc().SetDiscRemoved(false); // a reopen still waiting for the disc would hold the removal
        m_system.Destroy();
        testhost::RestartAudio();
        testrenderer::Stop();
        host::StartDisc(std::make_unique<host::DiscService>(host::DiscService::Form::kReal));
        IO_Init();
        m_disc.reset();
    }

    VideoWii* Create(const char* name, int flags)
    {
        return static_cast<VideoWii*>(m_system.CreateVideo(name, flags, 0));
    }

    // One frame as the frame loop runs it, with the video drawn full screen.
    Drawn RunFrame(VideoWii* video)
    {
        m_system.Update();
        testrenderer::RunFrame([&] {
            m_system.DrawVideoTextures();
            video->Render(0.0f, 0.0f, 0.0f, kWidth, kHeight, 60.0f);
        });
        Drawn drawn;
        for (const host::gfx::DrawCall& draw : host::Gfx().NullReplays().Draws())
        {
            drawn.anything = true;
            if (!SpansTheRectangle(draw))
                continue;
            drawn.picture = drawn.picture || draw.kind == host::gfx::DrawKind::kSprite;
            drawn.cover = drawn.cover || (draw.kind == host::gfx::DrawKind::kUntexturedQuad && draw.colour == 0xFF);
        }
        return drawn;
    }

    // Frames until the video has finished, at most limit.
    std::vector<Drawn> PlayOut(VideoWii* video, int limit = 240)
    {
        std::vector<Drawn> frames;
        for (int i = 0; i < limit && !video->m_finishedPlaying; ++i)
            frames.push_back(RunFrame(video));
        frames.push_back(RunFrame(video));
        return frames;
    }

    static bool Any(const std::vector<Drawn>& frames, bool Drawn::*what)
    {
        for (const Drawn& drawn : frames)
            if (drawn.*what)
                return true;
        return false;
    }

    static void ExpectSettled(VideoWii* video)
    {
        EXPECT_TRUE(video->IsInSync());
        EXPECT_FALSE(video->IsCatchingUp());
        EXPECT_FALSE(video->IsRecoveringFromError());
        EXPECT_FALSE(video->IsFrameCorrupted());
    }

    // Nothing of a removed video is left: no sound voice (each belongs to an open file's decoder), no file held
    // open on the disc's chain, the video texture free for the next.
    void ExpectNothingLeft()
    {
        EXPECT_EQ(nullptr, m_system.m_videos[0]);
        EXPECT_EQ(0u, host::Audio().VoiceCount());
        EXPECT_EQ(-1, m_system.m_textureInUse[0]);
        EXPECT_EQ(0xFFFFFFFFu, getGlobalInput()->Pos()) << "a file is still open on the disc";
    }

    void Inject(host::DiscFault fault)
    {
        fault.pathPart = "test.vid";
        host::Disc().InjectFault(fault);
    }

    // Ten frames of the video played, then a read of it meets a drive error lasting `polls` polls (the reports of
    // the disc-error handling counted from here): whether the error struck within 120 frames more, before the reopen.
    bool PlayIntoADriveError(VideoWii* video, int32_t status, int polls)
    {
        video->Play();
        for (int i = 0; i < 10; ++i)
            RunFrame(video);
        host::DiscFault fault;
        fault.status = status;
        fault.polls = polls;
        Inject(fault);
        g_discErrorsReported = 0;
        for (int i = 0; i < 120; ++i)
        {
            RunFrame(video);
            if (video->m_readError && !video->IsRecoveringFromError())
                return true;
        }
        return false;
    }

    VideoSystemWii m_system;
    std::unique_ptr<ScratchDisc> m_disc;

    // The video texture is lent to 640 x 480 videos only; any other keeps playing its sound with no picture, and
    // Render then draws nothing at all (not even its subtitles), whatever texture is bound.
    void PlaysWithoutPicture(const char* name, int flags)
    {
        VideoWii* video = Create(name, flags);
        ASSERT_TRUE(video->m_loaded);
        EXPECT_EQ(nullptr, video->m_binkVideoBuffer);
        video->Play();
        std::vector<Drawn> frames = PlayOut(video);
        EXPECT_TRUE(video->m_firstFrameDecoded);
        EXPECT_TRUE(video->m_finishedPlaying);
        EXPECT_FALSE(Any(frames, &Drawn::anything));
        ExpectSettled(video);
        m_system.RemoveVideo(video);
    }
    void AnotherSize() { PlaysWithoutPicture("videos/small.vid", kStreamInThread); }
    void PowerOfTwoTexture() { PlaysWithoutPicture("videos/test.vid", kStreamInThread | kVideoPowerOfTwoTexture); }

    // The first read of the open fails with the disc out; by the time the open has failed the drive answers
    // again. The failed read is what counts: the open is tried again and the video plays.
    void DiscBackDuringTheGiveUpDecision()
    {
        host::DiscFault pass; // taken by the file chain's read of the head, which it leaves alone
        pass.seconds = 0.0;
        Inject(pass);
        host::DiscFault out;
        out.status = host::kDiscNoDisc;
        out.polls = 1;
        Inject(out);
        VideoWii* video = Create("videos/test.vid", kStreamInThread);
        EXPECT_EQ(0u, host::Disc().PendingFaults());
        ASSERT_TRUE(video->m_loaded);
        video->Play();
        std::vector<Drawn> frames = PlayOut(video);
        EXPECT_TRUE(Any(frames, &Drawn::picture));
        EXPECT_EQ(90u, video->m_bink->FrameNum.load());
        ExpectSettled(video);
        m_system.RemoveVideo(video);
    }

    // A drive error strikes a read of the playing video: the video's own reads give up on it at once, and the reopen
    // meets the drive still in error through the file chain, whose disc-error handling is told of the polls left.
    // Closed meanwhile, the video stands at the time of the frame it failed at (what a pause then logs).
    void ErrorWhilePlaying()
    {
        VideoWii* video = Create("videos/test.vid", kStreamInThread);
        ASSERT_TRUE(PlayIntoADriveError(video, host::kDiscWaiting, 5)) << "the fault never struck";
        ASSERT_GT(video->m_resumeFrame, 10);
        EXPECT_FLOAT_EQ((video->m_resumeFrame - 1) / 30.0f, video->StandingSeconds());
        std::vector<Drawn> frames = PlayOut(video);
        EXPECT_GT(g_discErrorsReported.load(), 0) << "the reopen met no drive error";
        EXPECT_TRUE(Any(frames, &Drawn::picture));
        EXPECT_EQ(90u, video->m_bink->FrameNum.load());
        ExpectSettled(video);
        m_system.RemoveVideo(video);
    }

    // A read error strikes and, before the reopen, the file is damaged for good: the reopen is given up, and the
    // video counts as finished instead of waiting, out of sync and covered, for ever.
    void GivenUpReopen()
    {
        VideoWii* video = Create("videos/test.vid", kStreamInThread);
        ASSERT_TRUE(PlayIntoADriveError(video, host::kDiscRetry, 1)) << "the fault never struck";
        m_disc->Write("videos/test.vid", std::string(4096, '\0'));
        std::vector<Drawn> frames = PlayOut(video, 60);
        EXPECT_TRUE(video->m_finishedPlaying);
        EXPECT_FALSE(video->m_playing);
        EXPECT_FALSE(frames.back().anything);
        EXPECT_EQ(0u, host::Audio().VoiceCount());
        ExpectSettled(video);
        m_system.RemoveVideo(video);
    }

    // A file that ends early, cut off or with pictures that cannot be decoded, ends at its last good picture (for
    // the damaged one the decode thread finds it).
    void EndsAtItsLastPicture(const char* name, unsigned int wholeLength)
    {
        VideoWii* video = Create(name, kStreamInThread);
        ASSERT_TRUE(video->m_loaded);
        video->Play();
        std::vector<Drawn> frames = PlayOut(video);
        EXPECT_TRUE(video->m_finishedPlaying);
        EXPECT_LT(video->m_bink->Frames, wholeLength);
        EXPECT_EQ(video->m_bink->Frames, video->m_bink->FrameNum.load());
        EXPECT_TRUE(Any(frames, &Drawn::picture));
        EXPECT_FALSE(Any(frames, &Drawn::cover));
        ExpectSettled(video);
        m_system.RemoveVideo(video);
    }
    void CutOffFile() { EndsAtItsLastPicture("videos/truncated.vid", 90); }
    void DamagedEnd() { EndsAtItsLastPicture("videos/damaged.vid", 30); }

    // A looping video none of whose pictures can be decoded plays once: opened again, it would end again at once,
    // and be opened on every frame.
    void LoopingWithoutAPicture()
    {
        VideoWii* video = Create("videos/nopicture.vid", kStreamInThread | kVideoLoop);
        ASSERT_TRUE(video->m_loaded);
        video->Play();
        PlayOut(video, 60);
        EXPECT_TRUE(video->m_finishedPlaying);
        EXPECT_FALSE(video->m_looped);
        ExpectSettled(video);
        m_system.RemoveVideo(video);
    }

    // The disc goes out while the video plays: the next finished decode notices the drive, the reopen waits for
    // the disc through the file chain (whose disc-error handling reports it) while the frame loop runs on. The
    // owner removes the video meanwhile; the disc comes back while the removal waits for the reopen.
    void RemovedDuringAReopen()
    {
        VideoWii* video = Create("videos/test.vid", kStreamInThread);
        video->Play();
        for (int i = 0; i < 10; ++i)
            RunFrame(video);
        host::Disc().SetDiscRemoved(true);
        for (int i = 0; i < 3 && video->IsInSync(); ++i)
            RunFrame(video);
        EXPECT_FALSE(video->IsInSync()) << "the disc going out was not noticed";
        // Frames go on while the disc is out (before, the virtual clock's frame loop waited for the reopen).
        for (int i = 0; i < 10 || (i < 200 && g_discErrorsReported == 0); ++i)
        {
            EXPECT_FALSE(RunFrame(video).picture);
            EXPECT_TRUE(video->IsRecoveringFromError());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_GT(g_discErrorsReported.load(), 0) << "the reopen's reads did not reach the disc-error handling";
        std::thread giveBack([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            host::Disc().SetDiscRemoved(false);
        });
        m_system.RemoveVideo(video);
        giveBack.join();
    }
};

struct FaultCase
{
    const char* name;
    void (VideoFaultsTest::*run)();
};

void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.name; }

class VideoFaultTable : public VideoFaultsTest, public ::testing::WithParamInterface<FaultCase>
{
};

TEST_P(VideoFaultTable, EndsSettledAndLeavesNothingBehind)
{
    (this->*GetParam().run)();
    ExpectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, VideoFaultTable,
    ::testing::Values(FaultCase{"AnotherSize", &VideoFaultsTest::AnotherSize},
                      FaultCase{"PowerOfTwoTexture", &VideoFaultsTest::PowerOfTwoTexture},
                      FaultCase{"DiscBackDuringTheGiveUpDecision", &VideoFaultsTest::DiscBackDuringTheGiveUpDecision},
                      FaultCase{"ErrorWhilePlaying", &VideoFaultsTest::ErrorWhilePlaying},
                      FaultCase{"GivenUpReopen", &VideoFaultsTest::GivenUpReopen},
                      FaultCase{"CutOffFile", &VideoFaultsTest::CutOffFile},
                      FaultCase{"DamagedEnd", &VideoFaultsTest::DamagedEnd},
                      FaultCase{"LoopingWithoutAPicture", &VideoFaultsTest::LoopingWithoutAPicture},
                      FaultCase{"RemovedDuringAReopen", &VideoFaultsTest::RemovedDuringAReopen}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });
}
