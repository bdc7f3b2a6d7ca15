#include "base/Edition.h"
#include "base/vantoPrintf.h"
#include "host/os/Console.h"
#include "host/os/Os.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/app/Trillo.h"
#include "main/config/CMDLineHelper.h"

#include <string>
#include <vector>

namespace
{
// SIGTERM and SIGINT press power from the program's first instruction on: the loader runs the program's pre-initialisers
// before any shared library's initialiser and before every constructor of ours, which together take most of the
// start before main.
void CatchTerminateFirst() { host::CatchTerminateSignal(); }
__attribute__((section(".preinit_array"), used)) void (*const s_catchTerminateFirst)() = CatchTerminateFirst;
}

int main(int argc, char** argv)
{
    // The host clock starts in OSInit, so the first time stamp reads the clock's zero.
    vantoPrintf("tic\t\t%u\n", 0u);
    const Edition& edition = CurrentEdition();
    // Every start reads the string tables first: a disc without their folder is no disc of the game.
    OSInit(host::ProgramFacts{edition.programName, edition.tvFamily == TvFamily::kPal ? host::kTvPal : host::kTvNtsc,
                              "strings"});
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
