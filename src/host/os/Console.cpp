#include "host/os/Console.h"

#include "editions/Edition.h"
#include "host/clock/Clock.h"
#include "host/os/Os.h"
#include "host/settings/Settings.h"

#include <climits>
#include <sched.h>
#include <string>
#include <unistd.h>

namespace
{
std::string ProgramDirectory()
{
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return ".";
    std::string exe(path, static_cast<size_t>(length));
    size_t slash = exe.rfind('/');
    return slash == std::string::npos ? "." : exe.substr(0, slash);
}
}

void OSInit()
{
    if (host::OsStarted())
        return;
    auto settings = std::make_unique<host::HostSettings>(
        host::HostSettings::FromEnvironment(CurrentEdition(), ProgramDirectory()));
    auto clock = std::make_unique<host::ClockService>(settings->clockMode, settings->RetracesPerSecond());
    auto os = std::make_unique<host::OsService>(host::OsService::Form::kReal, settings->exitAfterFrames);
    host::StartSettings(std::move(settings));
    host::StartClock(std::move(clock));
    host::StartOs(std::move(os));
    host::Clock().SetRetraceListener([] { host::Os().PumpEvents(); });
}

void SCInit() {}
int SCCheckStatus() { return 0; }
unsigned char SCGetAspectRatio() { return host::Settings().wideScreen ? 1 : 0; }
unsigned char SCGetLanguage() { return host::Settings().languageCode; }
int VIGetTvFormat() { return host::Settings().tvFormat; }

void OSSetResetCallback(void (*callback)()) { host::Os().SetResetCallback(callback); }
void OSSetPowerCallback(void (*callback)()) { host::Os().SetPowerCallback(callback); }
void OSYieldThread() { sched_yield(); }
void OSRestart(unsigned int) { host::Os().Exit(host::SystemExit::kRestart); }
void OSReturnToMenu() { host::Os().Exit(host::SystemExit::kReturnToMenu); }
void OSReturnToDataManager() { host::Os().Exit(host::SystemExit::kReturnToDataManager); }
void OSShutdownSystem() { host::Os().Exit(host::SystemExit::kShutdown); }
