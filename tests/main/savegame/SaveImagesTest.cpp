// The profile never stands alone: the save before the last stays beside it, whole, and a damaged profile comes back
// from it; a damaged file is kept as it was found until a later save reads back whole beside a whole one before it.
#include "MemCardFixture.h"

#include "libs/vantoMC/MCChecksum.h"

#include <cstdlib>
#include <random>

namespace
{
const size_t kProfileFileSize = SaveGameManager::kSaveGameSize + 4;

std::string Flipped(std::string bytes, size_t at)
{
    bytes[at] ^= 0x10;
    return bytes;
}

std::string Grown(const std::string& bytes) { return bytes + std::string(4096, '\x5A'); }

// The ways a player's disk or another program leaves a profile.
const struct Damage
{
    const char* what;
    std::string (*apply)(const std::string& file);
} kDamages[] = {
    {"a bit flipped in the awards", [](const std::string& f) { return Flipped(f, 100); }},
    {"a bit flipped in the high scores", [](const std::string& f) { return Flipped(f, 40000); }},
    {"a bit flipped in the checksum", [](const std::string& f) { return Flipped(f, kProfileFileSize - 2); }},
    {"cut in half", [](const std::string& f) { return f.substr(0, kProfileFileSize / 2); }},
    {"emptied", [](const std::string&) { return std::string(); }},
    {"grown 4 KiB", [](const std::string& f) { return Grown(f); }},
    {"grown 4 KiB and a bit flipped", [](const std::string& f) { return Flipped(Grown(f), 40000); }},
};

class SaveImagesTest : public MemCardTest
{
protected:
    std::string Profile() const { return root + "/Tril2Profile"; }
    std::string Earlier() const { return root + "/" + MemCard::kEarlierImageName; }
    std::string Damaged() const { return root + "/" + MemCard::kDamagedImageName; }

    static void Write(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    static bool IsWhole(const std::string& file)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
        return file.size() == kProfileFileSize && vantoMC::CalcCRC32(bytes, SaveGameManager::kSaveGameSize) ==
                                                      vantoMC::StoredCRC32(bytes + SaveGameManager::kSaveGameSize);
    }

    // A save of microphone volume `volume`, run to its end; its result.
    vantoMC::eMCError SaveVolume(int volume)
    {
        MicVolume() = volume;
        results.clear();
        MemCard::Save(OnResult, nullptr);
        EXPECT_TRUE(RunRequest());
        return results.empty() ? vantoMC::kMCError_Cancelled : results.back();
    }

    // The next start's load over the properties' defaults, the library's question answered with `choice`.
    vantoMC::eMCError LoadAgain(int choice)
    {
        RestartNand(root);
        manager->Init();
        results.clear();
        messages.clear();
        MemCard::Load(OnResult, nullptr);
        EXPECT_TRUE(RunRequest(choice));
        return results.empty() ? vantoMC::kMCError_Cancelled : results.back();
    }

    bool Shown(vantoMC::eMCMsg message) const
    {
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    }

    void DamageProfile(const Damage& damage) { Write(Profile(), damage.apply(FileBytes(Profile()))); }
};
}

TEST_F(SaveImagesTest, ADamagedProfileComesBackFromTheSaveBeforeIt)
{
    for (const Damage& damage : kDamages)
    {
        SCOPED_TRACE(damage.what);
        std::filesystem::remove_all(root);
        RestartNand(root);
        ASSERT_EQ(SaveVolume(5), vantoMC::kMCError_None);
        EXPECT_FALSE(std::filesystem::exists(Earlier())) << "a first save has nothing before it";
        ASSERT_EQ(SaveVolume(6), vantoMC::kMCError_None);
        const std::string before = FileBytes(Earlier());
        ASSERT_TRUE(IsWhole(before));
        DamageProfile(damage);
        const std::string damaged = FileBytes(Profile());

        EXPECT_EQ(LoadAgain(1), vantoMC::kMCError_None);
        EXPECT_EQ(lastData, vantoMC::kLoadedEarlierImage);
        EXPECT_FALSE(Shown(vantoMC::kMCMsg_Wii_Load_Corrupt)) << "nothing to ask while a whole save is there";
        EXPECT_FALSE(Shown(vantoMC::kMCMsg_Wii_Load_Completed)) << "the caller's one box says what happened";
        EXPECT_EQ(MicVolume(), 5);
        EXPECT_EQ(FileBytes(Profile()), before) << "written back, for the next start";
        EXPECT_EQ(FileBytes(Earlier()), before);
        EXPECT_TRUE(std::string(MemCard::DamagedProfile().begin(), MemCard::DamagedProfile().end()) == damaged);
        EXPECT_TRUE(damaged.empty() ? !std::filesystem::exists(Damaged()) : FileBytes(Damaged()) == damaged)
            << "kept as it was found, when there is anything to keep";

        // The next save reads back whole: the damaged file goes, and the save it replaced is the one before.
        ASSERT_EQ(SaveVolume(7), vantoMC::kMCError_None);
        EXPECT_FALSE(std::filesystem::exists(Damaged()));
        EXPECT_EQ(FileBytes(Earlier()), before);
        EXPECT_EQ(LoadAgain(0), vantoMC::kMCError_None);
        EXPECT_EQ(lastData, 0);
        EXPECT_EQ(MicVolume(), 7);
    }
}

