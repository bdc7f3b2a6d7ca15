// The pause menu over a running song: the microphone volumes and their arrows, resuming, and retry and quit asked
// through the message box.
#include "game/SongScreensFixture.h"

#include "libs/vantoGlScene/Sprite.h"
#include "main/audio/SoundInterface.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/PauseMenu.h"
#include "main/game/logic/LogicManager.h"
#include "main/memory/AssetMemory.h"
#include "main/microphone/MicrophoneVolumeManager.h"
#include "main/utils/Language.h"
#include "support/host/SoundOutput.h"
#include "support/main/SoundLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Frontend::GameScreen;
using Frontend::PauseMenu;

namespace
{
class PauseMenuTest : public SongScreensFixture
{
protected:
    void SetUp() override
    {
        SongScreensFixture::SetUp();
        // The fixture's stage has made the asset memory already.
        m_mark = PlaceAssetMemoryWaterMark();
        Audio::SoundInterface::Instance().InitSound();
        for (int mic = 0; mic < 2; ++mic)
            m_volumesBefore[mic] = Volumes().GetMicrophoneVolume(mic);
        m_fe->m_pMessageBox = &m_box;
        m_menu = m_game->m_pauseMenu;
    }
    void TearDown() override
    {
        // The volumes outlive the test: they go back to what they were.
        for (int mic = 0; mic < 2; ++mic)
            SetVolume(mic, m_volumesBefore[mic]);
        m_fe->m_pMessageBox = nullptr;
        SongScreensFixture::TearDown();
        Audio::SoundInterface::Instance().DestroySound();
        RestoreAssetMemoryWaterMark(m_mark);
    }

    static MicrophoneVolumeManager& Volumes() { return MicrophoneVolumeManager::Instance(); }
    static void SetVolume(int mic, int volume)
    {
        for (int i = 0; i < PauseMenu::kVolumeSteps; ++i)
            Volumes().DecreaseVolume(mic);
        for (int i = 0; i < volume; ++i)
            Volumes().IncreaseVolume(mic);
    }

    // A song a second in, its video playing.
    void StartSong()
    {
        g_pDataStore->matches.GetCurrentMatch()->m_gameMode = GameInitData::kSingle;
        m_game->m_logicManager->QueueLogic(new ScriptedLogic(3, 100000));
        m_game->SetRenderer(new RecordingRenderer(m_calls));
        m_fe->m_screens.GoToScreen("Trillo2Game");
        ASSERT_GT(RunUntil([&] { return m_game->m_state == GameScreen::kActive && m_game->m_elapsed >= 1.0f; }), 0);
        auto* video = new ClockVideo();
        video->m_playing = true;
        m_videos.AddVideo(video);
        g_pDataStore->video.m_video = m_video = video;
    }
    // Pauses the song and waits for the menu to be fully on.
    void Pause()
    {
        m_game->PauseGame();
        ASSERT_EQ(m_game->m_state, GameScreen::kPaused);
        ASSERT_GT(RunUntil([&] { return m_menu->GetScreenState() == Frontend::Screen::Screen_Active; }), 0);
    }
    void Resume()
    {
        Press(host::kRemoteB);
        ASSERT_GT(RunUntil([&] { return m_game->m_state == GameScreen::kActive; }), 0);
    }
    // The question's answer, the lower row (no) or the top row (yes), given on the box alone: in the program the
    // front end holds the screens still meanwhile.
    void Answer(bool yes)
    {
        const uint32_t presses[] = {yes ? 0u : static_cast<uint32_t>(host::kRemoteDown), host::kRemoteA};
        for (uint32_t button : presses)
        {
            for (uint32_t hold : {button, 0u})
            {
                Push(0, Remote(hold));
                Frame();
                m_box.UpdateInput();
            }
        }
    }
    // Selects a row by the cross pad from Continue.
    void Select(int item)
    {
        m_menu->m_menu.SetSelectedItemNum(item);
        Tick();
    }
    void Press(uint32_t button)
    {
        Tick(button);
        Tick();
    }
    bool BlipLit(int mic, int step) const { return m_menu->m_volumes.m_microphoneBarBlip[mic][step]->m_visible; }

