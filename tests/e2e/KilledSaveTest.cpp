// The debug program killed (SIGKILL) at a random moment of the options walk, whose four saves make the profile, then
// the volume, the size and the theme; then one bit of the newest profile on the disk flipped; then the next start.
// It loads the save before the newest one at worst: no save is lost beyond the last. By hand (TRILLO_SWEEP_RUNS runs,
// 40 by default), since each run plays a few seconds of the program twice.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace
{
// Which of the walk's saves a profile file holds (1 the new profile .. 4 the theme); 0 when the inspector refuses it.
int SaveOfProfile(const std::string& file)
{
    const RunResult report = InspectProfile(file);
    if (report.status != 0)
        return 0;
    const auto value = [&report](const char* property) {
        std::smatch match;
        const std::regex line(std::string(property) + " \\(offset [0-9]+, 4 bytes\\): (-?[0-9]+)");
        return std::regex_search(report.output, match, line) ? std::stoi(match[1]) : -1;
    };
    return 1 + (value("kMicrophone2Volume") == 4) + (value("kScreenSizeEnum") == 4) + (value("kSkinID") == 1);
}
}

TEST(KilledSaveTest, DISABLED_ByHandKilledAnywhereThenAFlippedBitLosesNoSaveBeyondTheLast)
{
    const char* runsSetting = std::getenv("TRILLO_SWEEP_RUNS");
    const int runs = runsSetting ? std::atoi(runsSetting) : 40;
    const std::string dir = ScratchFolder("killed-save");
    std::mt19937 random(20261226u);
    std::vector<std::string> walks, starts;
    std::vector<size_t> flips;
    for (int run = 0; run < runs; ++run)
    {
        const std::string nand = dir + "/" + std::to_string(run);
        // The walk's saves fall between about 1 s and 6 s of its run (two at once).
        const double killAt = std::uniform_real_distribution<double>(1.0, 6.0)(random);
        walks.push_back(Headless("trillo_debug -skipSplash -autoPlay autotest/optionswalk.lua",
                                 "TRILLO_EXIT_AFTER=4600 TRILLO_NAND=" + nand + " TRILLO_HOST_DIR=" + nand) +
                        " >/dev/null 2>&1 & p=$!; sleep " + std::to_string(killAt) +
                        "; kill -9 $p 2>/dev/null; wait $p");
        starts.push_back(Headless("trillo_debug -skipSplash -autoPlay autotest/savecheck.lua",
                                  "TRILLO_EXIT_AFTER=2000 TRILLO_NAND=" + nand + " TRILLO_HOST_DIR=" + nand));
        flips.push_back(std::uniform_int_distribution<size_t>(0, 262147)(random));
    }
    RunAll(walks, 2);

    int lost = 0, unreadable = 0, withProfile = 0, inACommit = 0, fromEarlier = 0;
    std::vector<int> newest(static_cast<size_t>(runs), 0);
    for (int run = 0; run < runs; ++run)
    {
        const std::string folder = dir + "/" + std::to_string(run) + "/trillo_debug";
        std::error_code missing;
        for (const auto& entry : std::filesystem::directory_iterator(folder, missing))
            inACommit += entry.path().extension() == ".tmp";
        const std::string profile = folder + "/Tril2Profile";
        if (!std::filesystem::exists(profile))
            continue;
        ++withProfile;
        newest[static_cast<size_t>(run)] = SaveOfProfile(profile);
        unreadable += newest[static_cast<size_t>(run)] == 0;
        std::string bytes = ReadFile(profile);
        bytes[flips[static_cast<size_t>(run)] % bytes.size()] ^= static_cast<char>(1 << (run % 8));
        std::ofstream(profile, std::ios::binary | std::ios::trunc) << bytes;
    }
    const std::vector<RunResult> next = RunAll(starts, 2);
    for (int run = 0; run < runs; ++run)
    {
        SCOPED_TRACE(testing::Message() << "run " << run);
        EXPECT_EQ(next[static_cast<size_t>(run)].status, 0);
        const int before = newest[static_cast<size_t>(run)];
        if (before == 0)
            continue;
        fromEarlier += Occurrences(next[static_cast<size_t>(run)].output, "Save box MEMCARD_Earlier_Save_Loaded\n");
        const int loaded = SaveOfProfile(dir + "/" + std::to_string(run) + "/trillo_debug/Tril2Profile");
        EXPECT_GE(loaded, before - 1) << "the newest held save " << before;
        lost += std::max(0, before - 1 - loaded);
    }
    int held[5] = {};
    for (const int save : newest)
        ++held[save];
    std::printf("killed-save sweep: %d runs, %d left a profile (%d unreadable; newest the walk's save 1: %d, 2: %d, "
                "3: %d, 4: %d), %d killed inside a commit, %d loaded the save before; saves lost beyond the last: %d\n",
                runs, withProfile, unreadable, held[1], held[2], held[3], held[4], inACommit, fromEarlier, lost);
    EXPECT_EQ(unreadable, 0);
    EXPECT_EQ(lost, 0);
    std::system(("rm -rf " + dir).c_str());
}
