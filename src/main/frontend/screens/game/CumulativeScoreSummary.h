#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"
#include "main/frontend/screens/game/PartyResults.h"

#include <string>

namespace Audio
{
struct PlaybackEvent;
}

namespace Frontend
{
// The running totals of a party of several songs, after each of its songs: the song's scores are added to every
// player's total once, the totals count up with a looping sound, team or pair sums show beside them and the leader's
// backplate lights up; after the last song the players are listed best first. Continue leads through the mode ident
// to the next song or, after the last, to the winner (or back to the game types after a party of solo songs).
class CumulativeScoreSummary : public TrilloGenericMenuScreen
{
public:
    static constexpr float CSS_ScoreAddStartTime = 0.5f;
    static constexpr float CSS_ScoreAddEndTime = 2.0f;
    static const int kNumRows = partyresults::kMaxRows;
    static constexpr int kNumGroups = partyresults::kMaxGroups;

    explicit CumulativeScoreSummary(const std::string& name);

    void Update(float dt) override;
    void UpdateInput() override;
    void UpdateActive(float dt) override;
    void OnEnter() override;
    void OnActive() override;
    void OnDeactive() override;

    // One step of the count-up from the totals before this song to those after it.
    void UpdateScores();
    void HighlightBackplate(int backplate);
    void PanelFade(int panel, bool visible);
    void PlayScoreSound();
    void StopScoreSound();

    // By profile index.
    int m_currentScores[kNumRows] = {};
    int m_finalScores[kNumRows] = {};
    int m_initialScores[kNumRows] = {};
    bool m_finishedAddingUpScores = false;
    bool m_hasHighlightedABackplate = false;
    float m_randomHighlightTimer = 0.0f;
    float m_randomHighlightTimerMinValue = 1.5f;
    float m_randomHighlightTimerMaxValue = 3.0f;
    int m_numNames = 0;
    int m_numBackplatesInMode = 0;
    float m_lastInterp = -1.0f;
    float m_LocalTime = 0.0f;
    // By row.
    std::string m_currentScoresText[kNumRows];
    std::string m_currentTeamScoresText[kNumGroups];
    int m_currentTeamScores[kNumGroups] = {};
    Audio::PlaybackEvent* m_pScoreEvent = nullptr;
    // The player slot each row shows: the turn order, or best first on the party's final totals.
    int m_rowSlot[kNumRows] = {};

private:
    GameInitData::GameMode PartyMode() const;
    GameInitData::GameMode MatchMode() const;
    // The profile index of row `row`; -1 when the save data has none in range.
    int ProfileOfRow(int row) const;
    void LayOut();
    void StartTotals();
    void AddThisSong();
    // After the party's last song the rows show the players best first.
    void OrderFinalRows();
    void ShowNames();
    void ShowTotals();
    // The totals after this song, row by row, for whoever reads the log.
    void LogTotals() const;
    void HighlightLeader();
    void StopHighlights();
    void Continue();
};
}
