#include "support/host/TestHost.h"

#include "host/audio/Audio.h"
#include "host/clock/Clock.h"
#include "host/os/Os.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testhost
{
namespace
{
void (*g_afterStart)() = nullptr;
void (*g_beforeStop)() = nullptr;
}

void SetAfterStart(void (*hook)()) { g_afterStart = hook; }
void SetBeforeStop(void (*hook)()) { g_beforeStop = hook; }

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
    host::StartSettings(std::make_unique<host::HostSettings>(settings));
}

void RestartClock(int retracesPerSecond)
{
    host::StartClock(std::make_unique<host::ClockService>(host::ClockMode::kVirtual, retracesPerSecond));
}

void RestartAudio() { host::StartAudio(std::make_unique<host::AudioService>(host::AudioOutputForm::kNull)); }

const char* ScratchDir()
{
    // Death tests run in a fresh copy of the test binary; it inherits the folder through the environment, so
    // both see the same files.
    static const std::string dir = [] {
        const char* inherited = std::getenv("TRILLO_TEST_SCRATCH");
        std::string path =
            inherited ? inherited : std::string(TRILLO_BINARY_DIR) + "/test-scratch/" + std::to_string(getpid());
        std::filesystem::create_directories(path);
        setenv("TRILLO_TEST_SCRATCH", path.c_str(), 1);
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
        // Death tests start the test binary afresh instead of forking it: a fork keeps only the forking thread,
        // and a child that then waits on the disc worker or any other thread would wait for ever.
        ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
        testhost::RestartSettings(testhost::DefaultSettings());
        testhost::RestartClock();
        host::StartOs(std::make_unique<host::OsService>(host::OsService::Form::kTest, -1));
        testhost::RestartAudio();
        if (testhost::g_afterStart)
            testhost::g_afterStart();
    }
    void TearDown() override
    {
        if (testhost::g_beforeStop)
            testhost::g_beforeStop();
        host::StopAudio();
        host::StopOs();
        host::StopClock();
        host::StopSettings();
    }
};

const auto* const s_environment = ::testing::AddGlobalTestEnvironment(new TestHostEnvironment);
}
