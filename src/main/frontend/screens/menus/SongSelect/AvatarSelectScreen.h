#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"

#include <string>

class BoolList;

namespace Frontend
{
// The avatar of one stored profile: 24 avatars on 4 pages of 6 (two rows of three). The first 12 are always there;
// each of the others comes with revealing the four awards of one award category, and until then shows a lock and
// how to earn it. Choosing an available avatar stores it at once; Back and Cancel put back the one the profile had
// on entry; Confirm keeps the choice. Every way out leads back to the profile editor.
class AvatarSelectScreen : public TrilloGenericMenuScreen
{
public:
    enum Item
    {
        kFirstAvatarItem = 0,
        kNumAvatarItems = 6,
        kConfirmItem = 6,
        kCancelItem = 7,
        kLeftArrowItem = 8,
        kRightArrowItem = 9,
        kNumItems = 10
    };
    static const int kNumPages = 4;

    explicit AvatarSelectScreen(const std::string& name);

    void Update(float elapsed) override;
    void UpdateInput() override;
    void OnEnter() override;

    void SelectAvatar(int slot);
    void SetTopAvatarsNavigation();
    void SetBottomAvatarsNavigation();
    void SetupAvatarIcons(int page);
    void UpdateAvatarBGHovers();

    static const char* const AVATAR_PANEL_ANIMESH_IN_LEFT_PATH;
    static const char* const AVATAR_PANEL_ANIMESH_IN_RIGHT_PATH;
    static const char* const AVATAR_PANEL_ANIMESH_LAYOUT_PATH;
    static const char* const AVATAR_PANEL_ANIMESH_OUT_LEFT_PATH;
    static const char* const AVATAR_PANEL_ANIMESH_OUT_RIGHT_PATH;

    const BoolList* mAvatarStatus = nullptr;
    int m_currentPage = 1;
    int m_numberOfPages = kNumPages;
    int m_lastSelectedItemNum = -1;
    int m_currentAvatarSelected = 0;
    int m_lastPageAvatarSelected = 1;
    int m_lastAvatarSelected = 0;
    int m_originalAvatarIconID = 0;
    int m_subMenuID = -1;
    bool m_LastAvatarOnRightFocused = false;
    bool m_LastAvatarOnLefttFocused = false;
    bool m_ConfirmCancelButtonFocused = false;
    bool m_AvatarsLeftSelected = false;
    bool m_AvatarsRightSelected = false;

private:
    int Profile() const;
    bool IsAvailable(int avatar) const;
    void RestoreEntryAvatar();
    void TurnPage(int page);
    // The D-pad's page turning: `right` for the right-hand press, the left-hand one mirrored.
    void SidewaysReleased(bool right);
    void GoReleased(int item);
    void VerticalReleased(bool down);
    void UpdateArrows();
    void UpdateTexts();
    // A fade command of slot (1..6) runs unless it is already running, or always when `restart`.
    void RunSlotCommand(const char* format, int slot, bool restart = false);

    int m_loggedAvatar = -1;
};

// The hint shown for a locked avatar (12..23): how to earn it. Empty, with a log line, for any other avatar.
std::string LockedAvatarHint(int avatar);
}
