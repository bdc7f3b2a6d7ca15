/*
 * Runs PlayVideoMechanic through loading, playing, pausing and closing a video, with a fake video
 * system in place of the real one. The fixture points the global data store and video system at
 * its own members, so a load started by the mechanic ends in OneVideoSystem::CreateVideo, which
 * hands out a ClockVideo and keeps the request for checking. The tests then set that video's time
 * by hand and read back its playing state and track volumes.
 */
#include <gtest/gtest.h>

#include <string>

#include "main/game/data/DataStore.h"
#include "main/game/logic/PlayVideoMechanic.h"
#include "main/utils/Language.h"
#include "main/video/VideoSystem.h"
#include "support/main/ClockVideo.h"

namespace
{

class OneVideoSystem : public VideoSystem
{
public:
    void Init() override {}
    // Forwards a single track as a list of one, so both overloads record the request in the same
    // fields.
    Video* CreateVideo(const std::string& name, int flags, unsigned int track) override
    {
        return CreateVideo(name, flags, 1, &track);
    }
    Video* CreateVideo(const std::string& name, int flags, unsigned int tracks, const unsigned int*) override
    {
        m_opened = name;
        m_flags = flags;
        m_tracks = tracks;
        auto* video = new ClockVideo();
        // Registering the video puts it in the system's slots, where the tests look at m_videos[0]
        // to see that closing has emptied it.
        AddVideo(video);
        return video;
    }

    std::string m_opened;
    int m_flags = 0;
    unsigned int m_tracks = 0;
};

class PlayVideoMechanicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_pDataStore = &m_store;
        g_videoSystem = &m_system;
        m_store.video.m_videoFilename = "songs/Example/video";
    }
    void TearDown() override
    {
        // The videos go while both globals still point at the fixture. The old pointers come back
        // afterwards, or later code would reach members that are already destroyed.
        m_system.RemoveAllVideos();
        g_videoSystem = m_savedSystem;
        g_pDataStore = m_savedStore;
    }

    // Yields until the load has finished, so the loading thread can run. The result is null if the
    // load left no video, which is why callers assert on it first. The cast relies on
    // OneVideoSystem creating nothing but ClockVideo.
    ClockVideo* Loaded(PlayVideoMechanic& mechanic)
    {
        mechanic.LoadVideoAsync();
        while (!mechanic.HasFinishedLoading())
            vthread_yield();
        return static_cast<ClockVideo*>(m_store.video.m_video);
    }

    // Initialised at construction, before SetUp replaces the globals, so these two hold the values
    // to restore.
    DataStore* m_savedStore = g_pDataStore;
    VideoSystem* m_savedSystem = g_videoSystem;
    DataStore m_store;
    OneVideoSystem m_system;
};

TEST_F(PlayVideoMechanicTest, FileNamesFollowTheLocalisation)
{
    const struct
    {
        VideoData::LocalisationMethod method;
        std::string expected;
    } cases[] = {
        {VideoData::NOT_LOCALISED, "songs/Example/video.vid"},
        {VideoData::LOCALISED_FILE_SUFFIX, "songs/Example/video/" + Language::GetLanguageCode() + ".vid"},
        {VideoData::LOCALISED_AUDIO_TRACK, "songs/Example/video/en.vid"},
    };
    for (const auto& c : cases)
    {
        m_store.video.m_localisation = c.method;
        EXPECT_EQ(PlayVideoMechanic::VideoFileName(), c.expected);
    }
}

TEST_F(PlayVideoMechanicTest, AcademyTracksDependOnTheLanguageNumber)
{
    // Languages 0 to 2 and 5 expect 24 plus their number, while 3 and 6 fall back to 24. The other
    // tracks lie 12 either side: language 5 gives 0, 17, 29 and 41.
    const struct
    {
        int language;
        unsigned int good;
    } cases[] = {{0, 24}, {1, 25}, {2, 26}, {3, 24}, {5, 29}, {6, 24}};
    for (const auto& c : cases)
    {
        unsigned int ids[PlayVideoMechanic::kAcademyTracks];
        PlayVideoMechanic::AcademySoundTracks(c.language, ids);
        EXPECT_EQ(ids[0], 0u);
        EXPECT_EQ(ids[1], c.good - 12) << c.language;
        EXPECT_EQ(ids[2], c.good) << c.language;
        EXPECT_EQ(ids[3], c.good + 12) << c.language;
    }
}

