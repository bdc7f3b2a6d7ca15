#include "base/Edition.h"
#include "base/vantoPrintf.h"
#include "host/os/Console.h"
#include "host/os/Os.h"
#include "host/settings/Settings.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/app/Trillo.h"
#include "main/config/CMDLineHelper.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace
{
// SIGTERM and SIGINT press power from the program's first instruction on: the loader runs the program's pre-initialisers
// before any shared library's initialiser and before every constructor of ours, which together take most of the
// start before main.
void CatchTerminateFirst() { host::CatchTerminateSignal(); }
__attribute__((section(".preinit_array"), used)) void (*const s_catchTerminateFirst)() = CatchTerminateFirst;

// Every start reads the string tables first; a folder without them is no disc of this game (a mistyped TRILLO_DISC,
// a folder of something else), and the program stops before its window opens rather than show an empty screen.
void RequireDisc()
{
    const std::string& root = host::Settings().discRoot;
    std::error_code error;
    if (std::filesystem::is_directory(root + "/strings", error))
        return;
    std::fprintf(stderr,
                 "No game disc at \"%s\": the folder has no strings/ of the game's texts. Point TRILLO_DISC at the "
                 "folder of the disc's files.\n",
                 root.c_str());
    std::fflush(nullptr);
    std::_Exit(host::kExitStatusNoDisc);
}
}

int main(int argc, char** argv)
{
    // The host clock starts in OSInit, so the first time stamp reads the clock's zero.
    vantoPrintf("tic\t\t%u\n", 0u);
    const Edition& edition = CurrentEdition();
    OSInit(host::ProgramFacts{edition.programName, edition.tvFamily == TvFamily::kPal ? host::kTvPal : host::kTvNtsc});
    RequireDisc();
    host::Os().SetRestartCommand(std::vector<std::string>(argv, argv + argc));
    vantoPrintf("Trillo 2\n");
    SCInit();
    while (SCCheckStatus() != 0)
    {
    }
    vantoPrintf("tic\t\t%u\n", GetCurrentTimeMicro());
    if (edition.hasCommandLine)
    {
        CMDLineHelper::Init();
        CMDLineHelper::ProcessCommands(argv, argc);
    }

    WiiInit();
    TRIL_Init();
    for (;;)
        RunFrame();
}
