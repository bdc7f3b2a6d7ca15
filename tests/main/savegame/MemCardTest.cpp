#include "main/savegame/MemCard.h"

#include "main/savegame/ProfileReport.h"
#include "support/TestEdition.h"

#include "host/nand/Nand.h"
#include "host/os/Os.h"
#include "main/app/Reset.h"
#include "main/io/FrontendStandIn.h"
#include "main/savegame/SaveGameManager.h"
#include "main/savegame/SaveGamePropertyValues.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace
{
constexpr float kFrame = 1.0f / 60.0f;

// Runs the save library frame by frame, answering its messages with `choice`, as the message box would.
class MemCardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = std::string(testhost::ScratchDir()) + "/memcard-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(root);
        host::StartNand(std::make_unique<host::NandService>(root, 4096, 64));
        madeManager = SaveGameManager::m_pInstance == nullptr;
        if (madeManager)
            SaveGameManager::Create();
        manager = SaveGameManager::GetInstance();
        manager->Init();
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
        Frontend::g_FE = nullptr;
        vantoMC::Init(nullptr);
        host::StopNand();
        if (madeManager)
        {
            delete SaveGameManager::m_pInstance;
            SaveGameManager::m_pInstance = nullptr;
        }
    }

    // Frames until the request has reported, watching the HOME menu meanwhile.
    bool RunRequest(int choice = 0)
    {
        for (int i = 0; i < 2000 && MemCard::IsOpActive(); ++i)
        {
            vantoMC::Update(kFrame);
            homeMenuEverEnabled = homeMenuEverEnabled || homeMenu.IsEnabled();
            if (pendingChoice && MemCard::IsOpActive())
            {
                pendingChoice = false;
                vantoMC::MsgResultCallback(choice);
            }
        }
        return !MemCard::IsOpActive();
    }

    int& MicVolume()
    {
        return static_cast<SaveGamePropertyInt*>(manager->GetProperty(SaveGameManager::kMicrophone1Volume))->m_value;
    }

    static void OnMessage(vantoMC::MsgCallbackParams params)
    {
        s_self->messages.push_back(params.msg);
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
    bool madeManager = false;
    Frontend::Frontend frontend;
    Frontend::WiiHomeMenuScreen homeMenu;
    std::vector<vantoMC::eMCMsg> messages;
    std::vector<vantoMC::eMCError> results;
    int lastData = -1;
    bool pendingChoice = false;
    bool homeMenuEverEnabled = false;
};
}

TEST_F(MemCardTest, AutoSaveDoesNothingWhileSavingIsOff)
{
    manager->m_saving = false;
    AutoSave::Save();
    EXPECT_FALSE(MemCard::IsOpActive());
    EXPECT_TRUE(homeMenu.IsEnabled());
    EXPECT_FALSE(std::filesystem::exists(root));
}

TEST_F(MemCardTest, AutoSaveWritesTheProfileWithTheHomeMenuHeldOff)
{
    MicVolume() = 7;
    AutoSave::Save();
    EXPECT_FALSE(homeMenu.IsEnabled());
    ASSERT_TRUE(RunRequest());
    EXPECT_FALSE(homeMenuEverEnabled) << "forbidden from the start of the save until its result";
    EXPECT_TRUE(homeMenu.IsEnabled()) << "and allowed again after it";
    EXPECT_FALSE(manager->m_modified);
    EXPECT_EQ(std::filesystem::file_size(root + "/Tril2Profile"), 262148u);
    EXPECT_EQ(std::filesystem::file_size(root + "/banner.bin"), 61600u);

    // The profile inspector reads what the game wrote.
    std::ifstream in(root + "/Tril2Profile", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ostringstream report;
    EXPECT_TRUE(WriteProfileReport(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), report))
        << report.str();

    // What was saved comes back over a changed value.
    MicVolume() = 2;
    MemCard::Load(OnResult, nullptr);
    ASSERT_TRUE(RunRequest());
    ASSERT_EQ(results.back(), vantoMC::kMCError_None);
    EXPECT_EQ(MicVolume(), 7);
}

