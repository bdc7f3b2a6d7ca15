#pragma once

class ScoreKeeper;

namespace SongData
{
class Song;
}

// One bonus tier: its points, and the percentage a page must beat (for the awesome tier, the
// length of the great streak).
struct BonusData
{
    float m_pointsRatio;
    int m_points;
    float m_bonusValue;
};

// Rates each finished page by the share of its melody frames that were hit, gives page bonuses
// (nice, good, great and awesome for a streak of greats) and medals for the chart's bonus pages.
class BonusKeeper
{
public:
    enum Tier
    {
        kNice = 0,
        kGood = 1,
        kGreat = 2,
        kAwesome = 3,
        kNumTiers = 4,
    };
    static constexpr int MAX_SPECIAL_PAGES = 10;

    // Built-in tiers, then the two settings files over them.
    BonusKeeper();

    void LoadSettings(const char* bonusesPath, const char* specialBonusesPath);
    void Init(int playerNum, SongData::Song* song, ScoreKeeper* owner);
    void CheckEndOfPage(int page, float percentage, float harmonyPercentage);
    bool IsSpecialBonusCollected(int i) const;

    int GetNumSpecialBonuses() const { return m_numSpecialBonuses; }
    const BonusData& GetBonusData(Tier tier) const { return m_bonusData[tier]; }
    const BonusData& GetSpecialBonusData(int i) const { return m_specialBonusData[i]; }
    int GetTotalBonusScore() const { return m_totalBonusScore; }
    int GetSpecialPagesAwarded() const { return m_specialPagesAwarded; }

private:
    void SetTierPoints();
    void AwardPageBonus(Tier tier);
    void CheckSpecialPage(int page, float percentage);

    ScoreKeeper* m_pScoreKeeper;
    int m_playerNum;
    int m_numPages;
    int m_totalBonusScore;
    int m_numSpecialBonuses;
    bool m_collectedSpecialPages[MAX_SPECIAL_PAGES];
    int m_nextSpecialPage;
    int m_specialPagesAwarded;
    BonusData m_bonusData[kNumTiers];
    BonusData m_specialBonusData[MAX_SPECIAL_PAGES];
    bool m_predictionBonusEarned;
};
