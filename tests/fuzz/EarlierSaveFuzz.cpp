// The save before the last, read when the profile beside it is damaged: the save library loads it in the profile's
// place and writes it back, and the save-data check reads what went with the damaged profile from both files. The
// input lies over a default profile with a sound checksum as the save before (so it reaches the property readers),
// beside the same bytes as the damaged profile; then the input as a whole file is the save before, beside a damaged
// default profile, which tests the library's own checks of it.
#include "fuzz/FuzzHost.h"
#include "fuzz/FuzzSave.h"

#include "main/savegame/LostProgress.h"
#include "main/savegame/MemCard.h"
#include "main/savegame/SaveGameManager.h"

#include <cstdio>
#include <vector>

namespace
{
bool g_loadedEarlier = false;

void OnLoaded(void*, vantoMC::eMCError error, int data)
{
    g_loadedEarlier = error == vantoMC::kMCError_None && data == vantoMC::kLoadedEarlierImage;
}

void LoadBeside(SaveGameManager& manager, const std::vector<uint8_t>& earlier, const std::vector<uint8_t>& profile)
{
    manager.RevertToDefaults();
    fuzz::WriteSaveFile(MemCard::kEarlierImageName, earlier);
    fuzz::WriteSaveFile("Tril2Profile", profile);
    // Each input's damaged profile is kept afresh.
    std::remove((fuzz::NandRoot() + "/" + MemCard::kDamagedImageName).c_str());
    g_loadedEarlier = false;
    MemCard::Load(OnLoaded, nullptr);
    fuzz::RunSaveRequest();
    // The save-data check reads it only past the version check, but any image must be safe to read.
    if (g_loadedEarlier)
        saveimage::ProgressLost(MemCard::DamagedProfile(), manager.GetSaveGameRawData());
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SaveGameManager& manager = fuzz::StartSaveData();
    static std::vector<uint8_t> whole, damagedDefault;
    if (damagedDefault.empty())
    {
        fuzz::WholeSaveFile(manager, nullptr, 0, damagedDefault);
        damagedDefault.back() ^= 0x01;
    }
    const std::vector<uint8_t> input(data, data + size);

    fuzz::WholeSaveFile(manager, data, size, whole);
    LoadBeside(manager, whole, input);
    LoadBeside(manager, input, damagedDefault);
    return 0;
}
