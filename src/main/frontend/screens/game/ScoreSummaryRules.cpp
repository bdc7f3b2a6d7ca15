/*
 * Turns scores, game mode and party size into the decisions the score summary acts on, without
 * keeping any state between calls. Ratings come first: the star schedule, titles and result video
 * are derived from them. The count-up is split in two, with one function fixing a speed and
 * another stepping a counter by it until it meets its score. The high-score part ranks the new
 * scores against five stored ones and returns the entries to post, leaving the posting to the
 * caller. Layout choice and retry permission test the same conditions and have to stay in
 * agreement.
 */
#include "main/frontend/screens/game/ScoreSummaryRules.h"

#include "main/game/data/GameDataOutput.h"
#include "main/utils/DigitSeparator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace scoresummary
{
namespace
{
const int kSoloTitles[kNumStars] = {static_cast<int>(0xBB67397E), static_cast<int>(0x226E68C4),
                                    static_cast<int>(0x55695852), static_cast<int>(0xCB0DCDF1),
                                    static_cast<int>(0xBC0AFD67)};
const int kDuetTitles[kNumStars] = {static_cast<int>(0x5A237D7D), static_cast<int>(0xC32A2CC7),
                                    static_cast<int>(0xB42D1C51), static_cast<int>(0x2A4989F2),
                                    static_cast<int>(0x5D4EB964)};
const int kCountUpSteps = 120;
const int kStarWindowTicks = 120;
const int kHappyRating = 3;

// Rating 1 picks the first entry and rating 5 the last. Rating 0 or anything above 5 gives -1,
// which keeps the index inside the table.
int TitleFrom(const int (&titles)[kNumStars], int rating)
{
    return rating >= 1 && rating <= kNumStars ? titles[rating - 1] : -1;
}

// A rating of 0 is neither mild nor extreme, which is how the solo and duet layouts come to use
// the draw video.
bool Mild(int rating) { return rating == 1 || rating == 2; }
bool Extreme(int rating) { return rating >= kHappyRating && rating <= kNumStars; }
}

bool IsDuet(GameMode mode) { return mode == GameInitData::kDuet || mode == GameInitData::kSingleMicDuet; }

bool IsHeadToHead(GameMode mode)
{
    return mode == GameInitData::kVersus || mode == GameInitData::kVersus_OnYourOwn || mode == GameInitData::kTeamPlay;
}

// The singer count is tested first, so even a versus mode with one singer counts as solo. Callers
// test IsDuet before this, which keeps a duet from being taken for a solo.
bool IsSoloKind(GameMode mode, unsigned int matchPlayers)
{
    return matchPlayers == 1 || mode == GameInitData::kFamily || mode == GameInitData::kSingle;
}

int NumScoresShown(GameMode mode)
{
    switch (mode)
    {
    case GameInitData::kSingle:
    case GameInitData::kSingle_OnYourOwn:
    case GameInitData::kFamily:
    case GameInitData::k1MicVersus:
        return 1;
    default:
        return 2;
    }
}

// Drops the fraction: 1.01 seconds is 60.6 ticks and gives 60. Zero and negative times give 0.
int TickCount(float seconds) { return seconds <= 0.000001f ? 0 : static_cast<int>(seconds / kTickSeconds); }

Ratings RateScores(const GameDataOutput& out, GameMode mode, int score1, int score2, int numScores)
{
    Ratings r;
    r.p1 = std::min(out.GetScoreRatingFromScore(score1), kNumStars);
    // With one column p2 stays 0, so no star is ever due for a second singer outside duets.
    if (numScores > 1)
        r.p2 = std::min(out.GetScoreRatingFromScore(score2), kNumStars);
    if (IsDuet(mode))
    {
        // The pair sings as one: both singers show its stars.
        r.highest = out.GetScoreRatingFromScore(score1 + score2);
        r.p1 = r.p2 = r.highest;
    }
    else
        r.highest = numScores == 2 ? std::max(r.p1, r.p2) : r.p1;
    return r;
}

void StarSchedule(int highestRating, int framesToIncreaseRating[kNumStars])
{
    // Three stars give a step of 40, so they appear at 40, 80 and 120. The test avoids dividing by
    // zero when no star was earned.
    const int step = highestRating > 0 ? kStarWindowTicks / highestRating : 0;
    for (int k = 0; k < kNumStars; ++k)
        framesToIncreaseRating[k] = k < highestRating ? step * (k + 1) : 0;
}

// A larger score of 9000 gives 75 points a step, while 50 divides to 0 and is raised to 1. The
// second score counts only when its column is shown. Zero or negative results set skip, and the
// speed of 1 keeps the counter able to move.
float TickUpSpeed(int score1, int score2, int numScores, bool& skip)
{
    const int larger = numScores > 1 ? std::max(score1, score2) : score1;
    skip = larger <= 0;
    if (skip)
        return 1.0f;
    // A small score still counts up: at least one point a step.
    return static_cast<float>(std::max(1, larger / kCountUpSteps));
}

// The min and max stop the counter on the target itself, so the exact comparison at the end works:
// 75 plus a speed of 75 towards 100 yields 100. Calling it again at the target leaves it there and
// returns true.
bool StepCounter(float& counter, int score, float speed)
{
    const float target = static_cast<float>(score);
    if (score >= 1)
        counter = std::min(counter + speed, target);
    else if (score < 0)
        counter = std::max(counter - speed, target);
    else
        counter = 0.0f;
    return counter == target;
}

std::string FormatScore(float value)
{
    char digits[32];
    // The sign is removed here and decided from the rounded value below, so -0.4 reads as 0
    // without a minus.
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(value));
    // The separator only goes between digits; a minus sign stays in front.
    const bool negative = std::lround(value) < 0;
    return (negative ? "-" : "") + AddDigitalSeperator(digits);
}

