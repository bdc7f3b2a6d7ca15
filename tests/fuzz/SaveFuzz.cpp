// The profile file: loaded from save memory through the save library into the save manager's buffer, its
// properties read back and repaired, then saved again; the profile inspector's report read over the same bytes.
// The input lies over a default profile and gets a sound checksum, so it reaches the property readers; the same
// bytes as a whole file (checksum and all) test the library's own checks.
#include "fuzz/FuzzHost.h"
#include "fuzz/FuzzSave.h"

#include "main/savegame/MemCard.h"
#include "main/savegame/ProfileReport.h"
#include "main/savegame/SaveGameManager.h"

#include <sstream>
#include <vector>

namespace
{
void LoadAndSaveAgain(SaveGameManager& manager, const std::vector<uint8_t>& file)
{
    manager.RevertToDefaults();
    fuzz::WriteSaveFile("Tril2Profile", file);
    MemCard::Load(nullptr, nullptr);
    fuzz::RunSaveRequest();
    if (manager.ValidateVersion())
        manager.SerializeData();
    std::ostringstream report;
    WriteProfileReport(file.data(), file.size(), report);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SaveGameManager& manager = fuzz::StartSaveData();

    static std::vector<uint8_t> file;
    fuzz::WholeSaveFile(manager, data, size, file);
    LoadAndSaveAgain(manager, file);

    file.assign(data, data + size);
    LoadAndSaveAgain(manager, file);
    return 0;
}
