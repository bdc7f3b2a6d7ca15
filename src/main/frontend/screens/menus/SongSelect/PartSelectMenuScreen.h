#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"

#include <string>

namespace Frontend
{
// Before a duet: who sings which part. The two singers can swap parts; leaving forwards writes each singer's chart
// and who sings first into the match.
class PartSelectMenuScreen : public TrilloGenericMenuScreen
{
public:
    explicit PartSelectMenuScreen(const std::string& name);

    void Update(float dt) override;
    void UpdateInput() override;
    void OnEnter() override;
    void OnExit() override;
    void OnActive() override;
    void OnDeactive() override;

    void SwitchParts();
    static void MsgBoxCallbackMaybeExit(void* screen, int answer);

    static const char* const kLayoutAnim;
    static const char* const kSwapAnim;

    int m_p1Part = 1;
    int m_p2Part = 2;
    int m_navButtonGroupID = -1;
    bool m_fadeText = false;
    bool m_isPlayingLayoutAnim = false;
    bool m_justExitedMessageBox = false;

private:
    enum Items
    {
        kSwitch,
        kContinue,
        kBackItem,
        kCancel,
        kNumItems
    };

    void ShowParts();
    void AskToQuit();
};
}
