#include "base/Edition.h"
#include "base/vantoPrintf.h"
#include "host/os/Console.h"
#include "host/os/Os.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/app/Trillo.h"
#include "main/audio/SoundInterface.h"
#include "main/config/CMDLineHelper.h"
#include "main/data/ContentPackLoader.h"
#include "main/utils/Language.h"

#include <string>
#include <vector>

namespace
{
// SIGTERM and SIGINT press power from the program's first instruction on: the loader runs the program's pre-initialisers
// before any shared library's initialiser and before every constructor of ours, which together take most of the
// start before main. Until then the launcher holds them back (Launcher.cpp).
void CatchTerminateFirst() { host::CatchTerminateSignal(); }
__attribute__((section(".preinit_array"), used)) void (*const s_catchTerminateFirst)() = CatchTerminateFirst;

// What every start reads and no disc of the program lacks: the string tables, the front end's sound bank (the debug
// program stops without it) and the song catalogue.
std::vector<std::string> FilesOnEveryDisc()
{
    std::vector<std::string> files = Language::DiscFiles();
    files.push_back(Audio::SoundInterface::FrontEndBankFile());
    files.push_back(Data::kContentFile);
    return files;
}
}

int main(int argc, char** argv)
{
    // The host clock starts in OSInit, so the first time stamp reads the clock's zero.
    vantoPrintf("tic\t\t%u\n", 0u);
    const Edition& edition = CurrentEdition();
    OSInit(host::ProgramFacts{edition.programName, edition.tvFamily == TvFamily::kPal ? host::kTvPal : host::kTvNtsc,
                              FilesOnEveryDisc(), Language::StartLanguageNames()});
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
