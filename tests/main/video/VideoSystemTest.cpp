/*
 * Checks how VideoSystem pauses, updates and removes videos, using a fake video that logs the
 * calls it gets. The fixture hands such videos to the system with AddVideo and owns the log they
 * all write to. Most tests compare the whole log, so an extra, missing or misordered call fails
 * them.
 */
#include "main/video/VideoSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A video that only records what the system asks of it.
class RecordingVideo : public Video
{
public:
    explicit RecordingVideo(std::vector<std::string>& calls) : Video(0), m_calls(calls) {}
    // Logging from the destructor lets a test see that removal also frees the video, and that
    // UnLoad comes first.
    ~RecordingVideo() override { m_calls.push_back("deleted"); }

    void Load(const std::string&, int) override {}
    void UnLoad() override { m_calls.push_back("UnLoad"); }
    void Update() override { m_calls.push_back("Update"); }
    void Render(float, float, float, float, float, float) override {}
    // Leaves no log entry, so expected lists start with what the system did after AddPlaying.
    void Play() override { m_playing = true; }
    void Stop() override
    {
        m_playing = false;
        m_calls.push_back("Stop");
    }
    void Pause() override
    {
        m_playing = false;
        m_calls.push_back("Pause");
    }
    void Resume() override
    {
        m_playing = true;
        m_calls.push_back("Resume");
    }
    void GoToNextKeyframe() override {}
    void GoToPrevKeyFrame() override {}
    float GetVideoTime() const override { return 0.0f; }
    float GetVideoLength() const override { return 0.0f; }
    void SetVolume(unsigned int, float) override {}
    void SetSoundTracks(unsigned int, const unsigned int*) override {}
    void Mute() override {}
    void UnMute() override {}
    bool IsCatchingUp() const override { return false; }

private:
    std::vector<std::string>& m_calls;
};

class RecordingSystem : public VideoSystem
{
public:
    void Init() override {}
    Video* CreateVideo(const std::string&, int, unsigned int) override { return nullptr; }
    Video* CreateVideo(const std::string&, int, unsigned int, const unsigned int*) override { return nullptr; }
};

class VideoSystemTest : public ::testing::Test
{
protected:
    // Videos still in the system are removed here, while the log their destructors write to
    // exists.
    void TearDown() override { m_system.RemoveAllVideos(); }

    // The system deletes the video on removal, so the returned pointer is good only until then.
    RecordingVideo* AddPlaying()
    {
        auto* video = new RecordingVideo(m_calls);
        video->Play();
        m_system.AddVideo(video);
        return video;
    }

    std::vector<std::string> m_calls;
    RecordingSystem m_system;
};

TEST_F(VideoSystemTest, NestedPausesResumeOnlyAtTheLastResume)
{
    RecordingVideo* video = AddPlaying();
    m_system.NestedPauseAllVideos();
    m_system.NestedPauseAllVideos();
    m_system.NestedResumeAllVideos();
    // Two pauses less one resume leave one outstanding, so the video must still be stopped.
    EXPECT_FALSE(video->m_playing);
    m_system.NestedResumeAllVideos();
    EXPECT_TRUE(video->m_playing);
    EXPECT_EQ((std::vector<std::string>{"Pause", "Resume"}), m_calls);
}

TEST_F(VideoSystemTest, AVideoPausedByItsOwnerStaysPaused)
{
    RecordingVideo* video = AddPlaying();
    video->Pause();
    m_system.PauseAllVideos();
    m_system.ResumeAllVideos();
    EXPECT_FALSE(video->m_playing);
    // The single entry is the test's own Pause: the system adds neither a second one nor a Resume.
    EXPECT_EQ((std::vector<std::string>{"Pause"}), m_calls);
}

TEST_F(VideoSystemTest, RemovingStopsOnlyAPlayingVideoAndFreesItsSlot)
{
    RecordingVideo* paused = AddPlaying();
    m_system.NestedPauseAllVideos();
    // Drops the "Pause" entry, leaving only what removal logs.
    m_calls.clear();
    m_system.RemoveVideo(paused);
    EXPECT_EQ((std::vector<std::string>{"UnLoad", "deleted"}), m_calls);
    EXPECT_EQ(nullptr, m_system.m_videos[0]);
    EXPECT_FALSE(m_system.m_pausedVideo[0]);

    m_calls.clear();
    AddPlaying();
    m_system.Update();
    m_system.RemoveAllVideos();
    EXPECT_EQ((std::vector<std::string>{"Update", "Stop", "UnLoad", "deleted"}), m_calls);
    // Zero is required even though the nested pause above never got its matching resume.
    EXPECT_EQ(0, m_system.m_pauseCounter);
}

TEST_F(VideoSystemTest, MisuseStopsTheDebugBuild)
{
    AddPlaying();
    // The death test runs its statement in a child process, so this process still holds just one
    // video afterwards.
    EXPECT_DEATH(AddPlaying(), "Max no.of videos loaded at once exceeded");
    EXPECT_DEATH(m_system.NestedResumeAllVideos(), "Too much videos unpaused");
    RecordingVideo stranger(m_calls);
    EXPECT_DEATH(m_system.RemoveVideo(&stranger), "Video not found");
}
}
