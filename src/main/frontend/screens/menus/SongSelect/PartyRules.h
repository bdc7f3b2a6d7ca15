#pragma once

#include "main/frontend/FrontendData.h"
#include "main/game/data/GameInitData.h"

class MultiMatchData;

namespace Frontend
{
// The mode buttons of the mode menu are its menu items 3 to 10.
static const int kFirstModeButton = 3;
static const int kLastModeButton = 10;
static const int kOnYourOwnButton = 4;
static const int k1MicVersusButton = 7;
static const int kFamilyButton = 10;
static const int kMaxPartyPlayers = 8;
// Every party keeps to this many songs, so a run fits the match list and the playlist.
static const int kMaxPartyMatches = 10;

// Whether a party of that game type and size may play the mode.
bool IsModeOffered(int gameType, int players, GameInitData::GameMode mode);
// The mode a mode button stands for; the on-your-own button plays alone or in a versus by the count.
GameInitData::GameMode GetGameModeFromButton(int button, int players);
// Songs sung in a party: family games take turns within one match, a one-microphone showdown gives every singer a
// match of their own, every other game of two or more pairs the singers.
int CalculateNumMatches(GameInitData::GameMode mode, int rounds, int players);

// The three choices the mode menu keeps for one game type, with the mode button that is active on the screen.
struct PartyChoice
{
    int gameType;
    int players;
    int rounds;
    // The button remembered from the last visit; the player counts' wrap-around follows it.
    int rememberedButton;
    int activeButton;

    GameInitData::GameMode Mode() const { return GetGameModeFromButton(activeButton, players); }
    int Matches() const { return CalculateNumMatches(Mode(), rounds, players); }
    // Odd parties of pairs change the rounds two at a time, so every singer gets a partner.
    int RoundStep() const;
    bool CanDecreaseRounds() const;
    bool CanIncreaseRounds() const;
    bool IsButtonOffered(int button) const;
    // Brings the rounds back into the range of at most ten matches; `force` keeps as many rounds as fit, otherwise
    // an overflow starts again from the smallest value.
    void UpdateNumberOfRounds(bool force);
    // One step up (+1) or down (-1) through the counts that offer a mode; false when refused at a bound. A count that
    // no longer offers the active mode moves it to the lowest offered button.
    bool ChangePlayers(int direction);
    // The rounds fix after a change of count.
    void UpdateModeAndRounds();

private:
    void EvenOutRoundsForOddParty();
};

// Writes the party's match list: how many matches, and who sings in each.
void FillMatchList(MultiMatchData& matches, int players, int rounds, GameInitData::GameMode mode);
}