TEST_F(PlayVideoMechanicTest, TheVideoIsTheSongClockFromLoadToClose)
{
    PlayVideoMechanic mechanic;
    EXPECT_EQ(mechanic.GetVideoTime(), 0.0f);
    ClockVideo* video = Loaded(mechanic);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(m_system.m_opened, "songs/Example/video.vid");
    EXPECT_EQ(m_system.m_flags, kVideoStream | kVideoDecodeInThread);
    EXPECT_FALSE(video->m_playing);

    mechanic.PlayVideo();
    video->m_time = 12.5f;
    mechanic.Update();
    EXPECT_TRUE(video->m_playing);
    EXPECT_FLOAT_EQ(mechanic.GetVideoTime(), 12.5f);

    // The mechanic's state wins over the video's.
    video->Pause();
    mechanic.Update();
    EXPECT_TRUE(video->m_playing);
    // The reverse case: the video is started behind a paused mechanic, and the next update has to
    // stop it again.
    mechanic.PauseVideo();
    EXPECT_TRUE(mechanic.IsPaused());
    video->Play();
    mechanic.Update();
    EXPECT_FALSE(video->m_playing);

    // A non-academy video has no feedback tracks to switch.
    mechanic.PlayGood();
    EXPECT_TRUE(video->m_trackVolume.empty());

    mechanic.CleanupVideoAsync();
    EXPECT_EQ(m_store.video.m_video, nullptr);
    EXPECT_EQ(m_system.m_videos[0], nullptr);
    EXPECT_EQ(mechanic.GetVideoTime(), 0.0f);
    // A second close has no video left to work on and must cope with that.
    mechanic.CleanupVideoAsync();
}

TEST_F(PlayVideoMechanicTest, AcademyFeedbackTracksStartSilentAndSwitchWithTheVerdict)
{
    // Set before the load, since it is the load that opens the academy's set of tracks.
    m_store.matches.GetCurrentMatch()->m_gameMode = GameInitData::kAcademy;
    PlayVideoMechanic mechanic;
    ClockVideo* video = Loaded(mechanic);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(m_system.m_tracks, PlayVideoMechanic::kAcademyTracks);
    unsigned int ids[PlayVideoMechanic::kAcademyTracks];
    PlayVideoMechanic::AcademySoundTracks(static_cast<int>(Language::GetLanguage()), ids);
    EXPECT_EQ(video->m_trackVolume[ids[2]], 0.0f);
    EXPECT_EQ(video->m_trackVolume[ids[3]], 0.0f);
    mechanic.PlayGood();
    EXPECT_FLOAT_EQ(video->m_trackVolume[ids[2]], PlayVideoMechanic::maxVideoVolume);
    EXPECT_EQ(video->m_trackVolume[ids[3]], 0.0f);
    mechanic.PlayBad();
    EXPECT_EQ(video->m_trackVolume[ids[2]], 0.0f);
    EXPECT_FLOAT_EQ(video->m_trackVolume[ids[3]], PlayVideoMechanic::maxVideoVolume);
}

TEST_F(PlayVideoMechanicTest, AMechanicDroppedWhileLoadingClosesItsVideo)
{
    {
        PlayVideoMechanic mechanic;
        // Nothing waits for the load here, so the mechanic is destroyed at the end of the scope
        // with its load possibly still running. Both the store and the system must be without the
        // video afterwards.
        mechanic.LoadVideoAsync();
    }
    EXPECT_EQ(m_store.video.m_video, nullptr);
    EXPECT_EQ(m_system.m_videos[0], nullptr);
}

} // namespace
