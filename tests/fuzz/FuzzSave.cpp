#include "fuzz/FuzzSave.h"

#include "fuzz/FuzzHost.h"
#include "libs/vantoMC/vantoMC.h"
#include "main/savegame/MemCard.h"
#include "main/savegame/SaveGameManager.h"
#include "main/utils/Language.h"

namespace fuzz
{
namespace
{
bool g_pendingChoice = false;

void OnMessage(vantoMC::MsgCallbackParams params) { g_pendingChoice = params.options[0] != vantoMC::kMCMsg_None; }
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
}
