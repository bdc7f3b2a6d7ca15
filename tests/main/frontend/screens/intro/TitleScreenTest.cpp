// The title screen's two modes, its idle road to the attract mode and the attract mode's way back.
#include "../../FrontendFixture.h"

#include "libs/vantoGlScene/Node.h"
#include "libs/vantoGlScene/World.h"
#include "main/frontend/MainMenu.h"
#include "main/frontend/screens/intro/AttractMode.h"
#include "main/frontend/screens/intro/TitleScreen.h"
#include "main/savegame/SaveGameManager.h"
#include "main/savegame/SaveGamePropertyValues.h"
#include "support/main/AnimeshFiles.h"
#include "support/main/SoundLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using Frontend::AttractMode;
using Frontend::Screen;
using Frontend::TitleScreen;

namespace
{
// The smallest scene used for both screens: one node group under the root.
const char kPage[] = "CreateNodeGroup{ name = 'page' }\nConnectChild{ parent = 'root', child = 'page' }\n";

class TitleScreenTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        InstallScripts({{"scripts/title.lua", kPage}, {"scripts/attractmode.lua", kPage}});
        m_title = Add(new TitleScreen("TitleScreen"));
        m_attract = Add(new AttractMode("AttractMode"));
        // SetUp runs on the finished object, so this virtual call reaches the override of a
        // derived fixture. Calling it from a constructor would not.
        if (WithMicrophoneSetUp())
            Add(new RecordingScreen("MicrophoneDelayStartup", m_log));
        for (const char* name : {"GameSelect", "SongSelect", "AchievementsMenu", "OptionsMenu", "AcademyIntro"})
            Add(new RecordingScreen(name, m_log));
        m_fe->m_mainMenu->Init();
        m_title->SetAnimeshTransitionTimes();
        m_fe->m_screens.GoToScreen(m_title);
        // Each test starts with the title already active, since input during its transition would
        // not test the title's own modes.
        ASSERT_TRUE(RunUntilActive(*m_title));
    }

    // Decides whether the first-run page exists in the front end at all; a derived fixture leaves
    // it out.
    virtual bool WithMicrophoneSetUp() const { return true; }

    // One frame: pads, the main menu layer, then the screens, as the front end runs them.
    void Step(uint32_t hold = 0, float dt = 1.0f / 60.0f)
    {
        Push(0, Remote(hold));
        Frame(dt);
        m_fe->m_mainMenu->Update(dt);
        m_fe->m_screens.Update(dt);
    }
    // One frame with the buttons held and one without, so the screens see both the press and the
    // release.
    void Tap(uint32_t buttons)
    {
        Step(buttons);
        Step();
    }
    // Whole seconds of idle frames; stops early once `screen` is leaving.
    void Idle(float seconds, Screen* leaving = nullptr)
    {
        // Uses steps of a twentieth of a second, so 15 seconds take about 300 frames where steps
        // of a sixtieth would take 900.
        for (float t = 0.0f; t < seconds; t += 0.05f)
        {
            Step(0, 0.05f);
            if (leaving != nullptr && leaving->IsTransitioningOff())
                return;
        }
    }
    bool RunUntilActive(Screen& screen)
    {
        for (int frame = 0; frame < 600; ++frame)
        {
            // The state is tested before stepping, so a screen that is already active costs no
            // frame. The limit of 600 steps is ten seconds of front end time, and those steps hold
            // no button.
            if (screen.GetScreenState() == Screen::Screen_Active)
                return true;
            Step();
        }
        return false;
    }
    Screen* Active() { return m_fe->m_screens.GetActiveScreen(); }

    animeshfiles::Stage m_stage{""}; // the attract mode's logo loads its pictures
    TitleScreen* m_title = nullptr;
    AttractMode* m_attract = nullptr;
};

