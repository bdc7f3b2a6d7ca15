#pragma once

#include <string>
#include <vector>

#include "main/game/data/GameDataOutput.h"
#include "main/game/data/GameInitData.h"
#include "main/game/logic/MainGameLogic.h"

// Plays one song of a disc through the game's own song logic, from loading to results, under the
// virtual clock: the real video is the song clock, microphones are fed from WAV files, and the
// results are read back from the shared game state.
namespace songrun
{

struct Options
{
    std::string song; // a folder under songs/ on the disc, e.g. "TwoHearts"; a lesson has files of its own
    GameInitData::GameMode mode = GameInitData::kSingle;
    GameInitData::DifficultyLevel difficulty = GameInitData::kMedium;
    // Microphone settings as TRILLO_MIC1 and TRILLO_MIC2 take them ("none", or "voice.wav@unplug=A-B"...),
    // their times counted on the song clock, which starts when the video does.
    std::string mic1 = "none";
    std::string mic2 = "none";
    bool cancelEcho = true; // the program's own sound taken out of the microphones (TRILLO_ECHO_CANCEL=off: not)
    int microphoneDelayMs = 0;
    int framesPerSecond = 60;
    unsigned int familySingers = 2; // singers taking turns in family mode (one or two players)
    int academyTopic = 1;           // the lesson of an academy run, from 1
    int academyExercise = 1;
    float giveUpAfterSeconds = 600.0f; // clock seconds after which a run counts as hung
};

// A change of who sings, as the song view would show it.
struct Handover
{
    float songTime = 0.0f;
    int nextMicHolder = 0;
    float nextHandover = 0.0f;
    int currentSinger = 0; // family and one-microphone duet singer indexes
    int nextSinger = 0;
};

struct PageTurn
{
    unsigned int player = 0;
    unsigned int page = 0; // the page now shown
    float songTime = 0.0f;
};

struct Result
{
    MainGameLogic::Outcome outcome = MainGameLogic::kPlaying;
    bool hung = false;
    unsigned long frames = 0;
    float songSeconds = 0.0f; // the song clock when the song ended
    unsigned int players = 0;
    std::string songId;
    float scores[GameDataOutput::kNumResults] = {};
    int stars[GameDataOutput::kNumResults] = {}; // as the score summary shows them: a duet's are the pair's
    float recordedSeconds = 0.0f;
    std::vector<PageTurn> pageTurns;
    std::vector<Handover> handovers;
    // Phrase verdicts ("good at 9.0") and the caret and note-bar switches as they change.
    std::vector<std::string> academyEvents;
};

// Needs the disc in the host settings (a FolderDisc in a program); brings up the other host services, the sound
// engine, the microphones and the game state for the run and takes them down again.
Result Run(const Options& options);

// The charts a mode sings: part1/part2 for a duet on two microphones, else the solo chart.
std::vector<std::string> ChartsFor(const std::string& song, GameInitData::GameMode mode);

} // namespace songrun
