#pragma once

#include "main/frontend/messagebox/MessageBox.h"

#include "libs/vantoThreads/vthread.h"

#include <string>

namespace Frontend
{
class GameScreen;

// Interrupts play when the controller or a needed microphone goes missing: a controller gone for a moment brings up a
// prompt without buttons until it returns; a missing microphone offers to retry or to leave the song, and the prompt
// goes once it answers again. The front end pauses the game while it shows.
class PadRemovedScreen : public MessageBox
{
public:
    explicit PadRemovedScreen(const std::string& name);
    ~PadRemovedScreen() override;

    // The front end's per-frame check.
    void CheckForPeripheralRemoval(float dt);
    // Each answers whether it just raised a prompt.
    bool CheckForPadRemoval(float dt);
    bool CheckForMicRemoval();
    void CheckMissingMics();
    // A microphone the current screen needs is missing (as the last check found).
    bool MicMissing() const { return m_missingMic0 || m_missingMic1; }
    void ActivateWithPrompt();
    void ActivateWithoutPrompt();
    static void MsgBoxCallbackMaybeExit(void* param, int choice);
    void ExitToMenuScreen();
    void PauseGame();
    void SetPadCheckEnabled(bool enable);
    void SetMicCheckEnabled(bool enable);
    // Closes the controller prompt (a completed load of the save data closes it with its own box).
    void ForceDeactivate();
    // A freshly loaded skin gives the controller its whole grace period again.
    void ResetGracePeriod();

    void UpdateInput() override;
    void Draw() override { MessageBox::Draw(false); }

    bool m_enabledPadCheck = false;
    bool m_enabledMicCheck = false;
    int m_requiredMics = 0;
    float m_missingPadTimer = -1.0f;
    bool m_missingPad = false;
    bool m_missingMic0 = false;
    bool m_missingMic1 = false;
    int m_errorMessage;
    bool m_noPrompt = true;

private:
    bool ControllerPromptShows() const { return m_bActive && m_missingPad; }
    void ShowMicPrompt(bool withButtons);
    // Quits the song for the title screen, its pause menu put away.
    void LeaveSong(GameScreen& game);

    vthread_mutex_attr m_padCheckMutexAttr;
    vthread_mutex m_padCheckMutex;
};
}
