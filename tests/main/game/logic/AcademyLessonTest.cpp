// What the song view shows of each academy lesson from its start.
#include "main/game/logic/AcademyLesson.h"

#include "main/game/data/DataStore.h"

#include <gtest/gtest.h>

namespace
{
TEST(AcademyLessonTest, TheFirstTopicBringsInTheSongViewAPartAtATime)
{
    struct Case
    {
        int topic, lesson;
        bool caretAndPlates, flair, bonusDock;
    };
    // The lesson number alone does not decide: 1.1 hides the caret and 2.1 shows it, 1.3 has the
    // flair meter and 2.3 does not, 1.4 has the bonus dock and 3.4 does not.
    const Case kCases[] = {
        {1, 1, false, false, false}, {1, 2, true, false, false}, {1, 3, true, true, false},  {1, 4, true, false, true},
        {1, 5, true, false, true},   {2, 3, true, false, false}, {3, 4, true, false, false}, {2, 1, true, false, false},
    };
    DataStore store;
    DataStore* const previous = g_pDataStore;
    // ApplyRenderSwitches takes no store and works through this global. It is put back at the end
    // because `store` dies with the test.
    g_pDataStore = &store;
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(::testing::Message() << "lesson " << c.topic << "." << c.lesson);
        // Cleared for each row, so a switch set for the previous lesson cannot pass for this
        // one's.
        store.Clear();
        academylesson::ApplyRenderSwitches(c.topic, c.lesson);
        const MainGameData& game = store.maingame;
        EXPECT_EQ(game.m_renderCaret, c.caretAndPlates);
        EXPECT_EQ(game.m_renderBackplates, c.caretAndPlates);
        EXPECT_EQ(game.m_renderFlairMeter, c.flair);
        EXPECT_EQ(game.m_renderBonusDock, c.bonusDock);
        EXPECT_TRUE(game.m_renderLozenges) << "the note bars are the in-song steps' to hide";
    }
    g_pDataStore = previous;
}
}