TEST_F(MemCardTest, ADamagedProfileLeavesThePropertiesAndMarksNoData)
{
    MicVolume() = 7;
    MemCard::Save(OnResult, nullptr);
    ASSERT_TRUE(RunRequest());
    {
        std::fstream file(root + "/Tril2Profile", std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(100);
        file.put('\x55');
    }
    MicVolume() = 3;
    MemCard::Load(OnResult, nullptr);
    ASSERT_TRUE(RunRequest(0)); // continue without loading
    EXPECT_EQ(results.back(), vantoMC::kMCError_Corrupt);
    EXPECT_TRUE(manager->m_virgin);
    EXPECT_EQ(MicVolume(), 3);
}

TEST_F(MemCardTest, NoSpaceThenContinueKeepsSavingAllowed)
{
    host::Nand().SetQuota(10, 64);
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        messages.clear();
        AutoSave::Save();
        ASSERT_TRUE(RunRequest(0));
        EXPECT_NE(std::find(messages.begin(), messages.end(), vantoMC::kMCMsg_Wii_NoSpacePlural), messages.end())
            << "attempt " << attempt;
        EXPECT_TRUE(manager->m_modified);
        EXPECT_TRUE(homeMenu.IsEnabled());
    }
}

TEST_F(MemCardTest, ChoosingTheSystemMenuWhenFullReturnsThere)
{
    host::Nand().SetQuota(10, 64);
    EXPECT_EXIT(
        {
            AutoSave::Save();
            RunRequest(1);
        },
        ::testing::ExitedWithCode(host::kExitStatusMenu), "");
}

TEST_F(MemCardTest, QueriesSucceedAtOnceWithoutTheFlashMemory)
{
    MemCard::GetSize(OnResult, nullptr);
    MemCard::CheckSpace(OnResult, nullptr);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], vantoMC::kMCError_None);
    EXPECT_EQ(results[1], vantoMC::kMCError_None);
    EXPECT_EQ(lastData, 0);
    EXPECT_FALSE(MemCard::IsOpActive());
    EXPECT_FALSE(std::filesystem::exists(root));
}

TEST_F(MemCardTest, PowerDuringASaveLetsItFinishFirst)
{
    EXPECT_EXIT(
        {
            MicVolume() = 9;
            MemCard::Save(nullptr, nullptr);
            while (vantoMC::CurrentOp().state != vantoMC::kMC_SaveFiles)
                vantoMC::Update(kFrame);
            // Writing has begun: the files are half written when the button is pressed.
            g_ResetState = TRIL_RESET_SHUTDOWN;
            TRIL_Reset(g_ResetState);
        },
        ::testing::ExitedWithCode(host::kExitStatusShutdown), "");
    // The child wrote into the same folder: the profile it left is whole and loads.
    MicVolume() = 1;
    MemCard::Load(OnResult, nullptr);
    ASSERT_TRUE(RunRequest());
    ASSERT_EQ(results.back(), vantoMC::kMCError_None);
    EXPECT_EQ(MicVolume(), 9);
}

TEST_F(MemCardTest, ASecondRequestWhileASaveRunsIsRefusedAndTheSaveCompletes)
{
    ScopedEdition release(kNtscEdition);
    MicVolume() = 6;
    MemCard::Save(OnResult, nullptr);
    vantoMC::Update(kFrame);
    MicVolume() = 4;
    MemCard::Save(OnResult, nullptr);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], vantoMC::kMCError_Failed);
    ASSERT_TRUE(RunRequest());
    EXPECT_EQ(results.back(), vantoMC::kMCError_None);

    MicVolume() = 1;
    MemCard::Load(OnResult, nullptr);
    ASSERT_TRUE(RunRequest());
    EXPECT_EQ(MicVolume(), 6) << "the first save's data, untouched by the second request";
}
