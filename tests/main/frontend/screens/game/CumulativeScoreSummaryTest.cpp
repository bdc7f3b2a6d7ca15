// The running totals between the songs of a party: each song added once by profile, the count-up with its loop
// sound, the team and pair sums, where Continue leads, and the loop stopping however the page is left.
#include "SongScreensFixture.h"

#include "libs/vantoGlScene/Text.h"
#include "main/audio/SoundInterface.h"
#include "main/frontend/screens/game/CumulativeScoreSummary.h"
#include "main/frontend/screens/game/IdentScreen.h"
#include "main/frontend/screens/menus/SongSelect/SongScreenTexts.h"
#include "main/memory/AssetMemory.h"
#include "main/savegame/SaveGameLists.h"
#include "main/utils/DigitSeparator.h"
#include "main/utils/Language.h"
#include "support/host/SoundOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Frontend::CumulativeScoreSummary;

namespace
{
using G = GameInitData;

// LoopHeard measures the output at this frequency: the tests take a level above 0.01 as the loop
// playing and one below 0.002 as silence, with a gap between the two so that neither answer is a
// near miss.
const double kLoopHz = 2500.0; // SoundCumulativeScore

// Builds the page's script as text: each name becomes a text node, empty at first and hung under
// the root, so whatever a test later reads there was written by the page.
std::string TotalsScene()
{
    std::vector<std::string> texts = {"Text_Song_Name", "Text_Movie_Name", "Text_Team1_Name", "Text_Team2_Name"};
    for (int k = 1; k <= 8; ++k)
    {
        texts.push_back("Text_Name_P" + std::to_string(k));
        texts.push_back("Text_Score_P" + std::to_string(k));
    }
    for (int k = 1; k <= 4; ++k)
        texts.push_back("Text_Score_Team" + std::to_string(k));
    std::string scene;
    for (const std::string& text : texts)
        scene +=
            "CreateText{ name = '" + text + "', text = '' }\nConnectChild{ parent = 'root', child = '" + text + "' }\n";
    // The button is a bare node group, since the tests look only at texts and never at how the
    // button is drawn.
    scene +=
        "CreateNodeGroup{ name = 'Continue_Button' }\nConnectChild{ parent = 'root', child = 'Continue_Button' }\n";
    return scene;
}

// The page over a small scene with the sample disc's sound bank, the real mode ident after it, and players whose
// profiles are not their slots: slot 0 plays profile 5, slot 1 profile 2, slot 2 profile 1.
class CumulativeScoreSummaryTest : public ScreenRunFixture
{
protected:
    void SetUp() override
    {
        InitAssetMemory();
        // The mark is placed before the sound, the front end and the page are set up, so restoring
        // it in TearDown gives back whatever they took from asset memory after this point.
        m_mark = PlaceAssetMemoryWaterMark();
        Audio::SoundInterface::Instance().InitSound();
        ScreenRunFixture::SetUp();
        InstallScripts({{"scripts/cumulative-breakdown.lua", TotalsScene()}});
        SaveGameManager::Create();
        auto* ids = static_cast<IntList*>(SaveGameManager::m_pInstance->GetProperty(SaveGameManager::kDefaultNameIds));
        // Slots 0, 1, 2 and 5 have a profile number other than their own, so a total filed by slot
        // instead of by profile lands in the wrong place and fails the test.
        const int kProfiles[8] = {5, 2, 1, 3, 4, 0, 6, 7};
        for (unsigned int slot = 0; slot < 8; ++slot)
            ids->SetValue(slot, kProfiles[slot]);
        // Simple recording pages stand at the ends of the ways out; the ident is the real screen
        // because the tests read which page it was told to go to next.
        for (const char* page : {"WinnerScreen", "SongSummary", "PartSelect"})
            Add(new RecordingScreen(page, m_log));
        m_ident = Add(new Frontend::IdentScreen("ModeIdentScreen"));
        m_totals = Add(new CumulativeScoreSummary("CumulativeScoreSummary"));
        m_fe->LoadSoundEvents();
        m_fe->CreateSoundEvents();
    }
    void TearDown() override
    {
        // Undoes SetUp from the users down: the front end goes before the save data and the sound,
        // and the asset memory mark is restored last, when nothing set up above it remains.
        ScreenRunFixture::TearDown();
        delete SaveGameManager::m_pInstance;
        // The instance pointer is static and outlives the test, so it is cleared rather than left
        // pointing at the deleted manager.
        SaveGameManager::m_pInstance = nullptr;
        Audio::SoundInterface::Instance().DestroySound();
        RestoreAssetMemoryWaterMark(m_mark);
    }

