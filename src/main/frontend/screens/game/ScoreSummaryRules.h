#pragma once

#include "main/game/data/GameInitData.h"
#include "main/savegame/StringList.h"

#include <string>
#include <vector>

class GameDataOutput;

// The decisions of the score summary that depend only on the results and the match: ratings, the star and count-up
// schedule, titles, the layout and video, where the buttons lead and which scores enter the high-score table.
namespace scoresummary
{
using GameMode = GameInitData::GameMode;

const int kNumStars = 5;
// Reveals are timed in 60ths of a second whatever the display rate.
const float kTickSeconds = 0.016666668f;
// A score that enters no table stores this place.
const int kNotPlaced = 6;

bool IsDuet(GameMode mode);
// Versus and team games crown the higher score instead of the rating.
bool IsHeadToHead(GameMode mode);
// One singer's results: a single singer in the match, or the family and solo modes.
bool IsSoloKind(GameMode mode, unsigned int matchPlayers);
// How many score columns are shown: 1 or 2.
int NumScoresShown(GameMode mode);
int TickCount(float seconds);

struct Ratings
{
    int p1 = 0;
    int p2 = 0;
    int highest = 0;
};
// Duets are rated on the sum of both scores, for both singers; otherwise the better singer sets the number of stars.
Ratings RateScores(const GameDataOutput& out, GameMode mode, int score1, int score2, int numScores);
// For star k, the tick after the count-up start at which it appears: evenly within 120 ticks.
void StarSchedule(int highestRating, int framesToIncreaseRating[kNumStars]);

// Points added per count-up step, about 120 steps to the larger shown score and never less than 1; `skip` is set
// when there is nothing to count.
float TickUpSpeed(int score1, int score2, int numScores, bool& skip);
// One step of a counter towards its score (up or down); true once it holds the score.
bool StepCounter(float& counter, int score, float speed);
// The counter as the player reads it: whole points with thousands separators.
std::string FormatScore(float value);

// The string id of a singer's rating title; -1 for no title. `ownRating` is the singer's own, `combinedRating` that of
// both scores together.
int TitleId(GameMode mode, int ownRating, int combinedRating, bool laterCodeState);

struct ResultLayout
{
    std::string folder; // the layout meshes' folder, ending in '/'
    std::string video;
};
ResultLayout ChooseResultLayout(GameMode mode, unsigned int matchPlayers, unsigned int partyPlayers,
                                bool highScoresNext, int highestRating, int score1, int score2);

// Whether Retry may be chosen once the results are in.
bool RetryAllowed(GameMode mode, unsigned int matchPlayers, unsigned int partyPlayers, bool highScoresNext);
// Where Retry leads.
const char* RetryScreen(GameMode mode);
// Where Continue leads after saving, when no high-score table comes first.
std::string ContinueScreen(GameMode mode, bool quickPlay, unsigned int numMatches, const std::string& nextScreen);
// Whether a party of one versus match ends on the winner screen.
bool EndsOnWinnerScreen(GameMode mode, unsigned int numMatches);
// The score summary's next screen as a song is launched.
std::string ScreenAfterSong(unsigned int numMatches, bool awardAttempt);

// The table a mode's scores go into; false for modes that keep no high scores.
bool HighScoreTableOf(GameMode mode, HighScoreMode& table);
// The 1-based place a score takes among the five stored scores (best first), kNotPlaced when it takes none. A score
// equal to a stored one ranks below it.
int HighScoreTablePos(int score, const int stored[kNumStars]);

struct Singer
{
    int score = 0;
    std::string name;
    int difficulty = 0;
};
struct HighScorePost
{
    unsigned int slot = 0;
    int score = 0;
    std::string name;
    int difficulty = 0;
};
struct HighScorePosting
{
    std::vector<HighScorePost> posts;
    // The predicted place of each singer; 0 when none is stored for that singer.
    int place[2] = {0, 0};
};
// What enters the table of one song: singer 1 (both singers together in the duet table) and, in the solo table with
// two singers, singer 2. The places are those after both entries are in.
HighScorePosting ComputeHighScorePosting(HighScoreMode table, bool twoSingers, const Singer& singer1,
                                         const Singer& singer2, const int stored[kNumStars]);
// The table number of a leaderboard id: its decimal number when it lies within the table, else -1.
int HighScoreSongNumber(const std::string& id, unsigned int numSongs);
}
