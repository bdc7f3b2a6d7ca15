#pragma once

#include "host/settings/Settings.h"

#include <string>
#include <vector>

// The console's own start-up and system-setting calls, as the game makes them.

namespace host
{
// What the console knows of the running program without asking it: its name, which names its save folder, and
// the television format its region's console defaults to.
struct ProgramFacts
{
    const char* name;
    TvFormat tvDefault;
    // Files every disc of the program holds: a disc root lacking any is no whole disc of the program, and the program
    // names what it lacks and stops before anything opens. Empty to take any folder.
    std::vector<std::string> discFiles = {};
    // The languages TRILLO_LANGUAGE may name (see HostSettings::FromEnvironment); empty for any it knows.
    std::vector<std::string> languages = {};
};
}

// Starts the host services the program runs on: settings from the environment, the clock, the os.
void OSInit(const host::ProgramFacts& program);
void SCInit();
// 0 when the system settings are ready.
int SCCheckStatus();
// 1 for 16:9, 0 for 4:3.
unsigned char SCGetAspectRatio();
unsigned char SCGetLanguage();
// The television format (host::TvFormat values).
int VIGetTvFormat();

void OSSetResetCallback(void (*callback)());
void OSSetPowerCallback(void (*callback)());
void OSYieldThread();
// Checks the system's thread list (a broken one stops the program) and answers how many threads are alive.
int OSCheckActiveThreads();
// Blocks the calling thread for that many microseconds; under the virtual clock it returns at once.
void OSSleepMicroseconds(unsigned long long micros);
[[noreturn]] void OSRestart(unsigned int code);
[[noreturn]] void OSReturnToMenu();
[[noreturn]] void OSReturnToDataManager();
[[noreturn]] void OSShutdownSystem();
// The system's fatal stop: shows the message and ends the program.
[[noreturn]] void OSFatal(const char* message);
