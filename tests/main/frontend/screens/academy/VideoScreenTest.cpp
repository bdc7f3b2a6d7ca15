// The full-screen video screens: when the video opens and on which track, how it is drawn, how it ends or is
// skipped, what happens when it cannot be made, and the NTSC release's choice of the first topic's introduction.
#include "AcademyFixture.h"

#include "main/frontend/screens/academy/AcademyVideos.h"
#include "support/host/TestEdition.h"
#include "support/main/TestLanguage.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using Frontend::VideoScreen;

namespace
{
// The topic screens lead to the title here, a page without a menu video of its own in the slot.
class VideoScreenTest : public AcademyFixture
{
protected:
    void SetUp() override
    {
        AcademyFixture::SetUp();
        for (const char* name : {"Topic1Video", "Topic2Video", "Topic3Video"})
            Screen(name)->SetNextScreen("TitleScreen");
    }
    VideoScreen* Screen(const char* name) { return dynamic_cast<VideoScreen*>(m_fe->m_screens.FindScreen(name)); }
    // Enters the screen and waits for its video to open.
    VideoScreen* Open(const char* name)
    {
        m_fe->m_screens.GoToScreen(name);
        EXPECT_GT(RunUntil([&] { return IsActive(name) && Screen(name)->m_video != nullptr; }, 30), 0);
        return Screen(name);
    }
};

TEST_F(VideoScreenTest, OpensOnTheLanguagesTrackAMomentAfterEntryAndLeavesWhenItEnds)
{
    testlang::UseLanguage(LANGUAGE_FRENCH);
    auto* plain = Add(new VideoScreen("PlainVideo", "songs/plain", false));
    plain->SetNextScreen("TitleScreen");
    const struct
    {
        VideoScreen* screen;
        unsigned int track;
    } kCases[] = {{Screen("Topic2Video"), LANGUAGE_FRENCH}, {plain, 0}};
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.screen->GetName());
        m_academyVideos.m_asked.clear();
        m_fe->m_screens.GoToScreen(c.screen);
        // Not in the first frames: the menu video behind the previous page gives the slot up first.
        Tick();
        Tick();
        Tick();
        EXPECT_EQ(c.screen->m_video, nullptr);
        ASSERT_GT(RunUntil([&] { return c.screen->m_video != nullptr; }, 10), 0);
        EXPECT_GT(c.screen->m_videoTime, VideoScreen::kOpenAfter);
        ASSERT_EQ(m_academyVideos.m_asked, std::vector<std::string>{c.screen->GetVideoFilename() + ".vid"});
        AcademyTestVideo* video = m_academyVideos.m_last;
        EXPECT_EQ(video->m_track, c.track);
        EXPECT_TRUE(video->m_playing);
        EXPECT_EQ(video->m_trackVolume, (std::map<unsigned int, float>{{c.track, 0.65f}, {c.track + 12, 0.65f}}));

        ASSERT_GT(RunUntil([&] { return IsActive(c.screen->GetName()); }), 0);
        video->m_finishedPlaying = true;
        ASSERT_GT(RunUntil([&] { return IsActive(c.screen->GetNextScreen()); }), 0);
        EXPECT_EQ(c.screen->m_video, nullptr);
        EXPECT_EQ(m_academyVideos.m_videos[0], nullptr) << "the video was stopped and removed";
        EXPECT_EQ(m_academyVideos.m_asked.size(), 1u) << "opened once";
    }
    testlang::RestoreLanguage();
}

TEST_F(VideoScreenTest, GoSkipsTheVideoAndAPressBeforeItOpensLeavesWithoutOne)
{
    VideoScreen* intro = Open("Topic1Video");
    Press(host::kRemotePlus);
    EXPECT_TRUE(IsActive("Topic1Video")) << "+ does nothing";
    Press(host::kRemoteA);
    ASSERT_GT(RunUntil([&] { return IsActive("TitleScreen"); }), 0);
    EXPECT_EQ(m_academyVideos.m_videos[0], nullptr);

    // Skipped in its first frame, before the video was due, the screen leaves without ever opening it.
    m_academyVideos.m_asked.clear();
    m_fe->m_screens.GoToScreen("Topic1Video");
    Tick(host::kRemoteA);
    Tick();
    ASSERT_GT(RunUntil([&] { return IsActive("TitleScreen"); }), 0);
    EXPECT_TRUE(m_academyVideos.m_asked.empty());
    EXPECT_EQ(intro->m_video, nullptr);
}

// A video the slot cannot take leaves at once instead of being asked for again every frame; one that cannot be
// played counts as finished.
TEST_F(VideoScreenTest, AVideoThatCannotBeMadeOrPlayedLeavesAtOnce)
{
    m_academyVideos.m_refuse = true;
    m_fe->m_screens.GoToScreen("Topic3Video");
    ASSERT_GT(RunUntil([&] { return IsActive("TitleScreen"); }, 120), 0);
    EXPECT_EQ(m_academyVideos.m_asked.size(), 1u);

    m_academyVideos.m_refuse = false;
    Open("Topic3Video");
    m_academyVideos.m_last->m_finishedPlaying = true; // as the player marks a file it gave up
    ASSERT_GT(RunUntil([&] { return IsActive("TitleScreen"); }, 120), 0);
}

