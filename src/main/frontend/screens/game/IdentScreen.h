#pragma once

#include "main/frontend/screens/glScene_Screen.h"
#include "main/game/data/GameInitData.h"

#include <string>

class TrilFXAnimeshScene;

namespace Frontend
{
// The short interlude that announces the match's game mode while the chosen song's video starts behind it, then
// moves on to the page the previous one named.
class IdentScreen : public glScene_Screen
{
public:
    explicit IdentScreen(const std::string& name);

    void UpdateInput() override {}
    void UpdateActive(float dt) override;
    void Draw() override {}
    void OnEnter() override;
    void OnActive() override;
    void OnDeactive() override;

    void SetAnimesh();
    static const char* AnimeshFor(GameInitData::GameMode mode);

    TrilFXAnimeshScene* m_Animesh = nullptr;
    // The mode's scene could not be loaded from the disc; without it the screen goes on at once.
    bool m_sceneLost = false;
    std::string m_nextScreen;
};
}
