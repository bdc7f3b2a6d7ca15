// The encore screen: the recorded voice replayed over the song's video in step with it, the effects chosen with the
// pad, and every way it ends leaving no unit, voice or video behind.
#include "EncoreFixture.h"

#include "host/pad/Kpad.h"
#include "libs/VantoSound/VantoDSPEffects.h"
#include "libs/vantoGlScene/Text.h"
#include "main/frontend/screens/game/PlaybackScreen.h"
#include "main/utils/Language.h"
#include "main/video/VideoSystemWii.h"
#include "support/host/ScratchDisc.h"
#include "support/main/TestLanguage.h"

#include <gtest/gtest.h>

namespace
{
using Frontend::PlaybackEffect;
using Frontend::PlaybackScreen;

TEST(PlaybackScreenSync, TheVoiceMovesOnceTheMeanOfSixLagsDriftsPastTwentyMilliseconds)
{
    struct Case
    {
        const char* what;
        std::vector<float> lags; // of the voice behind where it should be, one a frame
        float target, videoLength;
        std::vector<int> seeks; // the frames (from 1) on which the voice moves
    };
    const std::vector<float> steady3(8, 0.03f), steadyBehind(6, -0.03f), steady15(30, 0.015f);
    std::vector<float> swinging;
    for (int i = 0; i < 30; ++i)
        swinging.push_back(i % 2 ? -0.03f : 0.03f);
    // Targets near 1 s keep the lags what they say to well within the rounding of the mean.
    const Case kCases[] = {
        {"a large lag moves it at once", {0.15f, 0.0f, 0.0f}, 1.0f, 60.0f, {1}},
        {"a steady small lag on the fifth frame", steady3, 1.0f, 60.0f, {5}},
        {"also with the voice ahead", steadyBehind, 1.0f, 60.0f, {5}},
        {"a tiny lag never", steady15, 1.0f, 60.0f, {}},
        {"a lag swinging either way never", swinging, 1.0f, 60.0f, {}},
        {"not to before the video's start", {0.15f}, 0.0f, 60.0f, {}},
        {"not to its end or past it", {0.15f}, 60.0f, 60.0f, {}},
        {"not in a video without a length", {0.15f}, 1.0f, -1.0f, {}},
    };
    // A screen's script helper is made over the front end.
    Frontend::Frontend frontend;
    Frontend::g_FE = &frontend;
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        PlaybackScreen screen("Encore");
        screen.m_videoLength = c.videoLength;
        std::vector<int> seeks;
        for (size_t i = 0; i < c.lags.size(); ++i)
            if (screen.MeasureVoiceLag(c.target, c.target - c.lags[i]))
                seeks.push_back(static_cast<int>(i) + 1);
        EXPECT_EQ(seeks, c.seeks);
    }
    // A drift starts the measuring afresh, whether the voice could move or not.
    PlaybackScreen screen("Encore");
    screen.m_videoLength = 60.0f;
    EXPECT_FALSE(screen.MeasureVoiceLag(0.0f, -0.15f));
    for (float lag : screen.m_AudioOffsets)
        EXPECT_EQ(lag, 0.0f);
    EXPECT_EQ(screen.m_offsetindex, 0);
    Frontend::g_FE = nullptr;
}

class PlaybackScreenTest : public EncoreFixture
{
protected:
    void SetUp() override
    {
        EncoreFixture::SetUp();
        std::string scene;
        for (const char* button :
             {"Encore_NoEffect", "Encore_Effect1", "Encore_Effect2", "Encore_Effect3", "Cancel_Button"})
            scene += std::string("CreateNodeGroup{ name = '") + button +
                     "' }\nConnectChild{ parent = 'root', child = '" + button + "' }\n";
        scene += "CreateText{ name = 'Encore_DescText', text = '' }\n"
                 "ConnectChild{ parent = 'root', child = 'Encore_DescText' }\n";
        InstallScripts({{"scripts/encore.lua", scene}});
        m_encore = Add(new PlaybackScreen("Encore"));
    }
    void Enter()
    {
        m_fe->m_screens.GoToScreen("Encore");
        ASSERT_GT(FieldsUntil([&] { return IsActive("Encore"); }), 0);
    }
    void Press(uint32_t button)
    {
        Field(button);
        Field();
    }
    std::string Description() const
    {
        auto* text = dynamic_cast<glScene::Text*>(
            glScene::CmpListFindByName(m_encore->m_worldHelper.m_world->m_components, "Encore_DescText"));
        return text ? text->m_text : std::string("<missing>");
    }
    // The sample disc's effect n: the first unit of its chain.
    VantoSound::VantoDSPEffect* FirstUnitOf(int n) const { return m_encore->m_effects[n].m_effectsList.at(0); }