// Everything the screen took from asset memory goes back when it is left, but only once its video is gone: also
// when the screen is put away at once, without going off first.
TEST_F(VideoScreenTest, TheVideoIsGoneBeforeItsAssetMemoryGoesBack)
{
    const uint32_t before = AssetMemoryFree();
    for (bool skipped : {true, false})
    {
        SCOPED_TRACE(skipped ? "skipped" : "put away");
        Open("Topic1Video");
        if (skipped)
            Press(host::kRemoteA);
        else
            m_fe->m_screens.GoToScreen("TitleScreen");
        ASSERT_GT(RunUntil([&] { return IsActive("TitleScreen"); }), 0);
        EXPECT_EQ(m_academyVideos.m_videos[0], nullptr);
        EXPECT_FALSE(m_academyVideos.m_memoryLostWhileOpen);
        EXPECT_EQ(AssetMemoryFree(), before);
    }
}

TEST_F(VideoScreenTest, WideScreensShowTheWholePictureAndOthersALetterboxedOne)
{
    for (bool wide : {true, false})
    {
        SCOPED_TRACE(wide ? "16:9" : "4:3");
        testrenderer::Stop();
        testrenderer::Options options;
        options.wideScreen = wide;
        testrenderer::Start(options);
        VideoScreen* intro = Open("Topic1Video");
        // Two textures of the test's own: the bands are told apart by them.
        const std::vector<uint8_t> white(4 * 4 * 4, 0xFF);
        const uint32_t kTop = host::Gfx().CreateTexture(4, 4, white.data(), host::TextureWrap::kClamp);
        const uint32_t kBottom = host::Gfx().CreateTexture(4, 4, white.data(), host::TextureWrap::kClamp);
        intro->m_letterboxTop = kTop;
        intro->m_letterboxBottom = kBottom;
        testrenderer::RunFrame([&] { intro->Draw(); });
        const std::vector<float> expected = wide ? std::vector<float>{0.0f, 0.0f, 1707.0f, 960.0f, 60.0f}
                                                 : std::vector<float>{213.5f, 120.0f, 1280.0f, 720.0f, 60.0f};
        EXPECT_EQ(m_academyVideos.m_last->m_drawnAt, expected);
        std::map<uint32_t, std::pair<float, float>> bands; // texture: the band's top and bottom
        for (const host::gfx::DrawCall& draw : host::Gfx().NullReplays().Draws())
        {
            if (draw.state.texture.id != kTop && draw.state.texture.id != kBottom)
                continue;
            auto& band = bands.emplace(draw.state.texture.id, std::make_pair(960.0f, 0.0f)).first->second;
            for (const host::gfx::ListVertex& vertex : draw.vertices)
            {
                band.first = std::min(band.first, vertex.y);
                band.second = std::max(band.second, vertex.y);
            }
        }
        if (wide)
        {
            EXPECT_TRUE(bands.empty());
        }
        else
        {
            EXPECT_EQ(bands[kTop], std::make_pair(0.0f, 134.0f));
            EXPECT_EQ(bands[kBottom], std::make_pair(826.0f, 960.0f));
        }
        intro->m_letterboxTop = intro->m_letterboxBottom = 0;
        Press(host::kRemoteA);
        ASSERT_GT(RunUntil([&] { return IsActive("TitleScreen"); }), 0);
    }
}

// The NTSC release has three topic introductions and opens the first with a warm-up in English; leaving the topics
// with the first one chosen puts the plain introduction back in any other language.
TEST(AcademyVideosTest, TheFirstTopicsIntroductionByProgramAndLanguage)
{
    struct Case
    {
        const Edition* edition;
        E_Language language;
        const char* registered;   // the first topic's file as the screen is made
        const char* afterLeaving; // after the topics are left with the first chosen
        int screens;
    };
    const char* const kPlain = "songs/Academy/Topic1/T1intro";
    const char* const kWarmUp = "songs/Academy/Topic1/T1intro_warmup";
    const Case kCases[] = {
        {&kNtscEdition, LANGUAGE_ENGLISH, kWarmUp, kWarmUp, 3},
        {&kNtscEdition, LANGUAGE_FRENCH, kPlain, kPlain, 3},
        {&kDebugEdition, LANGUAGE_ENGLISH, kPlain, kPlain, 5},
        {&kEuropeEdition, LANGUAGE_GERMAN, kPlain, kPlain, 5},
    };
    // A screen's script helper is made over the front end.
    Frontend::Frontend frontend;
    Frontend::g_FE = &frontend;
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(::testing::Message() << c.edition->programName << " language " << c.language);
        ScopedEdition program(*c.edition);
        testlang::UseLanguage(c.language);
        EXPECT_EQ(academyvideos::NumTopicVideoScreens(), c.screens);
        EXPECT_EQ(academyvideos::TopicIntroFile(1), c.registered);
        EXPECT_EQ(academyvideos::TopicIntroFile(2), "songs/Academy/Topic2/T2intro");
        EXPECT_EQ(academyvideos::TopicScreenName(3), "Topic3Video");
        Frontend::ScreenManager screens;
        VideoScreen first("Topic1Video", academyvideos::TopicIntroFile(1), true);
        screens.AddScreen(&first);
        academyvideos::ChooseFirstTopicIntro(screens);
        EXPECT_EQ(first.GetVideoFilename(), c.afterLeaving);
        testlang::RestoreLanguage();
    }
    Frontend::g_FE = nullptr;
}
}
