// The party set-up's rules: which counts and modes go together, how many songs a party sings and who sings each.
#include "main/frontend/screens/menus/SongSelect/PartyRules.h"
#include "main/game/data/MultiMatchData.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

using Frontend::PartyChoice;
typedef GameInitData G;

namespace
{
// Mode buttons of the mode menu.
enum
{
    // The values follow one another from 3 to 10. The random test below counts on kShowdown2Mic
    // lying 2 above kDuet2Mic when it works out its first button.
    kSolo = 3,
    kYoyo = 4,
    kDuet1Mic = 5,
    kDuet2Mic = 6,
    kShowdown1Mic = 7,
    kShowdown2Mic = 8,
    kTeam = 9,
    kFamily = 10
};

// Takes the button before the rounds, unlike the order of PartyChoice's fields. The active and the
// remembered button start out equal; a test that needs them to differ sets one afterwards.
PartyChoice Party(int gameType, int players, int button, int rounds)
{
    return PartyChoice{gameType, players, rounds, button, button};
}

TEST(PartyRulesTest, MatchListsSayWhoSingsEachSong)
{
    typedef std::vector<std::pair<unsigned, unsigned>> Singers; // second is -1u for a one-singer match
    const unsigned kAlone = ~0u;
    struct Case
    {
        int players;
        int rounds;
        G::GameMode mode;
        Singers singers;
        bool team;
    };
    // Singers are dealt in turn, starting again from 0 after the last player: three players in
    // pairs give 0-1, 2-0, 1-2. Paired modes need players * rounds / 2 matches, so 5 players with
    // 2 rounds make 5. The one-microphone showdown has one singer per match, so 3 * 3 makes 9. In
    // solo and family modes a round is one match, sung under player 0.
    const Case kCases[] = {
        {1, 10, G::kSingle, Singers(10, {0, kAlone}), false},
        {1, 2, G::kSingle_OnYourOwn, Singers(2, {0, kAlone}), false},
        {2, 2, G::kVersus, {{0, 1}, {0, 1}}, false},
        {2, 1, G::kDuet, {{0, 1}}, false},
        {2, 2, G::kFamily, {{0, kAlone}, {0, kAlone}}, true},
        {3, 2, G::kVersus, {{0, 1}, {2, 0}, {1, 2}}, false},
        {5, 2, G::kVersus_OnYourOwn, {{0, 1}, {2, 3}, {4, 0}, {1, 2}, {3, 4}}, false},
        {4, 2, G::kDuet, {{0, 1}, {2, 3}, {0, 1}, {2, 3}}, false},
        {6, 2, G::kSingleMicDuet, {{0, 1}, {2, 3}, {4, 5}, {0, 1}, {2, 3}, {4, 5}}, false},
        {6, 1, G::kTeamPlay, {{0, 1}, {2, 3}, {4, 5}}, true},
        {3, 4, G::kFamily, Singers(4, {0, kAlone}), true},
        {3,
         3,
         G::k1MicVersus,
         {{0, kAlone},
          {1, kAlone},
          {2, kAlone},
          {0, kAlone},
          {1, kAlone},
          {2, kAlone},
          {0, kAlone},
          {1, kAlone},
          {2, kAlone}},
         false},
    };
    for (const Case& c : kCases)
    {
        MultiMatchData matches;
        // Starting from values other than 0 shows that FillMatchList resets the index and the
        // scores, and does not merely leave them alone.
        matches.m_currentMatchIdx = 4;
        matches.m_cumulativeScores[0] = 12.0f;
        Frontend::FillMatchList(matches, c.players, c.rounds, c.mode);
        SCOPED_TRACE(::testing::Message() << c.players << " players, " << c.rounds << " rounds, mode " << c.mode);
        EXPECT_EQ(matches.m_numPlayers, static_cast<unsigned>(c.players));
        EXPECT_EQ(matches.m_currentMatchIdx, 0u);
        EXPECT_EQ(matches.m_cumulativeScores[0], 0.0f);
        EXPECT_EQ(matches.m_isTeamGame, c.team);
        // Stops the test on a wrong count, since the loop below indexes both lists by it.
        ASSERT_EQ(matches.m_numMatches, c.singers.size());
        for (size_t i = 0; i < c.singers.size(); ++i)
        {
            const GameInitData& match = matches.m_matches[i];
            EXPECT_EQ(match.m_gameMode, c.mode);
            EXPECT_EQ(match.m_playerNumber[0], c.singers[i].first) << "match " << i;
            // With one singer the second player number is left unchecked, as m_numPlayers says it
            // is not in use.
            if (c.singers[i].second == kAlone)
            {
                EXPECT_EQ(match.m_numPlayers, 1u) << "match " << i;
            }
            else
            {
                EXPECT_EQ(match.m_numPlayers, 2u) << "match " << i;
                EXPECT_EQ(match.m_playerNumber[1], c.singers[i].second) << "match " << i;
            }
        }
    }
}

TEST(PartyRulesTest, PlayerCountsSkipCountsWithoutModesAndStopOrWrapByTheRememberedMode)
{
    struct Case
    {
        int gameType;
        int button;
        int players;
        int direction;
        int expected;
        bool changed;
    };
    // A versus party wraps between 8 and 2 with kYoyo remembered but stops at either end with
    // kShowdown2Mic. Where no other count can be reached, the count stays as it was and
    // ChangePlayers returns false.
    const Case kCases[] = {
        {Frontend::kCooperativeGame, kDuet2Mic, 6, +1, 8, true}, // 7 offers nothing together
        {Frontend::kCooperativeGame, kDuet2Mic, 8, -1, 6, true},
        {Frontend::kCooperativeGame, kDuet2Mic, 8, +1, 8, false},
        {Frontend::kCooperativeGame, kDuet2Mic, 2, -1, 2, false}, // 1 offers nothing together either
        {Frontend::kVersusGame, kYoyo, 8, +1, 2, true},
        {Frontend::kVersusGame, kYoyo, 2, -1, 8, true},
        {Frontend::kVersusGame, kShowdown2Mic, 8, +1, 8, false},
        {Frontend::kVersusGame, kShowdown2Mic, 2, -1, 2, false},
        {Frontend::kSoloGame, kSolo, 1, +1, 1, false},
    };
    for (const Case& c : kCases)
    {
        PartyChoice party = Party(c.gameType, c.players, c.button, 1);
        EXPECT_EQ(party.ChangePlayers(c.direction), c.changed) << c.gameType << " from " << c.players;
        EXPECT_EQ(party.players, c.expected) << c.gameType << " from " << c.players;
    }
}

TEST(PartyRulesTest, ACountThatDropsTheActiveModeFallsBackToTheLowestOfferedOne)
{
    // The active and the remembered button differ here, so the test can tell which of them the
    // fallback goes by: it picks kFamily, not the remembered kDuet2Mic.
    PartyChoice party = Party(Frontend::kCooperativeGame, 4, kTeam, 1);
    party.rememberedButton = kDuet2Mic;
    ASSERT_TRUE(party.ChangePlayers(-1));
    EXPECT_EQ(party.players, 3);
    EXPECT_EQ(party.activeButton, kFamily) << "three together can only be a family";
    // Back at two players the family mode is still offered, so it is kept even though kDuet2Mic is
    // the remembered one.
    ASSERT_TRUE(party.ChangePlayers(-1));
    EXPECT_EQ(party.activeButton, kFamily) << "an offered mode stays";
}

TEST(PartyRulesTest, RoundsFitTheCountAndTheMode)
{
    // Six in a two-microphone showdown with three rounds, then one more: 2 rounds, 7 matches, and stuck there.
    PartyChoice seven = Party(Frontend::kVersusGame, 6, kShowdown2Mic, 3);
    ASSERT_TRUE(seven.ChangePlayers(+1));
    seven.UpdateModeAndRounds();
    // Seven singers in pairs need an even number of rounds: 7 * 3 / 2 is no whole number, 7 * 2 /
    // 2 is 7 matches, and 4 rounds would make 14, past the limit of ten.
    EXPECT_EQ(seven.rounds, 2);
    EXPECT_EQ(seven.Matches(), 7);
    EXPECT_FALSE(seven.CanDecreaseRounds());
    EXPECT_FALSE(seven.CanIncreaseRounds());

    // A one-microphone showdown of six, seven or eight allows one round only.
    for (int players : {6, 7, 8})
    {
        // Each player sings alone here, so a second round would already take six players to 12
        // matches.
        PartyChoice party = Party(Frontend::kVersusGame, players, kShowdown1Mic, 1);
        EXPECT_FALSE(party.CanIncreaseRounds()) << players;
        EXPECT_FALSE(party.CanDecreaseRounds()) << players;
    }

    // A new mode keeps as many rounds as fit ...
    PartyChoice two = Party(Frontend::kVersusGame, 2, kShowdown2Mic, 10);
    // Ten rounds for two players are 10 matches in pairs but 20 one by one. Forcing the fit cuts
    // them to 5, which is 10 matches again.
    two.activeButton = kShowdown1Mic;
    two.UpdateNumberOfRounds(true);
    EXPECT_EQ(two.rounds, 5);
    EXPECT_EQ(two.Matches(), 10);
    // ... and a party below its range goes to the top of it.
    PartyChoice three = Party(Frontend::kVersusGame, 3, kShowdown1Mic, 1);
    // Three players in pairs can have 2, 4 or 6 rounds. One round lies below that range, and the
    // forced fit takes the top, 6 * 3 / 2 = 9 matches.
    three.activeButton = kShowdown2Mic;
    three.UpdateNumberOfRounds(true);
    EXPECT_EQ(three.rounds, 6);
    EXPECT_EQ(three.Matches(), 9);
    // Without force an overflow starts again from the smallest value.
    PartyChoice over = Party(Frontend::kVersusGame, 5, kShowdown2Mic, 6);
    // Six rounds for five players would be 15 matches. Four rounds would fit with 10, but the
    // unforced fit goes to the smallest, 2.
    over.UpdateNumberOfRounds(false);
    EXPECT_EQ(over.rounds, 2);
}

TEST(PartyRulesTest, NoSequenceOfChangesGoesPastTenMatchesOrOffAnOfferedMode)
{
    // The fixed seed, with plain remainders in place of a library distribution, gives the same
    // steps on every run, so a failure can be repeated from the step number it prints.
    std::mt19937 random(7);
    for (int gameType : {Frontend::kSoloGame, Frontend::kCooperativeGame, Frontend::kVersusGame})
    {
        // Both party types start with two players on a two-microphone mode: type 2 gives button 6,
        // kDuet2Mic, and type 3 gives 8, kShowdown2Mic.
        PartyChoice party = gameType == Frontend::kSoloGame ? Party(gameType, 1, kSolo, 1)
                                                            : Party(gameType, 2, kDuet2Mic + 2 * (gameType - 2), 1);
        for (int step = 0; step < 3000; ++step)
        {
            // The party carries over from step to step, so each change meets whatever the earlier
            // ones left behind.
            switch (random() % 4)
            {
            case 0:
                // A new count may no longer suit the mode or the rounds, so both are fitted again
                // before the checks below.
                if (party.ChangePlayers(random() % 2 ? 1 : -1))
                    party.UpdateModeAndRounds();
                break;
            case 1:
                // The rounds move by RoundStep, not by 1, because an odd number of players in
                // pairs allows only even rounds. The unforced fit runs even when no step was
                // possible.
                if (party.CanIncreaseRounds())
                    party.rounds += party.RoundStep();
                party.UpdateNumberOfRounds(false);
                break;
            case 2:
                if (party.CanDecreaseRounds())
                    party.rounds -= party.RoundStep();
                party.UpdateNumberOfRounds(false);
                break;
            default:
            {
                // Draws from eight buttons in a row. One that the present count does not offer is
                // passed over, and the mode stays.
                const int button = Frontend::kFirstModeButton + random() % 8;
                if (party.IsButtonOffered(button))
                {
                    party.activeButton = button;
                    party.UpdateNumberOfRounds(true);
                }
                // Remembering the active mode matters to the later steps, since it decides whether
                // the player count wraps or stops at its ends.
                party.rememberedButton = party.activeButton;
            }
            }
            // Checked after every step and not just at the end, so the first change that breaks a
            // rule is the one reported.
            ASSERT_TRUE(party.IsButtonOffered(party.activeButton)) << gameType << " step " << step;
            ASSERT_GE(party.Matches(), 1) << gameType << " step " << step;
            ASSERT_LE(party.Matches(), Frontend::kMaxPartyMatches) << gameType << " step " << step;
        }
    }
}
}
