// The song road in every program, from a fresh start, with the mouse resting in the window: the title's menu, the game
// type, the mode, the players and the song, sung by the disc's synthetic voices fed in as microphones, through the
// results back to the menus (the Nordic program, whose first screen asks for the language, sings it in Swedish). The
// debug program's log shows the screens and the scores, the same in two runs at once; every program keeps the new
// high score, worth five stars, in its profile, which the profile inspector reads back. A further run of the debug
// program, whose singer is silent, scores nothing and keeps the first run's high score.
#include "ProgramRun.h"
#include "SoundAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
const std::string kBuild = TRILLO_BINARY_DIR;
const std::string kVoices = kBuild + "/voices/";

// A second of silence, for a microphone that hears nothing.
void WriteSilence(const std::string& path)
{
    const unsigned rate = 48000, bytes = rate * 2;
    auto u32 = [](unsigned v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](unsigned v) { return std::string{char(v), char(v >> 8)}; };
    std::ofstream out(path, std::ios::binary);
    out << "RIFF" << u32(36 + bytes) << "WAVEfmt " << u32(16) << u16(1) << u16(1) << u32(rate) << u32(rate * 2)
        << u16(2) << u16(16) << "data" << u32(bytes) << std::string(bytes, '\0');
}

struct Road
{
    std::string name; // of its log, status and save folders
    const char* program;
    const char* script;
    std::string microphones;
    const char* table; // the high-score table the song enters
    // The road is back at the game types by then; the release programs show the health and safety picture first, and
    // the NTSC release plays its logos to their end. A new profile's microphone set-up, declined, takes 8 s more.
    int frames;
};

// The whole road on the null replayer; standard output and error go to <dir>/<name>.log.
std::string RoadCommand(const Road& road, const std::string& dir)
{
    const bool debug = std::string(road.program) == "trillo_debug";
    // The mouse rests in the middle of the window, as on a desk: it must not steal the road's presses. The debug
    // program's mixed sound is kept for the ear of the test.
    const std::string environment = "SDL_VIDEODRIVER=dummy TRILLO_EXIT_AFTER=" + std::to_string(road.frames) +
                                    " TRILLO_INPUT=0.5:mouse=640x360 TRILLO_NAND=" + dir + "/nand-" + road.name +
                                    " TRILLO_HOST_DIR=" + dir + " " + road.microphones +
                                    (debug ? " TRILLO_SOUND_OUT=" + dir + "/" + road.name + ".wav"
                                           : std::string(" TRILLO_AUTOPLAY=") + road.script);
    const std::string arguments = debug ? std::string(" -skipSplash -autoPlay ") + road.script : "";
    return Headless(road.program + arguments, environment) + " >" + dir + "/" + road.name + ".log 2>&1; echo $? >" +
           dir + "/" + road.name + ".status";
}

int Status(const std::string& dir, const std::string& name)
{
    int status = -1;
    std::ifstream(dir + "/" + name + ".status") >> status;
    return status;
}

// What the debug program's road sounded like: the menus' sounds, the song's music and the singer's voice heard back
// through the live monitor, each at its level, nothing at full scale, the music never silent under the song and the
// score's count-up no louder than the music under it.
void ExpectTheRoadHeard(const std::string& dir)
{
    using namespace sound;
    const std::string output = dir + "/debug.wav";
    const std::vector<float> mixed = ReadWave(output);
    const std::vector<float> music = DecodeTrack(kBuild + "/disc/songs/MorningScale/video.vid", 0);
    const std::vector<float> voice = DecodeTrack(kVoices + "MorningScale/solo.wav", 0);
    ASSERT_FALSE(music.empty());
    ASSERT_FALSE(voice.empty());
    ASSERT_GT(mixed.size(), music.size());
    const float stereoPeak = WavePeak(output);
    const long song = FindOffset(mixed, music, 0, static_cast<long>(mixed.size() - music.size()));
    const long end = song + static_cast<long>(music.size());
    double musicGain = 0.0, voiceGain = 0.0;
    SongGains(mixed, music, voice, song, musicGain, voiceGain);
    // The menus' select sound, a click at 325 Hz, before the song.
    const double select = ToneAmplitude(mixed, 325.0, 0, song);
    const double dropout = LongestDropout(mixed, music, song, song, end);
    // The score's count-up after the song, a tick at 3.6 kHz every 0.07 s: its first second against the second of
    // the results' music before it.
    const long second = static_cast<long>(kRate);
    const size_t window = static_cast<size_t>(kRate / 20);
    long ticks = end;
    while (ticks + second < static_cast<long>(mixed.size()) &&
           Decibels(Amplitude(mixed, ticks, window, 3600.0)) < -45.0f)
        ticks += static_cast<long>(window);
    const double countUp = std::sqrt(Dot(mixed, ticks, mixed, ticks, kRate) / kRate);
    const double beforeIt = std::sqrt(Dot(mixed, ticks - second, mixed, ticks - second, kRate) / kRate);
    std::printf("The road's sound: peak %.1f dBFS; the song at %.2f s, its music at %.1f dB and the voice at %.1f dB; "
                "the select click %.1f dBFS; the longest dropout %.2f s; the count-up at %.2f s, %.1f dB RMS over "
                "%.1f dB\n",
                Decibels(stereoPeak), double(song) / kRate, Decibels(musicGain), Decibels(voiceGain), Decibels(select),
                dropout, double(ticks) / kRate, Decibels(countUp), Decibels(beforeIt));
    EXPECT_LT(Decibels(stereoPeak), -0.5f) << "nothing reaches full scale";
    EXPECT_NEAR(Decibels(musicGain), 0.0f, 3.0f) << "the song's music as the video carries it";
    EXPECT_NEAR(Decibels(voiceGain), 0.0f, 4.0f) << "the voice heard back as the microphone gives it";
    EXPECT_NEAR(Decibels(select), -12.0f, 6.0f) << "the menus' sounds sit with the music, well below full scale";
    EXPECT_LE(dropout, 0.5) << "the song's sound never stops under it";
    EXPECT_LT(ticks + second, static_cast<long>(mixed.size())) << "the count-up was heard";
    EXPECT_LT(Decibels(countUp) - Decibels(beforeIt), 6.0f) << "the count-up sits with the music, not over it";
}

