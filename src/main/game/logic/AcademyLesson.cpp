#include "main/game/logic/AcademyLesson.h"

#include "main/TrilFX/TrilFXManager.h"
#include "main/game/data/DataStore.h"

namespace academylesson
{
void ApplyRenderSwitches(int topicNumber, int lessonNumber)
{
    const bool firstTopic = topicNumber == 1;
    const bool caretAndPlates = !(firstTopic && lessonNumber == 1);
    const bool flair = firstTopic && lessonNumber == 3;
    const bool bonusDock = firstTopic && (lessonNumber == 4 || lessonNumber == 5);
    MainGameData& game = g_pDataStore->maingame;
    game.m_renderCaret = caretAndPlates;
    game.m_renderBackplates = caretAndPlates;
    game.m_renderFlairMeter = flair;
    game.m_renderBonusDock = bonusDock;
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->renderFlair = flair;
}
}
