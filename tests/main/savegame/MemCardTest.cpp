#include "main/savegame/MemCard.h"

#include "main/savegame/ProfileReport.h"
#include "support/host/TestEdition.h"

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
        if (!SaveGameManager::m_pInstance)
        {
            SaveGameManager::Create();
            createdManager = true;
        }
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
    bool createdManager = false;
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

namespace
{
// What stood in the folder before the faulty save.
enum class Before
{
    kNothing,
    kProfile,
    kProfileWithoutBanner,
};

void RestartNand(const std::string& root)
{
    host::StopNand();
    host::StartNand(std::make_unique<host::NandService>(root, 4096, 64));
}
}

TEST_F(MemCardTest, HostFaultsDuringAnAutoSaveEndInAnErrorAndKeepThePreviousProfile)
{
    using host::NandOp;
    struct Case
    {
        const char* what;
        Before before;
        std::function<void(host::NandService&)> fault;
        vantoMC::eMCMsg message;
    };
    const Case cases[] = {
        {"create refused, first save", Before::kNothing,
         [](host::NandService& n) { n.FailNextWithErrno(NandOp::kCreate, "banner.bin", EACCES); },
         vantoMC::kMCMsg_Wii_System_NoSpace},
        {"create refused", Before::kProfileWithoutBanner,
         [](host::NandService& n) { n.FailNextWithErrno(NandOp::kCreate, "banner.bin", EACCES); },
         vantoMC::kMCMsg_Wii_System_NoSpace},
        {"disk full at the first write", Before::kProfile,
         [](host::NandService& n) { n.FailNextWithErrno(NandOp::kClose, "banner.bin", ENOSPC); },
         vantoMC::kMCMsg_Wii_System_NoSpace},
        {"disk full at the last write", Before::kProfile,
         [](host::NandService& n) { n.FailNextWithErrno(NandOp::kClose, "Tril2Profile", ENOSPC); },
         vantoMC::kMCMsg_Wii_System_NoSpace},
        {"no blocks for a write", Before::kProfile,
         [](host::NandService& n) { n.FailNext(NandOp::kWrite, "Tril2Profile", NAND_RESULT_MAXBLOCKS); },
         vantoMC::kMCMsg_Wii_System_NoSpace},
        {"quota", Before::kProfileWithoutBanner, [](host::NandService& n) { n.SetQuota(18, 64); },
         vantoMC::kMCMsg_Wii_NoSpaceSingular},
        {"file system full at the check", Before::kNothing,
         [](host::NandService& n) { n.SetFreeBytesProbe([](const std::string&) { return uint64_t(0); }); },
         vantoMC::kMCMsg_Wii_NoSpacePlural},
        {"write cut", Before::kProfile, [](host::NandService& n) { n.CutWriteAfter("Tril2Profile", 1000); },
         vantoMC::kMCMsg_Wii_System_NoSpace},
    };
    for (const Edition* edition : {&kDebugEdition, &kNtscEdition})
    {
        for (const Case& c : cases)
        {
            ScopedEdition program(*edition);
            SCOPED_TRACE(testing::Message() << edition->programName << ": " << c.what);
            std::filesystem::remove_all(root);
            RestartNand(root);
            if (c.before != Before::kNothing)
            {
                MicVolume() = 7;
                MemCard::Save(OnResult, nullptr);
                ASSERT_TRUE(RunRequest());
                if (c.before == Before::kProfileWithoutBanner)
                    std::filesystem::remove(root + "/banner.bin");
            }
            c.fault(host::Nand());
            MicVolume() = 9;
            manager->m_modified = true;
            messages.clear();
            AutoSave::Save();
            ASSERT_TRUE(RunRequest(0)) << "the request ends";
            EXPECT_NE(std::find(messages.begin(), messages.end(), c.message), messages.end());
            EXPECT_EQ(messages.back(), vantoMC::kMCMsg_None) << "and closes its message";
            EXPECT_TRUE(manager->m_modified) << "nothing reported saved";
            EXPECT_TRUE(homeMenu.IsEnabled());
            EXPECT_EQ(host::Nand().OpenFileCount(), 0u);

            // The next start.
            RestartNand(root);
            MicVolume() = 1;
            MemCard::Load(OnResult, nullptr);
            ASSERT_TRUE(RunRequest());
            if (c.before == Before::kNothing)
            {
                EXPECT_EQ(results.back(), vantoMC::kMCError_NoData);
            }
            else
            {
                EXPECT_EQ(results.back(), vantoMC::kMCError_None);
                EXPECT_EQ(MicVolume(), 7);
            }
        }
    }
}

