#include "main/video/VideoWii.h"

#include "host/codec/MediaFile.h"
#include "host/disc/Disc.h"
#include "host/gfx/Gfx.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/utils/Language.h"
#include "main/video/VideoTestHost.h"
#include "main/video/VideoText.h"
#include "support/host/TestEdition.h"
#include "support/main/TestLanguage.h"
#include "support/main/TestRenderer.h"
#include "support/main/VideoFlags.h"

#include <algorithm>

#include <vector>

namespace
{
constexpr int kLoopingBackground = kStreamInThread | kVideoLoop;

class VideoWiiTest : public VideoTestHost
{
protected:
    void SetUp() override
    {
        VideoTestHost::SetUp();
        m_system.Init();
    }
    void TearDown() override
    {
        m_system.Destroy();
        VideoTestHost::TearDown();
    }

    VideoWii* Create(const char* name, int flags, std::vector<unsigned int> tracks = {0})
    {
        return static_cast<VideoWii*>(
            m_system.CreateVideo(name, flags, static_cast<unsigned int>(tracks.size()), tracks.data()));
    }

    // One frame as the frame loop runs it: the video system's update, the frame's copy into the texture, a field.
    void RunFrame()
    {
        m_system.Update();
        m_system.DrawVideoTextures();
        AdvanceFields(1);
    }

    int TextureFrameNumber() { return ReadFrameNumber(m_system.m_videoBuffers[0].data(), 640); }

    // The frame numbers the texture shows, each time it changes, over a number of frames.
    std::vector<int> ShownFrames(int frames)
    {
        std::vector<int> shown;
        int last = TextureFrameNumber();
        for (int i = 0; i < frames; ++i)
        {
            RunFrame();
            int number = TextureFrameNumber();
            if (number != last || (shown.empty() && m_firstUpload))
                shown.push_back(number);
            m_firstUpload = false;
            last = number;
        }
        return shown;
    }

    static int CodecVolume(VideoWii* video, unsigned int track)
    {
        return static_cast<int>(video->m_bink->media->TrackGain(track) * 32768.0f + 0.5f);
    }

