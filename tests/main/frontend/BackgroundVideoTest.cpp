// The video behind the menus over a video system that records what it opens: modes, the shuffled catalogue, the
// ident that hides a switch, the worker that opens and closes, and the sound fade.
#include "main/frontend/BackgroundVideo.h"

#include "libs/vantoMath/vantoMath.h"
#include "main/data/ContentPack.h"
#include "main/utils/Language.h"
#include "main/video/VideoSystem.h"
#include "main/video/VideoSystemWii.h"
#include "main/video/VideoTestHost.h"
#include "support/host/TestEdition.h"
#include "support/main/ClockVideo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

namespace
{
// A namespace of its own keeps the using-directive to this file when test files are compiled together.
namespace background_video_test
{
using namespace Frontend;

// Replaces real playback: a request to open a file is noted in m_opened and answered with a
// ClockVideo, whose time, end and volume the tests can read or set directly.
class RecordingVideoSystem : public VideoSystem
{
public:
    void Init() override {}
    Video* CreateVideo(const std::string& name, int flags, unsigned int track) override
    {
        // The single track is passed on as an array of one, so both overloads record in the same
        // place. The pointer is to this call's own parameter and must not be kept after it
        // returns.
        return CreateVideo(name, flags, 1, &track);
    }
    Video* CreateVideo(const std::string& name, int flags, unsigned int, const unsigned int*) override
    {
        m_opened.push_back(name);
        m_flags = flags;
        auto* video = new ClockVideo();
        video->m_currentFilename = name;
        AddVideo(video); // a second open video stops the debug program: the slot holds one
        return video;
    }
    // Looks at the first slot alone, so the answer is 0 or 1 and not a count of videos created.
    int OpenVideos() const { return m_videos[0] != nullptr ? 1 : 0; }

    std::vector<std::string> m_opened;
    int m_flags = 0;
};

// An ident whose midpoint and end the test decides.
class TestIdent : public Frontend::IdentScene
{
public:
    // Starting again clears the midpoint, so one left over from an earlier run cannot trigger the
    // next switch early. m_playing then stays true until the test clears it, as no time passes in
    // this ident.
    void Play(float x, float y, float z, eAnimeshPlayModes mode) override
    {
        ++m_plays;
        m_playing = true;
        m_midpoint = false;
        m_at = vantoMath::vector3(x, y, z);
        m_mode = mode;
    }
    bool IsPlaying() const override { return m_playing; }
    // Event 0 is the midpoint. It reads as triggered for as long as m_midpoint is set, not just
    // for one frame.
    bool EventTriggered(int event) const override { return event == 0 && m_midpoint; }