TEST_F(MemCardTest, AnAutoSaveWhileARequestRunsLeavesTheHomeMenuAsItFoundIt)
{
    MemCard::Save(OnResult, nullptr);
    AutoSave::Save();
    EXPECT_TRUE(homeMenu.IsEnabled());
    ASSERT_TRUE(RunRequest());
    EXPECT_TRUE(homeMenu.IsEnabled());

    AutoSave::Save();
    AutoSave::Save();
    EXPECT_FALSE(homeMenu.IsEnabled());
    ASSERT_TRUE(RunRequest());
    EXPECT_TRUE(homeMenu.IsEnabled()) << "allowed again when the running save ends";
}

// A first save stopped anywhere, by the power going at a step of the host's file work or by a write cut short:
// the next start finds no profile or the whole new one, never a damaged one.
TEST_F(MemCardTest, AFirstSaveCutAnywhereLeavesNoProfileOrTheWholeNewOne)
{
    // Saves into an empty folder with the cut set by `cut`; true when the save ended.
    auto saveWith = [&](const std::function<void(host::NandService&)>& cut) {
        std::filesystem::remove_all(root);
        RestartNand(root);
        cut(host::Nand());
        MicVolume() = 9;
        MemCard::Save(OnResult, nullptr);
        return RunRequest(0);
    };
    // The next start: a fresh host over the same folder, the save data at its defaults. True when it loaded the
    // whole new profile.
    auto nextStartLoads = [&] {
        RestartNand(root);
        MemCard::Init();
        vantoMC::SetMsgCallback(OnMessage, nullptr);
        manager->Init();
        results.clear();
        MemCard::Load(OnResult, nullptr);
        EXPECT_TRUE(RunRequest(0));
        EXPECT_EQ(results.size(), 1u);
        if (results.empty() || results[0] != vantoMC::kMCError_None)
        {
            EXPECT_EQ(results.empty() ? vantoMC::kMCError_None : results[0], vantoMC::kMCError_NoData);
            return false;
        }
        EXPECT_EQ(MicVolume(), 9);
        return true;
    };

    int steps = 0;
    for (bool ended = false; !ended; ++steps)
    {
        SCOPED_TRACE(testing::Message() << "power gone after " << steps << " steps");
        ended = saveWith([steps](host::NandService& n) { n.StopAfterSteps(steps); });
        const bool loaded = nextStartLoads();
        EXPECT_TRUE(loaded || !ended) << "a save that ended left its profile";
        ASSERT_LT(steps, 100);
    }
    EXPECT_GT(steps, 10) << "every step of the first save was cut";

    const std::pair<const char*, uint32_t> writeCuts[] = {
        {"banner.bin", 0},        {"banner.bin", 61599},    {"Tril2Profile", 0},      {"Tril2Profile", 1},
        {"Tril2Profile", 131072}, {"Tril2Profile", 262143}, {"Tril2Profile", 262144}, {"Tril2Profile", 262147},
    };
    for (const auto& [file, bytes] : writeCuts)
    {
        SCOPED_TRACE(testing::Message() << file << " cut after " << bytes << " bytes");
        EXPECT_TRUE(saveWith([file = file, bytes = bytes](host::NandService& n) { n.CutWriteAfter(file, bytes); }));
        EXPECT_FALSE(nextStartLoads());
    }
}

namespace
{
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}