// An exact singer earns five stars: more than the sample disc's top score tier of 1,000,000 (a duet's two singers
// together); its default high scores reach 800,000.
const long kFiveStars = 1000000;
}

TEST(SongRoadEveryProgramTest, FromTheTitleASungSongEndsOnTheResultsAndItsHighScoreIsKept)
{
    const std::string dir = ScratchFolder("song-road");
    const std::string solo = "TRILLO_MIC1=" + kVoices + "MorningScale/solo.wav@start=song";
    // The debug program's road twice at once: a run's screens and score do not depend on the machine's load.
    const Road roads[] = {
        {"debug", "trillo_debug", "autotest/songroad.lua", solo, "solo", 5480},
        {"debug-again", "trillo_debug", "autotest/songroad.lua", solo, "solo", 5480},
        {"ntsc", "trillo_ntsc", "autotest/songroad.lua", solo, "solo", 6880},
        {"nordic", "trillo_nordic", "autotest/duetroad.lua",
         "TRILLO_MIC1=" + kVoices + "TwoHearts/part1.wav@start=song TRILLO_MIC2=" + kVoices +
             "TwoHearts/part2.wav@start=song",
         "duet", 6080},
        {"europe", "trillo_europe", "autotest/songroad.lua", solo, "solo", 5880},
    };
    std::string together;
    for (const Road& road : roads)
        together += RoadCommand(road, dir) + " & ";
    RunShell(together + "wait");

    for (const Road& road : roads)
    {
        SCOPED_TRACE(road.name);
        EXPECT_EQ(Status(dir, road.name), 0) << ReadFile(dir + "/" + road.name + ".log");
        EXPECT_GT(BestKeptScore(dir + "/nand-" + road.name + "/" + road.program + "/Tril2Profile", road.table),
                  kFiveStars);
    }
    // The scorer told which release to judge as, and at its television's rate, gives its score, page-bonus rule and
    // all.
    for (const std::string release : {"debug", "ntsc", "europe"})
    {
        const std::string fps = release == "europe" ? "50" : "60";
        const RunResult judged =
            RunShell(kBuild + "/tools/scorer/scorer --edition " + release + " --fps " + fps + " --disc " + kBuild +
                     "/disc songs/MorningScale/solo.xml " + kVoices + "MorningScale/solo.wav");
        const std::vector<long> score = NumbersFound(judged.output, "score ([0-9]+)");
        ASSERT_EQ(score.size(), 1u) << judged.output;
        const std::string program = "trillo_" + release;
        EXPECT_NEAR(BestKeptScore(dir + "/nand-" + release + "/" + program + "/Tril2Profile", "solo"), score[0],
                    0.01 * score[0])
            << release;
    }

    const std::string log = ReadFile(dir + "/debug.log");
    const std::vector<std::string> expected = {
        "VantoModeLogo", "OrmondLogo",   "MemoryCard",   "TitleScreen", "MicrophoneDelayStartup", "TitleScreen",
        "GameSelect",    "ModeSelect",   "PlayerSelect", "SongSelect",  "ModeIdentScreen",        "SongSummary",
        "Trillo2Game",   "ScoreSummary", "HighScores",   "GameSelect"};
    EXPECT_EQ(ScreensEntered(log), expected) << log;
    const std::vector<long> scores = SummaryScores(log);
    ASSERT_EQ(scores.size(), 1u) << log;
    EXPECT_GT(scores[0], kFiveStars);
    EXPECT_EQ(SummaryStars(log), 5);
    const std::string again = ReadFile(dir + "/debug-again.log");
    EXPECT_EQ(ScreensEntered(again), expected) << again;
    EXPECT_EQ(SummaryScores(again), scores) << again;
    // Everything the road asks of the disc is there: no missing scene, no text the tables lack.
    EXPECT_EQ(DiscAlarms(log), std::vector<std::string>{});
    ExpectTheRoadHeard(dir);

    // The restart: the profile is loaded and saved again after a silent song.
    const std::string profile = dir + "/nand-debug/trillo_debug/Tril2Profile";
    const auto firstSave = std::filesystem::last_write_time(profile);
    WriteSilence(dir + "/silence.wav");
    RunShell(RoadCommand(
        {"debug", "trillo_debug", "autotest/songroad.lua", "TRILLO_MIC1=" + dir + "/silence.wav@loop", "solo", 5480},
        dir));
    const std::string silent = ReadFile(dir + "/debug.log");
    EXPECT_EQ(Status(dir, "debug"), 0) << silent;
    EXPECT_EQ(SummaryScores(silent), std::vector<long>{0}) << silent;
    EXPECT_NE(std::filesystem::last_write_time(profile), firstSave) << "the results were saved";
    EXPECT_GT(BestKeptScore(dir + "/nand-debug/trillo_debug/Tril2Profile", "solo"), kFiveStars);
}
