// Scores recorded singers against a sample song the way the game does, and prints the result.

#include "Scorer.h"
#include "ToolEdition.h"
#include "VoiceSynth.h"

#include "main/game/data/DataStore.h"
#include "main/io/FolderDisc.h"
#include "main/utils/Language.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace
{

void Usage()
{
    std::fprintf(stderr, "usage: scorer [options] CHART VOICE.wav [CHART2 VOICE2.wav]\n"
                         "CHART is a part's chart on the disc (songs/.../solo.xml); a second pair sings a duet\n"
                         "  --disc DIR          the disc root (TRILLO_DISC, else ./disc)\n"
                         "  --difficulty D      easy, medium or hard (medium)\n"
                         "  --delay MS          microphone delay in milliseconds (0)\n"
                         "  --fps N             60 or 50 frames a second (60)\n"
                         "  --edition E         judge as the program debug, ntsc, nordic or europe does (europe)\n"
                         "The stars are those the score summary shows: a duet's two singers share the pair's.\n");
}

// The position in kNames is cast straight to the enum, so the names must stay in the order of the
// enumerators' values from 0. The match is exact, and level keeps its old value when nothing
// matches.
bool ParseDifficulty(const char* text, GameInitData::DifficultyLevel& level)
{
    static const char* const kNames[] = {"easy", "medium", "hard"};
    for (int i = 0; i < 3; ++i)
    {
        if (std::strcmp(text, kNames[i]) == 0)
        {
            level = static_cast<GameInitData::DifficultyLevel>(i);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    scorer::Options options;
    // Judged as the programs judge with the same setting.
    const char* cancelEcho = std::getenv("TRILLO_ECHO_CANCEL");
    // Only the exact text "off" turns the canceller off; an unset variable or another spelling
    // such as "OFF" leaves it on.
    options.cancelEcho = !cancelEcho || std::strcmp(cancelEcho, "off") != 0;
    const char* discEnv = std::getenv("TRILLO_DISC");
    std::string disc = discEnv ? discEnv : "disc";
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // rfind from position 0 can match only at the start, so this is a prefix test. Words
        // without the two dashes are collected in order as charts and recordings, and may stand
        // between options.
        if (arg.rfind("--", 0) != 0)
        {
            positional.push_back(arg);
            continue;
        }
        if (i + 1 >= argc)
        {
            Usage();
            return 2;
        }
        // Each option takes the next word as its value, whatever that word looks like.
        const char* value = argv[++i];
        // A refused value fails its branch's condition and falls through to the last else, so
        // "--fps 30" ends in the usage text just as an unknown option does.
        if (arg == "--disc")
            disc = value;
        else if (arg == "--difficulty" && ParseDifficulty(value, options.difficulty))
            continue;
        else if (arg == "--delay")
            options.microphoneDelayMs = std::atoi(value);
        else if (arg == "--fps" && (std::atoi(value) == 60 || std::atoi(value) == 50))
            options.framesPerSecond = std::atoi(value);
        else if (arg == "--edition" && tooledition::Named(value))
            tooledition::Use(*tooledition::Named(value));
        else
        {
            Usage();
            return 2;
        }
    }
    // Chart and recording come in pairs, so only two or four words pass: one word or three are
    // odd, and six are more than two singers.
    if (positional.empty() || positional.size() % 2 != 0 || positional.size() > 4)
    {
        Usage();
        return 2;
    }

    std::vector<scorer::Singer> singers;
    for (size_t i = 0; i < positional.size(); i += 2)
    {
        scorer::Singer singer;
        singer.chart = positional[i];
        std::string error;
        // An unreadable recording ends the run with status 1 before the disc or the game state is
        // set up.
        if (!voicesynth::ReadWav(positional[i + 1], singer.samples, singer.sampleRate, error))
        {
            std::fprintf(stderr, "scorer: %s: %s\n", positional[i + 1].c_str(), error.c_str());
            return 1;
        }
        singers.push_back(std::move(singer));
    }

    // Score restarts the clock at the song's frame rate. The save manager it makes names the awards, so the texts
    // are read first.
    FolderDisc folder(disc);
    Language::Init();
    // Static, so that g_pDataStore still points at a live store while main's locals are destroyed.
    static DataStore store;
    g_pDataStore = &store;

    const std::vector<scorer::Result> results = scorer::Score(singers, options);
    int status = 0;
    // Results stand in the order of the singers, so one index serves both lists. A chart that did
    // not load sets the exit status to 1, but the other singer's result is still printed.
    for (size_t i = 0; i < results.size(); ++i)
    {
        const scorer::Result& r = results[i];
        if (!r.chartLoaded)
        {
            std::fprintf(stderr, "scorer: the chart %s did not load\n", singers[i].chart.c_str());
            status = 1;
            continue;
        }
        // The shares are fractions, so 0.5 prints as 50.0%.
        std::printf("singer %zu: score %u  bonuses nice %d good %d great %d awesome %d  medals %d  stars %d  "
                    "note time hit %.1f%%  sung notes %.1f%%\n",
                    i + 1, r.score, r.nice, r.good, r.great, r.awesome, r.medals, r.stars, 100.0f * r.hitShare,
                    100.0f * r.sungHitShare);
    }
    return status;
}
