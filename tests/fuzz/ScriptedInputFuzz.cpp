// Scripted-input scripts: a script started as -autoPlay starts it, then run for some frames through the screens a
// session visits.
#include "fuzz/FuzzHost.h"

#include "main/ui/AutoPad.h"

namespace
{
const char kScript[] = "autotest/default.lua";
const char* const kScreens[] = {"VantoModeLogo", "MemoryCard", "TitleScreen", "SongSelect"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartHost();
    fuzz::WriteDiscFile(kScript, data, size);
    if (AutoPad::Start(kScript))
    {
        for (const char* screen : kScreens)
        {
            AutoPad::InformOfEnterScreen(screen);
            // Presses come a second apart, the first two seconds after the screen is entered.
            for (int step = 0; step < 24; ++step)
                AutoPad::Update(0.25f);
        }
    }
    AutoPad::Shutdown();
    return 0;
}