// Walks from the prompt to the menu, back to the prompt, and then through the first-run road. The
// menu mode, the menu layer, the frame and the pad check must switch together.
TEST_F(TitleScreenTest, GoOpensTheMenuOrTheFirstRunSetUpAndBackClosesIt)
{
    EXPECT_FALSE(m_title->m_menuMode);
    EXPECT_FALSE(m_store.m_mainMenuActive);
    EXPECT_FALSE(m_store.m_showFEFrame);
    EXPECT_TRUE(Frontend::TitleScreenSettled());

    Tap(host::kRemoteA);
    EXPECT_TRUE(m_title->m_menuMode);
    EXPECT_TRUE(m_store.m_mainMenuActive);
    EXPECT_TRUE(m_store.m_showFEFrame);
    // The pad check follows the mode: on in the menu, and off again at the prompt after B.
    EXPECT_TRUE(m_padRemoved.m_enabledPadCheck);
    EXPECT_EQ(m_title->GetScreenState(), Screen::Screen_Active) << "the same release must not pick a menu button";

    Tap(host::kRemoteB);
    EXPECT_FALSE(m_title->m_menuMode);
    EXPECT_FALSE(m_store.m_mainMenuActive);
    EXPECT_FALSE(m_store.m_showFEFrame);
    EXPECT_FALSE(m_padRemoved.m_enabledPadCheck);

    // Set only now, with the title back at the prompt, so that the same A press takes the other
    // road: it leaves for the set-up page without entering menu mode, though the frame is shown.
    m_fe->m_fedata.m_isFirstTimeInGame = true;
    Tap(host::kRemoteA);
    EXPECT_FALSE(m_title->m_menuMode);
    EXPECT_TRUE(m_store.m_showFEFrame);
    EXPECT_EQ(m_fe->m_fedata.m_NextScreen, "MicrophoneDelayStartup");
    EXPECT_EQ(m_title->GetScreenState(), Screen::Screen_TransitionOffRight);
}

// The same front end without the "MicrophoneDelayStartup" page, so the first run has nowhere to go
// for its set-up.
class TitleScreenWithoutMicrophoneSetUpTest : public TitleScreenTest
{
protected:
    bool WithMicrophoneSetUp() const override { return false; }
};

// The first-run flag is set, yet A must open the menu and the title must stay active, because the
// set-up page was never added. The second A then shows that the menu works as usual.
TEST_F(TitleScreenWithoutMicrophoneSetUpTest, TheFirstRunOpensTheMenu)
{
    m_fe->m_fedata.m_isFirstTimeInGame = true;
    Tap(host::kRemoteA);
    EXPECT_TRUE(m_title->m_menuMode);
    EXPECT_TRUE(m_store.m_mainMenuActive);
    EXPECT_EQ(m_title->GetScreenState(), Screen::Screen_Active);
    Step(); // the menu offers its middle button first
    Tap(host::kRemoteA);
    EXPECT_EQ(m_fe->m_fedata.m_NextScreen, "SongSelect");
}

// The second round starts at the prompt again, because the attract mode returns there, and taps A
// to reach the menu.
TEST_F(TitleScreenTest, TwentyIdleSecondsInEitherModeLeaveForTheAttractModeAndAPressRestartsTheCount)
{
    for (bool menuMode : {false, true})
    {
        if (menuMode)
            Tap(host::kRemoteA);
        ASSERT_EQ(m_title->m_menuMode, menuMode);
        Idle(15.0f, m_title);
        // The two taps switch the mode and switch it back, so the title ends in the mode under
        // test. At the prompt that is A then B, in the menu B then A.
        Tap(menuMode ? host::kRemoteB : host::kRemoteA); // switches mode and restarts the count
        Tap(menuMode ? host::kRemoteA : host::kRemoteB);
        // The two idle stretches add up to 30 seconds, more than the limit of 20, so the title is
        // still active only if the taps restarted the count.
        Idle(15.0f, m_title);
        EXPECT_EQ(m_title->GetScreenState(), Screen::Screen_Active) << menuMode;
        // Brings the idle time since the last tap to about 21 seconds, just past the limit. Idle
        // stops as soon as the title starts to leave.
        Idle(6.0f, m_title);
        EXPECT_EQ(m_fe->m_fedata.m_NextScreen, "AttractMode") << menuMode;
        ASSERT_TRUE(RunUntilActive(*m_attract));
        EXPECT_FALSE(m_title->m_menuMode) << "the attract mode returns to the prompt";
        EXPECT_FALSE(m_store.m_mainMenuActive);
        EXPECT_FLOAT_EQ(m_store.maingame.m_attractModeTimer, 0.0f);
        Tap(host::kRemoteA);
        ASSERT_TRUE(RunUntilActive(*m_title));
        EXPECT_FALSE(m_title->m_menuMode);
    }
}

