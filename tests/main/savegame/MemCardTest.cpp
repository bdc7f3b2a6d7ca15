/*
 * Runs saves and loads against a simulated flash memory, from the plain round trip to full
 * storage, host errors, power loss and overlapping requests. The microphone volume is the marker:
 * a test saves one value, changes it in memory, and loads to see which value the files really
 * held. Faults are set on the current flash service before the request starts, and a fresh service
 * over the same folder stands for the next start of the console.
 */
#include "MemCardFixture.h"

#include "main/savegame/ProfileReport.h"
#include "support/host/TestEdition.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

TEST_F(MemCardTest, AutoSaveDoesNothingWhileSavingIsOff)
{
    manager->m_saving = false;
    AutoSave::Save();
    EXPECT_FALSE(MemCard::IsOpActive());
    EXPECT_TRUE(homeMenu.IsEnabled());
    // Even the folder is absent, so the request stopped before it touched the flash memory.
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
    // The profile is 256 KiB plus four bytes: 262144 + 4.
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
        // One byte inside the profile is overwritten. The enclosing block closes the file, which
        // puts the change on disk before the load.
        file.seekp(100);
        file.put('\x55');
    }
    MicVolume() = 3;
    MemCard::Load(OnResult, nullptr);
    ASSERT_TRUE(RunRequest(0)); // continue without loading
    EXPECT_EQ(results.back(), vantoMC::kMCError_Corrupt);
    EXPECT_TRUE(manager->m_virgin);
    // The value set after the save is still there, so nothing from the damaged file was applied.
    EXPECT_EQ(MicVolume(), 3);
}

TEST_F(MemCardTest, NoSpaceThenContinueKeepsSavingAllowed)
{
    // Ten blocks are too few for the save, so the space check asks the player what to do.
    host::Nand().SetQuota(10, 64);
    // The second attempt must raise the same message. If continuing had switched saving off, the
    // automatic save would do nothing and no message would come.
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
    // The statement runs in a child process, because returning to the system menu ends the
    // program. Answer 1 picks that option, and the exit status shows which way the child left.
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
    // No frame was run, so both results arrived inside the calls themselves.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], vantoMC::kMCError_None);
    EXPECT_EQ(results[1], vantoMC::kMCError_None);
    EXPECT_EQ(lastData, 0);
    EXPECT_FALSE(MemCard::IsOpActive());
    EXPECT_FALSE(std::filesystem::exists(root));
}

TEST_F(MemCardTest, PowerDuringASaveLetsItFinishFirst)
{
    // The child steps the library until it is writing files and then asks for shutdown. It may
    // exit only after the save has finished, which the load below confirms.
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
    // Only the child set the volume to 9, so reading 9 here means that it came from the files.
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
    // One frame lets the first save get under way before the value changes.
    vantoMC::Update(kFrame);
    MicVolume() = 4;
    MemCard::Save(OnResult, nullptr);
    // The refused request reports at once, while the first save still runs and has not reported.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], vantoMC::kMCError_Failed);
    ASSERT_TRUE(RunRequest());
    EXPECT_EQ(results.back(), vantoMC::kMCError_None);

    // The file must hold 6, the value at the first request, and not the 4 set while that save was
    // running.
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
    // Made by saving twice and then deleting the banner, so the next save has to create that file
    // again.
    kProfileWithoutBanner, // and the earlier image beside it
};
}