// Family singers use the duet titles only in the later code state, and even then by their own
// rating rather than the combined one.
int TitleId(GameMode mode, int ownRating, int combinedRating, bool laterCodeState)
{
    if (IsDuet(mode))
        return TitleFrom(kDuetTitles, combinedRating);
    if (laterCodeState && mode == GameInitData::kFamily)
        return TitleFrom(kDuetTitles, ownRating);
    return TitleFrom(kSoloTitles, ownRating);
}

ResultLayout ChooseResultLayout(GameMode mode, unsigned int matchPlayers, unsigned int partyPlayers,
                                bool highScoresNext, int highestRating, int score1, int score2)
{
    ResultLayout layout;
    const std::string base = "animesh/frontend/ScoreSummary/";
    const std::string videos = "songs/Fireworks/";
    if (IsDuet(mode))
    {
        // RetryAllowed makes the opposite test, so the layout with a retry button goes with a
        // retry that can be chosen. Change both together.
        layout.folder = base + (partyPlayers > 2 || highScoresNext ? "ScoreSummary_Duet/" : "ScoreSummary_DuetRetry/");
        layout.video = videos + (Mild(highestRating)      ? "Duet_mild_full.vid"
                                 : Extreme(highestRating) ? "Duet_extreme_full.vid"
                                                          : "Draw.vid");
    }
    else if (IsSoloKind(mode, matchPlayers))
    {
        layout.folder = base + (highScoresNext ? "ScoreSummary_Solo/" : "ScoreSummary_SoloRetry/");
        layout.video = videos + (Mild(highestRating)      ? "P1_mild_full.vid"
                                 : Extreme(highestRating) ? "P1_extreme_full.vid"
                                                          : "Draw.vid");
    }
    else
    {
        layout.folder = base + "ScoreSummary_Versus/";
        const bool extreme = Extreme(highestRating);
        // Equal scores draw whatever the rating. Otherwise the score picks the side and the best
        // rating the strength: 4000 against 5000 with a highest rating of 3 plays P2_extreme.
        if (score1 == score2)
            layout.video = videos + "Draw.vid";
        else if (score2 > score1)
            layout.video = videos + (extreme ? "P2_extreme.vid" : "P2_mild.vid");
        else
            layout.video = videos + (extreme ? "P1_extreme.vid" : "P1_mild.vid");
    }
    return layout;
}

bool RetryAllowed(GameMode mode, unsigned int matchPlayers, unsigned int partyPlayers, bool highScoresNext)
{
    if (IsDuet(mode))
        return partyPlayers <= 2 && !highScoresNext;
    if (IsSoloKind(mode, matchPlayers))
        return !highScoresNext;
    return false;
}

const char* RetryScreen(GameMode mode) { return IsDuet(mode) ? "PartSelect" : "SongSummary"; }

bool EndsOnWinnerScreen(GameMode mode, unsigned int numMatches)
{
    return numMatches == 1 && (mode == GameInitData::kVersus || mode == GameInitData::k1MicVersus ||
                               mode == GameInitData::kVersus_OnYourOwn);
}

