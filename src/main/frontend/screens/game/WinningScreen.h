#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"
#include "main/frontend/screens/game/PartyResults.h"

#include <string>

namespace glScene
{
class Text;
}

namespace Frontend
{
// The end of a competitive party: the winning team, player or pair, or a draw, with the winner's face (a pair's two)
// and the winning total, over the winner video, which stops on its last frames. A leads back to the game types (the song choice in quick play, the awards after an award attempt).
class WinningScreen : public TrilloGenericMenuScreen
{
public:
    explicit WinningScreen(const std::string& name);

    void UpdateInput() override;
    void UpdateActive(float dt) override;
    void OnEnter() override;
    void OnExit() override;

    // The result as the players read it: a draw, a team, or the winner's or the pair's names in the texts' formats.
    static std::string ResultText(const partyresults::Winner& winner);

    glScene::Text* m_renderText = nullptr;
    float m_videoEndLeniency = 0.2f;
    float m_videoLength = 47.0f;
};
}