// A damaged profile deleted, whether by the boot screen's request or by the library's own question on loading it:
// the damaged file stays beside the save as its earlier copy, through the new profile's creation, until a later
// good save replaces the copy with the profile it writes over.
TEST_F(MemCardTest, ADeletedDamagedProfileStaysAsTheEarlierCopyUntilALaterSaveReplacesIt)
{
    const std::string profile = root + "/Tril2Profile";
    const std::string earlier = root + "/" + MemCard::kEarlierCopyName;
    for (const bool byLoadQuestion : {false, true})
    {
        SCOPED_TRACE(byLoadQuestion ? "deleted by the load's question" : "deleted by request");
        std::filesystem::remove_all(root);
        MicVolume() = 7;
        MemCard::Save(OnResult, nullptr);
        ASSERT_TRUE(RunRequest());
        EXPECT_FALSE(std::filesystem::exists(earlier)) << "a first save has nothing to keep";
        {
            std::fstream file(profile, std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(70000);
            file.put('\x10');
        }
        const std::string damaged = FileBytes(profile);

        results.clear();
        if (byLoadQuestion)
        {
            MemCard::Load(OnResult, nullptr);
            ASSERT_TRUE(RunRequest(1)); // delete the file
        }
        else
        {
            MemCard::Delete(OnResult, nullptr);
            ASSERT_TRUE(RunRequest());
        }
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], vantoMC::kMCError_Deleted);
        EXPECT_FALSE(std::filesystem::exists(profile));
        EXPECT_EQ(FileBytes(earlier), damaged);

        MicVolume() = 5;
        MemCard::Save(OnResult, nullptr);
        ASSERT_TRUE(RunRequest());
        const std::string created = FileBytes(profile);
        EXPECT_EQ(FileBytes(earlier), damaged) << "creating the new profile replaced nothing";

        MicVolume() = 6;
        MemCard::Save(OnResult, nullptr);
        ASSERT_TRUE(RunRequest());
        EXPECT_EQ(FileBytes(earlier), created);
        MicVolume() = 0;
        MemCard::Load(OnResult, nullptr);
        ASSERT_TRUE(RunRequest());
        EXPECT_EQ(results.back(), vantoMC::kMCError_None);
        EXPECT_EQ(MicVolume(), 6);
    }
}

// A delete whose earlier copy cannot be written deletes nothing.
TEST_F(MemCardTest, ADeleteThatCannotKeepTheEarlierCopyLeavesTheProfile)
{
    MemCard::Save(OnResult, nullptr);
    ASSERT_TRUE(RunRequest());
    host::Nand().FailNext(host::NandOp::kWrite, MemCard::kEarlierCopyName, NAND_RESULT_MAXBLOCKS);
    results.clear();
    MemCard::Delete(OnResult, nullptr);
    ASSERT_TRUE(RunRequest());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], vantoMC::kMCError_Failed);
    EXPECT_TRUE(std::filesystem::exists(root + "/Tril2Profile"));
    EXPECT_FALSE(std::filesystem::exists(root + "/" + MemCard::kEarlierCopyName));
}

// A save over a profile that has its earlier copy, the power gone after any step of it: the next start loads the
// old profile or the whole new one, and the earlier copy is still a whole profile: the one before the old, or the
// old itself once the new one is in place.
TEST_F(MemCardTest, ASaveOverAProfileCutAnywhereLosesNothing)
{
    const std::string pristine = root + "-before";
    std::filesystem::remove_all(pristine);
    for (const int volume : {3, 4})
    {
        MicVolume() = volume;
        MemCard::Save(OnResult, nullptr);
        ASSERT_TRUE(RunRequest());
    }
    std::filesystem::copy(root, pristine, std::filesystem::copy_options::recursive);
    const std::string before = FileBytes(pristine + "/" + MemCard::kEarlierCopyName);
    const std::string old = FileBytes(pristine + "/Tril2Profile");

    int steps = 0;
    for (bool ended = false; !ended; ++steps)
    {
        SCOPED_TRACE(testing::Message() << "power gone after " << steps << " steps");
        host::StopNand();
        std::filesystem::remove_all(root);
        std::filesystem::copy(pristine, root, std::filesystem::copy_options::recursive);
        RestartNand(root);
        host::Nand().StopAfterSteps(steps);
        MicVolume() = 9;
        MemCard::Save(OnResult, nullptr);
        ended = RunRequest(0);

        RestartNand(root);
        MemCard::Init();
        vantoMC::SetMsgCallback(OnMessage, nullptr);
        manager->Init();
        results.clear();
        MemCard::Load(OnResult, nullptr);
        ASSERT_TRUE(RunRequest(0));
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], vantoMC::kMCError_None);
        const std::string copy = FileBytes(root + "/" + MemCard::kEarlierCopyName);
        if (MicVolume() == 9)
            EXPECT_EQ(copy, old) << "the new profile is in place, the old one beside it";
        else
        {
            EXPECT_EQ(MicVolume(), 4) << "without the new profile the old one loads";
            EXPECT_TRUE(copy == before || copy == old) << "the earlier copy is whole";
        }
        EXPECT_TRUE(MicVolume() == 9 || !ended) << "a save that ended left its profile";
        ASSERT_LT(steps, 200);
    }
    EXPECT_GT(steps, 20) << "every step of the save was cut";
    std::filesystem::remove_all(pristine);
}
