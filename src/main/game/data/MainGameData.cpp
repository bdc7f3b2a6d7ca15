/*
 * Resets the song state by assigning a freshly built object, so new fields follow their header
 * defaults, then sets the differing starting values.
 */
#include "main/game/data/MainGameData.h"

void MainGameData::Clear()
{
    *this = MainGameData();

    m_renderBackplates = true;
    m_renderFlairMeter = true;
    m_renderBonusDock = true;
    m_renderCaret = true;
    m_renderLozenges = true;
    m_renderHud = true;
    m_renderCaretInCentreOfBackplate = false;
    m_playerOneLastSelectedDifficulty = -1; // nobody has chosen yet
    m_playerTwoLastSelectedDifficulty = -1;
    m_smallFontSize = 36.0f;
}
