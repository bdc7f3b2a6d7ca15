#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "main/game/logic/BonusKeeper.h"

namespace SongData
{
struct Note;
class Song;
} // namespace SongData

// Turns one singer's hit frames into points, flair (a multiplier that grows as notes are sung
// well) and hit statistics; owns the page bonuses.
class ScoreKeeper
{
public:
    static constexpr int MAX_LEVELS = 16;
    static constexpr int MAX_HISTORY = 256;
    // How long a spark flies to the flair meter, in song time. The keeper times the flight itself, so the score is
    // the same whatever effect draws the spark, or none; the drawn spark is told the same flight and lands with it.
    static constexpr float kSparkFlightSeconds = 1.5f;

    explicit ScoreKeeper(int playerNum);
    ~ScoreKeeper();
    ScoreKeeper(const ScoreKeeper&) = delete;
    ScoreKeeper& operator=(const ScoreKeeper&) = delete;

    void InitScoreAndFlair(int total, unsigned int noteCount, float singingLength);
    void SetScorePerSecond(float perSecond, float harmonyMultiplier);
    void FlairSettings(int levels, float sparkThreshold, const float* multipliers, const float* levelThresholds);
    void SetCollectOnPage(bool collect) { m_collectOnPage = collect; }
    void HistorySettings(int length, int failThreshold, float decay);

    float ScoreNote(float frameTime, float multiplier);
    void ScoreHarmonyNote(float frameTime);
    void AddToScore(float points) { m_score += points; }
    void AddBonus(float points, bool useMultiplier);
    unsigned int GetScore() const { return static_cast<unsigned int>(m_score); }

    void ResetLastFrameStatus();
    bool LastFrameWasCorrect() const { return m_lastFrameWasCorrect; }
    bool LastFrameWasHarmony() const { return m_lastFrameWasHarmony; }

    void NoteTickFrame(bool hit, unsigned int page);
    void HarmonyTickFrame(bool hit);
    void AddFrameHits(float seconds);
    float NotePercentage();
    void PercentageForPage(int page);

    void UpdateHistory(bool hit);
    void ResetHistory();
    void AddSpark(float seconds);
    // The oldest flying spark reaches the flair meter.
    void PopSpark();
    // Moves the flying sparks on by a step of the song's clock; those whose flight is over count.
    void FlySparks(float songStep);
    void EvaluateNote(const SongData::Note& note, unsigned int player);
    static int GetTrueIndex(unsigned int player, bool singleMicrophone);

    int GetFlairLevel() const;
    int GetMaxFlairLevel() const { return m_flairLevels; }
    float GetMultiplier() const { return m_multiplier; }
    float GetSparksWaiting() const { return m_sparksWaiting; }
    size_t GetFlyingSparks() const { return m_FlyingSparks.size(); }
    float GetAccumulatedPercentage() const { return m_AccumulatedPercentage; }
    int GetTotalPages() const { return m_TotalPages; }

    void AcademyIncNote() { ++m_academyNoteCount; }
    float AcademyEvaluate();

    void InitBonusScore(SongData::Song* song);
    BonusKeeper& GetBonusKeeper() { return m_bonusKeeper; }
    bool IsSpecialBonusCollected(int i) const { return m_bonusKeeper.IsSpecialBonusCollected(i); }
    int CountBonusesCollected() const;

private:
    bool InAcademy() const;
    float& FlairTarget() const;

    int m_playerNum;
    int m_flairLevels;
    float m_sparkThreshold;
    float m_multipliers[MAX_LEVELS];
    float m_secsToNextFlair[MAX_LEVELS];
    float m_scorePerSecond;
    float m_songSingingLength;
    float m_harmonyMultiplier;
    float m_score;
    float m_multiplier;
    float m_sparkTank;
    float m_sparksWaiting;
    struct FlyingSpark
    {
        float seconds; // of note sung, what the spark adds to the tank
        // Song time until it reaches the meter, shared with the drawn spark, which lands when it runs out.
        std::shared_ptr<float> flightLeft;
    };
    std::vector<FlyingSpark> m_FlyingSparks;
    unsigned int m_noteFrames;
    unsigned int m_hitFrames;
    bool m_collectOnPage;
    int m_pageNoteFrames;
    int m_pageHitFrames;
    float m_pageHarmonyNoteFrames;
    float m_pageHarmonyHitFrames;
    int m_TotalPages;
    float m_AccumulatedPercentage;
    int m_history[MAX_HISTORY];
    int m_failThreshold;
    int m_historyLength;
    int m_historyIndex;
    float m_failMult;
    bool m_canDrop;
    float m_scorePerNote;
    bool m_lastFrameWasCorrect;
    bool m_lastFrameWasHarmony;
    int m_academyNoteCount;
    int m_academyNoteDatum;
    float m_academyScoreDatum;
    BonusKeeper m_bonusKeeper;
};
