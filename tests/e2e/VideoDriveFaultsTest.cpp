// Each kind of drive fault played into a read of a video, the song's or the menus', under either clock: a drive error
// shows its message with the sound off until the drive answers, a song the error meets pauses and goes on from its
// pause menu, a slow drive holds the picture and the song with it; the program never stops, and the song scores what
// it scores without the fault. Each run has a hard time limit, since such a fault used to hang or crash the program.
#include "DriveFaultRuns.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{
using drivefaults::kDebug;

// The read, the fault, the clock.
using Case = std::tuple<drivefaults::Read, std::string, std::string>;

class VideoDriveFaultsTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(VideoDriveFaultsTest, TheFaultShowsItsOneOutcomeAndTheSongScoresAsWithoutIt)
{
    const auto& [read, fault, clock] = GetParam();
    const drivefaults::Roads roads = drivefaults::RunBesideFaultless(
        kDebug, clock, fault, read, ScratchFolder(std::string("videofault-") + read.name + "-" + fault + "-" + clock));
    drivefaults::ExpectOutcome(kDebug, clock, fault, read, roads.faulted, roads.faultless);
    drivefaults::ExpectSameScore(clock, roads.faulted.score, roads.faultlessScores);
}

std::string Name(const ::testing::TestParamInfo<Case>& info)
{
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param) + "_" + std::get<2>(info.param);
}

const auto kVideos = ::testing::Values(drivefaults::ReadKinds()[0], drivefaults::ReadKinds()[1]);

INSTANTIATE_TEST_SUITE_P(EachFault, VideoDriveFaultsTest,
                         ::testing::Combine(kVideos, ::testing::ValuesIn(drivefaults::FaultKinds()),
                                            ::testing::Values("virtual")),
                         Name);
// A real-clock road lasts as long as its song, the faultless one too: every build runs the drive error that once
// crashed the song, the rest of the kinds run by hand (--gtest_also_run_disabled_tests).
INSTANTIATE_TEST_SUITE_P(RealClock, VideoDriveFaultsTest,
                         ::testing::Combine(::testing::Values(drivefaults::ReadKinds()[0]), ::testing::Values("tray"),
                                            ::testing::Values("real")),
                         Name);
std::vector<Case> RealClockByHand()
{
    std::vector<Case> cases;
    for (const drivefaults::Read& read : {drivefaults::ReadKinds()[0], drivefaults::ReadKinds()[1]})
        for (const std::string& fault : drivefaults::FaultKinds())
            if (std::string(read.name) != "SongVideo" || fault != "tray")
                cases.emplace_back(read, fault, "real");
    return cases;
}
INSTANTIATE_TEST_SUITE_P(DISABLED_RealClockByHand, VideoDriveFaultsTest, ::testing::ValuesIn(RealClockByHand()), Name);
}
