#pragma once

#include "ProgramRun.h"

#include <ostream>
#include <string>
#include <vector>

// A program's song road with one drive fault played into one kind of read, beside the same road without it.
namespace drivefaults
{
struct Program
{
    const char* binary;
    const char* script;           // the road, with Continue pressed on a pause menu
    const char* song;             // the song folder sung
    const char* chart;            // its chart, as the fault names it
    const char* singers;          // the microphones, each fed with a voice of the song
    const char* table;            // the high-score table the song enters
    int frames;                   // the road is back at the menus by then, a fault's wait and pause menu and all
    bool choosesLanguage = false; // the road starts on the language choice
};

struct Read
{
    const char* name;
    const char* path; // part of the disc path the fault takes; %s stands for the song's folder, or its chart
    int readsBefore;  // reads of it the fault lets pass first
};

// A test's parameter shows as the read's name.
void PrintTo(const Read& read, std::ostream* out);

extern const Program kDebug, kNtsc, kNordic, kEurope;
// The six kinds of read a road makes: the song's and the menus' videos, the chart, a menu's script, the sound bank
// and a song's thumbnail.
const std::vector<Read>& ReadKinds();
// The language choice's first flag, read as the Nordic program's road starts.
extern const Read kLanguageChoice;
// The reads of the program's road: the six, and the language choice's where the road starts with it.
std::vector<Read> ReadKindsOf(const Program& program);
// tray, nodisc, wrongdisc, retry, fatal, slow.
const std::vector<std::string>& FaultKinds();

struct Road
{
    RunResult run;
    std::string log;
    long score = -1;              // the best score of the song's table in the saved profile
    std::vector<Picture> screens; // a faulted road's pictures while the fault holds it up, the last once it shows
};

struct Roads
{
    Road faultless;
    std::vector<long> faultlessScores; // the faultless road's, and under the real clock those run beside it
    Road faulted;
};
// The road under `clock` ("virtual" or "real") with the fault, killed at a time limit, beside the faultless road
// (under the real clock, three faultless roads side by side). The faultless roads are run once per program, clock and
// build of the program, by whichever case asks first, at the same time as that case's own road (a real-clock road
// lasts as long as its song).
Roads RunBesideFaultless(const Program& program, const std::string& clock, const std::string& fault, const Read& read,
                         const std::string& scratch);
// The program's log shows the fault's one outcome on that read: its message up, the sound off and back, and the
// screens of the faultless road (with the song's pause menu for a drive error on the song's video, which is paused
// and resumed at the song's time). The release programs' roads ask for their log. The picture while the fault holds
// shows the same outcome: the drive's message, the wait sign over a video, or the busy screen.
void ExpectOutcome(const Program& program, const std::string& clock, const std::string& fault, const Read& read,
                   const Road& road, const Road& faultless);
// The score equals the faultless road's under the virtual clock; under the real one it lies within the faultless
// roads' spread, widened by a per cent.
void ExpectSameScore(const std::string& clock, long score, const std::vector<long>& faultless);
}
