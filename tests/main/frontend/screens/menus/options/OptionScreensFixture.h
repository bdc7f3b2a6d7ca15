#pragma once

#include "../../../FrontendFixture.h"

#include "host/clock/Clock.h"
#include "host/nand/Nand.h"
#include "libs/vantoGlScene/Text.h"
#include "libs/vantoGlScene/World.h"
#include "libs/vantoMC/vantoMC.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/glScene_Screen.h"
#include "main/frontend/screens/menus/SongSelect/SceneText.h"
#include "main/savegame/MemCard.h"
#include "main/savegame/SaveGameManager.h"
#include "main/savegame/SaveGamePropertyValues.h"
#include "support/host/TestHost.h"

#include <filesystem>
#include <initializer_list>
#include <string>

// A page of bare nodes: groups for buttons and sprites, texts for the names given as texts.
inline std::string SceneNodes(std::initializer_list<std::string> groups, std::initializer_list<std::string> texts = {})
{
    std::string script;
    for (const std::string& name : groups)
        script += "CreateSprite{ name = '" + name + "' }\nConnectChild{ parent = 'root', child = '" + name + "' }\n";
    for (const std::string& name : texts)
        script +=
            "CreateText{ name = '" + name + "', text = '' }\nConnectChild{ parent = 'root', child = '" + name + "' }\n";
    return script;
}

// The option pages over a front end of their own, with a save manager and recording pages where they lead, run a
// sixtieth of a second at a time.
class OptionScreensFixture : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        // A clock of our own: held buttons count the frame times it gives.
        testhost::RestartClock();
        ResetTimerForTests();
        SaveGameManager::Create();
        Add(new RecordingScreen("TitleScreen", m_log));
    }
    void TearDown() override
    {
        if (!m_nandRoot.empty())
        {
            FinishSave();
            vantoMC::Init(nullptr);
            host::StopNand();
        }
        FrontendFixture::TearDown();
        delete SaveGameManager::m_pInstance;
        SaveGameManager::m_pInstance = nullptr;
        testhost::RestartClock();
        ResetTimerForTests();
    }

    void Tick(uint32_t hold = 0)
    {
        host::Clock().AdvanceMicroseconds(16667);
        TickTimer();
        Push(0, Remote(hold));
        Frame();
        m_fe->m_screens.Update(1.0f / 60.0f);
        m_fe->m_fedata.m_PointerChangedThisFrame = false;
    }
    void Tap(uint32_t button)
    {
        Tick(button);
        Tick();
    }
    bool IsActive(const std::string& name) const
    {
        Frontend::Screen* screen = m_fe->m_screens.GetActiveScreen();
        return screen && screen->GetName() == name && screen->GetScreenState() == Frontend::Screen::Screen_Active;
    }
    std::string Active() const
    {
        Frontend::Screen* screen = m_fe->m_screens.GetActiveScreen();
        return screen ? screen->GetName() : std::string();
    }
    // Enters the page and runs until it takes input.
    void Enter(const std::string& name)
    {
        m_fe->m_screens.GoToScreen(name);
        for (int frame = 0; frame < 300 && !IsActive(name); ++frame)
            Tick();
        ASSERT_TRUE(IsActive(name)) << Active();
        Tick();
    }
    // Runs until `name` is active; false when it never comes.
    bool ReachedWithin(const std::string& name, int frames = 300)
    {
        for (int frame = 0; frame < frames && !IsActive(name); ++frame)
            Tick();
        return IsActive(name);
    }
    static SaveGamePropertyInt& Setting(SaveGameManager::PropertyId id)
    {
        return *static_cast<SaveGamePropertyInt*>(SaveGameManager::GetInstance()->GetProperty(id));
    }
    static std::string TextOf(Frontend::Screen* screen, const std::string& node)
    {
        auto* scene = dynamic_cast<Frontend::glScene_Screen*>(screen);
        glScene::Text* text = scene ? Frontend::FindSceneText(scene->m_worldHelper.m_world, node) : nullptr;
        return text ? text->m_text : std::string("(no node)");
    }

    // Saves go to a flash memory of the test's own; whether one was started shows at once.
    void StartSaving(const char* name)
    {
        m_nandRoot = std::string(testhost::ScratchDir()) + "/" + name;
        std::filesystem::remove_all(m_nandRoot);
        host::StartNand(std::make_unique<host::NandService>(m_nandRoot, 4096, 64));
        SaveGameManager::GetInstance()->m_saving = true;
        SaveGameManager::GetInstance()->m_virgin = false;
        MemCard::Init();
        // The save's notices would go to the message box: a notice with a choice is answered with the first.
        s_choiceAsked = false;
        vantoMC::SetMsgCallback(
            [](vantoMC::MsgCallbackParams params) { s_choiceAsked = params.options[0] != vantoMC::kMCMsg_None; },
            nullptr);
    }
    void FinishSave()
    {
        for (int frame = 0; frame < 2000 && MemCard::IsOpActive(); ++frame)
        {
            vantoMC::Update(1.0f / 60.0f);
            if (s_choiceAsked && MemCard::IsOpActive())
            {
                s_choiceAsked = false;
                vantoMC::MsgResultCallback(0);
            }
        }
    }
    static inline bool s_choiceAsked = false;

    std::string m_nandRoot;
};
