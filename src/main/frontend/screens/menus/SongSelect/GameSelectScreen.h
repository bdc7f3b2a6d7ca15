#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"

#include <string>

namespace glScene
{
class Text;
}

namespace Frontend
{
// The first step of a party: together, versus or solo. The choice goes into the shared game type, which the mode
// menu reads.
class GameSelectScreen : public TrilloGenericMenuScreen
{
public:
    enum Item
    {
        kTogetherItem,
        kVersusItem,
        kSoloItem,
        kBackItem,
        kNumItems
    };

    GameSelectScreen();

    void UpdateInput() override;
    void Draw() override;
    void OnEnter() override;
    void OnExit() override;
    void OnDeactive() override;

    void ButtonDescription();

    std::string m_nextScreen[kNumItems];
    glScene::Text* m_DescText = nullptr;

private:
    void ChooseGameType(int item);
    void GoBack();
};
}