    PlaybackScreen* m_encore = nullptr;
};

TEST_F(PlaybackScreenTest, TheVoiceReplaysInStepWithTheVideoAndTheResultsComeBack)
{
    Record(2.0);
    Enter();
    // A second's lead-in; then the song's video and the voice start together, through the first effect.
    EXPECT_NEAR(FieldsUntil([&] { return m_videos.Holding(kSongVideo) != nullptr; }), 60, 1);
    ClockVideo* video = m_videos.Holding(kSongVideo);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(m_videos.m_opened.back().flags, kVideoStream | kVideoDecodeInThread);
    EXPECT_TRUE(video->m_playing);
    EXPECT_EQ(video->m_trackVolume[0], 0.65f);
    EXPECT_EQ(Player()->GetState(Player()->GetHandle()), VantoSound::SoundStatePlaying);
    EXPECT_EQ(Player()->GetFirstEffect(), FirstUnitOf(0));
    EXPECT_FALSE(g_pDataStore->m_showFEFrame);

    for (int field = 0; field < 60; ++field)
    {
        Field();
        if (field > 6)
        {
            EXPECT_NEAR(Player()->GetHeadPosition(), video->GetVideoTime() + PlaybackScreen::kVoiceLead, 0.02)
                << "field " << field;
        }
    }
    // The voice (2 s) ends long before the video: the encore ends with it and fades back to the results.
    testing::internal::CaptureStdout();
    FieldsUntil([&] { return m_encore->m_mode == PlaybackScreen::Mode_Complete; });
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_EQ(m_encore->m_mode, PlaybackScreen::Mode_Complete);
    // The effect waits on the player again, fed by no channel: the next sound on the voice's channel is dry.
    EXPECT_EQ(Player()->GetFirstEffect(), FirstUnitOf(0));
    int inputs = -1;
    FirstUnitOf(0)->GetInput()->getNumInputs(&inputs);
    EXPECT_EQ(inputs, 0);
    EXPECT_GT(FieldsUntil([&] { return IsActive("ScoreSummary"); }), 60) << "a second's fade first";
    EXPECT_NE(log.find("Encore over at 2.0"), std::string::npos) << log;
    EXPECT_NE(log.find("the voice ended"), std::string::npos) << log;
    EXPECT_EQ(m_videos.Holding(kSongVideo), nullptr);
    EXPECT_EQ(m_videos.TimesOpened(kSongVideo), 1);
    EXPECT_TRUE(NoUnitsLeft());
    EXPECT_EQ(Player()->GetHandle(), -1) << "the recording's sound is let go";
    EXPECT_TRUE(g_pDataStore->m_showFEFrame);
}

TEST_F(PlaybackScreenTest, EveryEndingLeavesNothingBehindAndSaysWhyOnce)
{
    struct Case
    {
        const char* what;
        double recorded;
        int pressBackAt; // a field from the screen's start; -1 never
        const char* line;
        int videosOpened;
    };
    const Case kCases[] = {
        {"nothing recorded", 0.0, -1, "Encore: nothing was recorded", 0},
        {"left during the lead-in", 2.0, 10, "Encore left during its lead-in", 0},
        {"left while it plays", 5.0, 120, "Encore over at 1.", 1},
        {"the voice ran out", 1.0, -1, "the voice ended", 1},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        m_videos.m_opened.clear();
        Record(c.recorded);
        Enter();
        testing::internal::CaptureStdout();
        int field = 0;
        while (!IsActive("ScoreSummary") && field < 900)
            Field(++field == c.pressBackAt ? static_cast<uint32_t>(host::kRemoteB) : 0u);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(IsActive("ScoreSummary"));
        EXPECT_NE(log.find(c.line), std::string::npos) << log;
        size_t lines = 0;
        for (size_t at = log.find("Encore"); at != std::string::npos; at = log.find("Encore", at + 1))
            lines += at == 0 || log[at - 1] == '\n';
        EXPECT_EQ(lines, 1u) << log;
        EXPECT_EQ(m_videos.TimesOpened(kSongVideo), c.videosOpened);
        EXPECT_EQ(m_videos.Holding(kSongVideo), nullptr);
        EXPECT_TRUE(NoUnitsLeft());
        EXPECT_EQ(Player()->GetHandle(), -1);
    }
}

