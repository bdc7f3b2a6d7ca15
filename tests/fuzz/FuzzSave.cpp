#include "fuzz/FuzzSave.h"

#include "fuzz/FuzzHost.h"
#include "libs/vantoMC/MCChecksum.h"
#include "libs/vantoMC/vantoMC.h"
#include "main/savegame/MemCard.h"
#include "main/savegame/SaveGameManager.h"
#include "main/utils/Language.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fuzz
{
namespace
{
bool g_pendingChoice = false;

void OnMessage(vantoMC::MsgCallbackParams params) { g_pendingChoice = params.options[0] != vantoMC::kMCMsg_None; }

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

SaveGameManager& StartSaveData()
{
    StartHost();
    if (!SaveGameManager::m_pInstance)
    {
        // Default player names are texts of the string table.
        Language::Init();
        SaveGameManager::Create();
        SaveGameManager::GetInstance()->Init();
        ReloadSavePictures();
    }
    return *SaveGameManager::GetInstance();
}

void ReloadSavePictures()
{
    MemCard::Init();
    vantoMC::SetMsgCallback(OnMessage, nullptr);
}

void RunSaveRequest()
{
    // Each step moves the library's clock a whole second: its message delays give a reader time, which a harness
    // does not need, and every completion still arrives between steps.
    for (int step = 0; step < 2000 && MemCard::IsOpActive(); ++step)
    {
        vantoMC::Update(1.0f);
        if (g_pendingChoice && MemCard::IsOpActive())
        {
            g_pendingChoice = false;
            vantoMC::MsgResultCallback(0);
        }
    }
}

void WriteSaveFile(const char* name, const std::vector<uint8_t>& bytes)
{
    // The program's folder is there once anything was saved; a file put there first makes it.
    std::filesystem::create_directories(NandRoot());
    std::ofstream file(NandRoot() + "/" + name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WholeSaveFile(SaveGameManager& manager, const uint8_t* data, size_t size, std::vector<uint8_t>& file)
{
    const std::vector<uint8_t>& image = DefaultImage(manager);
    file.reserve(image.size() + 4);
    file.assign(image.begin(), image.end());
    if (size > 0)
        std::memcpy(file.data(), data, std::min(size, file.size()));
    const unsigned long crc = vantoMC::CalcCRC32(file.data(), static_cast<int>(file.size()));
    for (int shift = 24; shift >= 0; shift -= 8)
        file.push_back(static_cast<uint8_t>(crc >> shift));
}
}
