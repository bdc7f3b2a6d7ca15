/*
 * Holds one result and copies it only in part.
 */
#include "main/game/data/ScoreData.h"

ScoreData::ScoreData() : m_value(0.0f), m_runTheRiskTokens(0), m_finalTotal(0) {}

// The default constructor runs first because assignment leaves two members untouched, and they
// would otherwise start undefined.
ScoreData::ScoreData(const ScoreData& other) : ScoreData() { *this = other; }

ScoreData& ScoreData::operator=(const ScoreData& other)
{
    m_value = other.m_value;
    m_songId = other.m_songId;
    return *this;
}

void ScoreData::Clear()
{
    m_value = 0.0f;
    m_songId.clear();
    m_runTheRiskTokens = 0;
    m_finalTotal = 0;
}
