#pragma once

#include "FrontendFixture.h"

#include "main/savegame/SaveGameManager.h"
#include "support/main/AnimeshFiles.h"

#include <fstream>
#include <sstream>
#include <string>

// The personal screens on the sample disc's own scene scripts (with the helpers of its shared script), over save
// data of the test's own, with the sample disc's textures.
class PersonalScreensFixture : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        SaveGameManager::Create();
    }
    void TearDown() override
    {
        FrontendFixture::TearDown();
        delete SaveGameManager::m_pInstance;
        SaveGameManager::m_pInstance = nullptr;
    }

    static std::string DiscScript(const std::string& name)
    {
        std::ifstream file(std::string(TRILLO_SOURCE_DIR "/disc/files/frontend/skins/shared/scripts/") + name);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The sample disc's script of that name, run after the shared script's helpers.
    static std::pair<std::string, std::string> SceneOf(const std::string& name)
    {
        const std::string shared = DiscScript("shared.lua");
        const std::string helpers = shared.substr(shared.find("-- Helpers"));
        return {"scripts/" + name, helpers + DiscScript(name)};
    }

    // Makes the screen the active one, entered from `from`.
    void Enter(Frontend::Screen& screen, const char* from)
    {
        if (screen.GetScreenState() != Frontend::Screen::Screen_Hidden)
        {
            m_fe->m_screens.GoToScreen(m_parking);
            for (int frame = 0; frame < 240 && screen.GetScreenState() != Frontend::Screen::Screen_Hidden; ++frame)
                FeFrame();
        }
        // The screen manager makes the current screen the last one as it switches.
        m_fe->m_fedata.m_CurrentScreen = from;
        m_fe->m_screens.GoToScreen(&screen);
        for (int frame = 0; frame < 240 && screen.GetScreenState() != Frontend::Screen::Screen_Active; ++frame)
            FeFrame();
        ASSERT_EQ(screen.GetScreenState(), Frontend::Screen::Screen_Active) << screen.m_name;
        FeFrame();
        m_fe->m_fedata.m_NextScreen.clear();
    }
    void Tap(uint32_t buttons)
    {
        FeFrame(buttons);
        FeFrame();
    }
    const std::string& Next() const { return m_fe->m_fedata.m_NextScreen; }

    animeshfiles::Stage m_stage{""};
    // A screen to leave for between cases.
    Frontend::Screen* m_parking = nullptr;
};
