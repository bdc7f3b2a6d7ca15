#include "main/frontend/screens/wii/MemoryCardScreen.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "main/app/Reset.h"
#include "main/awards/SaferPrintf.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/FrontendData.h"
#include "main/frontend/screens/wii/EarlierSaveNotice.h"
#include "main/savegame/LostProgress.h"
#include "main/savegame/MemCard.h"
#include "main/savegame/SaveGameManager.h"
#include "main/ui/AutoPad.h"
#include "main/utils/Language.h"

#include <cstring>

namespace
{
using vantoMC::eMCError;

const unsigned int kAccessingText = 0x154C4FBB;
const unsigned int kCreateQuestion = 0xC52F3DB2;
const unsigned int kContinueWithoutSavingQuestion = 0x8E6020E5;
const unsigned int kCorruptText = 0x4E1E725C;
const unsigned int kBindErrorText = 0x8074C5BA;
const unsigned int kYes = 0x20F16EE6;
const unsigned int kNo = 0x74D748A8;
const unsigned int kWarningOption = 0x3388224F;
const unsigned int kDeleteFile = 0xB31271F1;
const unsigned int kContinueWithoutLoadingOrSaving = 0x772FF1D7;
const int kMaxMessageLen = 320;
// The blocks shown on top of the save's own size: the folder and the banner.
const int kExtraBlocks = 5;

int Id(unsigned int stringId) { return static_cast<int>(stringId); }
const char* Text(unsigned int stringId) { return Language::GetString(Id(stringId)); }
SaveGameManager& Saves() { return *SaveGameManager::GetInstance(); }

// A result the Parts' tables do not list for the state the request started in.
void UnlistedResult(const char* what)
{
    vantoPrintf("MemoryCardScreen: unexpected %s\n", what);
    VANTO_ASSERT_MSG(false, "unexpected save-data result");
}
}

