#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"

#include <string>

namespace Frontend
{
// The small hub from the main menu to the award collection and the high-score tables, with a description of the
// highlighted choice. Back leads to the title.
class AchievementsScreen : public TrilloGenericMenuScreen
{
public:
    enum Item
    {
        kAwardsItem,
        kHighScoresItem,
        kBackItem,
        kNumItems
    };

    explicit AchievementsScreen(const std::string& name);

    void UpdateInput() override;
    void OnEnter() override;
    void OnDeactive() override;

    std::string m_nextScreen[kNumItems];

private:
    void GoBack();
};
}
