#include <gtest/gtest.h>

#include "main/game/logic/NoteMapping.h"
#include "main/game/skin/GameSkin.h"
#include "support/tools/TestCharts.h"

using testcharts::MakePage;
using testcharts::MakeSong;

TEST(NoteMappingTest, SungPitchFoldsToWithinHalfAnOctaveThenIntoTheSongRange)
{
    testcharts::SongSetUp setUp;
    // A chart whose range is 49..73.
    Player* player = setUp.AddPlayer(0, MakeSong({MakePage(0, {{50, 4.0f, 5.0f}, {72, 6.0f, 7.0f}}, 8.0f)}));
    player->GetSongData()->m_LowestNote = 49;
    player->GetSongData()->m_HighestNote = 73;
    struct Case
    {
        float sung, target, expected;
    } cases[] = {
        {72.0f, 60.0f, 60.0f},
        {67.0f, 60.0f, 55.0f},
        {66.0f, 60.0f, 66.0f},
        {53.0f, 60.0f, 65.0f},
        {54.0f, 60.0f, 54.0f},
        {90.3f, 60.0f, 54.3f},
        // Folded below the song's lowest note: lifted one octave though that lands far from the target.
        {47.0f, 50.0f, 59.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AdjustPitchForOctave(0, c.sung, c.target), c.expected) << c.sung << " to " << c.target;
}

TEST(NoteMappingTest, PointsMapIntoThePlateNoteArea)
{
    testcharts::SongSetUp setUp;
    GameSkin::BackplateComponents& plate = InGameSkin().m_player[0].m_backplate;
    const GameSkin::BackplateComponents saved = plate;
    plate.m_mainX = 800.0f;
    plate.m_mainY = 300.0f;
    plate.m_mainW = 1000.0f;
    plate.m_mainH = 200.0f;
    // The page's notes run 60..64 plus its end marker at 36, over 4 s (4.0 .. 8.0).
    Player* player = setUp.AddPlayer(0, MakeSong({MakePage(0, {{60, 4.0f, 6.0f}, {64, 6.0f, 7.0f}}, 8.0f)}));
    setUp.m_store.maingame.m_unifiedPageNormalisationLength = 4.0f;
    const SongData::Page& page = player->GetSongData()->m_pages[0];
    const float lo = static_cast<float>(page.m_LowestNote - 3);
    const float hi = static_cast<float>(page.m_HighestNote + 2);

    float x = 0.0f, y = 0.0f;
    NoteToScreenCoords(0, lo, 4.0f, x, y);
    EXPECT_FLOAT_EQ(x, 300.0f);
    EXPECT_FLOAT_EQ(y, 400.0f);
    NoteToScreenCoords(0, hi, 8.0f, x, y);
    EXPECT_FLOAT_EQ(x, 1300.0f);
    EXPECT_FLOAT_EQ(y, 200.0f);
    // Outside the page's range: the edges; before the page: left of the area.
    NoteToScreenCoords(0, hi + 10.0f, 3.0f, x, y);
    EXPECT_FLOAT_EQ(y, 200.0f);
    EXPECT_LT(x, 300.0f);
    NoteToScreenCoords(0, 20.0f, 6.0f, x, y);
    EXPECT_FLOAT_EQ(y, 400.0f);

    // A page half as long as the song's longest is drawn half as wide around the same centre.
    setUp.m_store.maingame.m_unifiedPageNormalisationLength = 8.0f;
    NoteToScreenCoords(0, 60.0f, 4.0f, x, y);
    EXPECT_FLOAT_EQ(x, 550.0f);
    plate = saved;
}
