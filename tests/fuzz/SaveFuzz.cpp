// The profile file: loaded from save memory through the save library into the save manager's buffer, its
// properties read back and repaired, then saved again; the profile inspector's report read over the same bytes.
// The input lies over a default profile and gets a sound checksum, so it reaches the property readers; the same
// bytes as a whole file (checksum and all) test the library's own checks.
#include "fuzz/FuzzHost.h"
#include "fuzz/FuzzSave.h"

#include "libs/vantoMC/MCChecksum.h"
#include "main/savegame/MemCard.h"
#include "main/savegame/ProfileReport.h"
#include "main/savegame/SaveGameManager.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace
{
void WriteProfile(const std::vector<uint8_t>& bytes)
{
    std::ofstream file(fuzz::NandRoot() + "/Tril2Profile", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void LoadAndSaveAgain(SaveGameManager& manager, const std::vector<uint8_t>& file)
{
    manager.RevertToDefaults();
    WriteProfile(file);
    MemCard::Load(nullptr, nullptr);
    fuzz::RunSaveRequest();
    if (manager.ValidateVersion())
        manager.SerializeData();
    std::ostringstream report;
    WriteProfileReport(file.data(), file.size(), report);
}

const std::vector<uint8_t>& DefaultImage(SaveGameManager& manager)
{
    static const std::vector<uint8_t> image = [&manager] {
        manager.SerializeData();
        const uint8_t* raw = manager.GetSaveGameRawData();
        return std::vector<uint8_t>(raw, raw + SaveGameManager::kSaveGameSize);
    }();
    return image;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SaveGameManager& manager = fuzz::StartSaveData();

    // One buffer for every input: a fresh image and its checksum's regrowth cost more than the rest of an input.
    static std::vector<uint8_t> file;
    const std::vector<uint8_t>& image = DefaultImage(manager);
    file.reserve(image.size() + 4);
    file.assign(image.begin(), image.end());
    std::memcpy(file.data(), data, std::min(size, file.size()));
    const unsigned long crc = vantoMC::CalcCRC32(file.data(), static_cast<int>(file.size()));
    for (int shift = 24; shift >= 0; shift -= 8)
        file.push_back(static_cast<uint8_t>(crc >> shift));
    LoadAndSaveAgain(manager, file);

    file.assign(data, data + size);
    LoadAndSaveAgain(manager, file);
    return 0;
}
