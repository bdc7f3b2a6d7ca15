#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"

#include <string>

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

    ScreenMode m_selectedScreenMode = SCREEN_MODE_VIEW_HIGH_SCORES;
    HighScoreMode m_selectedSongMode = HIGH_SCORE_MODE_SOLO;
    std::string m_selectedSongID = "invalid";
    // Where Continue leads after a posting.
    std::string m_nextScreen;
};
}