    VideoSystemWii m_system;
    bool m_firstUpload = true; // the texture starts black, which reads as frame 0
};

TEST_F(VideoWiiTest, TrackVolumeFadesInOverThreeUpdatesUpToTheCap)
{
    VideoWii* video = Create("videos/test.vid", kStreamInThread, {0, 1});
    ASSERT_TRUE(video->m_loaded);
    video->SetVolume(0, 0.3f);
    video->Play();
    EXPECT_EQ(0, CodecVolume(video, 0));
    const int fadeOfThreeTenths[] = {3276, 6553, 9830, 13107, 13107};
    const int fadeOfDefault[] = {7099, 14199, 21299, 21299, 21299};
    for (int step = 0; step < 5; ++step)
    {
        video->Update();
        EXPECT_EQ(fadeOfThreeTenths[step], CodecVolume(video, 0)) << step;
        EXPECT_EQ(fadeOfDefault[step], CodecVolume(video, 1)) << step;
        if (step == 1)
            video->SetVolume(0, 0.3f); // during the fade only stored
    }
    video->SetVolume(1, 0.1f); // after it, applied at once
    EXPECT_EQ(3276, CodecVolume(video, 1));
    video->Mute();
    EXPECT_EQ(0, CodecVolume(video, 1));
    m_system.RemoveVideo(video);
}

TEST_F(VideoWiiTest, LanguagesWithoutTracksOfTheirOwnPlayTheGroupsFirstTrack)
{
    UseSampleDisc();
    testlang::UseLanguage(LANGUAGE_DANISH);
    UseTestDisc();
    VideoWii* video = Create("videos/test.vid", kStreamInThread, {1, 13});
    UseSampleDisc();
    testlang::RestoreLanguage();
    UseTestDisc();
    ASSERT_EQ(2u, video->m_bink->NumTracks);
    EXPECT_EQ(0u, BinkGetTrackID(video->m_bink, 0));
    EXPECT_EQ(12u, BinkGetTrackID(video->m_bink, 1));
    EXPECT_EQ(1u, video->m_soundTrackIDs[0]);
    EXPECT_EQ(13u, video->m_soundTrackIDs[1]);
    // Volumes by the caller's ids reach the tracks opened for them.
    video->Play();
    for (int i = 0; i < 4; ++i)
        video->Update();
    EXPECT_EQ(21299, CodecVolume(video, 0));
    EXPECT_EQ(21299, CodecVolume(video, 12));
    m_system.RemoveVideo(video);
}

TEST_F(VideoWiiTest, DecodesOnItsThreadIntoTheTextureInStepWithTheSound)
{
    VideoWii* video = Create("videos/test.vid", kStreamInThread, {1});
    ASSERT_NE(nullptr, video->m_binkVideoBuffer);
    video->Play();
    host::Audio().TakeTap();
    std::vector<int> shown = ShownFrames(60); // one second
    ASSERT_GE(shown.size(), 25u);
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(static_cast<int>(i), shown[i]);
    EXPECT_NEAR(1.0f, video->GetVideoTime(), 0.07f);
    EXPECT_NEAR(3.0f, video->GetVideoLength(), 0.001f);
    EXPECT_NEAR(660.0, DominantFrequency(host::Audio().TakeTap()), 5.0);
}

TEST_F(VideoWiiTest, KeyFrameJumpsLandOnTheKeyFramesPicture)
{
    VideoWii* video = Create("videos/test.vid", kStreamInThread);
    video->Play();
    ShownFrames(40);           // about frame 20
    video->GoToNextKeyframe(); // key frames every 15: the next is frame 31 (number 30)
    std::vector<int> shown = ShownFrames(6);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(30, shown[0]);
    EXPECT_EQ(31, shown[1]);
    ShownFrames(4);
    video->GoToPrevKeyFrame(); // within a second of frame 31: back to the key frame before it, 16
    shown = ShownFrames(4);
    EXPECT_EQ(15, shown[0]);
    EXPECT_NEAR(15.0f / 30.0f, video->GetVideoTime(), 0.15f);
    m_system.RemoveVideo(video);
}

// While the player seeks back to where a read error left it, the NTSC release reads its time as if no video were
// open; a video past its last frame reads as finished all the same. The time its log lines tell is where it stands
// in either program: its time, or past its end its length.
TEST_F(VideoWiiTest, CatchingUpReadsAsNoVideoInTheLaterCodeStateOnly)
{
    for (const Edition* edition : {&kDebugEdition, &kNtscEdition})
    {
        SCOPED_TRACE(edition->programName);
        ScopedEdition program(*edition);
        VideoWii* video = Create("videos/test.vid", kStreamInThread);
        video->Play();
        ShownFrames(30);
        const float playing = video->GetVideoTime();
        ASSERT_GT(playing, 0.0f);
        video->m_resumeFrame = 20;
        EXPECT_TRUE(video->IsCatchingUp());
        EXPECT_FLOAT_EQ(edition->laterCodeState ? -1.0f : playing, video->GetVideoTime());
        EXPECT_FLOAT_EQ(playing, video->StandingSeconds());
        video->m_resumeFrame = -1;
        EXPECT_FLOAT_EQ(playing, video->GetVideoTime());
        ShownFrames(200);
        ASSERT_TRUE(video->m_finishedPlaying);
        video->m_resumeFrame = 20;
        EXPECT_FLOAT_EQ(1000000.0f, video->GetVideoTime());
        EXPECT_FLOAT_EQ(video->GetVideoLength(), video->StandingSeconds());
        video->m_resumeFrame = -1;
        m_system.RemoveVideo(video);
    }
}

TEST_F(VideoWiiTest, APlayedVideoStopsAtItsEndAndALoopingOneStartsAgain)
{
    VideoWii* once = Create("videos/test.vid", kStreamInThread);
    once->Play();
    ShownFrames(200);
    EXPECT_TRUE(once->m_finishedPlaying);
    EXPECT_FALSE(once->m_playing);
    EXPECT_EQ(89, TextureFrameNumber());
    EXPECT_FLOAT_EQ(1000000.0f, once->GetVideoTime());
    m_system.RemoveVideo(once);

    VideoWii* loop = Create("videos/test.vid", kLoopingBackground);
    uint8_t* texture = loop->m_binkVideoBuffer;
    loop->Play();
    std::vector<int> shown = ShownFrames(220);
    EXPECT_TRUE(loop->m_looped);
    EXPECT_TRUE(loop->m_playing);
    EXPECT_FALSE(loop->m_finishedPlaying);
    EXPECT_EQ(texture, loop->m_binkVideoBuffer);
    auto restart = std::find(shown.begin(), shown.end(), 89);
    ASSERT_NE(shown.end(), restart);
    ASSERT_NE(shown.end(), restart + 1);
    EXPECT_EQ(0, *(restart + 1));
}

// The NTSC release forces a frame the codec has held back for a whole second, but only one held back that long:
// the time counts from the last frame that went on.
TEST_F(VideoWiiTest, TheReleasesForcedFrameNeverRunsAheadOfTheSound)
{
    ScopedEdition release(kNtscEdition);
    VideoWii* video = Create("videos/test.vid", kVideoStream);
    video->m_decompressNextFrameInThread = false; // decoded where it is shown, as the front end may ask
    video->Play();
    InitTimer();
    int early = -1;
    for (int field = 0; field < 170 && early < 0; ++field)
    {
        m_system.Update();
        m_system.DrawVideoTextures();
        int shown = TextureFrameNumber();
        if (shown / 30.0 > video->m_bink->media->ClockSeconds() + 1e-6)
            early = shown;
        AdvanceFields(1);
        TickTimer();
    }
    ResetTimerForTests();
    EXPECT_EQ(-1, early) << "a frame was shown ahead of the sound";
    m_system.RemoveVideo(video);
}

TEST_F(VideoWiiTest, UnplayableVideosAreReportedFinishedAtOnce)
{
    for (const char* name : {"videos/missing.vid", "videos/garbage.vid", "videos/truncated.vid"})
    {
        VideoWii* video = Create(name, kStreamInThread);
        video->Play();
        ShownFrames(150);
        EXPECT_TRUE(video->m_finishedPlaying) << name;
        EXPECT_FALSE(video->m_playing) << name;
        m_system.RemoveVideo(video);
        EXPECT_EQ(-1, m_system.m_textureInUse[0]) << name;
    }
}

TEST_F(VideoWiiTest, OnlyAVideoOfTheTexturesSizeGetsIt)
{
    VideoWii* small = Create("videos/small.vid", kStreamInThread);
    EXPECT_TRUE(small->m_loaded);
    EXPECT_EQ(nullptr, small->m_binkVideoBuffer);
    small->Play();
    ShownFrames(80);
    EXPECT_TRUE(small->m_finishedPlaying);
    m_system.RemoveVideo(small);

    // A video removed before it ever played gives its texture back for the next.
    VideoWii* first = Create("videos/test.vid", kStreamInThread);
    EXPECT_NE(nullptr, first->m_binkVideoBuffer);
    m_system.RemoveVideo(first);
    VideoWii* second = Create("videos/test.vid", kStreamInThread);
    EXPECT_NE(nullptr, second->m_binkVideoBuffer);
}

TEST_F(VideoWiiTest, TheDrawnPictureShowsTheFrameAfterASeek)
{
    testrenderer::Start({host::GfxForm::kOpenGl, true, host::kTvNtsc, {}});
    if (host::Gfx().Form() != host::GfxForm::kOpenGl)
    {
        testrenderer::Stop();
        GTEST_SKIP() << "no OpenGL context on this machine";
    }
    VideoTestHost::SetUp(); // the test disc and a fresh sound clock again
    VideoWii* video = Create("videos/test.vid", kStreamInThread);
    video->Play();
    auto drawFrame = [&] {
        m_system.Update();
        testrenderer::RunFrame([&] {
            m_system.DrawVideoTextures();
            video->Render(0.0f, 0.0f, 0.0f, 1707.0f, 960.0f, 60.0f);
        });
    };
    for (int i = 0; i < 10; ++i)
        drawFrame();
    video->GoToNextKeyframe(); // frame 16, number 15
    int seen = -1;
    for (int i = 0; i < 8 && seen < 15; ++i)
    {
        drawFrame();
        std::vector<uint8_t> rgb = testrenderer::SwapAndRead();
        std::vector<uint8_t> rgba;
        for (size_t p = 0; p + 2 < rgb.size(); p += 3)
            rgba.insert(rgba.end(), {rgb[p], rgb[p + 1], rgb[p + 2], 255});
        seen = ReadFrameNumber(rgba.data(), 640);
    }
    EXPECT_GE(seen, 15);
    EXPECT_LE(seen, 17);
    m_system.RemoveVideo(video);
    testrenderer::Stop();
}
}

