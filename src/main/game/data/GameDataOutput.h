#pragma once

#include "main/game/data/ScoreData.h"

#include <string>

// Results of the last song and the score tiers the star rating is measured against.
class GameDataOutput
{
public:
    static constexpr unsigned int kNumResults = 2;
    static constexpr int kMaxRating = 5;

    GameDataOutput();

    // The tiers are fixed for the whole run and survive a clear.
    void Clear();

    // The score shown for a player depends on how the current match shares its results.
    int GetPlayerScore(unsigned int player) const;

    // 0 to 5 stars; a score sitting exactly on a tier takes the lower rating.
    int GetScoreRatingFromScore(int score) const;
    int GetScoreRating(unsigned int player) const;

    ScoreData m_score[kNumResults];
    std::string m_songId;
    int m_scoreTier1;
    int m_scoreTier2;
    int m_scoreTier3;
    int m_scoreTier4;
    int m_scoreTier5;
};
