/*
 * Turns the last song's results into the score shown for each player and into a star rating.
 * GetScoreRating chains the two steps, and the first depends on the current match's mode, so the
 * data store and its match must exist before a player's score is asked for.
 */
#include "main/game/data/GameDataOutput.h"

#include "base/vantoAssert.h"
#include "main/game/data/DataStore.h"

GameDataOutput::GameDataOutput()
    : m_scoreTier1(50000), m_scoreTier2(300000), m_scoreTier3(600000), m_scoreTier4(800000), m_scoreTier5(1000000)
{
}

void GameDataOutput::Clear()
{
    for (ScoreData& score : m_score)
    {
        score.Clear();
    }
    m_songId.clear();
}

int GameDataOutput::GetPlayerScore(unsigned int player) const
{
    VANTO_ASSERT(player < kNumResults);
    switch (g_pDataStore->matches.GetCurrentMatch()->m_gameMode)
    {
    case GameInitData::kSingle:
    case GameInitData::kSingle_OnYourOwn:
    case GameInitData::kFamily:
        // One singer at a time: everybody shows the one result.
        return m_score[0].m_finalTotal;

    case GameInitData::kVersus:
    case GameInitData::k1MicVersus:
    case GameInitData::kDuet:
    case GameInitData::kTeamPlay:
    case GameInitData::kVersus_OnYourOwn:
    case GameInitData::kAcademy:
        return m_score[player].m_finalTotal;

    case GameInitData::kSingleMicDuet:
    {
        // One microphone, one score: split it by who sang which pages.
        const float secondSingersShare = g_pDataStore->maingame.m_singleMicDuetPlayerTwosScore;
        // With a total of 700000 and a share of 250000, player 0 gets 450000 and the other 250000.
        // Both casts drop fractions, so a share of 250000.5 gives 449999 and 250000, one point
        // short of the total.
        if (player == 0)
        {
            return static_cast<int>(static_cast<float>(m_score[0].m_finalTotal) - secondSingersShare);
        }
        return static_cast<int>(secondSingersShare);
    }

    default:
        VANTO_ASSERT(false && "Unhandled game mode.");
        return 0;
    }
}

int GameDataOutput::GetScoreRatingFromScore(int score) const
{
    // The tiers are tried from the lowest up and must therefore ascend. With the constructor's
    // values 50000 rates 0, 50001 rates 1, and the top rating takes at least 1000001.
    if (score <= m_scoreTier1)
    {
        return 0;
    }
    if (score <= m_scoreTier2)
    {
        return 1;
    }
    if (score <= m_scoreTier3)
    {
        return 2;
    }
    if (score <= m_scoreTier4)
    {
        return 3;
    }
    if (score <= m_scoreTier5)
    {
        return 4;
    }
    return kMaxRating;
}

int GameDataOutput::GetScoreRating(unsigned int player) const
{
    return GetScoreRatingFromScore(GetPlayerScore(player));
}
