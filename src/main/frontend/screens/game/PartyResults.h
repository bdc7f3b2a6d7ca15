#pragma once

#include "main/game/data/GameInitData.h"

#include <string>
#include <vector>

// The decisions of the running totals and the winner of a party that depend only on the mode and the totals: the
// layout of the totals page, the team and pair sums, whose backplate is highlighted and who won.
namespace partyresults
{
using GameMode = GameInitData::GameMode;

const int kMaxRows = 8;
const int kMaxGroups = 4;

struct TotalsLayout
{
    std::string folder;        // the layout meshes' folder, ending in '/'
    std::string fadeInCommand; // the scene command that brings the rows in
    int backplates = 0;        // backplates of the layout
    int panelsShown = 0;       // panels from 1 that show
};
TotalsLayout TotalsLayoutFor(GameMode mode, int partyPlayers);
// The highlight scene of a backplate (from 1): one per team in team play, one for the layout otherwise.
std::string HighlightSceneFor(GameMode mode, int backplate);

// The shown team totals (team 1 the even rows, team 2 the odd ones) in team play, the pair totals (rows 2k and
// 2k + 1) in the duet modes; how many there are (0 in the other modes).
int GroupTotals(GameMode mode, int partyPlayers, const int rowTotals[kMaxRows], int rows, int groupTotals[kMaxGroups]);

// The backplates (from 1) that show the leader once the totals are in: both teams on equal sums, else the first
// group or row with the strictly highest total above 0, and the first when nobody scored.
std::vector<int> LeaderBackplates(GameMode mode, const int rowTotals[kMaxRows], int rows,
                                  const int groupTotals[kMaxGroups], int groups);

// The slot each row shows on the party's final totals, best first: players by their totals, duet pairs by their sums
// (each pair kept together), team players within their own team (the even and the odd rows stay the teams). Equal
// totals keep the turn order; a family's one row stays as it is.
std::vector<int> FinalRowOrder(GameMode mode, const int slotTotals[kMaxRows], int rows);

struct Winner
{
    enum Kind
    {
        kDraw,
        kTeam1,
        kTeam2,
        kPlayer,
        kPair
    };
    Kind kind = kDraw;
    int slot = -1;      // the winning player's slot, or the pair's first slot
    float total = 0.0f; // the winning total (a team's or a pair's sum), or in a draw the best one, which is shared
};
// The party's winner from the players' totals by slot: the team with the larger sum in a team game, the pair with
// the highest sum in a duet party, else the player with the highest total. Equal best totals are a draw, and so
// is a duet party in which nobody scored.
Winner DecideWinner(bool teamGame, GameMode mode, const float totals[kMaxRows], int players);
}