    // A party of `matches` songs for `players`, at song `index`, whose singers (slots) scored `scores`.
    void Party(G::GameMode mode, unsigned int players, unsigned int matches, unsigned int index,
               std::vector<std::pair<unsigned int, int>> scores)
    {
        // Sets the party up but leaves the running totals alone, so a test that wants starting
        // totals writes them itself before Enter. The index must be below the number of matches,
        // and it is set before GetCurrentMatch so that the singers go into the right song.
        MultiMatchData& party = g_pDataStore->matches;
        party.m_numPlayers = players;
        party.m_numMatches = matches;
        party.m_currentMatchIdx = index;
        party.m_isTeamGame = mode == G::kTeamPlay;
        for (unsigned int m = 0; m < matches; ++m)
            party.m_matches[m].m_gameMode = mode;
        GameInitData& match = *party.GetCurrentMatch();
        match.m_numPlayers = static_cast<unsigned int>(scores.size());
        for (size_t singer = 0; singer < scores.size(); ++singer)
        {
            // Scores are stored by singer, not by slot: with {{2, 3000}, {0, 1000}} singer 0 is
            // slot 2 with 3000 points and singer 1 is slot 0 with 1000.
            match.m_playerNumber[singer] = scores[singer].first;
            g_pDataStore->out.m_score[singer].m_finalTotal = scores[singer].second;
        }
    }
    void Enter()
    {
        m_fe->m_screens.GoToScreen("CumulativeScoreSummary");
        ASSERT_GT(RunUntil([&] { return IsActive("CumulativeScoreSummary"); }), 0);
    }
    // Frames until the page has been active for `seconds`.
    void RunTo(float seconds)
    {
        // The small allowance keeps rounding in the summed frame times from costing an extra
        // frame. The page must already be entered: the loop has no frame limit, and a time already
        // passed runs no frames at all.
        while (m_totals->m_LocalTime + 1e-4f < seconds)
            Tick();
    }
    void PressGo()
    {
        // One frame with A held, then one with it released, so the next press counts as a new one.
        Tick(host::kRemoteA);
        Tick();
    }
    std::string Text(const std::string& node) const
    {
        auto* text = dynamic_cast<glScene::Text*>(
            glScene::CmpListFindByName(m_totals->m_worldHelper.m_world->m_components, node.c_str()));
        // A node that is absent or is not a text gives a visible marker, so the expectation fails
        // with a readable message instead of a null pointer being followed.
        return text ? text->m_text : std::string("<missing>");
    }
    float TotalOf(unsigned int slot) const
    {
        return g_pDataStore->matches.m_cumulativeScores[songscreens::ProfileOfSlot(slot)];
    }
    double LoopHeard()
    {
        // The sound system is updated first so that a loop just started or stopped reaches the
        // output. Of the 0.2 seconds taken, the first 0.05 are left out of the measurement. No
        // frame is ticked here, so the page's count-up stays where it was.
        Audio::SoundInterface::Instance().UpdateSound();
        return ToneBetween(m_output.Listen(0.2), kLoopHz, 0.05, 0.2);
    }

