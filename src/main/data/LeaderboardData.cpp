/*
 * Keeps pairs of song id and leaderboard id in the order they were added and searches them
 * linearly in either direction. Where ids repeat, the first pair wins. FindLeaderboard serves the
 * methods that start from a leaderboard id, and they turn its kNoMapping answer into their own
 * fallback.
 */
#include "main/data/LeaderboardData.h"

#include "base/vantoAssert.h"

namespace Data
{

// The reserve merely avoids early reallocations; it sets no limit on the number of mappings.
LeaderboardData::LeaderboardData() { m_mappings.reserve(50); }

void LeaderboardData::AddSongMapping(std::string songId, std::string leaderboardId)
{
    m_mappings.push_back(std::make_pair(songId, leaderboardId));
}

unsigned int LeaderboardData::FindLeaderboard(const std::string& leaderboardId) const
{
    for (size_t i = 0; i < m_mappings.size(); ++i)
        if (m_mappings[i].second == leaderboardId)
            return static_cast<unsigned int>(i);
    return kNoMapping;
}

std::string LeaderboardData::GetSongMapping(std::string songId) const
{
    for (const auto& mapping : m_mappings)
        if (mapping.first == songId)
            return mapping.second;
    // If execution continues past the assertion, the caller receives this text in place of an id.
    VANTO_ASSERT_MSG(false, "Invalid song mapping");
    return "Invalid song mapping!!!";
}

std::string LeaderboardData::GetRevertSongMapping(std::string leaderboardId) const
{
    const unsigned int idx = FindLeaderboard(leaderboardId);
    if (idx != kNoMapping)
        return m_mappings[idx].first;
    VANTO_ASSERT_MSG(false, "Invalid Leaderboard mapping");
    return "Invalid Leaderboard mapping!!!";
}

unsigned int LeaderboardData::GetMappedSongsCount() const { return static_cast<unsigned int>(m_mappings.size()); }

std::string LeaderboardData::GetFirstSongMapping() const
{
    if (!m_mappings.empty())
        return m_mappings.front().second;
    VANTO_ASSERT_MSG(false, "No Leaderboard mappings");
    return "No Leaderboard mappings!!!";
}

unsigned int LeaderboardData::GetSongMappingIndex(std::string leaderboardId) const
{
    const unsigned int idx = FindLeaderboard(leaderboardId);
    // After a miss the answer is still kNoMapping, which must not be used as an index.
    VANTO_ASSERT_MSG(idx != kNoMapping, "false && \"Invalid Leaderboard mapping\"");
    return idx;
}

std::string LeaderboardData::NextSongMapping(std::string leaderboardId) const
{
    const unsigned int idx = FindLeaderboard(leaderboardId);
    if (idx == kNoMapping)
        return leaderboardId;
    // Wraps at the end: with three mappings, index 2 leads to (2 + 1) % 3 = 0. An empty list has
    // already returned above, so the divisor is never zero.
    return m_mappings[(idx + 1) % m_mappings.size()].second;
}

std::string LeaderboardData::PrevSongMapping(std::string leaderboardId) const
{
    const unsigned int idx = FindLeaderboard(leaderboardId);
    if (idx == kNoMapping)
        return leaderboardId;
    // Index 0 is handled separately because idx is unsigned and 0 - 1 would become a huge number;
    // with three mappings it leads to 2.
    return m_mappings[idx == 0 ? m_mappings.size() - 1 : idx - 1].second;
}

} // namespace Data
