/*
 * Runs the game's save-data requests through the vantoMC library, one at a time. A request first
 * passes RefuseWhileBusy, then Start opens the operation, the request adds its files, and
 * BeginMCOp sets it going. The library reports to Callback, which updates the save manager, ends
 * the busy state and calls the requester's own callback. AutoSave sits on top and keeps the home
 * menu disabled while its save runs. Init has to come first, because the requests use the
 * directory, profile name and pictures it sets up.
 */
#include "main/savegame/MemCard.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "host/nand/Nand.h"
#include "libs/vantoMC/MCBanner.h"
#include "main/app/Reset.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/messagebox/MessageBox.h"
#include "main/savegame/SaveGameManager.h"
#include "main/savegame/SavePicture.h"

#include <cstdio>
#include <cstring>

char MemCard::m_MCDir[64];
char MemCard::m_ProfileName[64];
std::vector<uint8_t> MemCard::m_saveIcon[MemCard::kIconFrames];
std::vector<uint8_t> MemCard::m_saveBanner;
vantoMC::OpCallback MemCard::m_LastCallback = nullptr;
vantoMC::eMCOp MemCard::m_LastOp = vantoMC::kMCOp_Save;
// True from Start until Callback; while it is set, the remembered callback and operation belong to
// the running request.
bool MemCard::m_bOpActive = false;
std::vector<uint8_t> MemCard::m_damagedProfile;
bool AutoSave::g_homeMenuWii_enabled = false;

namespace
{
// The save's title on the console's data screens (the catalogue's game name, once a catalogue is loaded).
const char* GameTitle() { return ""; }

// Null while there is no front end, so both users test the result before they touch the menu.
Frontend::WiiHomeMenuScreen* HomeMenuScreen() { return Frontend::g_FE ? Frontend::g_FE->m_wiiHomeMenu : nullptr; }
}

void MemCard::Init()
{
    long result = NANDGetHomeDir(m_MCDir);
    VANTO_ASSERT(result == NAND_RESULT_OK);
    std::strcpy(m_ProfileName, "Tril2Profile");
    for (int i = 0; i < kIconFrames; ++i)
    {
        char path[64];
        // The picture files count from 1 and the array from 0, so m_saveIcon[0] comes from
        // wii_save_icon1.tex and m_saveIcon[7] from wii_save_icon8.tex.
        std::snprintf(path, sizeof(path), "test/wii_save_icon%d.tex", i + 1);
        m_saveIcon[i] = LoadSavePicture(path, vantoMC::NAND_BANNER_ICON_SIZE);
    }
    m_saveBanner = LoadSavePicture("test/wii_save_banner.tex", vantoMC::NAND_BANNER_TEXTURE_SIZE);
    m_bOpActive = false;
    vantoMC::Init(nullptr);
    Frontend::MessageBox::InitialiseMsgToStringMap();
}

bool MemCard::RefuseWhileBusy(vantoMC::OpCallback callback, void* param)
{
    // One request at a time: a second one is refused at once and the running one goes on untouched.
    VANTO_ASSERT_MSG(!m_bOpActive, "a save-data request is already running");
    if (!m_bOpActive)
        return false;
    // The refusal reaches the caller's callback before the request method returns, so a caller
    // must be ready for it inside its own call. A null callback is allowed.
    if (callback)
        callback(param, vantoMC::kMCError_Failed, 0);
    return true;
}

// The operation and callback are stored before the library hears of the request, since Callback
// needs both to handle the result. The library carries param through, so it needs no field here.
void MemCard::Start(vantoMC::eMCOp op, vantoMC::OpCallback callback, void* param)
{
    m_LastCallback = callback;
    m_LastOp = op;
    m_bOpActive = true;
    vantoMC::NewMCOp(op, m_MCDir, Callback, param);
}

// Hands over pointers into the static vectors, which stay valid after the request method has
// returned. Save and GetSize share this, so the measured pictures are the ones that get saved.
void MemCard::AddPictures()
{
    vantoMC::AddFileToMCOp("banner", vantoMC::kMCFile_Banner, m_saveBanner.data(),
                           static_cast<int>(m_saveBanner.size()));
    for (std::vector<uint8_t>& icon : m_saveIcon)
        vantoMC::AddFileToMCOp("icon", vantoMC::kMCFile_Icon, icon.data(), static_cast<int>(icon.size()));
}

void MemCard::Save(vantoMC::OpCallback callback, void* param)
{
    if (RefuseWhileBusy(callback, param))
        return;
    SaveGameManager* manager = SaveGameManager::GetInstance();
    // Fills the manager's buffer with the current property values before it is added as the
    // profile's data; otherwise the file would get whatever the buffer held earlier.
    manager->SerializeData();
    Start(vantoMC::kMCOp_Save, callback, param);
    vantoMC::AddTextToMCOp(vantoMC::kMCText_Title, GameTitle());
    vantoMC::AddFileToMCOp(m_ProfileName, vantoMC::kMCFile_Data, manager->GetSaveGameRawData(),
                           SaveGameManager::kSaveGameSize);
    vantoMC::KeepImagesInMCOp(kEarlierImageName, kDamagedImageName, nullptr);
    AddPictures();
    vantoMC::BeginMCOp();
}

