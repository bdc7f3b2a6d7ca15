#pragma once

#include "main/game/data/GameSetupTypes.h"

class Player;

// Shared state of the running song: who sings, how, and what the song view should show.
class MainGameData
{
public:
    static constexpr unsigned int kMaxPlayers = 2;
    static constexpr unsigned int kBonusKinds = 4;
    static constexpr unsigned int kSpecialPagesPerPlayer = 10;

    enum AcademySkill
    {
        kOff = 0,
        kGood = 1,
        kBad = 2,
    };

    // Everything back to zero apart from the switches and values that must start on.
    void Clear();

    unsigned int m_activePlayers = 0;
    int m_firstPlayerToSing = 0;
    Player* m_players[kMaxPlayers] = {};
    bool m_cheatModeOn = false;
    bool m_teacherIsSinging = false; // the later code state's stand-in for the cheat flag in lessons
    bool m_harmonyCheatModeOn = false;
    bool m_gameOver = false;
    bool m_songFinished = false;
    bool m_gameFinished = false;
    DuetMode m_duetMode = DuetMode_Off;
    AcademyMode m_academyMode = AcademyMode_Off;
    bool m_academySwap = false;
    AcademySkill m_academySkill = kOff;
    float m_academyThreshold = 0.0f;
    float m_lastHandover = 0.0f;
    float m_nextHandover = 0.0f;
    int m_nextMicHolder = 0;
    float m_attractModeTimer = 0.0f;
    float m_singleMicDuetPlayerTwosScore = 0.0f;
    float m_flairTarget[kMaxPlayers] = {};
    int m_currGreatBonusStreak[kMaxPlayers] = {};
    int m_greatsGotOnBonusEvent[kMaxPlayers] = {};
    bool m_backplateSettled = false;
    float m_caretYOffset = 0.0f;
    bool m_bonusAwarded[kMaxPlayers][kBonusKinds] = {};
    int m_bonusScore[kMaxPlayers][kBonusKinds] = {};
    float m_pagePercentage[kMaxPlayers] = {};
    float m_unifiedPageNormalisationLength = 0.0f;
    int m_specialPageID[kMaxPlayers * kSpecialPagesPerPlayer] = {}; // player x 10 + index
    float m_smallFontSize = 0.0f;
    bool m_hasQuitThroughPadRemovedScreen = false;
    bool m_songBugIsIn = false;
    bool m_renderBackplates = false;
    bool m_renderFlairMeter = false;
    bool m_renderBonusDock = false;
    bool m_renderCaret = false;
    bool m_renderCaretInCentreOfBackplate = false;
    bool m_renderLozenges = false;
    bool m_renderHud = false; // read only by the later code state's song view
    bool m_didntGetBonus = false;
    bool m_allowedToRenderTRBText = false;
    bool m_hitNote[kMaxPlayers] = {};
    bool m_hitHarmony[kMaxPlayers] = {};
    int m_familyModeCurrentSingerIndex = 0;
    int m_familyModeNextSingerIndex = 0;
    bool m_stillNotesLeft = false;
    bool m_isInQuickPlay = false;
    bool m_isFirstPlayer = false;
    bool m_drawButtonOnePrompt = false;
    int m_playerOneLastSelectedDifficulty = 0;
    int m_playerTwoLastSelectedDifficulty = 0;
    bool m_shouldRenderPlayerOneSongComponents = false;
    bool m_shouldRenderPlayerTwoSongComponents = false;
    unsigned int m_scoreTotal = 0;
    bool m_pinAttempt = false;
    bool m_isNameBeingEdited = false;
};
