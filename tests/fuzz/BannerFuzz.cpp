// The save banner: its picture and an icon read from the disc and written with the profile by a save.
#include "fuzz/FuzzHost.h"
#include "fuzz/FuzzSave.h"

#include "main/savegame/MemCard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartSaveData();
    fuzz::WriteDiscFile("test/wii_save_banner.tex", data, size);
    fuzz::WriteDiscFile("test/wii_save_icon3.tex", data, size);
    fuzz::ReloadSavePictures();
    MemCard::Save(nullptr, nullptr);
    fuzz::RunSaveRequest();
    return 0;
}
