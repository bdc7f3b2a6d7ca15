#pragma once

// One singer of the running song. Only the set-up enumerations live here so far; the singer
// itself (chart, detector, scoring) arrives with the in-song logic.
class Player
{
public:
    // Who holds the microphone on a page.
    enum PlayerMicHolder
    {
        PlayerMicHolder_NOP = 0,
        PlayerMicHolder_Player1 = 1,
        PlayerMicHolder_Player2 = 2,
        PlayerMicHolder_Together = 3,
        PlayerMicHolder_MAX = 4,
    };

    // The singer's working difficulty: the chosen level, or kAcademy in a lesson.
    enum Difficulty
    {
        kEasy = 0,
        kMedium = 1,
        kHard = 2,
        kAcademy = 3,
        kDifficultyCount = 4,
    };

    enum Catchup
    {
        kCatchupOff = 0,
        kCatchupMild = 1,
        kCatchupStrong = 2,
        kCatchupCount = 3,
    };
};
