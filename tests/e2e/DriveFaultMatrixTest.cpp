// Every kind of drive fault on every kind of read a song road makes, in every program (the Nordic program's road
// begins with its language choice, whose read is faulted too): no crash, no hang, the fault's one outcome (as the
// program logs it) and the score of the road without the fault. The debug program's videos have their own test
// (VideoDriveFaultsTest). The whole table is long: the runs kept for every build are the debug program's other reads
// under the virtual clock and each fault kind once in each release program; the rest run by hand
// (--gtest_also_run_disabled_tests).
#include "DriveFaultRuns.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using drivefaults::Program;
using drivefaults::Read;

// The program, the read, the fault, the clock.
struct Case
{
    const Program* program;
    Read read;
    std::string fault;
    std::string clock;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.program->binary << " " << c.read.name << " " << c.fault << " " << c.clock;
}

class DriveFaultMatrixTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(DriveFaultMatrixTest, TheFaultShowsItsOneOutcomeAndTheSongScoresAsWithoutIt)
{
    const Case& c = GetParam();
    const drivefaults::Roads roads =
        drivefaults::RunBesideFaultless(*c.program, c.clock, c.fault, c.read,
                                        ScratchFolder(std::string("drivefault-") + c.program->binary + "-" +
                                                      c.read.name + "-" + c.fault + "-" + c.clock));
    drivefaults::ExpectOutcome(*c.program, c.clock, c.fault, c.read, roads.faulted, roads.faultless);
    drivefaults::ExpectSameScore(c.clock, roads.faulted.score, roads.faultlessScores);
}

const Program* const kReleases[] = {&drivefaults::kNtsc, &drivefaults::kNordic, &drivefaults::kEurope};

bool IsDebugVideo(const Program& program, const Read& read)
{
    return &program == &drivefaults::kDebug && std::string(read.path).find(".vid") != std::string::npos;
}

// Kept for every build: the debug program's reads other than its videos under the virtual clock, and in each release
// program each fault kind once, on a read of its own, the 50 Hz program's slow song video and a drive error on its
// language choice.
std::vector<Case> Kept()
{
    std::vector<Case> cases;
    const std::vector<Read>& reads = drivefaults::ReadKinds();
    const std::vector<std::string>& faults = drivefaults::FaultKinds();
    for (const Read& read : reads)
        for (const std::string& fault : faults)
            if (!IsDebugVideo(drivefaults::kDebug, read))
                cases.push_back({&drivefaults::kDebug, read, fault, "virtual"});
    // Each release program pairs the faults with the reads differently.
    for (size_t p = 0; p < std::size(kReleases); ++p)
        for (size_t i = 0; i < faults.size(); ++i)
            cases.push_back({kReleases[p], reads[(i + 2 * p) % reads.size()], faults[i], "virtual"});
    // The 50 Hz program's song video held back by a slow drive: the frames it waits through are no song time.
    cases.push_back({&drivefaults::kNordic, reads[0], "slow", "virtual"});
    cases.push_back({&drivefaults::kNordic, drivefaults::kLanguageChoice, "tray", "virtual"});
    return cases;
}

// The rest of the table.
std::vector<Case> ByHand()
{
    std::vector<Case> cases;
    const std::vector<std::string>& faults = drivefaults::FaultKinds();
    const std::vector<Case> kept = Kept();
    const Program* const programs[] = {&drivefaults::kDebug, &drivefaults::kNtsc, &drivefaults::kNordic,
                                       &drivefaults::kEurope};
    for (const Program* program : programs)
        for (const Read& read : drivefaults::ReadKindsOf(*program))
            for (const std::string& fault : faults)
                for (const char* clock : {"virtual", "real"})
                {
                    bool done = IsDebugVideo(*program, read);
                    for (const Case& k : kept)
                        done = done || (k.program == program && std::string(k.read.name) == read.name &&
                                        k.fault == fault && k.clock == clock);
                    if (!done)
                        cases.push_back({program, read, fault, clock});
                }
    return cases;
}

std::string Name(const ::testing::TestParamInfo<Case>& info)
{
    const Case& c = info.param;
    return std::string(c.program->binary) + "_" + c.read.name + "_" + c.fault + "_" + c.clock;
}

INSTANTIATE_TEST_SUITE_P(Kept, DriveFaultMatrixTest, ::testing::ValuesIn(Kept()), Name);
INSTANTIATE_TEST_SUITE_P(DISABLED_ByHand, DriveFaultMatrixTest, ::testing::ValuesIn(ByHand()), Name);
}
