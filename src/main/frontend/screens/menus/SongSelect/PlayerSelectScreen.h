#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"
#include "main/game/data/GameInitData.h"

#include <string>

namespace Frontend
{
// The party's player slots, each with the name and avatar of the profile it holds, laid out by the game mode: one
// alone, duet rows, two teams or a versus grid. A slot opens the profile editor; Continue goes on to the songs.
class PlayerSelectScreen : public TrilloGenericMenuScreen
{
public:
    enum Item
    {
        kContinueItem,
        kBackItem,
        kFirstSlotItem,
        kNumItems = kFirstSlotItem + 8
    };
    static const int kNumSlots = 8;
    static const int kNumRows = 4;

    PlayerSelectScreen();

    void UpdateInput() override;
    void OnEnter() override;
    void OnActive() override;
    void OnDeactive() override;
    void LoadAssets() override;

    void SetRowFade(const std::string& meshName, int row, float fade) const;
    void LoadPlayerNamesAndAvatars();

    // The layout folder for a party of that size and mode.
    static const char* LayoutDirectory(int players, GameInitData::GameMode mode);

private:
    void LinkSlot(int slot, int position);
    void SetRowFades(int players);
    void SetNavigationForParty(int players);
    static bool IsDuet(GameInitData::GameMode mode);
    static bool HasPartnerBoxes(GameInitData::GameMode mode);
};
}