    uint32_t m_mark = 0;
    // Made with the fixture, so it exists before SetUp starts the sound and goes only after
    // TearDown has destroyed it.
    SoundOutput m_output;
    Frontend::IdentScreen* m_ident = nullptr;
    CumulativeScoreSummary* m_totals = nullptr;
};

TEST_F(CumulativeScoreSummaryTest, AddsTheSongOnceByProfileAndCountsTheTotalsUp)
{
    // Singer, slot and profile all differ here: singer 0 is slot 2 with profile 1, singer 1 is
    // slot 0 with profile 5. Slot 1 belongs to the party but does not sing.
    Party(G::kVersus, 3, 3, 1, {{2, 3000}, {0, 1000}});
    g_pDataStore->matches.m_cumulativeScores[songscreens::ProfileOfSlot(0)] = 500.0f;
    g_pDataStore->matches.m_cumulativeScores[songscreens::ProfileOfSlot(1)] = 4000.0f;
    Enter();
    // The stored totals are final as soon as the page is entered, 500 + 1000 for slot 0; only the
    // numbers on show lag behind.
    EXPECT_EQ(TotalOf(0), 1500.0f);
    EXPECT_EQ(TotalOf(1), 4000.0f) << "sat this song out";
    EXPECT_EQ(TotalOf(2), 3000.0f);
    EXPECT_EQ(m_fe->m_fedata.m_tlm_title, Language::GetString(0x4508928F));
    for (unsigned int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(Text("Text_Name_P" + std::to_string(slot + 1)),
                  songscreens::ProfileName(songscreens::ProfileOfSlot(slot)));

    // Before the count-up, half way through it (shown truncated, so a step below the middle) and after it.
    struct Moment
    {
        float at;
        int shown[3];
        bool loop;
    };
    const Moment kMoments[] = {
        {0.4f, {500, 4000, 0}, false},
        {1.5f, {999, 4000, 1499}, true},
        {2.6f, {1500, 4000, 3000}, false},
    };
    for (const Moment& m : kMoments)
    {
        RunTo(m.at);
        for (int row = 0; row < 3; ++row)
        {
            const std::string shown = Text("Text_Score_P" + std::to_string(row + 1));
            // Half way, 500 to 1500 stands at 1000 and 0 to 3000 at 1500, and truncation may show
            // either one less, so both values pass. Row 1 has nothing to add and must read 4000
            // exactly at each moment.
            EXPECT_TRUE(shown == AddDigitalSeperator(std::to_string(m.shown[row])) ||
                        shown == AddDigitalSeperator(std::to_string(m.shown[row] + (m.loop && row != 1 ? 1 : 0))))
                << "at " << m.at << " row " << row << ": " << shown;
        }
        EXPECT_EQ(m_totals->m_pScoreEvent != nullptr, m.loop) << m.at;
        if (m.loop)
            EXPECT_GT(LoopHeard(), 0.01) << m.at;
        else
            EXPECT_LT(LoopHeard(), 0.002) << m.at;
    }
    RunTo(3.1f);
    EXPECT_TRUE(m_totals->m_hasHighlightedABackplate);

    PressGo();
    ASSERT_GT(RunUntil([&] { return IsActive("ModeIdentScreen"); }), 0);
    EXPECT_EQ(m_ident->m_nextScreen, "SongSummary");
    EXPECT_EQ(g_pDataStore->matches.m_currentMatchIdx, 2u);
    EXPECT_EQ(TotalOf(0), 1500.0f) << "added on entry only";
    EXPECT_EQ(TotalOf(2), 3000.0f);
}

// After the party's last song the rows list the players best first, names and totals together, and the leader's
// backplate is the top one.
TEST_F(CumulativeScoreSummaryTest, TheFinalTotalsListThePlayersBestFirst)
{
    // Slot 2 starts from nothing and this one song takes it to 1039974, just past slot 0's
    // 1039719, so the expected order is slots 2, 0, 1 and differs from the slot order.
    Party(G::k1MicVersus, 3, 3, 2, {{2, 1039974}});
    g_pDataStore->matches.m_cumulativeScores[songscreens::ProfileOfSlot(0)] = 1039719.0f;
    g_pDataStore->matches.m_cumulativeScores[songscreens::ProfileOfSlot(1)] = 20.0f;
    Enter();
    RunTo(2.6f);
    const unsigned int kBestFirst[] = {2, 0, 1};
    const int kTotals[] = {1039974, 1039719, 20};
    for (int row = 0; row < 3; ++row)
    {
        EXPECT_EQ(Text("Text_Name_P" + std::to_string(row + 1)),
                  songscreens::ProfileName(songscreens::ProfileOfSlot(kBestFirst[row])))
            << row;
        EXPECT_EQ(Text("Text_Score_P" + std::to_string(row + 1)), AddDigitalSeperator(std::to_string(kTotals[row])))
            << row;
    }
}

TEST_F(CumulativeScoreSummaryTest, TeamAndPairSumsFollowTheRows)
{
    struct Case
    {
        G::GameMode mode;
        std::vector<std::pair<unsigned int, int>> scores;
        const char* team1;
        const char* team2;
    };
    // Four players with 1, 2, 3 and 4 points so far: teams are the even and the odd slots, pairs slots 0-1 and 2-3.
    const Case kCases[] = {
        {G::kTeamPlay, {{0, 100}, {3, 4000}}, "104", "4006"},
        {G::kDuet, {{2, 300}, {3, 5}}, "3", "312"},
    };
    for (const Case& c : kCases)
    {
        Party(c.mode, 4, 2, 0, c.scores);
        // Written anew for each case, since entering the page adds the song to the stored totals
        // and the previous case's sums would carry over.
        for (unsigned int slot = 0; slot < 4; ++slot)
            g_pDataStore->matches.m_cumulativeScores[songscreens::ProfileOfSlot(slot)] = static_cast<float>(slot + 1);
        Enter();
        RunTo(2.6f);
        EXPECT_EQ(Text("Text_Score_Team1"), AddDigitalSeperator(c.team1)) << c.mode;
        EXPECT_EQ(Text("Text_Score_Team2"), AddDigitalSeperator(c.team2)) << c.mode;
        m_fe->m_screens.GoToScreen("GameSelect");
        ASSERT_GT(RunUntil([&] { return IsActive("GameSelect"); }), 0);
    }
}

TEST_F(CumulativeScoreSummaryTest, ContinueLeadsOnOrEndsTheParty)
{
    struct Case
    {
        G::GameMode mode;
        unsigned int index; // of 2 songs
        const char* page;
        const char* identNext;
        unsigned int indexAfter;
    };
    // With a song left the index moves on and the ident leads to the next one, by way of the part
    // choice for the single-microphone duet. After the last song the index returns to 0, and only
    // the versus, team and duet cases go to the winner page.
    const Case kCases[] = {
        {G::kVersus, 0, "ModeIdentScreen", "SongSummary", 1},
        {G::kSingleMicDuet, 0, "ModeIdentScreen", "PartSelect", 1},
        {G::kVersus, 1, "WinnerScreen", "", 0},
        {G::kTeamPlay, 1, "WinnerScreen", "", 0},
        {G::kDuet, 1, "WinnerScreen", "", 0},
        {G::kSingle, 1, "ModeIdentScreen", "GameSelect", 0},
        {G::kFamily, 1, "ModeIdentScreen", "GameSelect", 0},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " song " << c.index);
        Party(c.mode, 2, 2, c.index, {{0, 10}, {1, 20}});
        // Both are reset so that a value left by the previous case cannot pass for this one's; an
        // empty next page afterwards shows that the ident was not used.
        g_pDataStore->maingame.m_gameFinished = false;
        m_ident->m_nextScreen.clear();
        Enter();
        // Checked before Continue is pressed: entering the page after the last song is what marks
        // the game finished.
        EXPECT_EQ(g_pDataStore->maingame.m_gameFinished, c.index == 1);
        EXPECT_EQ(m_fe->m_fedata.m_tlm_title, Language::GetString(c.index == 1 ? 0x317C6700 : 0x4508928F));
        PressGo();
        ASSERT_GT(RunUntil([&] { return IsActive(c.page); }), 0);
        EXPECT_EQ(m_ident->m_nextScreen, c.identNext);
        EXPECT_EQ(g_pDataStore->matches.m_currentMatchIdx, c.indexAfter);
        m_fe->m_screens.GoToScreen("GameSelect");
        ASSERT_GT(RunUntil([&] { return IsActive("GameSelect"); }), 0);
    }
}

TEST_F(CumulativeScoreSummaryTest, TheLoopStopsHoweverThePageIsLeftMidCount)
{
    for (bool byContinue : {true, false})
    {
        SCOPED_TRACE(byContinue ? "Continue" : "the quit question's Yes");
        Party(G::kVersus, 2, 3, 0, {{0, 5000}, {1, 7000}});
        Enter();
        RunTo(1.0f);
        // The loop must really be running and heard at this point, or the silence checked below
        // would prove nothing.
        ASSERT_NE(m_totals->m_pScoreEvent, nullptr);
        ASSERT_GT(LoopHeard(), 0.01);
        if (byContinue)
            PressGo();
        else
            m_totals->TransitionTo("TitleScreen", true);
        // Waits until the page is fully hidden, not merely inactive, before looking for the
        // stopped loop.
        ASSERT_GT(RunUntil([&] {
                      return !IsActive("CumulativeScoreSummary") &&
                             m_totals->GetScreenState() == Frontend::Screen::Screen_Hidden;
                  }),
                  0);
        EXPECT_EQ(m_totals->m_pScoreEvent, nullptr);
        // This first stretch is thrown away so that any remainder of the loop still on its way out
        // is not measured; the next one has to be silent.
        LoopHeard();
        EXPECT_LT(LoopHeard(), 0.002);
        m_fe->m_screens.GoToScreen("GameSelect");
        ASSERT_GT(RunUntil([&] { return IsActive("GameSelect"); }), 0);
    }
}

TEST_F(CumulativeScoreSummaryTest, NothingToAddRollsOverWithoutTheLoop)
{
    Party(G::kVersus, 2, 3, 0, {{0, 0}, {1, 0}});
    Enter();
    // The moment at which the loop is heard in the test with points to add.
    RunTo(1.5f);
    EXPECT_EQ(m_totals->m_pScoreEvent, nullptr);
    EXPECT_LT(LoopHeard(), 0.002);
    RunTo(3.1f);
    // The page still gets as far as highlighting a backplate, even with both players level on 0.
    EXPECT_TRUE(m_totals->m_hasHighlightedABackplate);
}
}
