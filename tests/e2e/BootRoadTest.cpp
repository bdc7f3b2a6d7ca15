// The boot road of every program, headless: the boot load, the developer's and the publisher's logo videos, the
// save-data check and the title. The debug program makes the profile (its scripted input answers the questions)
// and says in its log where it goes; each release program then loads that profile, and its pictures show the way.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// A capture decoded by FFmpeg's command-line tool into RGB rows from the top; width 0 when it could not be read.
struct Capture
{
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    // The pixel under a point of the 1707 x 960 virtual screen.
    const unsigned char* At(float x, float y) const
    {
        const int px = static_cast<int>(x * static_cast<float>(width) / 1707.0f);
        const int py = static_cast<int>(y * static_cast<float>(height) / 960.0f);
        return &rgb[(static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 3];
    }
};

Capture ReadCapture(const std::string& png)
{
    const std::string ppm = png + ".ppm";
    Capture capture;
    if (std::system(("ffmpeg -loglevel error -y -i " + png + " -f image2 -vcodec ppm " + ppm).c_str()) != 0)
        return capture;
    std::ifstream in(ppm, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> capture.width >> capture.height >> maxValue;
    in.get();
    capture.rgb.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (magic != "P6" || capture.rgb.size() < static_cast<size_t>(capture.width * capture.height * 3))
        capture.width = 0;
    return capture;
}

// Every line appears, in this order (other lines may stand between them).
void ExpectInOrder(const std::string& output, const std::vector<std::string>& lines)
{
    size_t from = 0;
    for (const std::string& line : lines)
    {
        const size_t at = output.find(line, from);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n--- output ---\n" << output;
        from = at + line.size();
    }
}

struct Colour
{
    int r, g, b;
};
// Beside the badge of each logo video lies its ground, dark in the maker's colour and still (as the video system
// draws it); the message box's panel is a flat blue over a black screen.
const Colour kDeveloperLogo{6, 12, 31};
const Colour kPublisherLogo{31, 10, 8};
const Colour kBoxPanel{24, 49, 107};
const Colour kBlack{0, 0, 0};

bool Near(const unsigned char* seen, const Colour& colour)
{
    return std::abs(seen[0] - colour.r) < 12 && std::abs(seen[1] - colour.g) < 12 && std::abs(seen[2] - colour.b) < 12;
}

// What a capture shows: a logo fills the picture, the box stands in the middle of a black one, and so do the Nordic
// program's flags (the Swedish one's blue field, at full or dimmed brightness, bottom right).
std::string Shows(const Capture& capture)
{
    const unsigned char* side = capture.At(200.0f, 600.0f);
    const unsigned char* middle = capture.At(853.0f, 600.0f);
    const unsigned char* swedishFlag = capture.At(1250.0f, 680.0f);
    // The health-and-safety notice before them has a dark ground like the developer logo's, but a gold frame (inside
    // the part a 4:3 set shows), full or fading.
    const unsigned char* edge = capture.At(231.0f, 480.0f);
    if (edge[0] > 60 && edge[0] > edge[2] + 40)
        return "health-and-safety notice";
    if (Near(side, kBlack) && swedishFlag[0] < 30 && swedishFlag[2] > 90)
        return "language flags";
    if (Near(side, kDeveloperLogo))
        return "developer logo";
    if (Near(side, kPublisherLogo))
        return "publisher logo";
    if (Near(side, kBlack) && Near(middle, kBoxPanel))
        return "save-data box";
    if (Near(side, kBlack) && Near(middle, kBlack))
        return "black";
    return "title";
}

// The pictures from the first logo on, each named by what it shows, black ones left out; the same picture twice in a
// row counts once. `last` is the last picture read.
std::vector<std::string> Road(const std::string& folder, int from, int to, int step, Capture& last)
{
    std::vector<std::string> road;
    for (int frame = from; frame <= to; frame += step)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "/frame_%05d.png", frame);
        Capture picture = ReadCapture(folder + name);
        if (picture.width == 0)
            continue;
        const std::string what = Shows(picture);
        const bool onTheRoad = !road.empty() || what == "developer logo" || what == "language flags";
        if (onTheRoad && what != "black" && (road.empty() || road.back() != what))
            road.push_back(what);
        last = std::move(picture);
    }
    return road;
}

const int kCaptureStep = 20;

