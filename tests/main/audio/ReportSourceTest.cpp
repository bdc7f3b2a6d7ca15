/*
 * Checks that Audio::ReportSource logs the RMS and size of each block from its source.
 */
#include "main/audio/ReportSource.h"

#include "support/main/ScriptedAudioSource.h"

#include <gtest/gtest.h>

namespace
{

TEST(ReportSourceTest, LogsTheLevelOfEachBlockAndPassesItOn)
{
    auto* leaf = new ScriptedAudioSource();
    leaf->Queue({0.5f, -0.5f, 0.5f, -0.5f});
    Audio::ReportSource report(*leaf);

    testing::internal::CaptureStdout();
    report.Update(0.0f);
    // The queue is empty by now, so the line carries no level.
    report.Update(0.0f);
    const std::string log = testing::internal::GetCapturedStdout();

    EXPECT_EQ("RMS: 0.500000 over 4 values\nRMS: 0 values\n", log);
    EXPECT_EQ(0u, report.NumValues());
}

} // namespace
