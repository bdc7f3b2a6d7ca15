/*
 * Gives the academy tests a frontend with the menu, lesson, score and video screens added, scenes
 * built from short Lua strings, and videos that record their use instead of drawing. SetUp
 * installs the scripts and the globals the screens work through; a test then calls Enter to reach
 * a screen, Press to act on it and TextOf to read what it shows. Videos are opened through
 * AcademyTestVideos, which notes each request and keeps the latest video for the test to inspect.
 */
#pragma once

#include "../game/SongScreensFixture.h"
#include "host/pad/Kpad.h"
#include "libs/vantoGlScene/Text.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/awards/AcademyInfo.h"
#include "main/awards/AcademyMusic.h"
#include "main/frontend/screens/academy/AcademyLessonsScreen.h"
#include "main/frontend/screens/academy/AcademyMenuScreen.h"
#include "main/frontend/screens/academy/AcademyScoreScreen.h"
#include "main/frontend/screens/academy/VideoScreen.h"
#include "main/memory/AssetMemory.h"
#include "main/utils/Language.h"

#include <memory>
#include <string>
#include <vector>

// A video that notes how it is played and drawn. It takes a little asset memory when it opens, as a real one
// does, and tells its owner whether that memory was handed back while it still existed.
class AcademyTestVideo : public ClockVideo
{
public:
    AcademyTestVideo(const std::string& name, unsigned int track, bool& memoryLostWhileOpen)
        : m_name(name), m_track(track), m_memoryLostWhileOpen(memoryLostWhileOpen)
    {
        m_memory = AllocateAssetMemory(256);
        // Read after the allocation, so the video's own block already counts as used. With 10000
        // bytes free beforehand this is at most 9744, and a higher figure later means memory was
        // handed back.
        m_freeWhileOpen = AssetMemoryFree();
        m_numSoundTracks = 2;
        // Offers two tracks, the one asked for and the one 12 above it: asking for 3 gives 3 and
        // 15.
        m_soundTrackIDs[0] = track;
        m_soundTrackIDs[1] = track + 12;
    }
    void Render(float x, float y, float, float width, float height, float subtitlePos) override
    {
        m_drawnAt = {x, y, width, height, subtitlePos};
    }
    void Stop() override
    {
        // Compared before the base class stops the video. The flag is shared by the videos of one
        // slot, so the "or" keeps a loss noted by an earlier one.
        m_memoryLostWhileOpen = m_memoryLostWhileOpen || AssetMemoryFree() > m_freeWhileOpen;
        ClockVideo::Stop();
    }

    std::string m_name;
    unsigned int m_track;
    void* m_memory = nullptr;
    uint32_t m_freeWhileOpen = 0;
    // Refers to the slot's flag, so a test can read the answer after the video is gone; the slot
    // must outlive its videos.
    bool& m_memoryLostWhileOpen;
    // Holds x, y, width, height and subtitle position from the latest Render, and is empty until
    // the first one.
    std::vector<float> m_drawnAt;
};

// The one video slot; opening a file makes an AcademyTestVideo, or nothing when the test says the slot is taken.
class AcademyTestVideos : public VideoSystem
{
public:
    void Init() override {}
    Video* CreateVideo(const std::string& name, int, unsigned int track) override
    {
        // Noted before the refusal, so a test also sees requests that got no video.
        m_asked.push_back(name);
        if (m_refuse)
            return nullptr;
        auto* video = new AcademyTestVideo(name, track, m_memoryLostWhileOpen);
        AddVideo(video);
        m_last = video;
        return video;
    }
    Video* CreateVideo(const std::string& name, int flags, unsigned int, const unsigned int* ids) override
    {
        // Takes the first id as the track and ignores the separate track argument, so ids must
        // hold at least one entry.
        return CreateVideo(name, flags, ids[0]);
    }

    bool m_refuse = false;
    bool m_memoryLostWhileOpen = false;
    std::vector<std::string> m_asked;
    // Not owned, unchanged by a refused request and not cleared when videos are removed: use it
    // only while that video exists.
    AcademyTestVideo* m_last = nullptr;
};

// The academy's screens over small scenes of their own, with the game screen, the title and a video slot; the
// academy's progress is the save manager's.
class AcademyFixture : public SongScreensFixture
{
protected:
    void SetUp() override
    {
        SongScreensFixture::SetUp();
        // The song view a lesson hands the game screen clears the effects when it goes.
        m_fx = std::make_unique<TrilFXManager>();
        m_fx->Init();
        g_TrilFXManager = m_fx.get();
        g_videoSystem = &m_academyVideos;
        InstallScripts({{"scripts/academy.lua", MenuScene()},
                        {"scripts/academyLessons.lua", LessonsScene()},
                        {"scripts/AcademyScoreScreen.lua", ScoreScene()},
                        {"scripts/vidpause.lua", ""},
                        {"scripts/pause.lua", PauseMenuScript()}});
        m_menu = Add(new Frontend::AcademyMenuScreen());
        m_lessons = Add(new Frontend::AcademyLessonsScreen());
        m_score = Add(new Frontend::AcademyScoreScreen());
        for (int topic = 1; topic <= 3; ++topic)
        {
            // Topic 2 becomes "Topic2Video", playing "songs/Academy/Topic2/intro". AcademyMenu is
            // just the starting destination; choosing a topic in the menu redirects its video to
            // the lessons.
            const std::string name = "Topic" + std::to_string(topic) + "Video";
            Add(new Frontend::VideoScreen(name, "songs/Academy/Topic" + std::to_string(topic) + "/intro", true))
                ->SetNextScreen("AcademyMenu");
        }
        Add(new Frontend::VideoScreen("AcademyEnd", "songs/Academy/end", true))->SetNextScreen("AcademyMenu");
    }
    void TearDown() override
    {
        m_academyVideos.RemoveAllVideos();
        AcademyMusic::Stop();
        SongScreensFixture::TearDown();
        // The effects stay reachable through the base teardown, since the song view may still
        // clear them there. The global is emptied before the object is freed, so it never points
        // at a dead manager.
        g_TrilFXManager = nullptr;
        m_fx.reset();
    }

