#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"
#include "main/frontend/screens/academy/AcademyGrades.h"

class AcademyInfo;

namespace Frontend
{
// The result of an academy lesson: the score counts up after a second while one to four grade icons (bronze,
// silver, gold, gold star) appear, then the next grade's target or a word of praise. On the way in the lesson's best
// grade is kept, the next lesson opened, the topic rated and the awards checked; leaving saves. Continue returns to
// the lessons, or plays the academy's closing video once every lesson has a grade. A lesson sung at 0 earns no grade
// and opens nothing; the page then shows the bronze badge as the next award.
class AcademyScoreScreen : public TrilloGenericMenuScreen
{
public:
    static constexpr int kCountUpAfterFrames = 60;
    static constexpr float kTickSoundInterval = 0.07f;

    AcademyScoreScreen();

    void UpdateInput() override;
    void UpdateActive(float dt) override;
    void OnEnter() override;
    void OnExit() override;
    void OnActive() override;
    void OnDeactive() override;

    // Texts, grade and the result video behind them.
    void FillPlayerScoreText();
    // Progress and awards.
    void CheckUnlocks();
    // One count-up step; true once the shown score is the final one.
    bool UpdateScoreTallyUp(float dt);

    AcademyInfo* pAcademyInfo = nullptr;
    bool m_skipScoreTickUp = false;
    int m_tickUpSpeed = 1;
    int m_currentScore = 0;
    float m_timer = 0.0f;
    int m_framesToIncreaseRating[academygrades::kNumGrades] = {};
    academygrades::Grade m_grade = academygrades::kBronze;
    int m_currentScoreRating = 0;
    float m_timeScoreBeingCalculated = kTickSoundInterval;

private:
    void ShowScore(int score);
    void ShowNextIcon();
    void ShowCompleteTexts();
    void CheckAwards();
    void RateTopic(int topic);
    void Leave();

    // The texts that follow the last icon fade in once a visit.
    bool m_completeTextsShown = false;
};
}