    int m_plays = 0;
    bool m_playing = false;
    bool m_midpoint = false;
    vantoMath::vector3 m_at;
    eAnimeshPlayModes m_mode = ANIMESH_MODE_PLAYANDSTICK;
};

// Runs a BackgroundVideo against the recording system and a catalogue that starts empty. Tests
// step it by calling UpdateIdent, once for each frame, and look at its public state between the
// calls.
class BackgroundVideoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_videoSystem = &m_system;
        m_background = std::make_unique<BackgroundVideo>();
        m_background->SetupVideoBackground();
        m_background->m_catalogue = &m_catalogue;
    }
    void TearDown() override
    {
        // The background goes first, while g_videoSystem still points at m_system and its videos
        // still exist. Only then are the videos removed and the earlier system put back.
        m_background.reset();
        m_system.RemoveAllVideos();
        g_videoSystem = m_savedSystem;
    }
    void AddSongs(const std::vector<std::string>& ids)
    {
        // The songs below keep pointers to elements of this vector, so it must not reallocate
        // while it is filled. The reserve covers one call on an empty catalogue; a second call in
        // the same test could move the elements and leave the first songs' pointers dangling.
        m_catalogue.m_audioVisual.reserve(ids.size());
        for (const std::string& id : ids)
        {
            m_catalogue.m_audioVisual.push_back({id, "songs/" + id + "/video.vid", ""});
            auto* song = new Data::Song();
            song->m_id = id;
            song->m_av = &m_catalogue.m_audioVisual.back();
            m_catalogue.m_songs.push_back(song);
        }
    }
    // The cast holds because RecordingVideoSystem creates nothing but ClockVideo objects. The
    // result is null while no video is open, so callers need one in the slot.
    ClockVideo* Playing() const { return static_cast<ClockVideo*>(m_background->m_bkgVideo); }
    // Frames until the slot plays again; false when the worker does not answer within seconds, however loaded the
    // machine is.
    bool UntilPlaying()
    {
        // A steady clock, so that a change of the system time can neither shorten nor stretch the
        // limit of 20 seconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline)
        {
            // The state is read after an update, so a switch must already be due when this is
            // called. Otherwise the old video still counts as playing and the first pass returns
            // true.
            m_background->UpdateIdent();
            if (m_background->m_videoState == VIDEO_PLAYING)
                return true;
            // Gives the worker thread time to run between two updates.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

    // Filled in when the fixture is constructed, before SetUp overwrites the global, so it holds
    // the system to restore.
    VideoSystem* m_savedSystem = g_videoSystem;
    RecordingVideoSystem m_system;
    Data::ContentPack m_catalogue;
    std::unique_ptr<BackgroundVideo> m_background;
};

// A known name sets a mode and is turned into a file, while a plain path is taken as it is and
// leaves the mode empty. Shuffle is stored as TrilloTV. With song 7 alone in the catalogue the
// shuffled pick is predictable.
TEST_F(BackgroundVideoTest, ModesChooseTheNextFile)
{
    AddSongs({"7"});
    struct Case
    {
        const char* asked;
        const char* mode;
        const char* pending;
    } cases[] = {
        {"MenuVideo", "MenuVideo", "frontend/skins/shared/menu.vid"},
        {"TrilloPro", "MenuVideo", "frontend/skins/shared/pro.vid"},
        {"songs/Academy/intro2.vid", "", "songs/Academy/intro2.vid"},
        {"TrilloTV", "TrilloTV", "songs/7/video.vid"},
        {"Shuffle", "TrilloTV", "songs/7/video.vid"},
    };
    for (const Case& c : cases)
    {
        m_background->SetBackgroundVideo(c.asked);
        EXPECT_EQ(m_background->m_bkgVideoMode, c.mode) << c.asked;
        EXPECT_EQ(m_background->m_bkgVideoFilenamePending, c.pending) << c.asked;
    }
    EXPECT_TRUE(m_system.m_opened.empty()) << "choosing opens nothing";
}

TEST_F(BackgroundVideoTest, DrawingOpensTheChosenVideoAndStoppingClosesIt)
{
    m_background->SetBackgroundVideo("MenuVideo");
    // Opens the pending file within this call: the checks that follow run no update and do not
    // wait for the worker.
    m_background->SetDrawBackground(true);
    ASSERT_EQ(m_system.m_opened, std::vector<std::string>{"frontend/skins/shared/menu.vid"});
    // The ident test expects the same flags for pro.vid, whereas songs from the catalogue are
    // opened with 132.
    EXPECT_EQ(m_system.m_flags, 148);
    EXPECT_EQ(m_background->m_videoState, VIDEO_PLAYING);
    EXPECT_TRUE(Playing()->m_playing);
    // A plain path would normally empty the mode, as the table in ModesChooseTheNextFile shows.
    // Here it names the file in the slot, so the request is dropped and the mode survives.
    m_background->SetBackgroundVideo("frontend/skins/shared/menu.vid");
    EXPECT_EQ(m_background->m_bkgVideoMode, "MenuVideo") << "the file already playing changes nothing";

    m_background->SetDrawBackground(false);
    EXPECT_EQ(m_system.OpenVideos(), 0);
    EXPECT_EQ(m_background->m_videoState, VIDEO_UNLOADED);
    EXPECT_TRUE(m_background->m_bkgVideoFilenamePlaying.empty());
    EXPECT_TRUE(m_background->m_bkgVideoMode.empty());
}

// Follows one switch through its states. The request alone changes only the pending name; the next
// update starts the ident, the midpoint hands the slot to the worker, and the end of the ident
// brings the state back to idle.
TEST_F(BackgroundVideoTest, TheIdentHidesTheSwitch)
{
    TestIdent ident;
    m_background->m_Ident = &ident;
    m_background->SetBackgroundVideo("MenuVideo");
    m_background->SetDrawBackground(true);
    m_background->SetBackgroundVideo("TrilloPro");

    m_background->UpdateIdent();
    EXPECT_EQ(m_background->m_IdentState, IDENT_COMING_IN);
    EXPECT_EQ(ident.m_plays, 1);
    EXPECT_FLOAT_EQ(ident.m_at.GetY(), 960.0f);
    EXPECT_EQ(ident.m_mode, ANIMESH_MODE_PLAYANDEND);
    // The midpoint is still false, so these updates must neither close the old video nor open the
    // new one.
    for (int frame = 0; frame < 5; ++frame)
        m_background->UpdateIdent();
    EXPECT_EQ(m_system.m_opened.size(), 1u) << "the old video plays on until the midpoint";

    ident.m_midpoint = true;
    m_background->UpdateIdent();
    EXPECT_EQ(m_background->m_IdentState, IDENT_GOING_OUT);
    // The new file is opened by the worker, so the test has to poll; the opened names are read
    // only after the slot plays again.
    ASSERT_TRUE(UntilPlaying());
    EXPECT_EQ(m_system.m_opened.back(), "frontend/skins/shared/pro.vid");
    EXPECT_EQ(m_system.m_flags, 148);
    EXPECT_EQ(m_background->m_IdentState, IDENT_GOING_OUT) << "until the ident has played out";
    ident.m_playing = false;
    m_background->UpdateIdent();
    EXPECT_EQ(m_background->m_IdentState, IDENT_IDLE);
    EXPECT_EQ(m_background->m_bkgVideoFilenamePlaying, "frontend/skins/shared/pro.vid");
}

TEST_F(BackgroundVideoTest, WithoutAnIdentOrPastItsMidpointTheSwitchIsImmediate)
{
    TestIdent ended;
    // The cast gives both list entries the type TestIdent*, without which the loop's list type
    // could not be deduced.
    for (TestIdent* ident : {static_cast<TestIdent*>(nullptr), &ended})
    {
        SCOPED_TRACE(ident ? "missed midpoint" : "no ident");
        m_background->m_Ident = ident;
        m_background->SetBackgroundVideo("MenuVideo");
        m_background->SetDrawBackground(true);
        m_background->SetBackgroundVideo("TrilloPro");
        m_background->UpdateIdent();
        if (ident != nullptr)
            ident->m_playing = false; // ended before its event was seen
        // For the ended ident this is the update that switches: it no longer plays and its
        // midpoint was never reported, so waiting for the event would leave the old video on for
        // good. The checks below do not poll, so the new file must be open when this call returns.
        m_background->UpdateIdent();
        EXPECT_EQ(m_background->m_IdentState, IDENT_IDLE);
        EXPECT_EQ(m_background->m_videoState, VIDEO_PLAYING);
        EXPECT_EQ(m_background->m_bkgVideoFilenamePlaying, "frontend/skins/shared/pro.vid");
        EXPECT_EQ(m_system.m_opened.back(), "frontend/skins/shared/pro.vid");
        // Empties the slot and clears the mode, so the second round starts from the same state as
        // the first.
        m_background->SetDrawBackground(false);
    }
}

// The worker may or may not have opened the file by the time of the stop. The expectations are the
// same either way, and they are checked at once, so nothing may still be on its way when
// StopVideoBackground returns.
TEST_F(BackgroundVideoTest, StoppingWhileAVideoOpensThrowsItAway)
{
    m_background->SetBackgroundVideo("MenuVideo");
    m_background->StartVideoBackgroundAsync();
    EXPECT_EQ(m_background->m_videoState, VIDEO_LOADING);
    m_background->StopVideoBackground();
    EXPECT_EQ(m_background->m_videoState, VIDEO_UNLOADED);
    EXPECT_EQ(m_background->m_bkgVideo, nullptr);
    EXPECT_EQ(m_system.OpenVideos(), 0);
}

TEST_F(BackgroundVideoTest, TrilloTVWalksTheSongsThatMayPlayBehindTheMenus)
{
    AddSongs({"7", "950", "1500", "2400", "x", "899"});
    const std::set<std::string> eligible = {"songs/7/video.vid", "songs/x/video.vid", "songs/899/video.vid"};
    // A multiset, because the test counts how often a file comes up and a set would hide repeats.
    std::multiset<std::string> picked;
    // Three songs qualify, so six picks make two laps. Two picks for each of the three use up all
    // six, which leaves no room for 950, 1500 or 2400.
    for (int i = 0; i < 6; ++i)
    {
        // With the name emptied first, a request that picked nothing would add an empty string
        // instead of repeating the previous file.
        m_background->m_bkgVideoFilenamePending.clear();
        m_background->SetBackgroundVideo("Shuffle");
        picked.insert(m_background->m_bkgVideoFilenamePending);
    }
    for (const std::string& file : eligible)
        EXPECT_EQ(picked.count(file), 2u) << file << ": each lap of the order plays every song once";
}

TEST_F(BackgroundVideoTest, PalProgramsAlsoPlayTheirLanguagesSongs)
{
    ScopedEdition pal(kEuropeEdition);
    // The five ids of the current language. Language 4, for example, gives 920, so 920 and 924
    // qualify while 925, the next language's first, and 1000 do not.
    const int first = 900 + 5 * static_cast<int>(Language::GetLanguage());
    AddSongs({std::to_string(first), std::to_string(first + 4), std::to_string(first + 5), "1000"});
    std::set<std::string> picked;
    // Eight requests are several laps over two songs, enough for both to turn up and for a wrong
    // one to show.
    for (int i = 0; i < 8; ++i)
    {
        m_background->SetBackgroundVideo("Shuffle");
        picked.insert(m_background->m_bkgVideoFilenamePending);
    }
    const std::set<std::string> expected = {"songs/" + std::to_string(first) + "/video.vid",
                                            "songs/" + std::to_string(first + 4) + "/video.vid"};
    EXPECT_EQ(picked, expected);
}

// Neither id may play behind the menus here, so there is nothing to shuffle; the request has to
// return and leave the pending name empty.
TEST_F(BackgroundVideoTest, ACatalogueWithoutMenuSongsPicksNothing)
{
    AddSongs({"950", "1200"});
    m_background->SetBackgroundVideo("Shuffle");
    EXPECT_TRUE(m_background->m_bkgVideoFilenamePending.empty());
}

TEST_F(BackgroundVideoTest, AnEndedSongLeadsToTheNextThroughAnIdent)
{
    AddSongs({"1", "2"});
    TestIdent ident;
    m_background->m_Ident = &ident;
    m_background->SetBackgroundVideo("TrilloTV");
    m_background->SetDrawBackground(true);
    EXPECT_EQ(m_system.m_flags, 132) << "a song plays once, so that its end moves on";
    const std::string first = m_background->m_bkgVideoFilenamePlaying;
    // The mode is already TrilloTV and a song is playing, so this must not choose another one.
    m_background->SetBackgroundVideo("TrilloTV");
    m_background->UpdateIdent();
    EXPECT_EQ(m_background->m_IdentState, IDENT_IDLE) << "asking again keeps the song";

    Playing()->m_finishedPlaying = true;
    m_background->UpdateIdent();
    EXPECT_EQ(m_background->m_IdentState, IDENT_COMING_IN);
    // Set before polling, because the old song still fills the slot: without the midpoint
    // UntilPlaying would return true on its first pass.
    ident.m_midpoint = true;
    ASSERT_TRUE(UntilPlaying());
    EXPECT_NE(m_background->m_bkgVideoFilenamePlaying, first);
    // The first song and its successor; the repeated request in between opened nothing.
    EXPECT_EQ(m_system.m_opened.size(), 2u);
    EXPECT_EQ(m_system.m_flags, 132);
}

TEST_F(BackgroundVideoTest, TheSoundFadesInFrameByFrame)
{
    m_background->SetBackgroundVideo("MenuVideo");
    m_background->SetDrawBackground(true);
    m_background->SetVideoBackgroundVolume(0.5f);
    // Stays 0 if the fade never ends, and the limit of 250 updates then stops the loop so that the
    // check fails instead of hanging.
    int snapped = 0;
    for (int update = 1; update <= 250 && snapped == 0; ++update)
    {
        m_background->UpdateIdent();
        // An exact comparison, so the fade has to finish on 1.0 itself and not merely come close
        // to it.
        if (m_background->m_IdentAudioFade == 1.0f)
            snapped = update;
    }
    EXPECT_EQ(snapped, 200);
    // With the fade complete, the requested 0.5 is scaled by 0.65, which gives 0.325 on the track.
    EXPECT_FLOAT_EQ(Playing()->m_trackVolume[0], 0.65f * 0.5f);
}

TEST_F(BackgroundVideoTest, PauseAndTimeFollowTheSlot)
{
    // Paused before there is a video, so the background must remember the pause and apply it when
    // one opens.
    m_background->PauseVideoBackground();
    m_background->SetBackgroundVideo("MenuVideo");
    m_background->SetDrawBackground(true);
    EXPECT_FALSE(Playing()->m_playing) << "a paused background starts paused";
    Playing()->m_time = 3.5f;
    EXPECT_FLOAT_EQ(m_background->GetVideoTime(), 3.5f);
    m_background->ResumeVideoBackground();
    EXPECT_TRUE(Playing()->m_playing);
    m_background->SetDrawBackground(false);
    // With the slot empty the time is 0, not the last value read.
    EXPECT_FLOAT_EQ(m_background->GetVideoTime(), 0.0f);
}
}

namespace
{
// The real video system on the sample disc, under the virtual clock.
class BackgroundVideoDiscTest : public VideoTestHost
{
protected:
    void SetUp() override
    {
        VideoTestHost::SetUp();
        UseSampleDisc();
        m_system.Init();
        g_videoSystem = &m_system;
        m_background = std::make_unique<Frontend::BackgroundVideo>();
        m_background->SetupVideoBackground();
    }
    void TearDown() override
    {
        // The background is released before the system it plays through is destroyed.
        m_background.reset();
        m_system.Destroy();
        g_videoSystem = m_savedSystem;
        VideoTestHost::TearDown();
    }
    // One pass is one frame: the videos move on first, so UpdateIdent sees an end reached in that
    // frame, then the picture is drawn and the clock advances by one field.
    void RunFrames(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            m_system.Update();
            m_background->UpdateIdent();
            m_system.DrawVideoTextures();
            AdvanceFields(1);
        }
    }