namespace Frontend
{
MemoryCardScreen::MemoryCardScreen(const std::string& name) : m_nextScreen("TitleScreen")
{
    SetScreenName(name);
    m_transitionOnTime = 1.0f;
    m_transitionOffTime = 1.0f;
}

MemoryCardScreen::~MemoryCardScreen() = default;

void MemoryCardScreen::Ask(unsigned int textId, int option1, int option2)
{
    vantoPrintf("Save box %08X\n", textId);
    // Copied through the message buffer, as long as any of the library's boxes.
    char msg[kMaxMessageLen];
    std::snprintf(msg, sizeof(msg), "%s", Text(textId));
    Show(msg, option1, option2);
}

void MemoryCardScreen::Show(const char* text, int option1, int option2)
{
    Activate(text, option1, option2, MsgBoxCallback, this, false);
    DrawCursor(true);
}

void MemoryCardScreen::AskWithBlocks(const char* key, int option1, int option2)
{
    char msg[kMaxMessageLen];
    // The count's format comes from the language file: checked before it is used.
    SaferPrintf(msg, sizeof(msg), "%d", Language::GetStringPlatform(key), m_SaveSize + kExtraBlocks);
    VANTO_ASSERT(std::strlen(msg) < kMaxMessageLen);
    vantoPrintf("Save box %s\n", key);
    Show(msg, option1, option2);
}

void MemoryCardScreen::SwitchState(eMCStartup state)
{
    m_State = state;
    switch (state)
    {
    case kMCStartup_Check:
        Activate(Text(kAccessingText), MsgBoxCallback, this, false);
        DrawCursor(false);
        MemCard::Exists(MCCallback, this);
        break;
    case kMCStartup_GetSize:
    case kMCStartup_GetSizeNoCard:
        MemCard::GetSize(MCCallback, this);
        break;
    case kMCStartup_CheckSpace:
        MemCard::CheckSpace(MCCallback, this);
        break;
    case kMCStartup_QueryCreate:
        Ask(kCreateQuestion, Id(kNo), Id(kYes));
        break;
    case kMCStartup_Create:
        FEData().m_isFirstTimeInGame = true;
        MemCard::Save(MCCallback, this);
        break;
    case kMCStartup_NoSave:
        Saves().m_saving = false;
        Ask(kContinueWithoutSavingQuestion, Id(kNo), Id(kYes));
        break;
    case kMCStartup_NoCard:
        AskWithBlocks("MEMCARD_No_Card_Startup", Id(kYes), Id(kNo));
        break;
    case kMCStartup_NoSpace:
        AskWithBlocks("MEMCARD_No_Space_Startup", Id(kNo), Id(kYes));
        break;
    case kMCStartup_Load:
        // The accessing notice goes at once; the save library shows its own loading message.
        m_bActive = false;
        m_bDeactivating = false;
        MemCard::Load(MCCallback, this);
        break;
    case kMCStartup_Corrupted_Data:
        // The settings go back to their defaults whatever the player answers; the file stays until they say so.
        Saves().RevertToDefaults();
        Ask(kCorruptText, Id(kDeleteFile), Id(kContinueWithoutLoadingOrSaving));
        break;
    case kMCStartup_Delete:
        MemCard::Delete(MCCallback, this);
        break;
    case kMCStartup_Finished:
        break;
    case kMCStartup_UserBindError:
        vantoPrintf("Save box %08X\n", kBindErrorText);
        Activate(Text(kBindErrorText), Id(kWarningOption), MsgBoxCallback, this, false);
        break;
    case kMCStartup_EarlierSaveLoaded:
    {
        const LostProgress lost = saveimage::ProgressLost(MemCard::DamagedProfile(), Saves().GetSaveGameRawData());
        vantoPrintf("Save box MEMCARD_Earlier_Save_Loaded\n");
        Activate(EarlierSaveNotice(lost, g_contentPack).c_str(), Id(kWarningOption), MsgBoxCallback, this, false);
        DrawCursor(true);
        break;
    }
    default:
        // Begin and Exit are only ever set directly; the boot shows no autosave warning and asks for no controller.
        VANTO_ASSERT_MSG(false, "not a state to switch to");
        break;
    }
}

void MemoryCardScreen::MCCallback(void* param, eMCError result, int value)
{
    MemoryCardScreen* screen = static_cast<MemoryCardScreen*>(param);
    switch (screen->m_State)
    {
    case kMCStartup_Check:
        if (result == vantoMC::kMCError_None)
            screen->SwitchState(kMCStartup_Load);
        else if (result == vantoMC::kMCError_NoData)
            screen->SwitchState(kMCStartup_GetSize);
        else if (result == vantoMC::kMCError_NoCard)
            screen->SwitchState(kMCStartup_GetSizeNoCard);
        else if (result == vantoMC::kMCError_Unformatted)
            screen->SwitchState(kMCStartup_QueryCreate);
        else if (result != vantoMC::kMCError_SystemCorrupt)
        {
            // A locked or failing store: the run goes on without saving once the player has been told.
            UnlistedResult("check result");
            screen->SwitchState(kMCStartup_NoSave);
        }
        break;
    case kMCStartup_GetSize:
        screen->m_SaveSize = value;
        screen->SwitchState(kMCStartup_CheckSpace);
        break;
    case kMCStartup_GetSizeNoCard:
        screen->m_SaveSize = value;
        screen->SwitchState(kMCStartup_NoCard);
        break;
    case kMCStartup_CheckSpace:
        if (result == vantoMC::kMCError_None)
            screen->SwitchState(value >= screen->m_SaveSize ? kMCStartup_QueryCreate : kMCStartup_NoSpace);
        else if (result == vantoMC::kMCError_NoCard)
            screen->SwitchState(kMCStartup_NoCard);
        else if (result == vantoMC::kMCError_Unformatted)
            screen->SwitchState(kMCStartup_QueryCreate);
        else
        {
            UnlistedResult("space result");
            screen->SwitchState(kMCStartup_NoSave);
        }
        break;
    case kMCStartup_Create:
        screen->OnCreated(result);
        break;
    case kMCStartup_Load:
        screen->OnLoaded(result, value);
        break;
    case kMCStartup_Delete:
        screen->SwitchState(kMCStartup_Check);
        break;
    default:
        UnlistedResult("result in a state that started no request");
        break;
    }
}

void MemoryCardScreen::OnCreated(eMCError result)
{
    switch (result)
    {
    case vantoMC::kMCError_None:
        Saves().m_saving = true;
        Saves().m_virgin = true;
        SwitchState(kMCStartup_Finished);
        break;
    case vantoMC::kMCError_NoSpace:
        SwitchState(kMCStartup_Finished);
        break;
    case vantoMC::kMCError_ExitApp:
        // The player chose the console's data manager to make room.
        g_ResetState = TRIL_RESET_DATA_MANAGER;
        TRIL_Reset(TRIL_RESET_DATA_MANAGER);
        break;
    case vantoMC::kMCError_SystemCorrupt:
        break;
    default:
        SwitchState(kMCStartup_NoSave);
        break;
    }
}

void MemoryCardScreen::OnLoaded(eMCError result, int value)
{
    Saves().m_saving = true;
    switch (result)
    {
    case vantoMC::kMCError_None:
        Saves().m_virgin = false;
        if (!Saves().ValidateVersion())
            SwitchState(kMCStartup_Corrupted_Data);
        else
            SwitchState(value == vantoMC::kLoadedEarlierImage ? kMCStartup_EarlierSaveLoaded : kMCStartup_Finished);
        break;
    case vantoMC::kMCError_Corrupt:
        SwitchState(kMCStartup_Corrupted_Data);
        break;
    case vantoMC::kMCError_Deleted:
        SwitchState(kMCStartup_QueryCreate);
        break;
    case vantoMC::kMCError_UserBindError:
        SwitchState(kMCStartup_UserBindError);
        break;
    case vantoMC::kMCError_SystemCorrupt:
        break;
    default:
        // A load that failed otherwise left the defaults in memory: saving them would overwrite the player's file,
        // so the run saves only if the player says so after trying again.
        SwitchState(kMCStartup_NoSave);
        break;
    }
}

void MemoryCardScreen::MsgBoxCallback(void* param, int choice)
{
    MemoryCardScreen* screen = static_cast<MemoryCardScreen*>(param);
    const bool second = choice == 1;
    switch (screen->m_State)
    {
    case kMCStartup_QueryCreate:
        screen->SwitchState(second ? kMCStartup_Create : kMCStartup_NoSave);
        break;
    case kMCStartup_NoSave:
        screen->SwitchState(second ? kMCStartup_Finished : kMCStartup_Check);
        break;
    case kMCStartup_NoCard:
        screen->SwitchState(second ? kMCStartup_Check : kMCStartup_NoSave);
        break;
    case kMCStartup_NoSpace:
    case kMCStartup_Corrupted_Data:
        screen->SwitchState(second ? kMCStartup_NoSave : kMCStartup_Delete);
        break;
    case kMCStartup_UserBindError:
        screen->SwitchState(kMCStartup_Finished);
        Saves().m_saving = false;
        break;
    case kMCStartup_EarlierSaveLoaded:
        screen->SwitchState(kMCStartup_Finished);
        break;
    default:
        VANTO_ASSERT_MSG(false, "an answer in a state that asked nothing");
        break;
    }
}

void MemoryCardScreen::UpdateInput()
{
    MessageBox::UpdateInput();
    switch (m_State)
    {
    case kMCStartup_Begin:
        SwitchState(kMCStartup_Check);
        break;
    case kMCStartup_Finished:
    case kMCStartup_Exit:
        m_State = kMCStartup_Exit;
        // The loaded or default settings take effect: the front-end skin and the rest.
        Saves().ApplySettings();
        TransitionTo(m_nextScreen, false);
        break;
    default:
        break;
    }
}

void MemoryCardScreen::UpdateActive(float elapsed) { MessageBox::UpdateActive(elapsed); }

void MemoryCardScreen::Draw() { MessageBox::Draw(); }

void MemoryCardScreen::OnEnter()
{
    vantoPrintf("Entering %s\n", m_name.c_str());
    // The base entry does not run here, but scripted input still follows the screen.
    AutoPad::InformOfEnterScreen(m_name);
    // Nothing may reset the game through the HOME menu in the middle of a save-data request.
    g_FE->m_wiiHomeMenu->SetEnable(false);
    vantoMC::SetMsgCallback(MessageBox::Activate, this);
    DrawCursor(false);
}

void MemoryCardScreen::OnExit()
{
    vantoPrintf("Exiting %s\n", m_name.c_str());
    g_FE->SetDrawBackground(true);
    vantoMC::SetMsgCallback(MessageBox::Activate, g_FE->m_pMessageBox);
    g_FE->m_wiiHomeMenu->SetEnable(true);
    InitPrintfThreadSafe();
    DrawCursor(true);
}
}
