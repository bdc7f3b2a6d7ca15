/*
 * Drives PageProgress against small hand-made charts, with game state in a SongSetUp store, and
 * checks when notes, pages, singers and the song's end move on. The song tests share one path:
 * build the set-up and the player's chart, bind a PageProgress to a FinishCounter, then let
 * RunFrames step the clock while a callback samples player and store after each frame. Expected
 * times are worked out from the chart's note times and the microphone delay. The academy test has
 * no frame loop: it sets a video time and calls the academy update directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "main/awards/AcademyInfo.h"
#include "main/game/logic/PageProgress.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/savegame/SaveGameManager.h"
#include "support/host/TestEdition.h"
#include "support/main/ClockVideo.h"
#include "support/tools/TestCharts.h"

using testcharts::MakePage;
using testcharts::MakeSong;

namespace
{

const float kFrame = 1.0f / 60.0f;

// Receives the end-of-song event. The event carries no time, so RunFrames writes the frame's time
// into m_now before each step, and the first call copies it.
class FinishCounter : public SongProgressEvents
{
public:
    void FinishGame() override
    {
        // Later calls only raise the count: the frames may run on after the end, and m_firstAt
        // must keep the moment the song first ended.
        if (m_calls++ == 0)
            m_firstAt = m_now;
    }
    int m_calls = 0;
    // Stays negative if the song does not end, which then fails the time check.
    float m_firstAt = -1.0f;
    float m_now = 0.0f;
};

// Runs player 0 frame by frame at 60 frames a second up to `until`, calling `afterFrame` after each.
void RunFrames(PageProgress& progress, FinishCounter& events, Player* player, float until,
               const std::function<void(float)>& afterFrame)
{
    // Time is derived from the frame number, not summed, so rounding does not pile up. The first
    // step is at 1/60 s, not 0, and `until` is included: 5.0 gives 300 frames.
    for (int frame = 1; frame / 60.0f <= until; ++frame)
    {
        // Must come before the step, since FinishGame can be called from inside it.
        events.m_now = frame * kFrame;
        progress.DetermineCurrentPosition(player, events.m_now);
        afterFrame(events.m_now);
    }
}

// An event due between two frames shows only on the next one, so up to one frame late is right.
// The extra millisecond absorbs float rounding.
void ExpectWithinAFrameAfter(float actual, float expected)
{
    EXPECT_GE(actual, expected - 1e-3f);
    EXPECT_LE(actual, expected + kFrame + 1e-3f);
}

TEST(PageProgressTest, NotesAreJudgedAfterTheDelayAndPagesTurnHalfwayThroughThePause)
{
    struct Case
    {
        int delayMs;
        float nextStart; // the first note of page 2; page 1's last note (its end marker) ends at 3.0 s
        float noteMoves; // the cursor leaves the note ending at 2.0 s
        float pageTurns;
    };
    // Each turn is the later of two times: 3.0 s plus the delay, and 3.0 s plus half the pause
    // capped at 1 s. With 200 ms and a next note at 3.2 s, half the pause gives 3.1 s but the
    // delay gives 3.2 s, so 3.2 s wins; with the next note at 5.0 s, 4.0 s wins.
    const Case cases[] = {
        {0, 4.0f, 2.0f, 3.5f},   // half the 1 s pause
        {0, 9.0f, 2.0f, 4.0f},   // at most 1 s after the last note
        {0, 3.0f, 2.0f, 3.0f},   // no pause
        {200, 3.2f, 2.2f, 3.2f}, // the delay holds the turn back past half the pause
        {200, 5.0f, 2.2f, 4.0f},
    };
    for (const Case& c : cases)
    {
        // Several rows share a delay, so both values are needed to tell which one failed.
        SCOPED_TRACE(c.delayMs);
        SCOPED_TRACE(c.nextStart);
        testcharts::SongSetUp setUp;
        scorer::UseMicrophoneDelay(c.delayMs);
        Player* player = setUp.AddPlayer(0, MakeSong({MakePage(0, {{60, 1.0f, 2.0f}}, 3.0f),
                                                      MakePage(1, {{62, c.nextStart, c.nextStart + 1.0f}}, 9.0f)}));
        FinishCounter events;
        PageProgress progress(events);
        // Negative means not seen yet, so only the first frame showing the change is kept.
        float noteMoved = -1.0f;
        float pageTurned = -1.0f;
        RunFrames(progress, events, player, 5.0f, [&](float now) {
            // The page is tested too, because a new page may start again at note 0.
            if (noteMoved < 0.0f && (player->GetCurrentNote() > 0 || player->GetCurrentPage() > 0))
                noteMoved = now;
            if (pageTurned < 0.0f && player->GetCurrentPage() == 1)
                pageTurned = now;
        });
        ExpectWithinAFrameAfter(noteMoved, c.noteMoves);
        ExpectWithinAFrameAfter(pageTurned, c.pageTurns);
    }
}

TEST(PageProgressTest, TheSongEndsAsSoonAsTheLastPagesLastNoteIsOver)
{
    testcharts::SongSetUp setUp;
    // The last note ends at 4.0 s, so with 150 ms of delay the end is due at 4.15 s, ahead of the
    // marker at 4.5 s.
    scorer::UseMicrophoneDelay(150);
    Player* player =
        setUp.AddPlayer(0, MakeSong({MakePage(0, {{60, 1.0f, 2.0f}}, 2.5f), MakePage(1, {{62, 3.0f, 4.0f}}, 4.5f)}));
    // Set beforehand so that the false found below is a change made by the run.
    setUp.m_store.maingame.m_stillNotesLeft = true;
    FinishCounter events;
    PageProgress progress(events);
    RunFrames(progress, events, player, 5.0f, [](float) {});
    // The end marker is not waited for.
    ExpectWithinAFrameAfter(events.m_firstAt, 4.15f);
    EXPECT_FALSE(setUp.m_store.maingame.m_stillNotesLeft);
    // The frames run on to 5.0 s, past the end, yet the page index must stay on the last page.
    EXPECT_EQ(player->GetCurrentPage(), 1u);
}

TEST(PageProgressTest, OneMicrophoneDuetHandsOverAtTheChartsChangesOfHolder)
{
    testcharts::SongSetUp setUp(GameInitData::kSingleMicDuet, GameInitData::kMedium, 2);
    MainGameData& game = setUp.m_store.maingame;
    game.m_duetMode = DuetMode_SingleMicrophone;
    // One Player sings the whole chart; the pages say which of the two singers holds the
    // microphone.
    game.m_activePlayers = 1;
    Player* player =
        setUp.AddPlayer(0, MakeSong({MakePage(0, {{60, 1.0f, 2.0f}}, 2.5f, Player::PlayerMicHolder_Player1),
                                     MakePage(1, {{60, 3.0f, 4.0f}}, 4.5f, Player::PlayerMicHolder_Player2),
                                     MakePage(2, {{60, 5.0f, 6.0f}}, 6.5f, Player::PlayerMicHolder_Player1),
                                     MakePage(3, {{60, 7.0f, 8.0f}}, 8.5f, Player::PlayerMicHolder_Player2)}));
    game.m_nextMicHolder = Player::PlayerMicHolder_Player1;
    game.m_familyModeCurrentSingerIndex = 0;
    game.m_familyModeNextSingerIndex = 1;
    FinishCounter events;
    PageProgress progress(events);
    // Called before any frame to fill in the first pair: hand-overs are timed at the first note of
    // a page whose holder differs, here 1.0 s for page 0 and 3.0 s for page 1.
    progress.UpdateMicHandoverInfo();
    EXPECT_FLOAT_EQ(game.m_lastHandover, 1.0f);
    EXPECT_FLOAT_EQ(game.m_nextHandover, 3.0f);
    EXPECT_EQ(game.m_nextMicHolder, Player::PlayerMicHolder_Player2);

    struct Seen
    {
        float lastHandover, nextHandover;
        int nextHolder, current, next;
    };
    std::vector<Seen> seen;
    unsigned int page = 0;
    RunFrames(progress, events, player, 8.4f, [&](float) {
        // The test answers the request itself, and does so before the page check below, so that a
        // snapshot taken in the same frame holds the new singers.
        if (progress.m_awaitingFamilyModePlayerHandover)
        {
            progress.FamilyModeCalculateCurrentAndNextSingerName();
            progress.m_awaitingFamilyModePlayerHandover = false;
        }
        if (player->GetCurrentPage() != page)
        {
            page = player->GetCurrentPage();
            seen.push_back({game.m_lastHandover, game.m_nextHandover, game.m_nextMicHolder,
                            game.m_familyModeCurrentSingerIndex, game.m_familyModeNextSingerIndex});
        }
    });
    // The last change of holder leaves none expected and the hand-over at the song's end.
    const Seen expected[] = {{3.0f, 5.0f, 1, 1, 0}, {5.0f, 7.0f, 2, 0, 1}, {7.0f, 8.5f, -1, 0, 1}};
    // An assert, not an expect: the loop runs over `seen` and would index past `expected` if there
    // were more page turns.
    ASSERT_EQ(seen.size(), 3u);
    for (size_t i = 0; i < seen.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(seen[i].lastHandover, expected[i].lastHandover);
        EXPECT_FLOAT_EQ(seen[i].nextHandover, expected[i].nextHandover);
        EXPECT_EQ(seen[i].nextHolder, expected[i].nextHolder);
        EXPECT_EQ(seen[i].current, expected[i].current);
        EXPECT_EQ(seen[i].next, expected[i].next);
    }
    // The holder still follows the last page, although the singer indices stayed at 0 and 1 on
    // that turn.
    EXPECT_EQ(player->GetCurrentMicrophone(), Player::PlayerMicHolder_Player2);
}

TEST(PageProgressTest, FamilyModeMovesBothSingersOnAndWrapsRoundTheGroup)
{
    testcharts::SongSetUp setUp(GameInitData::kFamily, GameInitData::kMedium, 3);
    MainGameData& game = setUp.m_store.maingame;
    game.m_activePlayers = 1;
    SongData::Song* song =
        MakeSong({MakePage(0, {{60, 1.0f, 2.0f}}, 2.5f), MakePage(1, {{60, 3.0f, 4.0f}}, 4.5f),
                  MakePage(2, {{60, 5.0f, 6.0f}}, 6.5f), MakePage(3, {{60, 7.0f, 8.0f}}, 8.5f),
                  MakePage(4, {{60, 9.0f, 10.0f}}, 10.5f), MakePage(5, {{60, 11.0f, 12.0f}}, 12.5f)});
    // Marks every page first; the exception for page 2 has to follow or it would be overwritten.
    for (SongData::Page& page : song->m_pages)
        page.m_familySinging = SongData::FamilySingChangeSinger;
    song->m_pages[2].m_familySinging = SongData::FamilySingNoChange;
    Player* player = setUp.AddPlayer(0, song);
    game.m_familyModeCurrentSingerIndex = 0;
    game.m_familyModeNextSingerIndex = 1;
    FinishCounter events;
    PageProgress progress(events);
    std::vector<std::pair<int, int>> singers;
    RunFrames(progress, events, player, 12.4f, [&](float) {
        // A request still up once the song has ended is no page turn and would add a sixth pair.
        if (!progress.m_awaitingFamilyModePlayerHandover || events.m_calls > 0)
            return;
        progress.FamilyModeCalculateCurrentAndNextSingerName();
        // Left set, the flag would move the singers on again in the next frame.
        progress.m_awaitingFamilyModePlayerHandover = false;
        singers.emplace_back(game.m_familyModeCurrentSingerIndex, game.m_familyModeNextSingerIndex);
    });
    // Page 2 keeps its singers; the next singer wraps first, then the current one; the last page changes nothing.
    const std::vector<std::pair<int, int>> expected = {{1, 2}, {1, 2}, {2, 0}, {0, 1}, {0, 1}};
    // Comparing whole vectors also checks the count: six pages give five turns, and page 2 raises
    // a request even though its singers stay.
    EXPECT_EQ(singers, expected);
}

TEST(PageProgressTest, TheFirstAcademyTopicRunsItsScriptedSteps)
{
    struct Case
    {
        const Edition* edition;
        int topic, exercise;
        float videoTime;
        bool caret, caretInCentre, lozenges;
        unsigned int gift; // points added over two frames
        int flairLevels;
    };
    const Case cases[] = {
        {&kEuropeEdition, 1, 1, 2.0f, false, false, false, 0, 4},
        {&kEuropeEdition, 1, 1, 3.0f, true, true, false, 0, 4},
        {&kEuropeEdition, 1, 1, 36.0f, false, false, true, 0, 4},
        {&kEuropeEdition, 1, 3, 1.0f, false, false, false, 0, 11},
        {&kEuropeEdition, 1, 4, 29.0f, false, false, false, 0, 4},
        {&kEuropeEdition, 1, 4, 31.0f, false, false, false, 1000, 4}, // once only
        {&kNtscEdition, 1, 4, 31.0f, false, false, false, 0, 4},
        {&kEuropeEdition, 2, 4, 31.0f, false, false, false, 0, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.topic << "." << c.exercise << " at " << c.videoTime);
        ScopedEdition edition(*c.edition);
        testcharts::SongSetUp setUp(GameInitData::kAcademy);
        Player* player = setUp.AddPlayer(0, MakeSong({MakePage(0, {{60, 1.0f, 2.0f}}, 2.5f)}));
        const float multipliers[] = {1.0f, 2.0f, 3.0f, 4.0f};
        const float thresholds[] = {10.0f, 10.0f, 10.0f, 10.0f};
        // Gives every case a starting level count of 4, so the 11 expected in exercise 3 can only
        // come from the academy update.
        player->GetScoreKeeper()->FlairSettings(4, 0.75f, multipliers, thresholds);
        AcademyInfo* academy =
            static_cast<AcademyInfo*>(SaveGameManager::GetInstance()->GetProperty(SaveGameManager::kAcademyInfoStore));
        // The rows count from 1 and the store from 0: row 1.4 is stored as topic 0, exercise 3.
        // The store outlives a case, so both indices are set each time.
        academy->SetTopicIndex(c.topic - 1);
        academy->SetExerciseIndex(c.exercise - 1);
        ClockVideo video;
        setUp.m_store.video.m_video = &video;
        setUp.m_store.video.m_videoTime = c.videoTime;
        FinishCounter events;
        PageProgress progress(events);
        progress.UpdateAcademyLogic();
        // The second call shows that the gift is not repeated: the score must be 1000, not 2000.
        progress.UpdateAcademyLogic();
        const MainGameData& game = setUp.m_store.maingame;
        EXPECT_EQ(game.m_renderCaret, c.caret);
        EXPECT_EQ(game.m_renderCaretInCentreOfBackplate, c.caretInCentre);
        EXPECT_EQ(game.m_renderLozenges, c.lozenges);
        EXPECT_EQ(player->GetScoreKeeper()->GetScore(), c.gift);
        EXPECT_EQ(player->GetScoreKeeper()->GetMaxFlairLevel(), c.flairLevels);
        // The edition plays no part here: the NTSC row at 31 s expects the flag set although its
        // score stays 0.
        EXPECT_EQ(progress.m_academyHasGivenBonusScore, c.exercise == 4 && c.topic == 1 && c.videoTime > 30.0f);
        // `video` is destroyed before `setUp`, so the store must let go of its address first.
        setUp.m_store.video.m_video = nullptr;
    }
}

} // namespace