    VideoSystem* m_savedSystem = g_videoSystem;
    VideoSystemWii m_system;
    std::unique_ptr<Frontend::BackgroundVideo> m_background;
};

TEST_F(BackgroundVideoDiscTest, TheMenuVideoLoopsAndAMissingOneCountsAsFinished)
{
    m_background->SetBackgroundVideo("MenuVideo");
    m_background->SetDrawBackground(true);
    ASSERT_NE(m_background->m_bkgVideo, nullptr);
    EXPECT_TRUE(m_background->m_bkgVideo->m_loaded);
    // At 60 fields a second this is 540 frames against the video's 480, so it is about one second
    // into its second round.
    RunFrames(9 * 60); // past the end of the 8 s video
    EXPECT_TRUE(m_background->m_bkgVideo->m_looped);
    EXPECT_FALSE(m_background->m_bkgVideo->m_finishedPlaying);
    EXPECT_GT(m_background->GetVideoTime(), 0.0f);

    m_background->SetBackgroundVideo("frontend/skins/shared/none.vid");
    // No ident is set in this fixture, so the switch does not wait for a midpoint and a few frames
    // are enough.
    RunFrames(3);
    ASSERT_NE(m_background->m_bkgVideo, nullptr);
    EXPECT_TRUE(m_background->m_bkgVideo->m_finishedPlaying);
    // The failed video goes on counting as finished, and that must not start another switch frame
    // after frame.
    RunFrames(30);
    EXPECT_EQ(m_background->m_IdentState, Frontend::IDENT_IDLE) << "the menus go on over nothing";
    m_background->SetBackgroundVideo("MenuVideo");
    RunFrames(3);
    EXPECT_FALSE(m_background->m_bkgVideo->m_finishedPlaying);
    EXPECT_EQ(m_background->m_bkgVideoFilenamePlaying, "frontend/skins/shared/menu.vid");
}
}
} // namespace background_video_test