std::string ContinueScreen(GameMode mode, bool quickPlay, unsigned int numMatches, const std::string& nextScreen)
{
    // Quick play is tested first, so it returns to the song list even after a single versus match.
    if (quickPlay)
        return "SongSelect";
    if (EndsOnWinnerScreen(mode, numMatches))
        return "WinnerScreen";
    return nextScreen;
}

std::string ScreenAfterSong(unsigned int numMatches, bool awardAttempt)
{
    // A party with several matches goes to the cumulative summary even during an award attempt.
    if (numMatches > 1)
        return "CumulativeScoreSummary";
    return awardAttempt ? "AwardMenu" : "GameSelect";
}

// When it returns false, table keeps the caller's value. The family mode falls into that case.
bool HighScoreTableOf(GameMode mode, HighScoreMode& table)
{
    switch (mode)
    {
    case GameInitData::kSingleMicDuet:
    case GameInitData::kDuet:
        table = HIGH_SCORE_MODE_DUET;
        return true;
    case GameInitData::kSingle:
    case GameInitData::kVersus:
    case GameInitData::k1MicVersus:
    case GameInitData::kTeamPlay:
    case GameInitData::kSingle_OnYourOwn:
    case GameInitData::kVersus_OnYourOwn:
        table = HIGH_SCORE_MODE_SOLO;
        return true;
    default:
        return false;
    }
}

// With 900, 700, 700, 300 and 100 stored, a score of 700 passes both equal entries and takes place
// 4. A zero score against an empty table of zeros is not placed.
int HighScoreTablePos(int score, const int stored[kNumStars])
{
    for (int place = 0; place < kNumStars; ++place)
    {
        if (score > stored[place])
            return place + 1;
    }
    return kNotPlaced;
}

// With 900, 700, 500, 300 and 100 stored, scores of 800 and 600 rank 2 and 3 on their own. Singer
// 1's entry then pushes singer 2 down to 4.
HighScorePosting ComputeHighScorePosting(HighScoreMode table, bool twoSingers, const Singer& singer1,
                                         const Singer& singer2, const int stored[kNumStars])
{
    HighScorePosting posting;
    const bool duetTable = table == HIGH_SCORE_MODE_DUET;
    const int score1 = duetTable ? singer1.score + singer2.score : singer1.score;
    int place1 = HighScoreTablePos(score1, stored);
    const bool posted1 = place1 <= kNumStars;
    if (posted1)
    {
        const std::string name = duetTable ? singer1.name + "\n" + singer2.name : singer1.name;
        // Singer 1's level arrives straight from the match, so any value other than 1 or 2 is
        // reduced to 0 here.
        const int difficulty = singer1.difficulty == 1 || singer1.difficulty == 2 ? singer1.difficulty : 0;
        posting.posts.push_back({0, score1, name, difficulty});
    }
    posting.place[0] = place1;
    if (duetTable || !twoSingers)
        return posting;

    int place2 = HighScoreTablePos(singer2.score, stored);
    // Returning here leaves singer 2's place at 0 and singer 1's place as ranked.
    if (place2 > kNumStars)
        return posting;
    // Singer 1's entry is already queued, so moving that singer down changes the stored place but
    // not what is posted.
    if (posted1)
    {
        // Both enter the same table: the one who scored less moves one place down, and singer 1 comes first on
        // equal scores.
        if (singer1.score >= singer2.score)
            place2 = std::min(place2 + 1, kNotPlaced);
        else
            place1 = std::min(place1 + 1, kNotPlaced);
    }
    posting.place[0] = place1;
    posting.place[1] = place2;
    // Checked again because the shift can push singer 2 from fifth to 6, and then nothing is
    // posted for that singer.
    if (place2 <= kNumStars)
        posting.posts.push_back({1, singer2.score, singer2.name, singer2.difficulty});
    return posting;
}

int HighScoreSongNumber(const std::string& id, unsigned int numSongs)
{
    // Nine digits are at most 999999999, which fits a 32-bit long, so the conversion cannot
    // overflow. Signs, spaces and letters are refused, while leading zeros are accepted.
    if (id.empty() || id.size() > 9 || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    const long number = std::strtol(id.c_str(), nullptr, 10);
    // The bound is exclusive: with 100 songs, "99" is valid and "100" gives -1.
    return number < static_cast<long>(numSongs) ? static_cast<int>(number) : -1;
}
}
