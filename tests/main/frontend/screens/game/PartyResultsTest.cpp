// The running totals' layouts, the team and pair sums, whose backplate lights up, and who won a party.
#include "main/frontend/screens/game/PartyResults.h"

#include <gtest/gtest.h>

namespace
{
using G = GameInitData;
using partyresults::Winner;

// The command's number counts players in versus and pairs in duets: 8 players in kSingleMicDuet
// make 4 pairs, hence FadeInDuet4. For teams it is half the players less one, so 6 players give
// FadeInTeam2. Teams have two backplates but a panel for each player, and family has one of each.
TEST(PartyResults, LayoutsByModeAndPlayers)
{
    struct Case
    {
        G::GameMode mode;
        int players;
        const char* folder;
        const char* fadeIn;
        int backplates, panels;
    };
    const Case kCases[] = {
        {G::kVersus, 3, "Solo/", "FadeInVs3", 3, 3},          {G::k1MicVersus, 8, "Solo/", "FadeInVs8", 8, 8},
        {G::kFamily, 4, "Solo/", "FadeInVs1", 1, 1},          {G::kDuet, 4, "Duet/", "FadeInDuet2", 4, 2},
        {G::kSingleMicDuet, 8, "Duet/", "FadeInDuet4", 4, 4}, {G::kTeamPlay, 4, "Team/", "FadeInTeam1", 2, 4},
        {G::kTeamPlay, 6, "Team/", "FadeInTeam2", 2, 6},      {G::kTeamPlay, 8, "Team/", "FadeInTeam3", 2, 8},
    };
    for (const Case& c : kCases)
    {
        const partyresults::TotalsLayout layout = partyresults::TotalsLayoutFor(c.mode, c.players);
        EXPECT_EQ(layout.folder, std::string("animesh/frontend/CumulativeScoreSummary/") + c.folder) << c.fadeIn;
        EXPECT_EQ(layout.fadeInCommand, c.fadeIn);
        EXPECT_EQ(layout.backplates, c.backplates) << c.fadeIn;
        EXPECT_EQ(layout.panelsShown, c.panels) << c.fadeIn;
    }
    // Teams have a highlight scene per backplate, numbered from 1, while the duet pairs share one
    // file, so the 3 below leaves no trace in the name.
    EXPECT_EQ(partyresults::HighlightSceneFor(G::kTeamPlay, 2),
              "animesh/frontend/CumulativeScoreSummary/Team/HighlightedBackplate02.ams");
    EXPECT_EQ(partyresults::HighlightSceneFor(G::kSingleMicDuet, 3),
              "animesh/frontend/CumulativeScoreSummary/Duet/HighlightedBackplate.ams");
}

// GroupTotals adds the rows up by team or pair, and LeaderBackplates turns rows and sums into the
// plates to light. Teams take alternate rows: {100, 50, 10, 70} gives 100 + 10 = 110 and 50 + 70 =
// 120, so plate 2. Duets take neighbours: {100, 50, 10, 200} gives 150 and 210.
TEST(PartyResults, GroupSumsAndTheLeadersBackplates)
{
    struct Case
    {
        const char* what;
        G::GameMode mode;
        int players;
        int rows[8];
        int groups[4]; // expected sums
        // Backplates count from 1, unlike rows and slots. With no versus score above 0, even {-50,
        // -10}, plate 1 lights, not the highest row's.
        std::vector<int> lit;
    };
    const Case kCases[] = {
        {"versus: the strictly highest row", G::kVersus, 3, {100, 300, 200}, {}, {2}},
        {"versus: a tie lights the lower row", G::kVersus, 3, {100, 300, 300}, {}, {2}},
        {"versus: nobody scored", G::kVersus, 3, {0, 0, 0}, {}, {1}},
        {"versus: only losses", G::kVersus, 2, {-50, -10}, {}, {1}},
        {"teams: even rows against odd", G::kTeamPlay, 4, {100, 50, 10, 70}, {110, 120}, {2}},
        {"teams: equal sums light both", G::kTeamPlay, 4, {100, 50, 10, 60}, {110, 110}, {1, 2}},
        {"duet: pairs", G::kDuet, 4, {100, 50, 10, 200}, {150, 210}, {2}},
        {"duet: tied pairs light the first", G::kSingleMicDuet, 4, {100, 50, 50, 100}, {150, 150}, {1}},
        {"duet: nobody scored", G::kDuet, 4, {0, 0, 0, 0}, {0, 0}, {1}},
    };
    for (const Case& c : kCases)
    {
        // The -1 shows a group that GroupTotals counted but did not write, since the expected sums
        // are 0 or more.
        int groups[partyresults::kMaxGroups] = {-1, -1, -1, -1};
        const int count = partyresults::GroupTotals(c.mode, c.players, c.rows, c.players, groups);
        for (int g = 0; g < count; ++g)
            EXPECT_EQ(groups[g], c.groups[g]) << c.what << " group " << g;
        EXPECT_EQ(partyresults::LeaderBackplates(c.mode, c.rows, c.players, groups, count), c.lit) << c.what;
    }
}

// In the duet case the pair sums are 3, 50 and 6, so the pairs come out as slots 2 3, 4 5, 0 1. In
// the team case slots 0, 2, 4 sort to 4, 2, 0 and slots 1, 3, 5 to 1, 5, 3; the two lists are then
// interleaved, so a team keeps its rows even when the other has the higher sum.
TEST(PartyResults, TheFinalTotalsListThePlayersBestFirst)
{
    struct Case
    {
        const char* what;
        G::GameMode mode;
        int rows;
        int totals[8]; // by slot
        std::vector<int> order;
    };
    const Case kCases[] = {
        {"versus: by total", G::k1MicVersus, 3, {1039719, 1039974, 500}, {1, 0, 2}},
        {"versus: equal totals keep the turn order", G::kVersus, 4, {10, 30, 10, 30}, {1, 3, 0, 2}},
        {"versus: losses last", G::kVersus_OnYourOwn, 2, {-5, 0}, {1, 0}},
        {"duet: pairs by their sums, each kept together", G::kDuet, 6, {1, 2, 50, 0, 3, 3}, {2, 3, 4, 5, 0, 1}},
        {"teams: each team's players within its rows", G::kTeamPlay, 6, {1, 9, 5, 3, 7, 8}, {4, 1, 2, 5, 0, 3}},
        {"family: the one row", G::kFamily, 1, {7}, {0}},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(partyresults::FinalRowOrder(c.mode, c.totals, c.rows), c.order) << c.what;
}

// A tie matters only at the top, and there it is a draw, although LeaderBackplates still lights a
// plate for it. A single player wins even with 0, but a single pair without a score does not.
TEST(PartyResults, TheWinner)
{
    struct Case
    {
        const char* what;
        bool teams;
        G::GameMode mode;
        int players;
        float totals[8];
        Winner::Kind kind;
        // The winner's slot from 0; for a pair it is the pair's first slot, so the second pair
        // gives 2. Teams and draws have -1.
        int slot;
    };
    const Case kCases[] = {
        {"versus", false, G::kVersus, 3, {100, 300, 200}, Winner::kPlayer, 1},
        {"versus tie at the top", false, G::kVersus, 3, {300, 100, 300}, Winner::kDraw, -1},
        {"a tie below the winner", false, G::k1MicVersus, 3, {100, 300, 100}, Winner::kPlayer, 1},
        {"versus, nobody scored", false, G::kVersus, 2, {0, 0}, Winner::kDraw, -1},
        {"one player", false, G::kVersus_OnYourOwn, 1, {0}, Winner::kPlayer, 0},
        {"team 2", true, G::kTeamPlay, 4, {100, 50, 10, 70}, Winner::kTeam2, -1},
        {"team 1", true, G::kTeamPlay, 6, {100, 50, 10, 70, 20, 0}, Winner::kTeam1, -1},
        {"equal teams", true, G::kTeamPlay, 4, {100, 50, 10, 60}, Winner::kDraw, -1},
        {"the second pair", false, G::kDuet, 4, {100, 50, 10, 200}, Winner::kPair, 2},
        // Two pairs level are a draw, as two level singers are.
        {"tied pairs", false, G::kSingleMicDuet, 4, {100, 50, 50, 100}, Winner::kDraw, -1},
        {"pairs, nobody scored", false, G::kDuet, 4, {0, 0, 0, 0}, Winner::kDraw, -1},
        {"one pair that scored nothing", false, G::kDuet, 2, {0, 0}, Winner::kDraw, -1},
    };
    for (const Case& c : kCases)
    {
        const Winner winner = partyresults::DecideWinner(c.teams, c.mode, c.totals, c.players);
        EXPECT_EQ(winner.kind, c.kind) << c.what;
        EXPECT_EQ(winner.slot, c.slot) << c.what;
    }
}
}