namespace
{
TEST_F(VideoWiiTest, AReadErrorReopensTheFileAtTheFailedFrame)
{
    VideoWii* video = Create("videos/test.vid", kStreamInThread);
    video->Play();
    ShownFrames(10);
    host::DiscFault fault;
    fault.pathPart = "test.vid";
    fault.status = host::kDiscRetry;
    fault.polls = 1;
    host::Disc().InjectFault(fault);
    int resumeFrame = -1;
    bool wasOutOfSync = false;
    std::vector<int> shown;
    for (int i = 0; i < 240 && !video->m_finishedPlaying; ++i)
    {
        RunFrame();
        if (video->m_resumeFrame > 0 && resumeFrame < 0)
            resumeFrame = video->m_resumeFrame;
        wasOutOfSync = wasOutOfSync || !video->IsInSync();
        int number = TextureFrameNumber();
        if (shown.empty() || shown.back() != number)
            shown.push_back(number);
    }
    ASSERT_GT(resumeFrame, 0) << "the fault never struck";
    EXPECT_TRUE(wasOutOfSync);
    EXPECT_TRUE(video->IsInSync());
    EXPECT_FALSE(video->m_muted);
    EXPECT_TRUE(video->m_finishedPlaying);
    EXPECT_EQ(89, shown.back());
    // The pictures never went back to the start.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    m_system.RemoveVideo(video);
}
}