// At a desk the mouse moving over the title is a player who is there; only a mouse at rest lets the count run.
TEST_F(TitleScreenTest, AMovingPointerIsInputInEitherMode)
{
    for (bool menuMode : {false, true})
    {
        SCOPED_TRACE(menuMode ? "menu" : "prompt");
        if (menuMode)
            Tap(host::kRemoteA);
        ASSERT_EQ(m_title->m_menuMode, menuMode);
        PadAt(0).EnablePointer(true);
        // The frames are pushed by hand instead of through Step, because Step builds a fresh pad
        // status that would lack this pointer data.
        host::KPADStatus status = Remote();
        status.dpd_valid_fg = 1;
        // 1200 frames of 0.05 seconds make 60 seconds, three times the idle limit, with no button
        // pressed.
        for (int frame = 0; frame < 60 * 20; ++frame)
        {
            // The pointer swings between -0.5 and 0.5, moving by at most about 0.005 a frame, so
            // even slow movement has to count as input.
            status.pos.x = 0.5f * std::sin(static_cast<float>(frame) * 0.01f);
            Push(0, status);
            Frame(0.05f);
            m_fe->m_mainMenu->Update(0.05f);
            m_fe->m_screens.Update(0.05f);
        }
        EXPECT_EQ(m_title->GetScreenState(), Screen::Screen_Active) << "a minute of moving the mouse";
        // The status keeps its last position, so the pointer stays valid but no longer moves. Up
        // to 420 frames, or 21 seconds, are allowed for the title to leave.
        for (int frame = 0; frame < 21 * 20 && !m_title->IsTransitioningOff(); ++frame)
        {
            Push(0, status);
            Frame(0.05f);
            m_fe->m_mainMenu->Update(0.05f);
            m_fe->m_screens.Update(0.05f);
        }
        EXPECT_EQ(m_fe->m_fedata.m_NextScreen, "AttractMode") << "the mouse at rest";
        ASSERT_TRUE(RunUntilActive(*m_attract));
        Tap(host::kRemoteA);
        ASSERT_TRUE(RunUntilActive(*m_title));
    }
}

// Compares the two ways back from a menu page: ExitToMainMenuScreen brings the title up in menu
// mode, ExitToTitleScreen at the prompt.
TEST_F(TitleScreenTest, TheTitleComesBackFromAMenuScreenInMenuMode)
{
    Tap(host::kRemoteA);
    Step(); // the menu offers its middle button first
    Tap(host::kRemoteA);
    ASSERT_EQ(m_fe->m_fedata.m_NextScreen, "SongSelect");
    Screen* songs = m_fe->m_screens.FindScreen("SongSelect");
    ASSERT_TRUE(RunUntilActive(*songs));
    // The title counts as settled only while it is the page in use, so this must turn false once
    // the song page is active.
    EXPECT_FALSE(Frontend::TitleScreenSettled());
    EXPECT_EQ(m_fe->m_lastMenuScreen, m_title) << "the way in was the title";

    songs->ExitToMainMenuScreen();
    ASSERT_TRUE(RunUntilActive(*m_title));
    EXPECT_TRUE(m_title->m_menuMode);
    EXPECT_TRUE(m_store.m_mainMenuActive);
    EXPECT_TRUE(m_store.m_showFEFrame);

    songs = m_fe->m_screens.FindScreen("SongSelect");
    // Goes straight to the song page without the menu, as only the way back matters in this half.
    m_title->TransitionTo("SongSelect", false);
    ASSERT_TRUE(RunUntilActive(*songs));
    songs->ExitToTitleScreen();
    ASSERT_TRUE(RunUntilActive(*m_title));
    EXPECT_FALSE(m_title->m_menuMode);
    EXPECT_FALSE(m_store.m_mainMenuActive);
}

// A, B and Plus must leave when released, not while held. One must do nothing, and with no button
// at all the time limit ends the attract mode.
TEST_F(TitleScreenTest, TheAttractModeLeavesOnAReleaseOrAfterNinetySeconds)
{
    struct Case
    {
        const char* what;
        uint32_t hold;    // held from the start, released later
        float idle;       // seconds before the release
        bool leavesAlone; // before any release
    };
    const Case kCases[] = {
        {"A", host::kRemoteA, 1.0f, false},       {"B", host::kRemoteB, 1.0f, false},
        {"Plus", host::kRemotePlus, 1.0f, false}, {"One does nothing", host::kRemoteOne, 1.0f, false},
        {"ninety seconds", 0, 91.0f, true},
    };
    for (const Case& c : kCases)
    {
        m_title->TransitionTo("AttractMode", false);
        Step(c.hold);
        ASSERT_TRUE(RunUntilActive(*m_attract)) << c.what;
        // The button is pressed anew here, since RunUntilActive steps with nothing held. One
        // second is 20 steps, while the 91-second case ends early once the limit makes the screen
        // leave.
        for (float t = 0.0f; t < c.idle && !m_attract->IsTransitioningOff(); t += 0.05f)
            Step(c.hold, 0.05f);
        // Checked while the button is still held, so a screen that reacted to the press instead of
        // the release would fail.
        EXPECT_EQ(m_attract->IsTransitioningOff(), c.leavesAlone) << c.what;
        // The log starts just before the release, so it holds only the sounds of that one frame. A
        // release that leaves must play the go-back sound once, and leaving on time must not play
        // it.
        SoundLog log;
        Step();
        const std::vector<int> sounds = log.Take();
        const bool leaves = c.leavesAlone || c.hold != host::kRemoteOne;
        EXPECT_EQ(m_attract->IsTransitioningOff(), leaves) << c.what;
        if (!leaves)
        {
            // The attract mode is still up after One, so the test leads back by itself; the next
            // case has to start from the title.
            m_attract->TransitionTo("TitleScreen", true);
            ASSERT_TRUE(RunUntilActive(*m_title));
            continue;
        }
        EXPECT_EQ(m_fe->m_fedata.m_NextScreen, "TitleScreen") << c.what;
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), Frontend::kSoundGoBack), c.leavesAlone ? 0 : 1) << c.what;
        ASSERT_TRUE(RunUntilActive(*m_title)) << c.what;
    }
}

