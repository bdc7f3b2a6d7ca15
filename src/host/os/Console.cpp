#include "host/os/Console.h"

#include "base/vantoPrintf.h"
#include "host/audio/Audio.h"
#include "host/clock/Clock.h"
#include "host/disc/DiscIndex.h"
#include "host/mic/MicService.h"
#include "host/nand/Nand.h"
#include "host/os/Os.h"
#include "host/settings/SettingReader.h"
#include "host/settings/Settings.h"

#include <dirent.h>
#include <malloc.h>
#include <sched.h>
#include <unistd.h>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace
{
// The room a title may use in flash memory: 64 MiB in 16 KiB blocks, and file entries.
constexpr uint32_t kNandQuotaBlocks = 4096;
constexpr uint32_t kNandQuotaEntries = 64;
// Blocks from this size up get pages of their own, which go back to the system when the block is freed. Left to
// itself the C library raises the size as large blocks are freed and keeps their memory afterwards.
constexpr int kOwnPagesFromBytes = 128 * 1024;
// Free memory at the top of the heap is given back beyond this much; less would give back and fault in again the
// pages that each frame's smaller blocks reuse.
constexpr int kKeptFreeTopBytes = 4 * 1024 * 1024;
// One heap for every thread, as on the console: left to itself the C library gives the threads that come and go
// (loads, video decodes) heaps of their own, and each keeps the free memory its blocks leave behind.
constexpr int kHeaps = 1;

// "a, b, c and 2 more".
std::string FirstOf(std::vector<std::string> names)
{
    constexpr size_t kNamed = 3;
    if (names.size() > kNamed)
    {
        const size_t more = names.size() - kNamed;
        names.resize(kNamed);
        names.push_back(std::to_string(more) + " more");
    }
    return host::Listed(names, "and");
}

// A mistyped TRILLO_DISC, a folder of something else or a disc copied only in part would otherwise show empty screens
// or stop at the first file it lacks. Looked up as the game looks its files up: without regard to case, through links.
void RequireDisc(const std::string& root, const std::vector<std::string>& files)
{
    host::DiscIndex index;
    std::vector<std::string> missing;
    for (const std::string& file : files)
    {
        if (index.Find(root, file) < 0)
            missing.push_back(file);
    }
    if (missing.empty())
        return;
    if (missing.size() == files.size())
        std::fprintf(
            stderr,
            "No game disc at \"%s\": the folder holds none of the disc's files. Point TRILLO_DISC at the folder "
            "of the disc's files.\n",
            root.c_str());
    else
        std::fprintf(stderr,
                     "The disc at \"%s\" is not whole: it lacks %s. Point TRILLO_DISC at a whole copy of the disc.\n",
                     root.c_str(), FirstOf(missing).c_str());
    std::fflush(nullptr);
    std::_Exit(host::kExitStatusNoDisc);
}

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

void OSInit(const host::ProgramFacts& program)
{
    if (host::OsStarted())
        return;
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFromBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeTopBytes);
    mallopt(M_ARENA_MAX, kHeaps);
    auto settings = std::make_unique<host::HostSettings>(
        host::HostSettings::FromEnvironment(program.tvDefault, ProgramDirectory(), program.languages));
    RequireDisc(settings->discRoot, program.discFiles);
    auto clock =
        std::make_unique<host::ClockService>(settings->clockMode, settings->RetracesPerSecond(), settings->frameCap);
    // The loads the program waits for hold the virtual clock, so its runs repeat exactly on any machine.
    clock->SetLoadsHoldClock(true);
    auto os = std::make_unique<host::OsService>(host::OsService::Form::kReal, settings->exitAfterFrames);
    PrintLogInReleasePrograms(settings->releaseLog);
    host::StartSettings(std::move(settings));
    host::StartClock(std::move(clock));
    host::StartMics(
        host::MicService::FromSettings(host::Settings().mic1, host::Settings().mic2, {}, host::Settings().cancelEcho));
    host::StartOs(std::move(os));
    host::StartNand(std::make_unique<host::NandService>(host::Settings().nandRoot + "/" + program.name,
                                                        kNandQuotaBlocks, kNandQuotaEntries));
    host::Clock().SetRetraceListener([] {
        host::Os().PumpEvents();
        host::Os().CountFrame();
    });
    host::Clock().SetWaitListener([] { host::Os().PumpEvents(); });
    // Under the virtual clock the sound is mixed in clock steps, so runs repeat exactly.
    host::StartAudio(std::make_unique<host::AudioService>(host::Clock().IsVirtual() ? host::AudioOutputForm::kNull
                                                                                    : host::AudioOutputForm::kSdl));
    if (!host::Settings().soundOut.empty())
        host::Audio().WriteOutputTo(host::Settings().soundOut);
}

void SCInit() {}
int SCCheckStatus() { return 0; }
unsigned char SCGetAspectRatio() { return host::Settings().wideScreen ? 1 : 0; }
unsigned char SCGetLanguage() { return host::Settings().languageCode; }
int VIGetTvFormat() { return host::Settings().tvFormat; }

void OSSetResetCallback(void (*callback)()) { host::Os().SetResetCallback(callback); }
void OSSetPowerCallback(void (*callback)()) { host::Os().SetPowerCallback(callback); }
void OSYieldThread() { sched_yield(); }

// The system's thread list is the process's tasks; one that cannot be read is as broken as a corrupt list.
int OSCheckActiveThreads()
{
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        OSFatal("OSCheckActiveThreads: the thread list cannot be read");
    int active = 0;
    while (const dirent* entry = readdir(tasks))
        active += entry->d_name[0] != '.' ? 1 : 0;
    closedir(tasks);
    return active;
}

void OSSleepMicroseconds(unsigned long long micros)
{
    // Under the virtual clock only retraces move time, and nothing else runs them while this thread waits.
    if (host::ClockStarted() && host::Clock().IsVirtual())
        return;
    std::this_thread::sleep_for(std::chrono::microseconds(micros));
}
void OSRestart(unsigned int) { host::Os().Exit(host::SystemExit::kRestart); }
void OSReturnToMenu() { host::Os().Exit(host::SystemExit::kReturnToMenu); }
void OSReturnToDataManager() { host::Os().Exit(host::SystemExit::kReturnToDataManager); }
void OSShutdownSystem() { host::Os().Exit(host::SystemExit::kShutdown); }

void OSFatal(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
    std::fflush(nullptr);
    std::_Exit(host::kExitStatusFatal);
}