    Frontend::MessageBox m_box;
    PauseMenu* m_menu = nullptr;
    ClockVideo* m_video = nullptr;
    std::vector<std::string> m_calls;
    SoundOutput m_output;
    uint32_t m_mark = 0;
    int m_volumesBefore[2] = {};
};

TEST_F(PauseMenuTest, TheVolumeStopsAtItsEndsWithTheErrorSound)
{
    struct Case
    {
        int start;
        uint32_t button;
        int control;
        int after;
        Frontend::FrontEndSounds sound;
    };
    const Case kCases[] = {
        {0, host::kRemoteLeft, PauseMenu::kMic1Volume, 0, Frontend::kSoundDisabledArrowOrButton},
        {10, host::kRemoteRight, PauseMenu::kMic1Volume, 10, Frontend::kSoundDisabledArrowOrButton},
        {5, host::kRemoteLeft, PauseMenu::kMic1Volume, 4, Frontend::kSoundArrowDown},
        {5, host::kRemoteRight, PauseMenu::kMic2Volume, 6, Frontend::kSoundArrowUp},
    };
    StartSong();
    for (const Case& c : kCases)
    {
        const int mic = c.control == PauseMenu::kMic1Volume ? 0 : 1;
        SetVolume(mic, c.start);
        Pause();
        Select(c.control);
        SoundLog sounds;
        Tick(c.button);
        Tick();
        const std::vector<int> heard = sounds.Take();
        EXPECT_EQ(Volumes().GetMicrophoneVolume(mic), c.after) << c.start;
        EXPECT_NE(std::find(heard.begin(), heard.end(), c.sound), heard.end()) << c.start;
        // The lit steps are exactly the volume.
        for (int step = 0; step < PauseMenu::kVolumeSteps; ++step)
            EXPECT_EQ(BlipLit(mic, step), step < c.after) << c.start << " step " << step;
        const int down = mic == 0 ? PauseMenu::kMic1Down : PauseMenu::kMic2Down;
        const int up = mic == 0 ? PauseMenu::kMic1Up : PauseMenu::kMic2Up;
        EXPECT_EQ(m_menu->m_menu.GetMenuItem(down)->IsEnabled(), c.after > 0) << c.start;
        EXPECT_EQ(m_menu->m_menu.GetMenuItem(up)->IsEnabled(), c.after < 10) << c.start;
        Resume();
    }
}

// With one microphone plugged in the second's row is left out: the column goes from the first's volume to Retry and
// back, and none of the second's controls can be chosen.
TEST_F(PauseMenuTest, OneMicrophoneLeavesTheSecondsRowOut)
{
    // The front end's pair of microphones, whose second one can be unplugged.
    Audio::NewMicFactory* const songMics = Audio::ReplaceNewMicFactoryForTests(m_mics);
    m_mics->m_mics[1].m_connected = false;
    StartSong();
    Pause();
    Select(PauseMenu::kMic1Volume);
    Press(host::kRemoteDown);
    EXPECT_EQ(m_menu->m_menu.GetSelectedItemNum(), PauseMenu::kRetry);
    Press(host::kRemoteUp);
    EXPECT_EQ(m_menu->m_menu.GetSelectedItemNum(), PauseMenu::kMic1Volume);
    for (int item : {PauseMenu::kMic2Up, PauseMenu::kMic2Volume, PauseMenu::kMic2Down})
        EXPECT_FALSE(m_menu->m_menu.GetMenuItem(item)->IsEnabled()) << item;
    Resume();

    // Plugged in again, it is back the next time.
    m_mics->m_mics[1].m_connected = true;
    Pause();
    Select(PauseMenu::kMic1Volume);
    Press(host::kRemoteDown);
    EXPECT_EQ(m_menu->m_menu.GetSelectedItemNum(), PauseMenu::kMic2Volume);
    Audio::ReplaceNewMicFactoryForTests(songMics);
}

TEST_F(PauseMenuTest, HoldingRightStepsTheVolumeUntilItsTop)
{
    SetVolume(0, 2);
    StartSong();
    Pause();
    Select(PauseMenu::kMic1Volume);
    // One step on the press, then one about every 0.15 s while held.
    for (int frame = 0; frame < 30; ++frame)
        Tick(host::kRemoteRight);
    EXPECT_GE(Volumes().GetMicrophoneVolume(0), 4);
    EXPECT_LE(Volumes().GetMicrophoneVolume(0), 5);
    for (int frame = 0; frame < 120; ++frame)
        Tick(host::kRemoteRight);
    EXPECT_EQ(Volumes().GetMicrophoneVolume(0), 10);
}

TEST_F(PauseMenuTest, ContinueOrBackResumesTheSongAndItsVideo)
{
    StartSong();
    for (uint32_t button : {host::kRemoteA, host::kRemoteB})
    {
        Pause();
        EXPECT_FALSE(m_video->m_playing);
        Press(button);
        ASSERT_GT(RunUntil([&] { return m_game->m_state == GameScreen::kActive; }), 0);
        EXPECT_TRUE(m_menu->IsHidingFinished());
        EXPECT_TRUE(m_video->m_playing);
        EXPECT_EQ(m_videos.m_pauseCounter, 0);
    }
}

TEST_F(PauseMenuTest, AnsweringNoToRetryOrQuitLeavesTheSongPausedAndTheMenuOpen)
{
    StartSong();
    for (int item : {PauseMenu::kQuit, PauseMenu::kRetry})
    {
        Pause();
        Select(item);
        Press(host::kRemoteA);
        ASSERT_TRUE(m_box.IsActive()) << item;
        EXPECT_STREQ(m_box.m_MsgText,
                     Language::GetString(static_cast<int>(item == PauseMenu::kQuit ? 0x08CB6E47 : 0xB0ACCE85)));
        Answer(false);
        EXPECT_FALSE(m_box.IsActive());
        Tick();
        EXPECT_EQ(m_game->m_state, GameScreen::kPaused) << item;
        EXPECT_EQ(m_menu->GetScreenState(), Frontend::Screen::Screen_Active) << item;
        EXPECT_FALSE(g_pDataStore->msg.m_requestFinishGame);
        Resume();
    }
}

TEST_F(PauseMenuTest, YesToRetryStartsTheSongAgain)
{
    StartSong();
    Pause();
    Select(PauseMenu::kRetry);
    Press(host::kRemoteA);
    Answer(true);
    EXPECT_EQ(m_game->m_state, GameScreen::kWaitingToRestart);
    EXPECT_TRUE(g_pDataStore->msg.m_requestFinishGame);
    ASSERT_GT(RunUntil([&] { return m_menu->IsHidingFinished(); }), 0);
}

TEST_F(PauseMenuTest, YesToQuitLeavesTheSongWithTheSongViewSwitchesBack)
{
    StartSong();
    g_pDataStore->maingame.m_renderCaret = false;
    g_pDataStore->maingame.m_pinAttempt = false;
    Pause();
    Select(PauseMenu::kQuit);
    Press(host::kRemoteA);
    Answer(true);
    EXPECT_TRUE(g_pDataStore->maingame.m_renderCaret);
    EXPECT_TRUE(g_pDataStore->maingame.m_renderBackplates);
    EXPECT_EQ(m_game->m_state, GameScreen::kWaitingToQuitBack);
    ASSERT_GT(RunUntil([&] { return IsActive("GameSelect"); }), 0);
    EXPECT_TRUE(m_menu->IsHidingFinished());
    EXPECT_EQ(m_videos.m_pauseCounter, 0);
}
}
