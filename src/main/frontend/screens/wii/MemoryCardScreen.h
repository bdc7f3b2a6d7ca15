#pragma once

#include "libs/vantoMC/vantoMC.h"
#include "main/frontend/messagebox/MessageBox.h"

#include <string>

namespace Frontend
{
// The save-data check at boot, between the publisher's logo and the title: finds the profile in flash memory and
// loads it, or offers to create it, and settles whether this run saves. It is a message box that is also a whole
// screen: its own questions and the save library's messages show in the same box while it is entered.
class MemoryCardScreen : public MessageBox
{
public:
    enum eMCStartup
    {
        kMCStartup_Begin,
        kMCStartup_Begin_AutosaveWarning,
        kMCStartup_NoController,
        kMCStartup_Check,
        kMCStartup_GetSize,
        kMCStartup_GetSizeNoCard,
        kMCStartup_CheckSpace,
        kMCStartup_QueryCreate,
        kMCStartup_Create,
        kMCStartup_NoSave,
        kMCStartup_NoCard,
        kMCStartup_NoSpace,
        kMCStartup_Load,
        kMCStartup_AutosaveWarning,
        kMCStartup_Corrupted_Data,
        kMCStartup_Delete,
        kMCStartup_Finished,
        kMCStartup_Exit,
        kMCStartup_UserBindError,
        // The profile was damaged and the save before it came back: the player is told what went with it.
        kMCStartup_EarlierSaveLoaded
    };

    explicit MemoryCardScreen(const std::string& name);
    ~MemoryCardScreen() override;

    void UpdateInput() override;
    void UpdateActive(float elapsed) override;
    void Draw() override;
    void OnEnter() override;
    void OnExit() override;
    void OnActive() override {}
    void OnDeactive() override {}
    void LoadAssets() override {}
    void UnloadAssets() override {}

    // Stores the state and runs its entry: starts a save-data request or opens a question.
    void SwitchState(eMCStartup state);
    // The end of every save-data request this screen starts.
    static void MCCallback(void* param, vantoMC::eMCError result, int value);
    // The player's answer to this screen's own questions: 0 the first option given, 1 the second.
    static void MsgBoxCallback(void* param, int choice);

    std::string m_nextScreen;
    eMCStartup m_State = kMCStartup_Begin;
    int m_SaveSize = 0;

private:
    // A question of the language tables; the log names it by its string id, as it does the save library's boxes.
    void Ask(unsigned int textId, int option1, int option2);
    void Show(const char* text, int option1, int option2);
    // A question whose text comes by key and carries the blocks needed.
    void AskWithBlocks(const char* key, int option1, int option2);
    void OnLoaded(vantoMC::eMCError result, int value);
    void OnCreated(vantoMC::eMCError result);
};
}