// Each case prepares the folder, sets one fault, lets an automatic save run into it and then loads
// as the next start would. A failed save must show the expected message, keep the data marked as
// modified, and leave the earlier profile loadable, or no profile if there was none.
TEST_F(MemCardTest, HostFaultsDuringAnAutoSaveEndInAnErrorAndKeepThePreviousProfile)
{
    using host::NandOp;
    struct Case
    {
        const char* what;
        Before before;
        // Applied after the earlier saves, so that only the automatic save meets the fault.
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
    // The whole table runs under two editions, since error handling must hold in both.
    for (const Edition* edition : {&kDebugEdition, &kNtscEdition})
    {
        for (const Case& c : cases)
        {
            ScopedEdition program(*edition);
            SCOPED_TRACE(testing::Message() << edition->programName << ": " << c.what);
            std::filesystem::remove_all(root);
            // A new service also drops any fault the previous case left unused.
            RestartNand(root);
            // None, one or two saves. The second of two is what leaves an earlier image beside the
            // profile.
            const int saves = c.before == Before::kNothing ? 0 : c.before == Before::kProfile ? 1 : 2;
            for (int save = 0; save < saves; ++save)
            {
                // Earlier saves hold 7 and the failing one tries to write 9, so a later load tells
                // which profile survived.
                MicVolume() = 7;
                MemCard::Save(OnResult, nullptr);
                ASSERT_TRUE(RunRequest());
            }
            if (c.before == Before::kProfileWithoutBanner)
                std::filesystem::remove(root + "/banner.bin");
            c.fault(host::Nand());
            MicVolume() = 9;
            // The successful saves before this clear the flag, so it is set again for the
            // automatic save and for the check after it.
            manager->m_modified = true;
            messages.clear();
            AutoSave::Save();
            ASSERT_TRUE(RunRequest(0)) << "the request ends";
            EXPECT_NE(std::find(messages.begin(), messages.end(), c.message), messages.end());
            EXPECT_EQ(messages.back(), vantoMC::kMCMsg_None) << "and closes its message";
            EXPECT_TRUE(manager->m_modified) << "nothing reported saved";
            EXPECT_TRUE(homeMenu.IsEnabled());
            // A failed save must still close the files it opened.
            EXPECT_EQ(host::Nand().OpenFileCount(), 0u);

            // The next start.
            RestartNand(root);
            // Set to 1 so that the 7 expected below can come only from the loaded file.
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
    // A plain save leaves the HOME menu alone. The automatic save that follows is refused, so it
    // must neither forbid the menu nor change it later.
    MemCard::Save(OnResult, nullptr);
    AutoSave::Save();
    EXPECT_TRUE(homeMenu.IsEnabled());
    ASSERT_TRUE(RunRequest());
    EXPECT_TRUE(homeMenu.IsEnabled());

    AutoSave::Save();
    // The second call is refused while the first still runs, and must not lift the first one's
    // hold on the menu.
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
        // The cut is set after the restart, because the restart replaces the service that carries
        // it.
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
        // Installed again after MemCard::Init, in the same order as in SetUp, so that the load's
        // questions still reach the fixture.
        vantoMC::SetMsgCallback(OnMessage, nullptr);
        manager->Init();
        results.clear();
        MemCard::Load(OnResult, nullptr);
        EXPECT_TRUE(RunRequest(0));
        EXPECT_EQ(results.size(), 1u);
        if (results.empty() || results[0] != vantoMC::kMCError_None)
        {
            // The one failure accepted is that no data were found. With no result at all, the
            // substituted success value makes this expectation fail too.
            EXPECT_EQ(results.empty() ? vantoMC::kMCError_None : results[0], vantoMC::kMCError_NoData);
            return false;
        }
        EXPECT_EQ(MicVolume(), 9);
        return true;
    };

    int steps = 0;
    // The power goes after 0 steps, then 1, then 2, until a save has enough steps to end. Each
    // stopping point is followed by a fresh start over the files left behind.
    for (bool ended = false; !ended; ++steps)
    {
        SCOPED_TRACE(testing::Message() << "power gone after " << steps << " steps");
        ended = saveWith([steps](host::NandService& n) { n.StopAfterSteps(steps); });
        const bool loaded = nextStartLoads();
        // A cut save may leave either outcome, but one that ended must have left a profile that
        // loads.
        EXPECT_TRUE(loaded || !ended) << "a save that ended left its profile";
        // Bounds the loop in case no save ever ends.
        ASSERT_LT(steps, 100);
    }
    // The counter also rises after the save that ended, so it stands one above that save's
    // allowance. A small value would mean that hardly any stopping points were tried.
    EXPECT_GT(steps, 10) << "every step of the first save was cut";

    // Cuts at the start, inside and one byte short of the end: 61599 of the banner's 61600 bytes
    // and 262147 of the profile's 262148.
    const std::pair<const char*, uint32_t> writeCuts[] = {
        {"banner.bin", 0},        {"banner.bin", 61599},    {"Tril2Profile", 0},      {"Tril2Profile", 1},
        {"Tril2Profile", 131072}, {"Tril2Profile", 262143}, {"Tril2Profile", 262144}, {"Tril2Profile", 262147},
    };
    for (const auto& [file, bytes] : writeCuts)
    {
        SCOPED_TRACE(testing::Message() << file << " cut after " << bytes << " bytes");
        // Unlike a power loss, a short write lets the request come to its end, yet the next start
        // must find no profile. The names are captured with initializers because C++17 does not
        // let a lambda capture structured bindings directly.
        EXPECT_TRUE(saveWith([file = file, bytes = bytes](host::NandService& n) { n.CutWriteAfter(file, bytes); }));
        EXPECT_FALSE(nextStartLoads());
    }
}