TEST_F(PlaybackScreenTest, UnreadableEffectFilesPlayTheVoiceAsItWas)
{
    Record(1.0);
    ScratchDisc disc;
    disc.Write("game/settings/encoreDefault.lua", "Filters = { Order = { 'Echo' ");
    disc.Write("game/settings/encoreEffect1.lua", "Filters = { Order = { 'Echo' }, Echo = { EchoDelay = 300 } }");
    testing::internal::CaptureStdout();
    m_fe->m_screens.GoToScreen("Encore");
    const int entered = FieldsUntil([&] { return IsActive("Encore"); });
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_GT(entered, 0);
    for (const char* file : {"encoreDefault.lua", "encoreEffect2.lua", "encoreEffect3.lua"})
        EXPECT_NE(log.find(file), std::string::npos) << file;
    EXPECT_EQ(log.find("encoreEffect1.lua"), std::string::npos);

    ASSERT_GT(FieldsUntil([&] { return m_encore->m_isPlayingBack; }), 0);
    EXPECT_EQ(Player()->GetState(Player()->GetHandle()), VantoSound::SoundStatePlaying);
    EXPECT_EQ(Player()->GetFirstEffect(), nullptr) << "the first choice reads as no effect";
    m_encore->ChangeEffect(1);
    EXPECT_EQ(Player()->GetFirstEffect(), static_cast<VantoSound::VantoDSPEffect*>(PlaybackEffect::m_pEcho));
    m_encore->ChangeEffect(3);
    EXPECT_EQ(Player()->GetFirstEffect(), nullptr);
    ASSERT_GT(FieldsUntil([&] { return IsActive("ScoreSummary"); }), 0);
    EXPECT_TRUE(NoUnitsLeft());
}

// The chipmunk's pitch shift holds the voice back about 0.1 s: the voice is played that far ahead of the video, so it is
// heard with it.
TEST_F(PlaybackScreenTest, AnEffectThatHoldsTheVoiceBackHasItPlayedAheadByAsMuch)
{
    Record(5.0);
    Enter();
    for (int step = 0; step < 3; ++step)
        Press(host::kRemoteRight);
    Press(host::kRemoteA);
    ASSERT_EQ(m_encore->m_currentEffectNum, 3);
    ASSERT_GT(FieldsUntil([&] { return m_encore->m_isPlayingBack; }), 0);
    ClockVideo* video = m_videos.Holding(kSongVideo);
    ASSERT_NE(video, nullptr);
    for (int field = 0; field < 120; ++field)
        Field();
    const float latency = m_encore->m_effects[3].GetLatency();
    EXPECT_GT(latency, 0.05f);
    EXPECT_NEAR(Player()->GetHeadPosition() - latency, video->GetVideoTime() + PlaybackScreen::kVoiceLead, 0.02);
}

TEST_F(PlaybackScreenTest, ThePadChoosesTheEffectAndTheDescriptionFollowsTheFocus)
{
    Record(5.0);
    Enter();
    const std::string noEffect = Language::GetString(0xBD73351A);
    const std::string echo = Language::GetString(0x01045087);
    // The effect in use, none at first, has the focus: a first A keeps the encore with it.
    EXPECT_EQ(m_encore->m_menu.GetSelectedItemNum(), PlaybackScreen::kNoEffectItem);
    EXPECT_EQ(Description(), noEffect);
    Press(host::kRemoteA);
    EXPECT_TRUE(IsActive("Encore"));
    EXPECT_EQ(m_encore->m_currentEffectNum, 0);
    // Right moves to the next effect; the description follows, the effect waits for A.
    Press(host::kRemoteRight);
    EXPECT_EQ(m_encore->m_menu.GetSelectedItemNum(), PlaybackScreen::kEffect1Item);
    EXPECT_EQ(Description(), echo);
    EXPECT_EQ(m_encore->m_currentEffectNum, 0);
    Press(host::kRemoteA);
    EXPECT_EQ(m_encore->m_currentEffectNum, 1);
    EXPECT_EQ(Player()->GetFirstEffect(), FirstUnitOf(1)) << "waiting for the voice, which starts with it";
    // Chosen again, it goes off and on again.
    Press(host::kRemoteA);
    EXPECT_TRUE(m_encore->m_effects[1].m_attached);
    EXPECT_EQ(Player()->GetFirstEffect(), FirstUnitOf(1));
    ASSERT_GT(FieldsUntil([&] { return m_encore->m_isPlayingBack; }), 0);
    EXPECT_EQ(Player()->GetFirstEffect(), FirstUnitOf(1));
    // Back on Cancel the description is of the effect in use again; up and down stay where they are.
    Press(host::kRemoteLeft);
    Press(host::kRemoteLeft);
    Press(host::kRemoteUp);
    EXPECT_EQ(m_encore->m_menu.GetSelectedItemNum(), PlaybackScreen::kCancelItem);
    EXPECT_EQ(Description(), echo);
    Press(host::kRemoteA);
    ASSERT_GT(FieldsUntil([&] { return IsActive("ScoreSummary"); }), 0);
    EXPECT_TRUE(NoUnitsLeft());
}

