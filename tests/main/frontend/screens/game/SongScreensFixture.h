#pragma once

#include "../../FrontendFixture.h"
#include "FrameFedMic.h"
#include "main/frontend/screens/game/GameScreen.h"
#include "main/game/logic/Logic.h"
#include "main/game/rendering/GameRenderer.h"
#include "main/microphone/NewMic.h"
#include "main/video/VideoSystem.h"
#include "support/main/AnimeshFiles.h"
#include "support/main/ClockVideo.h"

#include <string>
#include <vector>

// A song logic that starts the game after `startAfter` updates and finishes `runFor` updates later, or as soon as
// a finish is requested once it runs.
class ScriptedLogic : public Logic
{
public:
    ScriptedLogic(int startAfter, int runFor) : m_startAfter(startAfter), m_runFor(runFor) {}
    void Init() override {}
    void Update(float) override
    {
        ++m_updates;
        if (m_updates == m_startAfter)
            g_pDataStore->m_gameIsActive = true;
        const bool finishAsked = g_pDataStore->m_gameIsActive && g_pDataStore->msg.m_requestFinishGame;
        if (finishAsked)
            g_pDataStore->msg.m_requestFinishGame = false;
        if (m_updates >= m_startAfter + m_runFor || finishAsked)
            m_isReadyToQuit = true;
    }
    void Cleanup() override { g_pDataStore->m_gameIsActive = false; }

private:
    int m_startAfter;
    int m_runFor;
    int m_updates = 0;
};

// The song view's calls, in order.
class RecordingRenderer : public GameRenderer
{
public:
    explicit RecordingRenderer(std::vector<std::string>& log) : m_log(log) {}
    void RenderGame() override {}
    void UpdateRenderer(float) override {}
    void Init() override { m_log.push_back("Init"); }
    void Clear() override { m_log.push_back("Clear"); }
    void StartGame() override { m_log.push_back("StartGame"); }
    void FinishGame(bool immediately) override { m_log.push_back(immediately ? "FinishGame(now)" : "FinishGame"); }
    void RestartGame() override { m_log.push_back("RestartGame"); }
    void PrepareToRestart() override { m_log.push_back("PrepareToRestart"); }
    bool IsPreparedToRestart() override { return m_preparedToRestart; }

    bool m_preparedToRestart = false;

private:
    std::vector<std::string>& m_log;
};

// The one video slot, holding a video whose clock the test sets.
class OneVideoSystem : public VideoSystem
{
public:
    void Init() override {}
    Video* CreateVideo(const std::string&, int, unsigned int) override { return nullptr; }
    Video* CreateVideo(const std::string&, int, unsigned int, const unsigned int*) override { return nullptr; }
};

// Two silent microphones, for song logics made by the screens; microphones and their factories are never deleted.
class SilentMicFactory : public Audio::NewMicFactory
{
public:
    void Update(float) override {}
    unsigned int GetNum() const override { return 2; }
    Audio::NewMic* GetMic(unsigned int id) const override
    {
        static pitchscan::FrameFedMic* const s_mics[2] = {new pitchscan::FrameFedMic(), new pitchscan::FrameFedMic()};
        return s_mics[id < 2 ? id : 0];
    }
};

// A front end with plain pages for every place the song screens lead to, run frame by frame.
class ScreenRunFixture : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        InstallScripts({});
        for (const char* page : {"ScoreSummary", "GameSelect", "AwardMenu", "TitleScreen", "SongSelect"})
            Add(new RecordingScreen(page, m_log));
    }

    // One frame of pads read for it and the screens moved on by a 60th of a second.
    void Tick(uint32_t hold = 0)
    {
        Push(0, Remote(hold));
        Frame();
        m_fe->m_screens.Update(1.0f / 60.0f);
    }
    // Runs frames (holding `hold` in the first) until `done` or `limit` frames; the frames run.
    template <class Done>
    int RunUntil(Done done, int limit = 600, uint32_t hold = 0)
    {
        for (int frame = 1; frame <= limit; ++frame)
        {
            Tick(frame == 1 ? hold : 0);
            if (done())
                return frame;
        }
        return -1;
    }
    std::string Active() const
    {
        Frontend::Screen* screen = m_fe->m_screens.GetActiveScreen();
        return screen ? screen->GetName() : std::string();
    }
    bool IsActive(const std::string& name) const
    {
        Frontend::Screen* screen = m_fe->m_screens.GetActiveScreen();
        return screen && screen->GetName() == name && screen->GetScreenState() == Frontend::Screen::Screen_Active;
    }
};

// The game screen over the null renderer, with a texture manager for its logo, silent microphones for the song
// logics the screens make, and one video slot.
class SongScreensFixture : public ScreenRunFixture
{
protected:
    void SetUp() override
    {
        ScreenRunFixture::SetUp();
        static SilentMicFactory* const s_mics = new SilentMicFactory();
        m_savedMics = Audio::ReplaceNewMicFactoryForTests(s_mics);
        m_savedVideos = g_videoSystem;
        g_videoSystem = &m_videos;
        m_game = Add(new Frontend::GameScreen("Trillo2Game"));
        m_game->m_nextScreen = "ScoreSummary";
        m_game->m_pauseQuitScreen = "GameSelect";
    }
    void TearDown() override
    {
        m_videos.RemoveAllVideos();
        g_videoSystem = m_savedVideos;
        ScreenRunFixture::TearDown();
        Audio::ReplaceNewMicFactoryForTests(m_savedMics);
    }

    animeshfiles::Stage m_stage{""};
    Frontend::GameScreen* m_game = nullptr;
    OneVideoSystem m_videos;
    VideoSystem* m_savedVideos = nullptr;
    Audio::NewMicFactory* m_savedMics = nullptr;
};
