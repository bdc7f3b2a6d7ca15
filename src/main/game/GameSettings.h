#pragma once

#include <string>

#include "main/game/data/GameSetupTypes.h"

class LuaWrapper;

// The tuning of the singing judgement from "game/settings/general.lua": lenience and score
// maximum of each difficulty, the academy threshold and the flair settings. The built-in values
// are the sample disc's, so a missing or partial file still plays sensibly.
class GameSettings
{
public:
    static constexpr int MAX_LEVELS = 16;
    static constexpr int kMaxHistoryLength = 256;
    static constexpr const char* kDefaultPath = "game/settings/general.lua";

    GameSettings();

    // Reads the file over the current values; false (and a log line) when it could not be read.
    // Missing or unusable parts keep the current values, with one log line each.
    bool LoadSettings(const std::string& path);
    // Gives each active player of the current match its lenience, difficulty and flair, and sets
    // the shared score total.
    void ApplyToPlayers() const;

    float m_academyThreshold;
    float m_scoremaxes[NUM_LEVELS];
    float m_leniences[NUM_LEVELS];

    bool m_hasFlairSettings; // only a file's flair table reaches the score keepers
    int m_flairLevels;
    float m_sparkThreshold;
    float m_flairMultipliers[MAX_LEVELS];
    float m_flairPercentages[MAX_LEVELS];
    bool m_waitForPageEnd;
    int m_historyLength;

private:
    // Reads the flair table on top of the stack; the first key missing or unusable, or null.
    const char* ReadFlairSettings(LuaWrapper& lua);
};
