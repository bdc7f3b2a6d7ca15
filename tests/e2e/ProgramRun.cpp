/*
 * Builds shell commands for the programs under test, runs them and turns their logs, files and
 * pictures into values a test can compare. Headless puts a command line together, RunShell
 * executes it and gathers its output, and the log readers search that text afterwards. The folder
 * and disc helpers come before a run, since its environment names the paths they return. They
 * check their shell steps with EXPECT, so a failed setup marks the test failed but still returns a
 * path.
 */
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <thread>

std::string Headless(const std::string& program, const std::string& environment)
{
    // Only a run that captures frames needs them drawn; the others replay into the null replayer, much faster.
    const char* video = environment.find("TRILLO_CAPTURE") != std::string::npos ? "offscreen" : "dummy";
    // `environment` comes after the defaults because env lets the later of two assignments win: a
    // caller's TRILLO_CLOCK=real replaces the virtual clock set here.
    return std::string("env SDL_VIDEODRIVER=") + video + " SDL_AUDIODRIVER=dummy TRILLO_CLOCK=virtual " + environment +
           " " + TRILLO_BINARY_DIR + "/" + program;
}

// The redirection is appended to the text, so in a list such as "a; b" it covers only the last
// command.
RunResult RunShell(const std::string& command)
{
    RunResult result{-1, ""};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    size_t got;
    // Reads to the end of the output before pclose, so a program that prints more than the pipe
    // holds never stalls on it.
    while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        result.output.append(buffer, got);
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

RunResult RunProgram(const std::string& program, const std::string& environment)
{
    return RunShell(Headless(program, environment));
}

// Each runner draws the next index from a shared counter until none is left. With 5 commands and
// `atOnce` 4, the runners draw 0 to 3 and whichever finishes first draws 4. With `atOnce` 0
// nothing runs and every result keeps status -1.
std::vector<RunResult> RunAll(const std::vector<std::string>& commands, size_t atOnce)
{
    // Sized in full up front: each thread writes only the slots it drew, so the vector never
    // reallocates under them and needs no lock.
    std::vector<RunResult> results(commands.size(), RunResult{-1, ""});
    std::atomic<size_t> next{0};
    std::vector<std::thread> runners;
    for (size_t i = 0; i < atOnce && i < commands.size(); ++i)
        runners.emplace_back([&] {
            for (size_t c = next++; c < commands.size(); c = next++)
                results[c] = RunShell(commands[c]);
        });
    for (std::thread& runner : runners)
        runner.join();
    return results;
}

// The process id keeps test processes running side by side apart. Within one process a second call
// with the same name empties the first call's folder. The name goes into the shell unquoted, so it
// must hold no spaces or special characters.
std::string ScratchFolder(const std::string& name)
{
    const std::string folder =
        std::string(TRILLO_BINARY_DIR) + "/test-scratch/" + name + "-" + std::to_string(getpid());
    EXPECT_EQ(std::system(("rm -rf " + folder + " && mkdir -p " + folder).c_str()), 0);
    return folder;
}

std::string SongRoadsDisc(const std::string& scratch)
{
    // The folder must not exist yet, or cp would put its copy inside it as disc/disc.
    const std::string disc = scratch + "/disc";
    EXPECT_EQ(std::system(("cp -rlL " + std::string(TRILLO_BINARY_DIR) + "/disc " + disc).c_str()), 0);
    const std::string road = ReadFile(disc + "/autotest/songroad.lua");
    for (int song = 0; song < 5; ++song)
    {
        std::string presses;
        for (int step = 0; step <= song; ++step)
            presses += "2, ";
        std::string medium = road;
        // Song 0 keeps { 2, 16 } and song 2 gets { 2, 2, 2, 16 }. The 22 is the length of the text
        // searched for; if the road lacks that text, replace throws std::out_of_range. Hard and
        // easy are copied from the result, so they share its carousel presses.
        medium.replace(medium.find("SongSelect = { 2, 16 }"), 22, "SongSelect = { " + presses + "16 }");
        // Up from the start to the first singer's hard button, choose it, down to the start; for easy, right round
        // from hard before choosing.
        std::string hard = medium;
        hard.replace(hard.find("SongSummary = { 16 }"), 20, "SongSummary = { 1, 16, 4, 16 }");
        std::string easy = medium;
        easy.replace(easy.find("SongSummary = { 16 }"), 20, "SongSummary = { 1, 2, 16, 4, 16 }");
        const std::string name = disc + "/autotest/song" + std::to_string(song);
        std::ofstream(name + ".lua") << medium;
        std::ofstream(name + "hard.lua") << hard;
        std::ofstream(name + "easy.lua") << easy;
    }
    return disc;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The rm comes before the write because the copy is made of hard links: writing through the old
// name would change the build folder's own disc too. It also fails the check when `file` is not on
// the disc.
std::string SampleDiscWith(const std::string& disc, const std::string& file, const std::string& text)
{
    EXPECT_EQ(
        std::system(
            ("cp -rlL " + std::string(TRILLO_BINARY_DIR) + "/disc " + disc + " && rm " + disc + "/" + file).c_str()),
        0);
    std::ofstream(disc + "/" + file, std::ios::binary) << text;
    return disc;
}

RunResult InspectProfile(const std::string& profile)
{
    const std::string build = TRILLO_BINARY_DIR;
    return RunShell(build + "/tools/profile-inspector/profile-inspector --disc " + build + "/disc " + profile);
}

// Works in two passes: `row` picks a song's line, as "." stops at the line's end, and `place`
// picks the scores within it. From `    solo song 3: 1. "AAA" 84200 d` it takes 84200. Without a
// kept score the result is 0.
long BestKeptScore(const std::string& profile, const char* table)
{
    const RunResult report = InspectProfile(profile);
    EXPECT_EQ(report.status, 0) << "the profile is sound\n" << report.output;
    long best = 0;
    const std::regex row(std::string("    ") + table + " song [0-9]+:(.*)");
    const std::regex place(" [1-5]\\. \"[^\"]*\" ([0-9]+) d");
    for (auto it = std::sregex_iterator(report.output.begin(), report.output.end(), row); it != std::sregex_iterator();
         ++it)
    {
        // A named copy, because the inner iterators point into this string while they run.
        const std::string places = (*it)[1];
        for (auto p = std::sregex_iterator(places.begin(), places.end(), place); p != std::sregex_iterator(); ++p)
            best = std::max(best, std::atol((*p)[1].str().c_str()));
    }
    return best;
}

namespace
{
// The first group of every match of `pattern` in `text`.
std::vector<std::string> FirstGroups(const std::string& text, const std::string& pattern)
{
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}
}

std::vector<std::string> ScreensEntered(const std::string& log)
{
    return FirstGroups(log, "AutoPad: entered screen '([^']*)'");
}

// The newline in the pattern leaves out lines where more text follows the quoted name.
std::vector<std::string> ScreensLogged(const std::string& log) { return FirstGroups(log, "Screen \"([^\"]*)\"\n"); }

size_t Occurrences(const std::string& text, const std::string& what)
{
    size_t count = 0;
    // Steps past the whole match, so "aa" is counted twice in "aaaa". `what` must not be empty, or
    // the search would never advance.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

bool InOrder(const std::string& output, const std::vector<std::string>& lines)
{
    size_t from = 0;
    for (const std::string& line : lines)
    {
        from = output.find(line, from);
        if (from == std::string::npos)
            return false;
        // Continues behind the match, so a line listed twice must also appear twice in the output.
        from += line.size();
    }
    return true;
}

std::vector<long> NumbersFound(const std::string& text, const std::string& pattern)
{
    std::vector<long> numbers;
    const std::regex found(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), found); it != std::sregex_iterator(); ++it)
        numbers.push_back(std::atol((*it)[1].str().c_str()));
    return numbers;
}

std::vector<long> SummaryScores(const std::string& log)
{
    return NumbersFound(log, "Score summary: singer [0-9] .* scored (-?[0-9]+)");
}

int SummaryStars(const std::string& log)
{
    const std::vector<long> stars = NumbersFound(log, "Score summary: ([0-9]) stars");
    return stars.empty() ? -1 : static_cast<int>(stars[0]);
}

Picture ReadPicture(const std::string& png)
{
    const std::string ppm = png + ".ppm";
    Picture picture;
    if (std::system(("ffmpeg -loglevel error -y -i " + png + " -f image2 -vcodec ppm " + ppm).c_str()) != 0)
        return picture;
    std::ifstream in(ppm, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> picture.width >> picture.height >> maxValue;
    // Skips the single whitespace byte that ends the header; the pixels follow at once and may
    // themselves have whitespace values, so they are read unformatted.
    in.get();
    picture.rgb.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A picture cut short counts as unreadable: 1707 x 960 needs 4916160 bytes.
    if (magic != "P6" || picture.rgb.size() < static_cast<size_t>(picture.width * picture.height * 3))
        picture.width = 0;
    return picture;
}

CapturedRun RunDebugCapturing(const std::string& name, const std::string& arguments, int exitAfter, int frame)
{
    const std::string dir = ScratchFolder(name);
    CapturedRun captured;
    captured.run =
        RunProgram("trillo_debug -skipSplash " + arguments,
                   "TRILLO_EXIT_AFTER=" + std::to_string(exitAfter) + " TRILLO_CAPTURE=" + std::to_string(frame) +
                       " TRILLO_HOST_DIR=" + dir + " TRILLO_NAND=" + dir + "/nand");
    char png[32];
    // The number is padded to five digits, so frame 300 is read from frame_00300.png.
    std::snprintf(png, sizeof png, "/frame_%05d.png", frame);
    captured.picture = ReadPicture(dir + png);
    return captured;
}

// Probes are scaled to the picture's real size: x 853.5 falls on column 960 of a picture 1920
// wide. The picture must have been read (width above 0) and probes must lie inside the virtual
// screen, since the index is not checked.
void ExpectColours(const Picture& picture, const std::vector<Probe>& probes, int tolerance)
{
    for (const Probe& p : probes)
    {
        const int x = static_cast<int>(p.x * picture.width / 1707.0f);
        const int y = static_cast<int>(p.y * picture.height / 960.0f);
        const unsigned char* seen = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
        EXPECT_NEAR(seen[0], p.r, tolerance) << p.what;
        EXPECT_NEAR(seen[1], p.g, tolerance) << p.what;
        EXPECT_NEAR(seen[2], p.b, tolerance) << p.what;
    }
}

// A line that holds two of the phrases is listed twice.
std::vector<std::string> DiscAlarms(const std::string& log)
{
    std::vector<std::string> alarms;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        for (const char* alarm :
             {"cannot find animesh scene", "not in sync", "undefined string", "File not found", "Disc path refused"})
            if (line.find(alarm) != std::string::npos)
                alarms.push_back(line);
    return alarms;
}
