#pragma once

#include <string>
#include <vector>

#include "main/game/data/GameInitData.h"

class GameDataOutput;

// Scores recorded singers against a song's charts the way the in-song logic does: each frame the
// microphones deliver what arrived since the last frame, every player measures its pitch and is
// scored at the video clock, pages turn and page bonuses are given.
namespace scorer
{

struct Singer
{
    std::string chart;          // the part's chart on the current disc
    std::vector<float> samples; // mono, -1..1
    unsigned int sampleRate = 48000;
};

struct Options
{
    int framesPerSecond = 60;
    GameInitData::DifficultyLevel difficulty = GameInitData::kMedium;
    int microphoneDelayMs = 0;
    // kSingle for one singer; two singers sing a duet on two microphones.
    GameInitData::GameMode mode = GameInitData::kSingle;
    std::string settingsFile = "game/settings/general.lua";
    // A 48 kHz recording goes through the microphones' echo canceller first, as the programs hand it on with
    // TRILLO_ECHO_CANCEL on (the default).
    bool cancelEcho = true;
};

struct Result
{
    unsigned int score = 0;                         // points, page bonuses and medals included
    int nice = 0, good = 0, great = 0, awesome = 0; // page bonuses
    int medals = 0;
    int stars = 0;             // as the score summary shows them: the singer's own, or in a duet the pair's
    float hitShare = 0.0f;     // share of the note time that was hit
    float sungHitShare = 0.0f; // the same over the sung notes, spoken and rap notes left out
    bool chartLoaded = false;
};

// The save manager for the span of a scoring run: made unless one exists and then removed again,
// so that no run leaves one behind.
class SaveManagerScope
{
public:
    SaveManagerScope();
    ~SaveManagerScope();
    SaveManagerScope(const SaveManagerScope&) = delete;
    SaveManagerScope& operator=(const SaveManagerScope&) = delete;

private:
    bool m_made;
};

// The microphone delay players allow for, in milliseconds (the save data's setting). Needs the
// save manager (a SaveManagerScope).
void UseMicrophoneDelay(int milliseconds);

// Needs the shared game state (g_pDataStore) and the disc in the host settings; one result per singer.
std::vector<Result> Score(const std::vector<Singer>& singers, const Options& options);

// The stars the score summary shows each singer of a match for these scores: a duet's singers share the rating of
// their sum, other singers have their own.
std::vector<int> SummaryStars(const GameDataOutput& out, GameInitData::GameMode mode, const std::vector<int>& scores);

} // namespace scorer
