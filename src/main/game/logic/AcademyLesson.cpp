/*
 * Prepares the shared data store for an academy lesson: one function sets what is drawn, the other
 * the match and video. Both write straight into g_pDataStore, which must exist by then.
 */
#include "main/game/logic/AcademyLesson.h"

#include "main/TrilFX/TrilFXManager.h"
#include "main/game/data/DataStore.h"

#include <cstdio>

namespace academylesson
{
void ApplyRenderSwitches(int topicNumber, int lessonNumber)
{
    const bool firstTopic = topicNumber == 1;
    // False only for topic 1, lesson 1; topic 2, lesson 1 gets both.
    const bool caretAndPlates = !(firstTopic && lessonNumber == 1);
    const bool flair = firstTopic && lessonNumber == 3;
    const bool bonusDock = firstTopic && (lessonNumber == 4 || lessonNumber == 5);
    MainGameData& game = g_pDataStore->maingame;
    game.m_renderCaret = caretAndPlates;
    game.m_renderBackplates = caretAndPlates;
    game.m_renderFlairMeter = flair;
    game.m_renderBonusDock = bonusDock;
    // Without an effects manager only the game's own switches are set.
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->renderFlair = flair;
}

void SetUpMatch(int topicNumber, int lessonNumber)
{
    char name[96];
    // Topic 2, lesson 3 gives "songs/Academy/Topic2/T2L3".
    std::snprintf(name, sizeof name, "songs/Academy/Topic%d/T%dL%d", topicNumber, topicNumber, lessonNumber);
    g_pDataStore->video.m_videoFilename = name;
    GameInitData& match = *g_pDataStore->matches.GetCurrentMatch();
    match.m_numPlayers = 1;
    // The buffer can be reused because the video path was copied into a std::string.
    std::snprintf(name, sizeof name, "songs/TrilloBetter/Topic%dLesson%d/Topic%dLesson%d.xml", topicNumber,
                  lessonNumber, topicNumber, lessonNumber);
    match.m_songFilename[0] = name;
    match.m_difficultyLevel[0] = GameInitData::kEasy;
    match.m_catchupLevel[0] = GameInitData::kCatchupOff;
    match.m_gameMode = GameInitData::kAcademy;
}
}