// The columns of the picture, left and right, that near-white text reaches between two heights of the virtual screen.
std::pair<int, int> TextSpan(const Capture& capture, float top, float bottom)
{
    int left = capture.width, right = -1;
    const int firstRow = static_cast<int>(top * static_cast<float>(capture.height) / 960.0f);
    const int lastRow = static_cast<int>(bottom * static_cast<float>(capture.height) / 960.0f);
    for (int y = firstRow; y <= lastRow; ++y)
    {
        for (int x = 0; x < capture.width; ++x)
        {
            const unsigned char* p = &capture.rgb[(static_cast<size_t>(y) * capture.width + x) * 3];
            if (p[0] > 200 && p[1] > 200 && p[2] > 200)
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}
}

TEST(BootRoadTest, EveryProgramGoesFromTheLogosThroughTheSaveCheckToTheTitle)
{
    const std::string dir = std::string(TRILLO_BINARY_DIR) + "/test-scratch/boot-road-" + std::to_string(getpid());
    ASSERT_EQ(std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str()), 0);
    const std::string nand = dir + "/nand";

    // The debug program: no save yet, so the scripted input says yes to making one.
    const RunResult debug = RunProgram("trillo_debug -skipSplash -autoPlayOnce",
                                       "TRILLO_EXIT_AFTER=1300 TRILLO_NAND=" + nand + " TRILLO_HOST_DIR=" + dir);
    EXPECT_EQ(debug.status, 0) << debug.output;
    ExpectInOrder(debug.output, {"----Frontend\n", "----Loading Screen\n", "----Memory Card\n", "Frontend Init done\n",
                                 "Screen \"VantoModeLogo\"\n", "Screen \"OrmondLogo\"\n", "Screen \"MemoryCard\"\n",
                                 "Entering MemoryCard\n", "Exiting MemoryCard\n", "Screen \"TitleScreen\"\n"});
    const std::string profile = nand + "/trillo_debug/Tril2Profile";
    ASSERT_TRUE(std::filesystem::exists(profile)) << "the save-data check made the profile";

    // The release programs (whose logs are silent) load that profile; their pictures show the way, each in one of
    // the program's own languages. They run side by side: each holds the health-and-safety picture for 20 s first.
    // The Nordic program asks for its language first: the scripted input chooses Swedish.
    const struct
    {
        const char* program;
        const char* language;
        int firstCapture, lastCapture;
        const char* script;
    } programs[] = {
        {"trillo_ntsc", "French", 1200, 2200, nullptr},
        {"trillo_europe", "German", 1000, 1900, nullptr},
        {"trillo_nordic", "Swedish", 1000, 2200, "autotest/swedish.lua"},
    };
    std::string together;
    for (const auto& p : programs)
    {
        const std::string folder = nand + "/" + p.program;
        std::filesystem::create_directories(folder);
        std::filesystem::copy(nand + "/trillo_debug", folder,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        const std::string shots = dir + "/" + p.program;
        std::filesystem::create_directories(shots);
        std::string capture;
        for (int frame = p.firstCapture; frame <= p.lastCapture; frame += kCaptureStep)
            capture += (capture.empty() ? "" : ",") + std::to_string(frame);
        together += Headless(p.program, "TRILLO_EXIT_AFTER=" + std::to_string(p.lastCapture + 100) +
                                            " TRILLO_NAND=" + nand + " TRILLO_LANGUAGE=" + p.language +
                                            (p.script ? std::string(" TRILLO_AUTOPLAY=") + p.script : "") +
                                            " TRILLO_CAPTURE=" + capture + " TRILLO_HOST_DIR=" + shots) +
                    " >/dev/null 2>&1; echo $? >" + shots + "/status & ";
    }
    RunShell(together + "wait");

    for (const auto& p : programs)
    {
        SCOPED_TRACE(p.program);
        const std::string shots = dir + "/" + p.program;
        std::ifstream status(shots + "/status");
        int code = -1;
        status >> code;
        EXPECT_EQ(code, 0);
        Capture title;
        const std::vector<std::string> road = Road(shots, p.firstCapture, p.lastCapture, kCaptureStep, title);
        std::vector<std::string> expected = {"developer logo", "publisher logo", "save-data box", "title"};
        if (p.script)
            expected.insert(expected.begin(), "language flags");
        EXPECT_EQ(road, expected);
        ASSERT_GT(title.width, 0);
        EXPECT_EQ(Shows(title), "title");
        if (p.script)
        {
            // The title's prompt is the Swedish "Tryck på [Enter] för att börja", the key drawn as its picture: its
            // text reaches from column 194 to 442 of the 640.
            const std::pair<int, int> prompt = TextSpan(title, 760.0f, 810.0f);
            EXPECT_NEAR(prompt.first, 194, 1);
            EXPECT_NEAR(prompt.second, 442, 1);
        }
    }
}

// A history of saves (the options walk: the profile made, then the volume, the size and the theme, each confirmed),
// then the newest profile damaged. With the save before it beside it, the next start loads that one and says so in
// one box, asking nothing; without it the player is asked, the damaged file is deleted, and a new profile is made on
// that same start. Either way the damaged file stays beside the save as it was found.
TEST(BootRoadTest, ADamagedProfileComesBackFromTheSaveBeforeItOrANewOneIsMade)
{
    const std::string dir = ScratchFolder("boot-damaged-profile");
    const std::string history = dir + "/history";
    const RunResult walk = RunProgram("trillo_debug -skipSplash -autoPlay autotest/optionswalk.lua",
                                      "TRILLO_EXIT_AFTER=4600 TRILLO_NAND=" + history + " TRILLO_HOST_DIR=" + dir);
    ASSERT_EQ(walk.status, 0) << walk.output;
    ASSERT_EQ(Occurrences(walk.output, "Save box 1E2E24E1\n"), 4u) << "four saves completed\n" << walk.output;
    const std::string newest = ReadFile(history + "/trillo_debug/Tril2Profile");
    const std::string before = ReadFile(history + "/trillo_debug/Tril2Earlier");
    ASSERT_EQ(before.size(), 262148u);
    ASSERT_NE(newest, before) << "the theme went with the last save only";

    std::string flipped = newest;
    flipped[100] ^= 0x10;
    const std::string grown = newest + std::string(4096, 'Z');
    const struct
    {
        const char* name;
        const std::string& damaged;
        bool saveBefore;
    } cases[] = {{"flipped", flipped, true}, {"grown", grown, true}, {"grown-alone", grown, false}};
    std::vector<std::string> starts;
    for (const auto& c : cases)
    {
        const std::string nand = dir + "/" + c.name;
        std::filesystem::copy(history, nand, std::filesystem::copy_options::recursive);
        std::ofstream(nand + "/trillo_debug/Tril2Profile", std::ios::binary | std::ios::trunc) << c.damaged;
        if (!c.saveBefore)
            std::filesystem::remove(nand + "/trillo_debug/Tril2Earlier");
        starts.push_back(Headless("trillo_debug -skipSplash -autoPlay autotest/savecheck.lua",
                                  "TRILLO_EXIT_AFTER=2000 TRILLO_NAND=" + nand + " TRILLO_HOST_DIR=" + nand));
    }
    const std::vector<RunResult> runs = RunAll(starts, 2);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        const RunResult& run = runs[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run.status, 0) << run.output;
        const std::string folder = dir + "/" + c.name + "/trillo_debug";
        EXPECT_TRUE(ReadFile(folder + "/Tril2Damaged") == c.damaged) << "kept as it was found";
        if (c.saveBefore)
        {
            EXPECT_EQ(Occurrences(run.output, "Save box MEMCARD_Earlier_Save_Loaded\n"), 1u) << run.output;
            EXPECT_EQ(Occurrences(run.output, "Save box 4E1E725C\n"), 0u) << "nothing asked";
            EXPECT_TRUE(ReadFile(folder + "/Tril2Profile") == before) << "the save before, written back";
        }
        else
        {
            EXPECT_TRUE(InOrder(run.output, {"Save box 4E1E725C\n", "Save box 70AB7D46\n", "Save box C52F3DB2\n",
                                             "Save box 1E2E24E1\n"}))
                << "asked, deleted, asked to make one, made\n"
                << run.output;
            EXPECT_EQ(ReadFile(folder + "/Tril2Profile").size(), 262148u);
            EXPECT_EQ(InspectProfile(folder + "/Tril2Profile").status, 0) << "the new profile is sound";
        }
        EXPECT_TRUE(InOrder(run.output, {"Exiting MemoryCard\n", "Screen \"TitleScreen\"\n"}));
    }
    std::system(("rm -rf " + dir).c_str());
}
