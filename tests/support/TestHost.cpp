/*
 * Sets up the host services that tests in this program share, and lets single tests restart the
 * settings or clock. A global GoogleTest environment starts them before the first test and stops
 * them after the last.
 */
#include "support/TestHost.h"

#include "host/clock/Clock.h"
#include "host/os/Os.h"
#include "main/io/FileHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace testhost
{
host::HostSettings DefaultSettings()
{
    host::HostSettings settings;
    settings.discRoot = TRILLO_DISC_DIR;
    settings.nandRoot = std::string(ScratchDir()) + "/nand";
    settings.hostDir = ScratchDir();
    settings.clockMode = host::ClockMode::kVirtual;
    return settings;
}

void RestartSettings(const host::HostSettings& settings)
{
    // The service gets its own copy, so the caller may change or drop its settings afterwards.
    host::StartSettings(std::make_unique<host::HostSettings>(settings));
}

void RestartClock(int retracesPerSecond)
{
    host::StartClock(std::make_unique<host::ClockService>(host::ClockMode::kVirtual, retracesPerSecond));
}

const char* ScratchDir()
{
    // Built once, on first use; being static, the string keeps the returned pointer valid. The
    // process id keeps test programs running side by side apart.
    static const std::string dir = [] {
        std::string path = std::string(TRILLO_BINARY_DIR) + "/test-scratch/" + std::to_string(getpid());
        std::filesystem::create_directories(path);
        return path;
    }();
    return dir.c_str();
}
}

namespace
{
class TestHostEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        testhost::RestartSettings(testhost::DefaultSettings());
        testhost::RestartClock();
        host::StartOs(std::make_unique<host::OsService>(host::OsService::Form::kTest, -1));
        // Game files are read through the disc source chain, as after start-up.
        IO_Init();
    }
    void TearDown() override
    {
        host::StopOs();
        host::StopClock();
        host::StopSettings();
    }
};

// Registration happens during static initialisation, ahead of the test run, and GoogleTest takes
// ownership of the object.
const auto* const s_environment = ::testing::AddGlobalTestEnvironment(new TestHostEnvironment);
}