// Nothing covers the attract mode's videos: no bands, and the lyrics at the top of the picture; the title gets its
// bands and its lyrics below them back.
TEST_F(TitleScreenTest, TheAttractModeShowsItsVideosOverTheWholeScreen)
{
    // Looks up the node called "frame" in the screen's own world. A world without that node counts
    // as showing no bands.
    auto bandsShown = [](Frontend::glScene_Screen& screen) {
        auto* bands =
            dynamic_cast<glScene::Node*>(glScene::WorldListFindComponent({screen.m_worldHelper.m_world}, "frame"));
        return bands != nullptr && bands->m_visible;
    };
    EXPECT_TRUE(bandsShown(*m_title));
    m_title->TransitionTo("AttractMode", false);
    ASSERT_TRUE(RunUntilActive(*m_attract));
    EXPECT_FALSE(bandsShown(*m_attract));
    EXPECT_EQ(m_fe->m_background.m_subtitleInset, Frontend::BackgroundVideo::kSubtitleInsetFullPicture);

    // Going back checks that the attract mode's settings do not stick to the title.
    m_attract->TransitionTo("TitleScreen", true);
    ASSERT_TRUE(RunUntilActive(*m_title));
    EXPECT_TRUE(bandsShown(*m_title));
    EXPECT_EQ(m_fe->m_background.m_subtitleInset, Frontend::BackgroundVideo::kSubtitleInsetBelowBand);
}

TEST_F(TitleScreenTest, TheAttractModeChangesVideoAtOnceThenEveryThirtySecondsWithTheThemesSound)
{
    // Holds the save game manager for the length of this test. The destructor deletes it even when
    // a failed assertion returns early from the test body.
    struct Saves
    {
        Saves() { SaveGameManager::Create(); }
        ~Saves()
        {
            delete SaveGameManager::m_pInstance;
            SaveGameManager::m_pInstance = nullptr;
        }
    } saves;
    struct Case
    {
        int skin;
        Frontend::FrontEndSounds sound;
    };
    // Each listed skin has its own wipe sound, so counting that one sound also shows that the
    // right theme was used.
    const Case kCases[] = {{0, Frontend::kSoundWipeTransIdleModeTrilloSkin},
                           {1, Frontend::kSoundWipeTransIdleModeQuenSkin},
                           {4, Frontend::kSoundWipeTransIdleModeOmraSkin},
                           {5, Frontend::kSoundWipeTransIdleModeRudoSkin}};
    for (const Case& c : kCases)
    {
        // The skin is stored before the transition starts, so the very first video change already
        // finds it.
        static_cast<SaveGamePropertyInt*>(SaveGameManager::m_pInstance->GetProperty(SaveGameManager::kSkinID))
            ->m_value = c.skin;
        m_title->TransitionTo("AttractMode", false);
        // Logging starts before the screen is active, so the sound of the first change can't be
        // missed.
        SoundLog log;
        ASSERT_TRUE(RunUntilActive(*m_attract));
        Step(); // the first update changes the video
        // 61 seconds take in the changes at 0, 30 and 60 with a second to spare, and stay well
        // below the 90 seconds after which the attract mode leaves by itself.
        Idle(61.0f);
        const std::vector<int> sounds = log.Take();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), c.sound), 3) << c.skin << ": at 0, after 30 s and 60 s";
        m_attract->TransitionTo("TitleScreen", true);
        ASSERT_TRUE(RunUntilActive(*m_title));
    }
}
}
