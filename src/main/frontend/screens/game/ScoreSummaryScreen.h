#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"
#include "main/frontend/screens/game/ScoreSummaryRules.h"
#include "main/game/data/GameInitData.h"
#include "main/savegame/StringList.h"

#include <string>

namespace glScene
{
class Text;
}

namespace Frontend
{
// The results after every song: the scores count up from zero with a ticking sound, one to five stars per singer
// follow, then the avatars (happy faces for good results or the winner) and a rating title, over a result video.
// A placing score is handed to the high-score table and the awards are checked on the way in. Continue saves and
// goes on to the screen the song launch chose; Retry sings the song again; Encore replays the recorded voices.
class ScoreSummaryScreen : public TrilloGenericMenuScreen
{
public:
    enum ScreenState
    {
        SCREEN_STATE_SCORE_TALLY_UP = 0,
        SCREEN_STATE_NORMAL = 1,
        SCREEN_STATE_IDLE = 2,
        NUM_SCREEN_STATES = 3
    };
    enum Items
    {
        kContinueItem,
        kRetryItem,
        kEncoreItem,
        kNumItems
    };

    explicit ScoreSummaryScreen(const std::string& name);

    void UpdateInput() override;
    void UpdateActive(float dt) override;
    void OnEnter() override;
    void OnExit() override;
    void OnDeactive() override;

    void GoToNextScreen();
    void TransitionToScoreSummary() { m_scoreScreenState = SCREEN_STATE_NORMAL; }
    // One count-up step; true when every shown counter holds its score.
    bool UpdateScoreTallyUp();
    int GetPlayerScore(unsigned int i) const;
    int GetPlayerDifficulty(unsigned int i) const;
    std::string GetPlayerName(unsigned int i) const;
    int GetTitleFromRating(int i) const;
    // Hands the scores that place to the high-score table, which then comes next.
    void CheckHighScore();
    void SetupGameModeGraphics();
    void FillPlayerScoreText();
    void AnimeshAndVideoSetup();

    int m_framesToIncreaseRating[scoresummary::kNumStars] = {};
    ScreenState m_scoreScreenState = SCREEN_STATE_SCORE_TALLY_UP;
    glScene::Text* m_playerNameText[2] = {};
    glScene::Text* m_playerScoreText[3] = {};
    float m_scoreTallyCounter[2] = {};
    // Where Continue leads; the song launch sets it before every song, a posted high score replaces it.
    std::string m_nextScreen;
    // Where the high-score table leads, kept from a song's first posting until Continue or Retry.
    std::string m_nextScreenAfterHighScores;
    int m_numScores = 1;
    float m_timeScoreBeingCalculated = kTickSoundInterval;
    bool m_skipScoreTickUp = false;
    bool m_hasFadedInHappyAvatar = false;
    int m_ratingNeededForHappyFace = 3;
    int m_currentScoreRating = 0;
    int m_highestRating = 0;
    int m_p1Rating = 0;
    int m_p2Rating = 0;
    float m_timer = 0.0f;
    float m_tickUpSpeed = 1.0f;
    bool m_hasFadedInAvatar = false;
    bool m_hasSetSelectedItem = false;

private:
    static constexpr float kTickSoundInterval = 0.07f;

    bool m_hasFadedInScores = false;
    bool m_hasFadedInTitles = false;

    const GameInitData& Match() const;
    GameInitData::GameMode Mode() const;
    bool BackFromEncore() const;
    bool SkippingToEnd() const;
    bool HighScoresNext() const { return m_nextScreen == "HighScores"; }
    void ShowTitles();
    void SetFrameTexts();
    void RateResults();
    void SetupAvatars();
    void ShowCounters();
    void CompleteCountUp();
    void UpdateCountUp(float dt);
    void OnFinalScore();
    void RevealNextStar(int tick);
    void RevealTitlesAndButtons();
    void SetItemEnabled(int item, bool enabled);
    void DismissAwardBanner();
    // The table number of the song just sung; -1 (logged) when it has none within the table.
    int HighScoreSong(std::string& tableId) const;
    bool ReadStoredScores(HighScoreMode mode, unsigned int song, int stored[scoresummary::kNumStars]) const;
    void SetHighScoresNextScreen(const std::string& screen);
};
}
