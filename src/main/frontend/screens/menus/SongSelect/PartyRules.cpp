/*
 * Holds the arithmetic of a party: which modes a game type and player count allow, how many
 * matches the rounds make, and who sings in each. A table built at compile time answers
 * IsModeOffered, and PartyChoice uses it to step through the player counts. The limits on rounds
 * are tested on the number of matches, since the same rounds give different totals by mode.
 * FillMatchList then writes the settled choice into the match list and asserts its limits.
 */
#include "main/frontend/screens/menus/SongSelect/PartyRules.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "main/game/data/MultiMatchData.h"

namespace Frontend
{
namespace
{
typedef GameInitData G;
const int kNumTableModes = G::kFamily + 1;

// One row of the offered-mode table: the modes a game type offers at a set of player counts.
struct OfferedRow
{
    int gameType;
    int counts[3];
    G::GameMode modes[4];
};

const G::GameMode kNone = G::kNumGameModes;
// Zero counts and kNone are fillers. A count without a row offers no mode: the cooperative rows
// have no 7, so stepping up from 6 lands on 8.
constexpr OfferedRow kOffered[] = {
    {kQuickPlay, {1, 0, 0}, {G::kSingle, kNone, kNone, kNone}},
    {kSoloGame, {1, 0, 0}, {G::kSingle, G::kSingle_OnYourOwn, kNone, kNone}},
    {kCooperativeGame, {2, 0, 0}, {G::kSingleMicDuet, G::kDuet, G::kFamily, kNone}},
    {kCooperativeGame, {3, 5, 0}, {G::kFamily, kNone, kNone, kNone}},
    {kCooperativeGame, {4, 6, 0}, {G::kSingleMicDuet, G::kDuet, G::kTeamPlay, G::kFamily}},
    {kCooperativeGame, {8, 0, 0}, {G::kSingleMicDuet, G::kDuet, G::kTeamPlay, kNone}},
    {kVersusGame, {2, 0, 0}, {G::kVersus, G::k1MicVersus, G::kVersus_OnYourOwn, kNone}},
    {kVersusGame, {3, 5, 7}, {G::kVersus, G::k1MicVersus, kNone, kNone}},
    {kVersusGame, {4, 6, 8}, {G::kVersus, G::k1MicVersus, G::kTeamPlay, G::kVersus_OnYourOwn}},
};

// By game type, player count minus 1 and game mode; rows the list leaves out offer nothing.
struct PossibleModes
{
    bool offered[kNumGameTypes][kMaxPartyPlayers][kNumTableModes] = {};
};

// Evaluated at compile time, so a row that indexes outside the table stops the build instead of
// writing past the array.
constexpr PossibleModes BuildPossibleModes()
{
    PossibleModes table{};
    for (const OfferedRow& row : kOffered)
        for (int count : row.counts)
            for (G::GameMode mode : row.modes)
                if (count > 0 && mode != kNone)
                    table.offered[row.gameType][count - 1][mode] = true;
    return table;
}

constexpr PossibleModes m_possibleModes = BuildPossibleModes();

// A party of 1 is not odd here, because a lone singer needs no partner.
bool IsOddParty(int players) { return players > 2 && players % 2 == 1; }

bool IsOddPartyOfPairs(G::GameMode mode, int players)
{
    return mode != G::kFamily && mode != G::k1MicVersus && IsOddParty(players);
}
}

// Values outside the table get false, kNone among them, so callers need no range check of their
// own.
bool IsModeOffered(int gameType, int players, G::GameMode mode)
{
    if (gameType < 0 || gameType >= kNumGameTypes || players < 1 || players > kMaxPartyPlayers || mode < 0 ||
        mode >= kNumTableModes)
        return false;
    return m_possibleModes.offered[gameType][players - 1][mode];
}

// The case numbers are the ModeMenuScreen::Item values, from kSoloButton as 3 to kFamilyButton as
// 10, so both lists must change together.
G::GameMode GetGameModeFromButton(int button, int players)
{
    switch (button)
    {
    case 3:
        return G::kSingle;
    case 4:
        return players == 1 ? G::kSingle_OnYourOwn : G::kVersus_OnYourOwn;
    case 5:
        return G::kSingleMicDuet;
    case 6:
        return G::kDuet;
    case 7:
        return G::k1MicVersus;
    case 8:
        return G::kVersus;
    case 9:
        return G::kTeamPlay;
    case 10:
        return G::kFamily;
    default:
        vantoPrintf("Unknown game type\n");
        return G::kSingle;
    }
}

// The division drops a remainder: three players in a two-singer versus get 1 match from 1 round,
// leaving one unpaired, but 3 full matches from 2 rounds.
int CalculateNumMatches(G::GameMode mode, int rounds, int players)
{
    int singersPerMatch = 2;
    if (mode == G::kFamily)
        singersPerMatch = players;
    else if (mode == G::k1MicVersus || players == 1)
        singersPerMatch = 1;
    return singersPerMatch > 0 ? rounds * players / singersPerMatch : 0;
}

int PartyChoice::RoundStep() const { return IsOddPartyOfPairs(Mode(), players) ? 2 : 1; }

// Tests the matches left after the step. Three players in a versus may go from 4 rounds to 2,
// which leaves 3 matches, but not from 2 to 0.
bool PartyChoice::CanDecreaseRounds() const
{
    const int step = RoundStep();
    return CalculateNumMatches(Mode(), rounds - step, players) >= step;
}

bool PartyChoice::CanIncreaseRounds() const
{
    return CalculateNumMatches(Mode(), rounds + RoundStep(), players) <= kMaxPartyMatches;
}

bool PartyChoice::IsButtonOffered(int button) const
{
    return IsModeOffered(gameType, players, GetGameModeFromButton(button, players));
}

void PartyChoice::UpdateNumberOfRounds(bool force)
{
    const G::GameMode mode = Mode();
    const int step = RoundStep();
    const int matches = Matches();
    if (matches > kMaxPartyMatches && force)
    {
        // Seven players in a versus with 4 rounds make 14 matches. This loop stops at 3 rounds
        // with 10, and the next drops to 2 so that the rounds are again a multiple of the step.
        while (rounds > 1 && CalculateNumMatches(mode, rounds, players) > kMaxPartyMatches)
            --rounds;
        while (rounds > step && rounds % step != 0)
            --rounds;
    }
    else if (matches > kMaxPartyMatches)
    {
        rounds = step;
    }
    else if (matches < step)
    {
        // Too few matches wrap round to the top: two players in a versus climb from 0 rounds to
        // 10.
        while (CalculateNumMatches(mode, rounds + step, players) <= kMaxPartyMatches)
            ++rounds;
        // Five players in a versus leave the loop above at 3 rounds, and 4 still fits with exactly
        // ten matches.
        while (rounds % step != 0)
            ++rounds;
    }
}

void PartyChoice::EvenOutRoundsForOddParty()
{
    if (IsOddPartyOfPairs(Mode(), players) && rounds % 2 == 1)
        ++rounds;
}

bool PartyChoice::ChangePlayers(int direction)
{
    const int before = players;
    // A refusal returns before anything changes. With the on-your-own button remembered neither
    // bound applies, so the count may wrap between 8 and 1.
    if (rememberedButton == kFirstModeButton && before == 1)
        return false;
    const int bound = direction > 0 ? kMaxPartyPlayers : 2;
    if (rememberedButton > kOnYourOwnButton && before == bound)
        return false;

    // Counts that offer no mode at all are skipped; a full turn means the game type offers no other count.
    for (int tries = 0; tries < kMaxPartyPlayers; ++tries)
    {
        players += direction;
        if (players > kMaxPartyPlayers)
            players = 1;
        else if (players < 1)
            players = kMaxPartyPlayers;
        bool anyOffered = false;
        for (int button = kFirstModeButton; button <= kLastModeButton; ++button)
            anyOffered = anyOffered || IsButtonOffered(button);
        if (anyOffered)
            break;
    }

    if (!IsButtonOffered(activeButton))
    {
        for (int button = kFirstModeButton; button <= kLastModeButton; ++button)
        {
            if (IsButtonOffered(button))
            {
                activeButton = button;
                break;
            }
        }
    }

    EvenOutRoundsForOddParty();
    if (Mode() != G::k1MicVersus)
    {
        // Odd parties lose two rounds at a time, which preserves the even number set just above.
        while (rounds > 1 && Matches() > kMaxPartyMatches)
            rounds -= IsOddParty(players) ? 2 : 1;
    }
    return players != before;
}

void PartyChoice::UpdateModeAndRounds()
{
    EvenOutRoundsForOddParty();
    while (rounds > 1 && Matches() > kMaxPartyMatches)
        rounds -= IsOddParty(players) ? 2 : 1;
    // Repairs a trim that went too low. Seven players in a one-microphone showdown with 2 rounds
    // make 14 matches, the loop takes the rounds to 0, and this call lifts them back to 1.
    UpdateNumberOfRounds(false);
}

void FillMatchList(MultiMatchData& matches, int players, int rounds, G::GameMode mode)
{
    VANTO_ASSERT(players >= 1 && players <= kMaxPartyPlayers);
    const int numMatches = CalculateNumMatches(mode, rounds, players);
    VANTO_ASSERT(numMatches <= kMaxPartyMatches);
    VANTO_ASSERT(mode != G::k1MicVersus || numMatches > 0);
    matches.m_numMatches = numMatches;
    matches.m_currentMatchIdx = 0;
    matches.m_isTeamGame = mode == G::kTeamPlay || mode == G::kFamily;
    for (int p = 0; p < players; ++p)
        matches.m_cumulativeScores[p] = 0.0f;
    matches.m_numPlayers = players;

    const bool oneSinger = players == 1 || mode == G::kFamily || mode == G::k1MicVersus;
    const bool duetPairs = mode == G::kDuet || mode == G::kSingleMicDuet;
    int first = 0;
    for (int i = 0; i < numMatches; ++i)
    {
        GameInitData& match = matches.m_matches[i];
        match.m_gameMode = mode;
        if (oneSinger)
        {
            match.m_numPlayers = 1;
            // Three players with 2 rounds of a one-microphone showdown sing as slots 0, 1, 2, 0,
            // 1, 2. Other one-singer modes stay on slot 0.
            match.m_playerNumber[0] = mode == G::k1MicVersus ? i % players : 0;
            continue;
        }
        match.m_numPlayers = 2;
        if (duetPairs)
        {
            // Duets keep their couples: slots 0 and 1, 2 and 3, ... and round again.
            match.m_playerNumber[0] = first;
            // Needs no wrap because duets are offered only to even parties, so a partner slot
            // exists.
            match.m_playerNumber[1] = first + 1;
            first += 2;
            if (first >= players)
                first = 0;
        }
        else
        {
            // Versus pairs walk round the party, so with an odd count everybody meets everybody.
            match.m_playerNumber[0] = first;
            match.m_playerNumber[1] = (first + 1) % players;
            // With three players and 2 rounds the pairs are 0 and 1, 2 and 0, 1 and 2, so each
            // sings twice.
            first = (first + 2) % players;
        }
    }
}
}
