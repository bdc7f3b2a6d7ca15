#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Data
{

// Pairs catalogue song ids with high-score leaderboard ids, in file order.
class LeaderboardData
{
public:
    static const unsigned int kNoMapping = 0xFFFFFFFFu;

    LeaderboardData();

    void AddSongMapping(std::string songId, std::string leaderboardId);

    std::string GetSongMapping(std::string songId) const;
    std::string GetRevertSongMapping(std::string leaderboardId) const;
    unsigned int GetMappedSongsCount() const;
    std::string GetFirstSongMapping() const;
    unsigned int GetSongMappingIndex(std::string leaderboardId) const;

    // Step through the leaderboards cyclically; an unknown id stays where it is.
    std::string NextSongMapping(std::string leaderboardId) const;
    std::string PrevSongMapping(std::string leaderboardId) const;

    std::vector<std::pair<std::string, std::string>> m_mappings;

private:
    unsigned int FindLeaderboard(const std::string& leaderboardId) const;
};

} // namespace Data
