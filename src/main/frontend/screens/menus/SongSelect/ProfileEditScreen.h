#pragma once

#include "main/frontend/components/TextEntry.h"
#include "main/frontend/screens/TrilloGenericMenuScreen.h"

#include <string>
#include <vector>

namespace Frontend
{
// One player slot's profile: browse the eight stored profiles, rename the one shown on the software keyboard, go to
// its avatar, and confirm to give it to the slot (the slot that held it takes the slot's old profile). Back and
// Cancel leave the slot as it was; a rename or an avatar chosen on the way stays in the save data, which is saved
// when the editor is left with anything changed.
class ProfileEditScreen : public TrilloGenericMenuScreen
{
public:
    enum Item
    {
        kConfirmItem,
        kCancelItem,
        kNameItem,
        kAvatarItem,
        kLeftArrowItem,
        kRightArrowItem,
        kProfileRowItem,
        kNumItems
    };

    explicit ProfileEditScreen(const std::string& name);

    void Update(float elapsed) override;
    void UpdateInput() override;
    void UpdateActive(float elapsed) override;
    void Draw() override;
    void OnEnter() override;
    void OnExit() override;

    void UpdatePlayerNameAndAvatar();
    // Stores the name entry item's name for the profile shown.
    void SaveNames();

    int m_radioButtonGroupID = -1;
    int m_currentPlayerIndex = 0;
    NameEntryItem m_nameEntryItem;

private:
    // The profiles as the player selection handed them over: names, slots and avatars.
    struct Profiles
    {
        std::vector<std::string> names;
        std::vector<int> slots;
        std::vector<int> avatars;
        bool operator==(const Profiles& other) const
        {
            return names == other.names && slots == other.slots && avatars == other.avatars;
        }
    };
    static Profiles CurrentProfiles();
    // Back to the player selection, saving the game when the profiles changed on the way.
    void LeaveForPlayerSelect();
    void StepProfile(int step);
    void GiveShownProfileToSlot();
    void UpdateArrows();
    // The profile editing ran the keyboard last frame.
    bool m_wasEnteringName = false;
    Profiles m_enteredWith;
};
}
