// Plays a sample song through the game's song logic under the virtual clock and prints its results.

#include "SongRun.h"
#include "ToolEdition.h"

#include "main/io/FolderDisc.h"
#include "main/utils/Language.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

void Usage()
{
    std::fprintf(stderr,
                 "usage: songrun [options] SONG, or songrun --mode academy --lesson T.E [options]\n"
                 "SONG is a folder under songs/ on the disc (TwoHearts); a lesson sings its own chart and video.\n"
                 "The microphones are TRILLO_MIC1 and TRILLO_MIC2 (voice.wav[@start=S][@loop][@unplug=A-B...],\n"
                 "times on the song clock; none if unset; loopback[@option...] hears the song itself), each with the\n"
                 "song's own sound taken out unless TRILLO_ECHO_CANCEL=off\n"
                 "  --disc DIR          the disc root (TRILLO_DISC, else ./disc)\n"
                 "  --mode M            single, duet, onemicduet, family or academy (single)\n"
                 "  --difficulty D      easy, medium or hard (medium; a lesson is easy)\n"
                 "  --delay MS          microphone delay in milliseconds (0)\n"
                 "  --fps N             60 or 50 frames a second (60)\n"
                 "  --singers N         family mode's singers (2)\n"
                 "  --lesson T.E        the academy lesson's topic and exercise (1.1)\n"
                 "  --edition E         play as the program debug, ntsc, nordic or europe does (europe)\n"
                 "The stars are those the score summary shows: a duet's two singers share the pair's.\n");
}

// One row of an option's word table. The enumerator is held as an int so that Lookup can serve
// both the modes and the difficulties; ParseOption casts it back to the right enum.
struct Named
{
    const char* name;
    int value;
};

// Compares whole words, case included, and writes value only on a match, so callers may use it
// only after a true return.
bool Lookup(const Named* table, size_t count, const char* text, int& value)
{
    for (size_t i = 0; i < count; ++i)
    {
        if (std::strcmp(text, table[i].name) == 0)
        {
            value = table[i].value;
            return true;
        }
    }
    return false;
}

// Each word carries its own enumerator, so the rows can be reordered or added to without regard to
// the enum's values.
const Named kModes[] = {{"single", GameInitData::kSingle},
                        {"duet", GameInitData::kDuet},
                        {"onemicduet", GameInitData::kSingleMicDuet},
                        {"family", GameInitData::kFamily},
                        {"academy", GameInitData::kAcademy}};
const Named kDifficulties[] = {
    {"easy", GameInitData::kEasy}, {"medium", GameInitData::kMedium}, {"hard", GameInitData::kHard}};

// The default covers a song that has not ended as well as any outcome without a text here. main
// asks only about runs that did not hang.
const char* OutcomeText(MainGameLogic::Outcome outcome)
{
    switch (outcome)
    {
    case MainGameLogic::kCompleted:
        return "completed";
    case MainGameLogic::kChartRefused:
        return "refused: the chart could not be read";
    case MainGameLogic::kVideoRefused:
        return "refused: the video could not be played";
    case MainGameLogic::kVideoEndedEarly:
        return "ended early: the video stopped before the last page";
    default:
        return "still playing";
    }
}

