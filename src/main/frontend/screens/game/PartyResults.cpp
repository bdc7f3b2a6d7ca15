/*
 * Turns a party's mode and totals into what the totals page shows and who has won. The functions
 * keep no state and work on the caller's arrays. GroupTotals fills the team or pair sums that
 * LeaderBackplates then compares, while FinalRowOrder and DecideWinner form their own sums from
 * totals by slot. Throughout, slots alternate between the two teams in team play, and neighbouring
 * slots form the pairs in the duet modes.
 */
#include "main/frontend/screens/game/PartyResults.h"

#include "main/frontend/screens/game/ScoreSummaryRules.h"

#include <algorithm>
#include <cstdio>

namespace partyresults
{
namespace
{
const char* const kTotalsFolder = "animesh/frontend/CumulativeScoreSummary/";

std::string Numbered(const char* pattern, int number)
{
    // Longer results would be cut to 63 characters, so the patterns must stay short.
    char text[64];
    std::snprintf(text, sizeof text, pattern, number);
    return text;
}

// The first of the strictly highest values above 0, or 0 when none is above 0.
int FirstBest(const int values[], int count)
{
    // Only a strictly greater value replaces the best, so the earliest of equals wins: 0, 5, 5
    // gives 1.
    int best = 0;
    for (int i = 1; i < count; ++i)
    {
        if (values[i] > values[best])
            best = i;
    }
    return count > 0 && values[best] > 0 ? best : 0;
}
}

TotalsLayout TotalsLayoutFor(GameMode mode, int partyPlayers)
{
    TotalsLayout layout;
    if (scoresummary::IsDuet(mode))
    {
        layout.folder = std::string(kTotalsFolder) + "Duet/";
        layout.fadeInCommand = Numbered("FadeInDuet%i", partyPlayers / 2);
        layout.backplates = 4;
        layout.panelsShown = partyPlayers / 2;
    }
    else if (mode == GameInitData::kTeamPlay)
    {
        layout.folder = std::string(kTotalsFolder) + "Team/";
        // Six players use layout 2 and eight use layout 3; every other count, four included, uses
        // layout 1.
        layout.fadeInCommand = Numbered("FadeInTeam%i", partyPlayers == 6 ? 2 : partyPlayers == 8 ? 3 : 1);
        layout.backplates = 2;
        layout.panelsShown = partyPlayers;
    }
    else if (mode == GameInitData::kFamily)
    {
        layout.folder = std::string(kTotalsFolder) + "Solo/";
        layout.fadeInCommand = "FadeInVs1";
        layout.backplates = 1;
        layout.panelsShown = 1;
    }
    else
    {
        layout.folder = std::string(kTotalsFolder) + "Solo/";
        layout.fadeInCommand = Numbered("FadeInVs%i", partyPlayers);
        layout.backplates = partyPlayers;
        layout.panelsShown = partyPlayers;
    }
    return layout;
}

std::string HighlightSceneFor(GameMode mode, int backplate)
{
    if (mode == GameInitData::kTeamPlay)
        return std::string(kTotalsFolder) + Numbered("Team/HighlightedBackplate0%i.ams", backplate);
    return std::string(kTotalsFolder) + (scoresummary::IsDuet(mode) ? "Duet/" : "Solo/") + "HighlightedBackplate.ams";
}

int GroupTotals(GameMode mode, int partyPlayers, const int rowTotals[kMaxRows], int rows, int groupTotals[kMaxGroups])
{
    std::fill(groupTotals, groupTotals + kMaxGroups, 0);
    if (mode == GameInitData::kTeamPlay)
    {
        // Rows 10, 20, 30, 40 give team sums of 40 and 60.
        for (int row = 0; row < std::min(rows, kMaxRows); ++row)
            groupTotals[row % 2] += rowTotals[row];
        return 2;
    }
    if (!scoresummary::IsDuet(mode))
        return 0;
    // The pairs come from the party size and not from rows, so rowTotals must hold two entries for
    // each pair. Eight players give the full four groups.
    const int pairs = std::min(partyPlayers / 2, kMaxGroups);
    for (int pair = 0; pair < pairs; ++pair)
        groupTotals[pair] = rowTotals[2 * pair] + rowTotals[2 * pair + 1];
    return pairs;
}

std::vector<int> LeaderBackplates(GameMode mode, const int rowTotals[kMaxRows], int rows,
                                  const int groupTotals[kMaxGroups], int groups)
{
    if (mode == GameInitData::kTeamPlay)
    {
        // Equal sums, a scoreless 0 to 0 included, light both teams, whereas ties between pairs or
        // players light only the first.
        if (groupTotals[0] == groupTotals[1])
            return {1, 2};
        return {groupTotals[0] > groupTotals[1] ? 1 : 2};
    }
    if (scoresummary::IsDuet(mode))
        return {FirstBest(groupTotals, groups) + 1};
    return {FirstBest(rowTotals, rows) + 1};
}

std::vector<int> FinalRowOrder(GameMode mode, const int slotTotals[kMaxRows], int rows)
{
    rows = std::min(std::max(rows, 0), kMaxRows);
    std::vector<int> order(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row)
        order[static_cast<size_t>(row)] = row;
    // Sorts the groups of `size` rows that start every `stride` rows from `first`, by their summed totals.
    const auto sortGroups = [&](int first, int stride, int size) {
        // The starts are the fixed places on the page and sorted says which group goes to each.
        // Duet totals 10, 20, 50, 5 sum to 30 and 55, so the order becomes 2, 3, 0, 1. An
        // incomplete last group keeps its place.
        std::vector<int> starts;
        for (int start = first; start + size <= rows; start += stride)
            starts.push_back(start);
        const auto sum = [&](int start) {
            int total = 0;
            for (int k = 0; k < size; ++k)
                total += slotTotals[start + k];
            return total;
        };
        std::vector<int> sorted = starts;
        // The stable sort is what keeps equal totals in turn order.
        std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) { return sum(a) > sum(b); });
        for (size_t i = 0; i < starts.size(); ++i)
            for (int k = 0; k < size; ++k)
                order[static_cast<size_t>(starts[i] + k)] = sorted[i] + k;
    };
    if (mode == GameInitData::kTeamPlay)
    {
        // Each team is sorted over its own rows only: totals 10, 40, 30, 20 give the order 2, 1,
        // 0, 3.
        sortGroups(0, 2, 1);
        sortGroups(1, 2, 1);
    }
    else if (scoresummary::IsDuet(mode))
        sortGroups(0, 2, 2);
    else if (mode != GameInitData::kFamily)
        sortGroups(0, 1, 1);
    return order;
}