namespace
{
TEST_F(VideoWiiTest, DrawsTheAudibleTracksSubtitlesAtTheirTimes)
{
    testrenderer::Start({host::GfxForm::kNull, true, host::kTvNtsc, {}});
    VideoTestHost::SetUp();
    VideoWii* video = Create("videos/test.vid", kStreamInThread, {0});
    video->Play();
    TakePrintedTexts();
    auto textsAfter = [&](int frames) {
        std::vector<PrintedText> printed;
        for (int i = 0; i < frames; ++i)
        {
            m_system.Update();
            testrenderer::RunFrame([&] {
                m_system.DrawVideoTextures();
                video->Render(0.0f, 0.0f, 0.0f, 1707.0f, 960.0f, 60.0f);
            });
            printed = TakePrintedTexts();
        }
        return printed;
    };
    EXPECT_TRUE(textsAfter(15).empty());               // 0.25 s
    std::vector<PrintedText> printed = textsAfter(45); // 1.0 s
    ASSERT_EQ(1u, printed.size());
    EXPECT_EQ("First line\nof the test", printed[0].text);
    EXPECT_EQ(60, printed[0].y);
    EXPECT_TRUE(textsAfter(36).empty()); // 1.6 s: between the lines
    // Subtitles follow the loudness of their track: at codec volume 100 they hide, at 101 they show.
    video->SetBinkVolume(0, 100.0f / 32768.0f);
    EXPECT_TRUE(textsAfter(30).empty()); // 2.1 s
    video->SetBinkVolume(0, 101.0f / 32768.0f);
    printed = textsAfter(6);
    ASSERT_EQ(1u, printed.size());
    EXPECT_EQ("Second line", printed[0].text);
    m_system.RemoveVideo(video);
    testrenderer::Stop();
}
}