void MemCard::Load(vantoMC::OpCallback callback, void* param)
{
    if (RefuseWhileBusy(callback, param))
        return;
    Start(vantoMC::kMCOp_Load, callback, param);
    vantoMC::AddFileToMCOp(m_ProfileName, vantoMC::kMCFile_Data, SaveGameManager::GetInstance()->GetSaveGameRawData(),
                           SaveGameManager::kSaveGameSize);
    // Unlike Save, this passes a vector to receive a damaged profile's bytes, which DamagedProfile
    // then offers to callers.
    vantoMC::KeepImagesInMCOp(kEarlierImageName, kDamagedImageName, &m_damagedProfile);
    vantoMC::BeginMCOp();
}

void MemCard::Exists(vantoMC::OpCallback callback, void* param)
{
    if (RefuseWhileBusy(callback, param))
        return;
    Start(vantoMC::kMCOp_Exists, callback, param);
    vantoMC::AddFileToMCOp(m_ProfileName, vantoMC::kMCFile_Data, nullptr, 0);
    vantoMC::BeginMCOp();
}

void MemCard::Delete(vantoMC::OpCallback callback, void* param)
{
    if (RefuseWhileBusy(callback, param))
        return;
    Start(vantoMC::kMCOp_Delete, callback, param);
    vantoMC::AddFileToMCOp(m_ProfileName, vantoMC::kMCFile_Data, nullptr, 0);
    vantoMC::KeepImagesInMCOp(nullptr, kDamagedImageName, nullptr);
    vantoMC::BeginMCOp();
}

void MemCard::GetSize(vantoMC::OpCallback callback, void* param)
{
    if (RefuseWhileBusy(callback, param))
        return;
    Start(vantoMC::kMCOp_GetSize, callback, param);
    // No data is moved, but the full image size is given so that the profile counts with its real
    // length.
    vantoMC::AddFileToMCOp(m_ProfileName, vantoMC::kMCFile_Data, nullptr, SaveGameManager::kSaveGameSize);
    AddPictures();
    vantoMC::BeginMCOp();
}

void MemCard::CheckSpace(vantoMC::OpCallback callback, void* param)
{
    if (RefuseWhileBusy(callback, param))
        return;
    Start(vantoMC::kMCOp_CheckSpace, callback, param);
    vantoMC::BeginMCOp();
}

// A good load unpacks the buffer into the properties, and a failed one marks the manager virgin
// instead. A good save clears the modified flag, while a failed one leaves it set so the change
// still counts as unsaved. The other operations don't touch the manager.
void MemCard::Callback(void* param, vantoMC::eMCError error, int data)
{
    SaveGameManager* manager = SaveGameManager::GetInstance();
    if (error != vantoMC::kMCError_None)
    {
        if (m_LastOp == vantoMC::kMCOp_Load)
            manager->m_virgin = true;
    }
    else if (m_LastOp == vantoMC::kMCOp_Load)
        manager->DeSerializeData();
    else if (m_LastOp == vantoMC::kMCOp_Save)
        manager->m_modified = false;
    // Cleared before the caller's callback runs, so that callback can start the next request, such
    // as a load after an existence check, without being refused.
    m_bOpActive = false;
    if (m_LastCallback)
        m_LastCallback(param, error, data);
}

void AutoSave::Save()
{
    if (!SaveGameManager::GetInstance()->m_saving)
        return;
    // The menus call this from several exits; while a request runs, the next auto-save will keep the change.
    if (MemCard::IsOpActive())
    {
        vantoPrintf("AutoSave: a save-data request is running; skipped\n");
        return;
    }
    // Recorded before the save starts: its result may come at once.
    Frontend::WiiHomeMenuScreen* homeMenu = HomeMenuScreen();
    // Without a home menu this records false, so the callback won't enable a menu that appeared in
    // the meantime.
    g_homeMenuWii_enabled = homeMenu ? homeMenu->IsEnabled() : false;
    if (homeMenu)
        homeMenu->SetEnable(false);
    MemCard::Save(MemCardCallback, nullptr);
}

void AutoSave::MemCardCallback(void*, vantoMC::eMCError error, int)
{
    if (error == vantoMC::kMCError_ExitApp)
    {
        // The player chose the system menu in a no-space message.
        g_ResetState = TRIL_RESET_MENU;
        TRIL_Reset(TRIL_RESET_MENU);
    }
    // Reached on success and failure alike, so a failed save doesn't leave the menu disabled. A
    // menu that was already disabled before the save stays so.
    Frontend::WiiHomeMenuScreen* homeMenu = HomeMenuScreen();
    if (homeMenu && g_homeMenuWii_enabled)
        homeMenu->SetEnable(true);
}
