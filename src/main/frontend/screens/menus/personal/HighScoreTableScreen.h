#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"

#include <cstdint>
#include <string>

class HighScoreTable;

namespace glScene
{
class Text;
}

namespace Frontend
{
// The five best scores of one song, in the solo or the duet table. Browsed from the achievements menu a page at a
// time; after a song the score summary queues the scores that place, and this screen writes them into the table,
// highlights their rows and saves when it is left.
class HighScoreTableScreen : public TrilloGenericMenuScreen
{
public:
    enum ScreenMode
    {
        SCREEN_MODE_VIEW_HIGH_SCORES = 0,
        SCREEN_MODE_POST_HIGH_SCORE = 1,
        NUM_SCREEN_MODES = 2
    };
    enum HighScoreMode
    {
        HIGH_SCORE_MODE_SOLO = 0,
        HIGH_SCORE_MODE_DUET = 1,
        NUM_HIGH_SCORE_MODES = 2
    };
    enum PostingScoreState
    {
        POST_SCORE_STATE_PLAYER1_APPEAR = 0,
        POST_SCORE_STATE_PLAYER2_APPEAR = 1,
        POST_SCORE_STATE_FINISHED = 2,
        NUM_POST_SCORE_STATES = 3
    };

    explicit HighScoreTableScreen(const std::string& name);
    ~HighScoreTableScreen() override;

    // Queues a score for the table of the selected song; it is written when the screen is entered.
    void PostPlayerHighScore(unsigned int player, int score, const std::string& name, int difficulty);
    void SetSelectedSong(const std::string& id);

    enum Items
    {
        kContinueItem,
        kBackItem,
        kRetryItem,
        kSoloItem,
        kDuetItem,
        kPrevSongItem,
        kSongBrowserItem,
        kNextSongItem,
        kNumItems
    };
    static const int kNumRows = 5;
    static const int kNumPostSlots = 2;
    // A press of Solo or Duet this soon after the last switch is taken for a bounce.
    static const uint32_t kModeSwitchGapMs = 200;
    // Held Left or Right steps again once it has been held this long since the last step.
    static constexpr float kPageRepeatAfter = 0.35f;

    void UpdateInput() override;
    void UpdateActive(float dt) override;
    void OnEnter() override;
    void OnExit() override;
    void OnDeactive() override;

    void NextSong();
    void PrevSong();
    // Shows the solo or the duet table; false when the switch comes too soon after the last one.
    bool SelectMode(HighScoreMode mode);
    // Writes the queued scores into the table, the higher first.
    void CheckHighscores();
    void PostHighScoreNow(int slot);
    // The first row the slot's score beats, or -1.
    int GetNewScorePosition(int slot);
    void AddToHighScoreTable(int slot, int position);
    void UpdateSongAndScoreText();
    void TriggerPostingAnimation();
    void GetDifficultyIcons();
    void FadeInDifficultyIcons();
    void FadeOutDifficultyIcons(int row, int icon);
    // The song's block of the saved table, -1 when the shown id has none.
    int SongIndex() const;

    ScreenMode m_selectedScreenMode = SCREEN_MODE_VIEW_HIGH_SCORES;
    HighScoreMode m_selectedSongMode = HIGH_SCORE_MODE_SOLO;
    std::string m_selectedSongID = "invalid";
    int m_difficulties[kNumRows];
    glScene::Text* m_scores[kNumRows] = {};
    glScene::Text* m_names[kNumRows] = {};
    float m_held_Left_Button_For = 0.0f;
    float m_held_Right_Button_For = 0.0f;
    float m_timeTilVidChange = 0.0f;
    float m_originalFontSize = 0.0f;
    // Where Continue leads after a posting.
    std::string m_nextScreen;
    PostingScoreState m_postingScoreState = POST_SCORE_STATE_PLAYER1_APPEAR;
    std::string m_highScoreAnimeshChangePageFlash = "animesh/frontend/HighScores/HighScores_ChangeFlash.ams";
    // Asks the next UpdateActive to play the new rows' highlight.
    bool m_playerAnimeshHighlightNewHighscore = true;
    int m_postHighScore[kNumPostSlots];
    std::string m_postHighScoreName[kNumPostSlots];
    int m_postHighScoreDifficulty[kNumPostSlots];
    int m_highScoreRankPosted[kNumPostSlots];

private:
    HighScoreTable* Table() const;
    bool RetryOffered() const;
    void EmptyPostSlot(int slot);
    // The song browser's step: Left or Right pressed, or held long enough since the last step.
    void StepWhileHeld(int button, float& heldFor, bool forwards);
    void SetNeighbours(int item, int up, int right, int down, int left);
    void RunScriptOnce(const std::string& script);
    void SetSceneText(const char* node, unsigned int stringId);

    // When the last table switch was taken, on the microsecond clock.
    uint32_t m_lastModeSwitchMicros = 0;
    bool m_modeSwitchTaken = false;
};
}