TEST_F(PlaybackScreenTest, TheVoiceWaitsWhileTheVideoReloads)
{
    Record(5.0);
    Enter();
    ASSERT_GT(FieldsUntil([&] { return m_encore->m_isPlayingBack; }), 0);
    ClockVideo* video = m_videos.Holding(kSongVideo);
    ASSERT_NE(video, nullptr);
    for (int field = 0; field < 30; ++field)
        Field();
    video->m_loaded = false;
    video->m_playing = false;
    Field();
    const float held = Player()->GetHeadPosition();
    for (int field = 0; field < 30; ++field)
        Field();
    EXPECT_EQ(Player()->GetState(Player()->GetHandle()), VantoSound::SoundStatePaused);
    EXPECT_NEAR(Player()->GetHeadPosition(), held, 0.001);
    video->m_loaded = true;
    video->m_playing = true;
    Field();
    Field();
    EXPECT_EQ(Player()->GetState(Player()->GetHandle()), VantoSound::SoundStatePlaying);
    EXPECT_GT(Player()->GetHeadPosition(), held);
}

TEST_F(PlaybackScreenTest, EachLanguageHearsItsOwnSoundTrack)
{
    struct Case
    {
        E_Language language;
        unsigned int track;
    };
    const Case kCases[] = {{LANGUAGE_ENGLISH, 0}, {LANGUAGE_FRENCH, 1}, {LANGUAGE_SPANISH, 2}, {LANGUAGE_GERMAN, 4},
                           {LANGUAGE_ITALIAN, 5}, {LANGUAGE_DUTCH, 0},  {LANGUAGE_SWEDISH, 0}};
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.language);
        testlang::UseLanguage(c.language);
        m_encore->LoadVideo(kSongVideo);
        EXPECT_EQ(m_videos.m_opened.back().track, c.track);
        m_videos.RemoveVideo(m_encore->m_video);
        m_encore->m_video = nullptr;
    }
    testlang::RestoreLanguage();
}
}

namespace
{
// The encore over the sample disc's real song video, decoded on its own thread under the virtual clock.
class PlaybackScreenDiscVideoTest : public PlaybackScreenTest
{
protected:
    void SetUp() override
    {
        PlaybackScreenTest::SetUp();
        m_system.Init();
        g_videoSystem = &m_system;
        m_av.m_video_filename = "songs/MorningScale/video.vid";
    }
    void TearDown() override
    {
        // The menus' video, back after the encore, is in this system too.
        m_fe->m_background.StopVideoBackground();
        m_system.Destroy();
        g_videoSystem = &m_videos;
        PlaybackScreenTest::TearDown();
    }
    void VideoField(uint32_t hold = 0)
    {
        Field(hold);
        m_system.Update();
        m_system.DrawVideoTextures();
    }

    VideoSystemWii m_system;
};

TEST_F(PlaybackScreenDiscVideoTest, TheVoiceKeepsStepWithTheSongsVideoUntilThePlayerLeaves)
{
    Record(10.0);
    Enter();
    int field = 0;
    while (!m_encore->m_isPlayingBack && field++ < 200)
        VideoField();
    ASSERT_TRUE(m_encore->m_isPlayingBack);
    Video* video = m_encore->m_video;
    ASSERT_NE(video, nullptr);
    for (field = 0; field < 180; ++field)
        VideoField();
    EXPECT_GT(video->GetVideoTime(), 2.5f);
    EXPECT_NEAR(Player()->GetHeadPosition(), video->GetVideoTime() + PlaybackScreen::kVoiceLead, 0.05);
    VideoField(host::kRemoteB);
    for (field = 0; field < 120 && !IsActive("ScoreSummary"); ++field)
        VideoField();
    EXPECT_TRUE(IsActive("ScoreSummary"));
    EXPECT_EQ(m_encore->m_video, nullptr);
    for (Video* left : m_system.m_videos)
        EXPECT_TRUE(left == nullptr || left->m_currentFilename != "songs/MorningScale/video.vid");
    EXPECT_TRUE(NoUnitsLeft());
    EXPECT_EQ(Player()->GetHandle(), -1);
}
}