// Without a whole save before it the player is asked, as ever, and deleting keeps the damaged file, whatever its
// size, beside the new profile until that has a whole save before it.
TEST_F(SaveImagesTest, ADamagedProfileWithoutAWholeSaveBeforeItIsDeletedOnThePlayersWordAndKept)
{
    for (const bool earlierDamagedToo : {false, true})
    {
        for (const Damage& damage : kDamages)
        {
            SCOPED_TRACE(testing::Message()
                         << damage.what << (earlierDamagedToo ? ", the save before damaged too" : ""));
            std::filesystem::remove_all(root);
            RestartNand(root);
            ASSERT_EQ(SaveVolume(5), vantoMC::kMCError_None);
            if (earlierDamagedToo)
            {
                ASSERT_EQ(SaveVolume(6), vantoMC::kMCError_None);
                Write(Earlier(), Flipped(FileBytes(Earlier()), 100));
            }
            DamageProfile(damage);
            const std::string damaged = FileBytes(Profile());

            EXPECT_EQ(LoadAgain(1), vantoMC::kMCError_Deleted);
            EXPECT_TRUE(Shown(vantoMC::kMCMsg_Wii_Load_Corrupt));
            EXPECT_EQ(MicVolume(), 3) << "the defaults stay";
            EXPECT_FALSE(std::filesystem::exists(Profile()));
            EXPECT_TRUE(damaged.empty() || FileBytes(Damaged()) == damaged) << "kept as it was found";

            ASSERT_EQ(SaveVolume(8), vantoMC::kMCError_None) << "a new profile is made";
            EXPECT_TRUE(IsWhole(FileBytes(Profile())));
            EXPECT_TRUE(damaged.empty() || FileBytes(Damaged()) == damaged) << "until two saves are whole again";
            ASSERT_EQ(SaveVolume(9), vantoMC::kMCError_None);
            EXPECT_FALSE(std::filesystem::exists(Damaged()));
        }
    }
}

// A delete never waits on the copy it keeps: the player asked for the file to go.
TEST_F(SaveImagesTest, ADeleteWhoseKeptCopyCannotBeWrittenStillDeletes)
{
    const struct
    {
        const char* what;
        void (*fault)(host::NandService&);
    } faults[] = {
        {"the write refused",
         [](host::NandService& n) {
             n.FailNext(host::NandOp::kWrite, MemCard::kDamagedImageName, NAND_RESULT_MAXBLOCKS);
         }},
        {"no blocks left", [](host::NandService& n) { n.SetQuota(21, 64); }},
        {"no file entries left", [](host::NandService& n) { n.SetQuota(4096, 3); }},
    };
    for (const auto& fault : faults)
    {
        for (const bool byRequest : {false, true})
        {
            SCOPED_TRACE(testing::Message() << fault.what << (byRequest ? ", deleted by request" : ", asked on load"));
            std::filesystem::remove_all(root);
            RestartNand(root);
            ASSERT_EQ(SaveVolume(5), vantoMC::kMCError_None);
            DamageProfile(kDamages[5]);
            RestartNand(root);
            fault.fault(host::Nand());
            results.clear();
            if (byRequest)
                MemCard::Delete(OnResult, nullptr);
            else
                MemCard::Load(OnResult, nullptr);
            ASSERT_TRUE(RunRequest(1));
            ASSERT_EQ(results.size(), 1u);
            EXPECT_EQ(results[0], vantoMC::kMCError_Deleted);
            EXPECT_FALSE(std::filesystem::exists(Profile()));
            EXPECT_FALSE(std::filesystem::exists(Damaged()));
        }
    }
}

