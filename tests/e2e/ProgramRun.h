#pragma once

#include <string>
#include <vector>

// Runs the built programs headless (offscreen video when frames are captured, else none; no sound card; virtual
// clock) for whole-program tests.
struct RunResult
{
    int status;         // exit status, -1 when the program did not exit normally
    std::string output; // standard output and error together
};

// The shell command that runs `program` (with its arguments) from the build folder under `environment`.
std::string Headless(const std::string& program, const std::string& environment);
RunResult RunShell(const std::string& command);
RunResult RunProgram(const std::string& program, const std::string& environment);
// The lines of a debug program's log that tell a newcomer the disc lacks what the program asked for: a missing
// scene or file, a text the tables do not have, a string table of another build, a path the disc will not take.
std::vector<std::string> DiscAlarms(const std::string& log);
// Shell commands run side by side, `atOnce` at a time; results in the commands' order.
std::vector<RunResult> RunAll(const std::vector<std::string>& commands, size_t atOnce);

// A fresh folder of the test's own under the build folder's test-scratch.
std::string ScratchFolder(const std::string& name);
// A run's log or status file as text; empty when missing.
std::string ReadFile(const std::string& path);
// The sample disc at `scratch`/disc (hard links, so it costs nothing) with a song road for each solo song, in the
// carousel's order (Morning Scale, Silver Curves, Three Voices, Two Hearts, Over The Ridge), and difficulty:
// autotest/song<N>.lua on medium, song<N>hard.lua and song<N>easy.lua, the disc's own road with other presses on the
// carousel and the song's summary. Returns the disc.
std::string SongRoadsDisc(const std::string& scratch);
// A copy of the sample disc at `disc` (hard links, so it costs nothing) whose file `file` holds `text` instead.
std::string SampleDiscWith(const std::string& disc, const std::string& file, const std::string& text);

// The profile inspector's report on a saved profile.
RunResult InspectProfile(const std::string& profile);
// The best score of any song in one table ("solo" or "duet") of a saved profile.
long BestKeptScore(const std::string& profile, const char* table);

// What the debug program's log tells of a road: the screens the scripted input entered, in order, the scores the
// score summary showed singer by singer, and its stars (-1 when it showed none).
std::vector<std::string> ScreensEntered(const std::string& log);
// Every screen a program's log (the debug program's, or a release program's with TRILLO_LOG=1) says it entered,
// scripted or not.
std::vector<std::string> ScreensLogged(const std::string& log);
std::vector<long> SummaryScores(const std::string& log);
// How many times `what` stands in `text`, not overlapping.
size_t Occurrences(const std::string& text, const std::string& what);
// Whether the lines come in the output in this order.
bool InOrder(const std::string& output, const std::vector<std::string>& lines);
// The first group of every match of `pattern` in `text`, as a number.
std::vector<long> NumbersFound(const std::string& text, const std::string& pattern);
int SummaryStars(const std::string& log);

// A captured frame as RGB rows; width 0 when it could not be read.
struct Picture
{
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};
// The capture decoded by FFmpeg's command-line tool into a binary PPM.
Picture ReadPicture(const std::string& png);

// A debug-program run past its splash with `arguments`, its save and captures in a scratch folder `name` of its own,
// ended after `exitAfter` retraces, and its captured picture `frame` (width 0 when none was written).
struct CapturedRun
{
    RunResult run;
    Picture picture;
};
CapturedRun RunDebugCapturing(const std::string& name, const std::string& arguments, int exitAfter, int frame);

// A colour expected at a place of the 1707 x 960 virtual screen.
struct Probe
{
    const char* what;
    float x, y;
    int r, g, b;
};
// Checks each probe against the picture, each channel within `tolerance`.
void ExpectColours(const Picture& picture, const std::vector<Probe>& probes, int tolerance);