    AcademyInfo& Academy()
    {
        // Needs a live save manager, so don't call this while a test has set the instance to null.
        return *static_cast<AcademyInfo*>(
            SaveGameManager::GetInstance()->GetProperty(SaveGameManager::kAcademyInfoStore));
    }

    void Enter(const std::string& screen)
    {
        m_fe->m_screens.GoToScreen(screen);
        // A failed ASSERT returns from Enter only; the calling test carries on.
        ASSERT_GT(RunUntil([&] { return IsActive(screen); }), 0) << screen;
    }
    // A press and release of a button; the screens act on the release.
    void Press(uint32_t button)
    {
        Tick(button);
        Tick();
    }
    std::string TextOf(Frontend::Screen* screen, const char* node) const
    {
        auto* scene = dynamic_cast<Frontend::glScene_Screen*>(screen);
        glScene::Text* text = scene && scene->m_worldHelper.m_world
                                  ? dynamic_cast<glScene::Text*>(
                                        glScene::CmpListFindByName(scene->m_worldHelper.m_world->m_components, node))
                                  : nullptr;
        // "<missing>" covers a screen without a loaded scene as well as a node that is absent or
        // not a text. It differs from "", so a test expecting an empty text can't pass on a
        // missing node.
        return text ? text->m_text : std::string("<missing>");
    }
    static std::string Text(unsigned int id) { return Language::GetString(static_cast<int>(id)); }

    // A scene with a node group for every button and a text for every text node named.
    static std::string Scene(const std::vector<std::string>& buttons, const std::vector<std::string>& texts,
                             const std::string& more = "")
    {
        // Buttons are stacked 100 apart, the first at y = 100 and the second at 200. Texts start
        // empty, so whatever a test reads was put there by the screen. Names are pasted in
        // unescaped and must not contain a quote.
        std::string scene;
        int row = 0;
        for (const std::string& button : buttons)
            scene += "CreateNodeGroup{ name = '" + button + "', pos = { x = 400, y = " + std::to_string(100 * ++row) +
                     " } }\nConnectChild{ parent = 'root', child = '" + button + "' }\n";
        for (const std::string& text : texts)
            scene += "CreateText{ name = '" + text + "', text = '' }\nConnectChild{ parent = 'root', child = '" + text +
                     "' }\n";
        return scene + more;
    }
    static std::string MenuScene(bool withDescription = true)
    {
        std::vector<std::string> texts = {"Text_Topic_1", "Text_Topic_2", "Text_Topic_3"};
        if (withDescription)
            texts.push_back("Text_Description_Box");
        return Scene({"Lesson_Button_1", "Lesson_Button_2", "Lesson_Button_3", "Back_Button"}, texts);
    }
    static std::string LessonsScene()
    {
        // One script for each lesson and grade, 20 in all, such as Lesson2FadeInSilver. The sleep
        // keeps a started script running long enough for a test to find it.
        std::string scripts;
        for (int n = 1; n <= 5; ++n)
            for (const char* grade : {"Bronze", "Silver", "Gold", "GoldStar"})
                scripts += "StartScript{ name = 'Lesson" + std::to_string(n) + "FadeIn" + grade +
                           "' }\nSleep{ duration = 1 }\nEndScript{}\n";
        return Scene({"Lesson_Button_1", "Lesson_Button_2", "Lesson_Button_3", "Lesson_Button_4", "Lesson_Button_5",
                      "Back_Button"},
                     {"Text_Lesson_1", "Text_Lesson_2", "Text_Lesson_3", "Text_Lesson_4", "Text_Lesson_5",
                      "Text_Description_Box"},
                     scripts);
    }
    // Passing false leaves out the Player_Title node, for trying the score screen on a scene that
    // lacks it.
    static std::string ScoreScene(bool withTitle = true)
    {
        std::vector<std::string> texts = {"Lesson_Name_Text", "PlayerScore", "Next_Award_Text", "Score_Target",
                                          "Great_Text"};
        if (withTitle)
            texts.push_back("Player_Title");
        return Scene({"Continue_Button"}, texts);
    }

    std::unique_ptr<TrilFXManager> m_fx;
    AcademyTestVideos m_academyVideos;
    Frontend::AcademyMenuScreen* m_menu = nullptr;
    Frontend::AcademyLessonsScreen* m_lessons = nullptr;
    Frontend::AcademyScoreScreen* m_score = nullptr;
};