Winner DecideWinner(bool teamGame, GameMode mode, const float totals[kMaxRows], int players)
{
    players = std::min(std::max(players, 0), kMaxRows);
    Winner winner;
    if (teamGame)
    {
        float sums[2] = {0.0f, 0.0f};
        for (int slot = 0; slot < players; ++slot)
            sums[slot % 2] += totals[slot];
        // Equal sums leave the kind at its default, a draw. The slot stays -1 for a team win too,
        // so callers must go by the kind.
        if (sums[0] != sums[1])
            winner.kind = sums[0] > sums[1] ? Winner::kTeam1 : Winner::kTeam2;
        winner.total = std::max(sums[0], sums[1]);
        return winner;
    }

    // Pairs sing as one: their sums stand in for the players' totals.
    const bool pairs = scoresummary::IsDuet(mode);
    float entries[kMaxRows] = {};
    // An odd player left over after pairing is not counted.
    const int count = pairs ? players / 2 : players;
    for (int i = 0; i < count; ++i)
        entries[i] = pairs ? totals[2 * i] + totals[2 * i + 1] : totals[i];
    if (count == 0)
        return winner;
    int best = 0;
    for (int i = 1; i < count; ++i)
    {
        if (entries[i] > entries[best])
            best = i;
    }
    winner.total = entries[best];
    // Any other entry equal to the best makes a draw, which still carries the shared total set
    // above.
    for (int i = 0; i < count; ++i)
    {
        if (i != best && entries[i] == entries[best])
            return winner;
    }
    // Matters for a single pair, which has no rival to tie with at 0. A lone player with 0 still
    // wins.
    if (pairs && entries[best] == 0.0f)
        return winner;
    winner.kind = pairs ? Winner::kPair : Winner::kPlayer;
    // The second pair, index 1, starts at slot 2.
    winner.slot = pairs ? 2 * best : best;
    return winner;
}
}
