/*
 * Resumes the parent game screen and then hides the menu once Back is released, doing nothing
 * while hidden or without a parent or pad.
 */
#include "main/frontend/screens/game/SongScreenStandIns.h"

#include "libs/vantoPad/Pad.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/screens/game/GameScreen.h"

namespace Frontend
{
void PauseMenu::Update(float)
{
    vantoPad::Pad* pad = GetController();
    if (m_hidden || m_parent == nullptr || pad == nullptr || !pad->IsReleased(vantoPad::Pad::kBack))
        return;
    m_parent->ResumeGame();
    Hide();
}
}
