#pragma once

#include "main/savegame/MemCard.h"

#include "host/nand/Nand.h"
#include "host/os/Os.h"
#include "main/app/Reset.h"
#include "main/frontend/Frontend.h"
#include "main/savegame/SaveGameManager.h"
#include "main/savegame/SaveGamePropertyValues.h"
#include "support/host/TestHost.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

// Runs the save library frame by frame, answering its messages with `choice`, as the message box would.
class MemCardTest : public ::testing::Test
{
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    static void RestartNand(const std::string& root)
    {
        // The new service works on the same folder, so files stay while quotas and faults set on
        // the old service are dropped, much like a restarted console.
        host::StopNand();
        host::StartNand(std::make_unique<host::NandService>(root, 4096, 64));
    }

    static std::string FileBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    void SetUp() override
    {
        root = std::string(testhost::ScratchDir()) + "/memcard-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The folder is named after the test, and anything left by an earlier run is removed
        // first.
        std::filesystem::remove_all(root);
        host::StartNand(std::make_unique<host::NandService>(root, 4096, 64));
        // An existing manager is used as it is, and createdManager makes sure that only one made
        // here is deleted in TearDown.
        if (!SaveGameManager::m_pInstance)
        {
            SaveGameManager::Create();
            createdManager = true;
        }
        manager = SaveGameManager::GetInstance();
        manager->Init();
        // Without these flags an automatic save could find nothing to do: saving is on, there are
        // changes, and the profile counts as having data.
        manager->m_saving = true;
        manager->m_modified = true;
        manager->m_virgin = false;
        MemCard::Init();
        s_self = this;
        vantoMC::SetMsgCallback(OnMessage, nullptr);
        Frontend::g_FE = &frontend;
        frontend.m_wiiHomeMenu = &homeMenu;
        homeMenu.SetEnable(true);
        InitResetMutex();
    }

    void TearDown() override
    {
        // The frontend is a member of the fixture, so the global pointer must not outlast it.
        Frontend::g_FE = nullptr;
        vantoMC::Init(nullptr);
        host::StopNand();
        // The test program runs as one process: the next test finds no save manager of ours.
        if (createdManager)
        {
            delete SaveGameManager::m_pInstance;
            SaveGameManager::m_pInstance = nullptr;
        }
    }

    // Frames until the request has reported, watching the HOME menu meanwhile.
    bool RunRequest(int choice = 0)
    {
        // The limit of 2000 frames turns a request that hangs into a false result instead of an
        // endless loop.
        for (int i = 0; i < 2000 && MemCard::IsOpActive(); ++i)
        {
            vantoMC::Update(kFrame);
            homeMenuEverEnabled = homeMenuEverEnabled || homeMenu.IsEnabled();
            if (pendingChoice && MemCard::IsOpActive())
            {
                // Cleared before answering, so that a further question raised by the answer is not
                // lost.
                pendingChoice = false;
                vantoMC::MsgResultCallback(choice);
            }
        }
        return !MemCard::IsOpActive();
    }

    // The reference leads into the save data itself, so a test can both read the value and assign
    // to it.
    int& MicVolume()
    {
        return static_cast<SaveGamePropertyInt*>(manager->GetProperty(SaveGameManager::kMicrophone1Volume))->m_value;
    }

    static void OnMessage(vantoMC::MsgCallbackParams params)
    {
        s_self->messages.push_back(params.msg);
        // A message without options is only information and needs no answer.
        s_self->pendingChoice = params.options[0] != vantoMC::kMCMsg_None;
    }

    static void OnResult(void*, vantoMC::eMCError error, int data)
    {
        s_self->results.push_back(error);
        s_self->lastData = data;
    }

    inline static MemCardTest* s_self = nullptr;
    std::string root;
    SaveGameManager* manager = nullptr;
    bool createdManager = false;
    Frontend::Frontend frontend;
    Frontend::WiiHomeMenuScreen homeMenu;
    std::vector<vantoMC::eMCMsg> messages;
    std::vector<vantoMC::eMCError> results;
    // Starts at -1 so that a reported 0 can be told from no report.
    int lastData = -1;
    bool pendingChoice = false;
    bool homeMenuEverEnabled = false;
};