// A save whose file does not read back whole has not saved: the damaged file kept stays.
TEST_F(SaveImagesTest, ASaveThatDoesNotReadBackWholeFailsAndKeepsTheDamagedFile)
{
    ASSERT_EQ(SaveVolume(5), vantoMC::kMCError_None);
    ASSERT_EQ(SaveVolume(6), vantoMC::kMCError_None);
    DamageProfile(kDamages[0]);
    ASSERT_EQ(LoadAgain(0), vantoMC::kMCError_None);
    const std::string kept = FileBytes(Damaged());
    const std::string before = FileBytes(Earlier());

    // Both reads of the profile fail: the one before the write (the save before stays as it is) and the one after.
    host::Nand().FailNext(host::NandOp::kRead, "Tril2Profile", NAND_RESULT_ECC_CRIT, 2);
    manager->m_modified = true;
    EXPECT_EQ(SaveVolume(7), vantoMC::kMCError_Failed);
    EXPECT_TRUE(manager->m_modified);
    EXPECT_EQ(FileBytes(Damaged()), kept);
    EXPECT_EQ(FileBytes(Earlier()), before);
}

// The first save has no save before it: the room it asks for is the profile's and the banner's. The next asks for
// the earlier image's 17 blocks and one file entry, and later saves for nothing more.
TEST_F(SaveImagesTest, TheSaveBeforeTakesItsRoomTheFirstTimeItIsKept)
{
    const struct
    {
        const char* what;
        uint32_t blocks, entries;
        vantoMC::eMCMsg message; // kMCMsg_None: saved
    } quotas[] = {
        {"a block short", 21 + 16, 64, vantoMC::kMCMsg_Wii_NoSpacePlural},
        {"no file entry", 4096, 3, vantoMC::kMCMsg_Wii_NoINodes},
        {"room for it exactly", 21 + 17, 4, vantoMC::kMCMsg_None},
    };
    for (const auto& quota : quotas)
    {
        SCOPED_TRACE(quota.what);
        std::filesystem::remove_all(root);
        RestartNand(root);
        host::Nand().SetQuota(21, 3);
        ASSERT_EQ(SaveVolume(5), vantoMC::kMCError_None);
        host::Nand().SetQuota(quota.blocks, quota.entries);
        messages.clear();
        const vantoMC::eMCError saved = SaveVolume(6);
        if (quota.message != vantoMC::kMCMsg_None)
        {
            EXPECT_EQ(saved, vantoMC::kMCError_NoSpace);
            EXPECT_TRUE(Shown(quota.message));
            EXPECT_EQ(LoadAgain(0), vantoMC::kMCError_None);
            EXPECT_EQ(MicVolume(), 5) << "nothing written";
            continue;
        }
        EXPECT_EQ(saved, vantoMC::kMCError_None);
        EXPECT_EQ(SaveVolume(7), vantoMC::kMCError_None) << "the earlier image takes no more room";
        EXPECT_EQ(LoadAgain(0), vantoMC::kMCError_None);
        EXPECT_EQ(MicVolume(), 7);
    }
}

namespace
{
// A save killed after `steps` steps of the host's file work over a history of saves 1..`history` (microphone
// volumes), then one bit of the newest profile on the disk flipped, then the next start. What it shows.
struct KillAndFlip
{
    bool ended;       // the save ran to its end before the kill
    int newestOnDisk; // the save the profile held when the bit was flipped
    int loaded;       // what the next start loaded
    bool fromEarlier; // from the save before
    bool imagesWhole; // profile and earlier image were whole after the kill
};
}

class KillAndFlipTest : public SaveImagesTest
{
protected:
    // The history made once and kept in `pristine`.
    void MakeHistory(int history, const std::string& pristine)
    {
        std::filesystem::remove_all(root);
        RestartNand(root);
        for (int save = 1; save <= history; ++save)
            ASSERT_EQ(SaveVolume(save), vantoMC::kMCError_None);
        std::filesystem::remove_all(pristine);
        std::filesystem::copy(root, pristine, std::filesystem::copy_options::recursive);
    }

