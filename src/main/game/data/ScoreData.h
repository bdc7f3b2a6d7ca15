#pragma once

#include <string>

// One player's result of the last song.
class ScoreData
{
public:
    ScoreData();
    // Copies carry the score and the song only; the token count and the shown total stay behind.
    ScoreData(const ScoreData& other);
    ScoreData& operator=(const ScoreData& other);

    void Clear();

    float GetTotal() const { return m_value; }
    void SetTotal(float total) { m_value = total; }
    std::string GetSongId() const { return m_songId; }
    void SetSongId(const std::string& songId) { m_songId = songId; }

    float m_value;
    std::string m_songId;
    int m_runTheRiskTokens;
    int m_finalTotal;
};