// Applies one option and its value, and returns false for an unknown option or a refused value.
// The value checks are part of the branch conditions, so "--singers 0" matches no branch and
// reaches the last else. A false return can leave options partly changed: "--lesson 2" stores
// topic 2 before the missing exercise is noticed. That does no harm as long as the caller stops,
// as main does.
bool ParseOption(const std::string& arg, const char* value, songrun::Options& options, std::string& disc)
{
    int number = 0;
    if (arg == "--disc")
        disc = value;
    else if (arg == "--mode" && Lookup(kModes, sizeof(kModes) / sizeof(kModes[0]), value, number))
        options.mode = static_cast<GameInitData::GameMode>(number);
    else if (arg == "--difficulty" &&
             Lookup(kDifficulties, sizeof(kDifficulties) / sizeof(kDifficulties[0]), value, number))
        options.difficulty = static_cast<GameInitData::DifficultyLevel>(number);
    else if (arg == "--delay")
        options.microphoneDelayMs = std::atoi(value);
    else if (arg == "--fps" && (std::atoi(value) == 60 || std::atoi(value) == 50))
        options.framesPerSecond = std::atoi(value);
    else if (arg == "--singers" && std::atoi(value) >= 1)
        options.familySingers = static_cast<unsigned int>(std::atoi(value));
    else if (arg == "--lesson" && std::sscanf(value, "%d.%d", &options.academyTopic, &options.academyExercise) == 2)
        return true;
    else if (arg == "--edition" && tooledition::Named(value))
        tooledition::Use(*tooledition::Named(value));
    else
        return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    songrun::Options options;
    const char* discEnv = std::getenv("TRILLO_DISC");
    std::string disc = discEnv ? discEnv : "disc";
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // The first word without dashes is the song. A second one goes on to ParseOption, matches
        // no option there and brings up the usage text. The test for a following word must come
        // before ++i, which would otherwise step past the last argument.
        if (arg.rfind("--", 0) != 0 && options.song.empty())
            options.song = arg;
        else if (i + 1 >= argc || !ParseOption(arg, argv[++i], options, disc))
        {
            Usage();
            return 2;
        }
    }
    const bool lesson = options.mode == GameInitData::kAcademy;
    // Exactly one of song and lesson must be given: a song in academy mode is refused, and so is
    // any other mode without a song. This waits until all arguments are read because --mode may
    // come after the song.
    if (options.song.empty() != lesson)
    {
        Usage();
        return 2;
    }
    const char* mic1 = std::getenv("TRILLO_MIC1");
    const char* mic2 = std::getenv("TRILLO_MIC2");
    options.mic1 = mic1 ? mic1 : "none";
    options.mic2 = mic2 ? mic2 : "none";
    const char* cancelEcho = std::getenv("TRILLO_ECHO_CANCEL");
    options.cancelEcho = !cancelEcho || std::strcmp(cancelEcho, "off") != 0;

    // Must stay alive until Run has returned, since the song's files are read from this disc
    // during the run.
    FolderDisc folder(disc);
    // The save manager the run makes names the awards: the texts are read first, as the programs read them.
    Language::Init();
    // The result is a value of its own, so it can be printed after Run has taken down its game
    // state and services.
    const songrun::Result r = songrun::Run(options);
    const std::string what =
        lesson ? "lesson " + std::to_string(options.academyTopic) + "." + std::to_string(options.academyExercise)
               : "song " + options.song;
    // hung is tested first because a run cut off at the frame limit has not reached an end of its
    // own. With the default 600 seconds the limit is 36000 frames at 60 a second, or 30000 at 50.
    std::printf("%s: %s after %lu frames at %.2f s of song\n", what.c_str(), r.hung ? "hung" : OutcomeText(r.outcome),
                r.frames, r.songSeconds);
    // Players are indexed from 0 and printed from 1; the page number is printed as the song logic
    // counts it.
    for (const songrun::PageTurn& turn : r.pageTurns)
        std::printf("  player %u turns to page %u at %.2f s\n", turn.player + 1, turn.page, turn.songTime);
    // There is one entry for each frame in which a holder, the hand-over time or a singer changed;
    // song time moving on adds none. Holders and singers are printed as raw indexes, without the 1
    // added for players.
    for (const songrun::Handover& h : r.handovers)
        std::printf("  at %.2f s: next holder %d at %.2f s, singer %d then %d\n", h.songTime, h.nextMicHolder,
                    h.nextHandover, h.currentSinger, h.nextSinger);
    for (const std::string& event : r.academyEvents)
        std::printf("  academy: %s\n", event.c_str());
    // A duet on one microphone counts as one player here, so it gets a single line.
    for (unsigned int i = 0; i < r.players; ++i)
        std::printf("player %u: score %.0f  stars %d  song %s\n", i + 1, r.scores[i], r.stars[i], r.songId.c_str());
    std::printf("recorded %.2f s of voice\n", r.recordedSeconds);
    // The conditional applies to the whole "or": 0 only for a song that completed without hanging,
    // 1 for a hang, a refusal or an early end. Bad arguments have already returned 2.
    return r.hung || r.outcome != MainGameLogic::kCompleted ? 1 : 0;
}