    KillAndFlip Run(int history, const std::string& pristine, int steps, size_t flipAt)
    {
        KillAndFlip seen{};
        host::StopNand();
        std::filesystem::remove_all(root);
        std::filesystem::copy(pristine, root, std::filesystem::copy_options::recursive);
        RestartNand(root);
        host::Nand().StopAfterSteps(steps);
        MicVolume() = history + 1;
        MemCard::Save(OnResult, nullptr);
        seen.ended = RunRequest(0);
        // The program is gone: what its save left is all the next start has.
        MemCard::Init();
        vantoMC::SetMsgCallback(OnMessage, nullptr);

        const std::string newest = FileBytes(Profile());
        seen.imagesWhole = IsWhole(newest) && IsWhole(FileBytes(Earlier()));
        seen.newestOnDisk = newest == FileBytes(pristine + "/Tril2Profile") ? history : history + 1;
        Write(Profile(), Flipped(newest, flipAt % newest.size()));
        const vantoMC::eMCError result = LoadAgain(0);
        seen.fromEarlier = result == vantoMC::kMCError_None && lastData == vantoMC::kLoadedEarlierImage;
        seen.loaded = result == vantoMC::kMCError_None ? MicVolume() : 0;
        return seen;
    }

    // Saves lost beyond the last one whose end was seen.
    static int LostBeyondTheLast(const KillAndFlip& seen, int history)
    {
        const int lastEnded = seen.ended ? history + 1 : history;
        return std::max(0, lastEnded - 1 - seen.loaded);
    }
};

// Killed at any step of a save, the disk holds two whole saves: with the newest damaged, the one before it loads.
TEST_F(KillAndFlipTest, AKillAtEveryStepOfASaveThenAFlippedBitLosesAtMostTheLastSave)
{
    const int history = 2;
    const std::string pristine = root + "-history";
    MakeHistory(history, pristine);
    int steps = 0;
    for (bool ended = false; !ended; ++steps)
    {
        SCOPED_TRACE(testing::Message() << "killed after " << steps << " steps");
        const KillAndFlip seen = Run(history, pristine, steps, 7919u * static_cast<size_t>(steps));
        ended = seen.ended;
        EXPECT_TRUE(seen.imagesWhole);
        EXPECT_TRUE(seen.fromEarlier);
        EXPECT_EQ(LostBeyondTheLast(seen, history), 0);
        EXPECT_LE(seen.loaded, seen.newestOnDisk);
        ASSERT_LT(steps, 200);
    }
    EXPECT_GT(steps, 20) << "every step of the save was cut";
    std::filesystem::remove_all(pristine);
}

// The sweep by hand: TRILLO_SWEEP_RUNS kills (default 500) at random steps of a save over histories of one to five
// saves, each then a bit flipped anywhere in the newest profile.
TEST_F(KillAndFlipTest, DISABLED_ByHandKillAndFlipSweep)
{
    const char* runsSetting = std::getenv("TRILLO_SWEEP_RUNS");
    const int runs = runsSetting ? std::atoi(runsSetting) : 500;
    std::mt19937 random(20261226u);
    const std::string pristine = root + "-history";
    int lost = 0, killed = 0, fromEarlier = 0, wholeAfterKill = 0;
    for (int history = 1; history <= 5; ++history)
    {
        MakeHistory(history, pristine);
        // The steps a whole save takes: the fewest after which it still ends.
        int lowest = 0, highest = 200;
        while (lowest < highest)
        {
            const int middle = (lowest + highest) / 2;
            if (Run(history, pristine, middle, 0).ended)
                highest = middle;
            else
                lowest = middle + 1;
        }
        for (int run = 0; run < runs / 5; ++run)
        {
            const int steps = std::uniform_int_distribution<int>(0, lowest - 1)(random);
            const size_t flipAt = std::uniform_int_distribution<size_t>(0, kProfileFileSize - 1)(random);
            const KillAndFlip seen = Run(history, pristine, steps, flipAt);
            killed += !seen.ended;
            fromEarlier += seen.fromEarlier;
            wholeAfterKill += seen.imagesWhole;
            // A first save has no save before it: its history's flips lose it, which is the last save.
            lost += LostBeyondTheLast(seen, history);
        }
    }
    std::printf("kill-and-flip sweep: %d runs, %d killed in the save, %d with two whole images after the kill, %d "
                "loaded from the save before; saves lost beyond the last: %d\n",
                runs / 5 * 5, killed, wholeAfterKill, fromEarlier, lost);
    EXPECT_EQ(lost, 0);
    std::filesystem::remove_all(pristine);
}
