// The encore in the debug program: Morning Scale sung by its synthetic voice, then replayed over its video while the
// scripted remote switches the effects (none, echo, robot, chipmunk), heard in the sound the program wrote out. Its
// first press is A on the highlight it opens with, which keeps the encore going.
#include "ProgramRun.h"
#include "SoundAnalysis.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace
{
using sound::kRate;

// The sample disc's encore settings: the echo's delay (encoreEffect1.lua), the robot's low-pass corner
// (encoreEffect2.lua) and the chipmunk's interval (encoreEffect3.lua).
const double kEchoDelay = 0.3;
const double kLowPassCorner = 700.0;
const double kChipmunkCents = 1200.0;
// The voice synthesiser's vibrato: a stretch of whole cycles averages it away.
const double kVibratoCycle = 1.0 / 5.5;

struct Note
{
    double start, end;
    int midi;
    double Hz() const { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }
};

std::vector<Note> ChartNotes(const std::string& chart)
{
    std::ifstream in(chart);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::regex note("<Note midi_note=\"([0-9]+)\" start=\"([0-9.]+)\" end=\"([0-9.]+)\"");
    std::vector<Note> notes;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), note); it != std::sregex_iterator(); ++it)
    {
        const Note n{std::atof((*it)[2].str().c_str()), std::atof((*it)[3].str().c_str()),
                     std::atoi((*it)[1].str().c_str())};
        if (n.end - n.start > 0.4)
            notes.push_back(n);
    }
    return notes;
}

long Samples(double seconds) { return std::lround(seconds * kRate); }

// Where the video's sound track last starts in the output, to the sample. Matching its music finds it only
// roughly, as the replayed voice sings the same notes; the beats it opens with, alone before the first sung note,
// place it exactly (within half a beat of the rough place).
long TrackStart(const std::vector<float>& output, const std::vector<float>& track)
{
    const std::vector<float> quarterOutput = sound::Quarter(output), quarterTrack = sound::Quarter(track);
    const std::vector<float> music(quarterTrack.begin(), quarterTrack.begin() + Samples(29.0) / 4);
    const std::vector<double> c = sound::CrossCorrelation(quarterOutput, music);
    double best = 0.0;
    for (double value : c)
        best = std::max(best, value);
    // The song itself played the track earlier, about as loud: the encore's is the last place that matches.
    long rough = 0;
    for (size_t lag = 0; lag < c.size(); ++lag)
        if (c[lag] >= 0.6 * best)
            rough = static_cast<long>(lag);
    for (long lag = std::max(0L, rough - 1200); lag < static_cast<long>(c.size()) && lag < rough + 1200; ++lag)
        if (c[static_cast<size_t>(lag)] > c[static_cast<size_t>(rough)])
            rough = lag;
    const long beats = rough + sound::BestLag(quarterOutput, rough + Samples(0.3) / 4, quarterTrack, Samples(0.3) / 4,
                                              static_cast<size_t>(Samples(4.3) / 4), Samples(0.25) / 4);
    return 4 * beats +
           sound::BestLag(output, 4 * beats + Samples(0.3), track, Samples(0.3), static_cast<size_t>(Samples(4.3)), 8);
}

// The times the encore turned each effect on, in seconds of its video (effect 0 from the start).
std::vector<double> EffectTimes(const std::string& log)
{
    std::vector<double> times = {0.0};
    const std::regex on("Encore: effect ([0-9]) on at ([0-9.]+) s of the video");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), on); it != std::sregex_iterator(); ++it)
        if (std::atoi((*it)[1].str().c_str()) == static_cast<int>(times.size()))
            times.push_back(std::atof((*it)[2].str().c_str()));
    return times;
}

// How late the replayed voice is heard against the sung one over a stretch of video time, in seconds, from their
// loudness in 2 ms steps: a measure that holds through every effect, the pitch shift's included.
double LoudnessLag(const std::vector<float>& replay, const std::vector<float>& voice, double from, double to)
{
    const size_t step = static_cast<size_t>(Samples(0.002));
    const std::vector<float> heard = sound::Envelope(replay, step), sung = sound::Envelope(voice, step);
    const long at = Samples(from) / static_cast<long>(step);
    const size_t n = static_cast<size_t>(Samples(to - from)) / step;
    return sound::BestLag(heard, at, sung, at, n, 100) * 0.002;
}

// The notes sung wholly between two video times.
std::vector<Note> NotesBetween(const std::vector<Note>& notes, double from, double to)
{
    std::vector<Note> inside;
    for (const Note& n : notes)
        if (n.start >= from && n.end <= to)
            inside.push_back(n);
    return inside;
}
}

TEST(EncoreTest, TheSungVoiceReplaysOnTimeThroughEachEffectAndTheResultsReturn)
{
    const std::string dir = std::string(TRILLO_BINARY_DIR) + "/e2e-encore-" + std::to_string(getpid());
    const std::string voiceFile = std::string(TRILLO_BINARY_DIR) + "/voices/MorningScale/solo.wav";
    const std::string soundFile = dir + "/sound.wav";
    ASSERT_EQ(std::system(("mkdir -p " + dir).c_str()), 0);
    const RunResult run =
        RunProgram("trillo_debug -skipSplash -jumpToScreen ModeIdentScreen -autoPlay autotest/encore.lua",
                   "TRILLO_EXIT_AFTER=7200 TRILLO_NAND=" + dir + "/nand TRILLO_HOST_DIR=" + dir +
                       " TRILLO_SOUND_OUT=" + soundFile + " TRILLO_MIC1=" + voiceFile + "@start=song");
    const std::vector<float> output = sound::ReadWave(soundFile);
    std::system(("rm -rf " + dir).c_str());
    ASSERT_EQ(run.status, 0) << run.output;

    // The encore ends with the voice and returns to the results, which show at once without counting up again.
    const size_t encore = run.output.find("Screen \"Encore\"");
    ASSERT_NE(encore, std::string::npos) << run.output;
    const size_t over = run.output.find("Encore over at ", encore);
    ASSERT_NE(over, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the voice ended", over), std::string::npos);
    const size_t back = run.output.find("Screen \"ScoreSummary\"", over);
    ASSERT_NE(back, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("SoundScoreBeingCalculated", back), std::string::npos);
    const std::vector<double> effectOn = EffectTimes(run.output);
    ASSERT_EQ(effectOn.size(), 4u) << run.output;

    const std::vector<float> track =
        sound::DecodeTrack(std::string(TRILLO_BINARY_DIR) + "/disc/songs/MorningScale/video.vid", 0);
    const std::vector<float> voice = sound::ReadWave(voiceFile);
    const std::vector<Note> notes = ChartNotes(std::string(TRILLO_BINARY_DIR) + "/disc/songs/MorningScale/solo.xml");
    ASSERT_FALSE(output.empty());
    ASSERT_FALSE(track.empty());
    ASSERT_FALSE(voice.empty());
    ASSERT_GT(notes.size(), 20u);

    // The video's music, found in the output, sets the video's clock there; before the first sung note it plays
    // alone, at the encore's volume (past the fade it starts with).
    const long start = TrackStart(output, track);
    const double musicGain = sound::Dot(output, start + Samples(1.0), track, Samples(1.0), Samples(3.5)) /
                             sound::Dot(track, Samples(1.0), track, Samples(1.0), Samples(3.5));
    EXPECT_NEAR(musicGain, 0.65, 0.02);
    // What is left is the replayed voice, indexed by video time.
    std::vector<float> replay(track.size());
    for (size_t i = 0; i < replay.size(); ++i)
    {
        const long at = start + static_cast<long>(i);
        replay[i] = (at < static_cast<long>(output.size()) ? output[static_cast<size_t>(at)] : 0.0f) -
                    static_cast<float>(musicGain) * track[i];
    }

    // Through every effect the voice keeps to the video.
    for (size_t effect = 0; effect < effectOn.size(); ++effect)
    {
        const double from = effectOn[effect] + 1.0;
        const double to = effect + 1 < effectOn.size() ? effectOn[effect + 1] : notes.back().end + 0.1;
        const double late = LoudnessLag(replay, voice, std::max(from, 4.9), to);
        std::printf("[ effect %zu ] the voice is heard %.3f s after the video\n", effect, late);
        EXPECT_LE(std::fabs(late), 0.05) << "effect " << effect;
    }

    // No effect: the sung voice, on time against the video, at the pitches it sang.
    const double dryFrom = 4.9, dryTo = effectOn[1] - 2.1;
    const size_t dryLength = static_cast<size_t>(Samples(dryTo - dryFrom));
    const long roughLag = 4 * sound::BestLag(sound::Quarter(replay), Samples(dryFrom) / 4, sound::Quarter(voice),
                                             Samples(dryFrom) / 4, dryLength / 4, Samples(0.2) / 4);
    const long lag =
        roughLag + sound::BestLag(replay, Samples(dryFrom) + roughLag, voice, Samples(dryFrom), dryLength, 8);
    EXPECT_LE(std::labs(lag), Samples(0.05)) << "the voice is heard " << lag / kRate << " s after the video";
    EXPECT_GT(sound::Similarity(replay, Samples(dryFrom) + lag, voice, Samples(dryFrom), dryLength), 0.9);
    for (const Note& n : NotesBetween(notes, dryFrom, dryTo))
    {
        SCOPED_TRACE(::testing::Message() << "note at " << n.start << " s");
        const long at = Samples(n.start + 0.06);
        const size_t length = static_cast<size_t>(Samples(2 * kVibratoCycle));
        const double sung = sound::CentreFrequency(voice, at, length, n.Hz(), n.Hz() * 0.05);
        const double heard = sound::CentreFrequency(replay, at + lag, length, n.Hz(), n.Hz() * 0.05);
        EXPECT_NEAR(sound::Cents(n.Hz(), sung), 0.0, 15.0);
        EXPECT_NEAR(sound::Cents(sung, heard), 0.0, 10.0);
    }

    // Echo: the voice comes again after the echo's delay, where the dry voice had nothing like it.
    const auto echoAt = [&](double from, double to) {
        return sound::Similarity(replay, Samples(from) + lag + Samples(kEchoDelay), voice, Samples(from),
                                 static_cast<size_t>(Samples(to - from)));
    };
    const double echoFrom = effectOn[1] + 0.4, echoTo = effectOn[2] - 1.1;
    EXPECT_GT(echoAt(echoFrom, echoTo), 0.2);
    EXPECT_LT(echoAt(dryFrom, dryTo), 0.1);
    const long echoLag = sound::BestLag(replay, Samples(echoFrom) + lag + Samples(kEchoDelay), voice, Samples(echoFrom),
                                        static_cast<size_t>(Samples(echoTo - echoFrom)), Samples(0.005));
    EXPECT_LE(std::labs(echoLag), Samples(0.002)) << "the repeat is off its delay by " << echoLag << " samples";

    // Robot: the harmonics above twice the low pass's corner lose much more than the fundamental.
    {
        double lossDb = 0.0;
        int measured = 0;
        for (const Note& n : NotesBetween(notes, effectOn[2] + 0.4, effectOn[3] - 1.1))
        {
            const long at = Samples(n.start + 0.06);
            const size_t length = static_cast<size_t>(Samples(2 * kVibratoCycle));
            for (int harmonic = 2; harmonic <= 5; ++harmonic)
            {
                const double hz = n.Hz() * harmonic;
                if (hz < 2 * kLowPassCorner)
                    continue;
                const double heard =
                    sound::Amplitude(replay, at + lag, length, hz) / sound::Amplitude(replay, at + lag, length, n.Hz());
                const double sung =
                    sound::Amplitude(voice, at, length, hz) / sound::Amplitude(voice, at, length, n.Hz());
                lossDb += 20.0 * std::log10(sung / heard);
                ++measured;
            }
        }
        ASSERT_GT(measured, 3);
        EXPECT_GT(lossDb / measured, 8.0);
    }

    // Chipmunk: each held note an octave up; the shifter's delay is well inside the held part measured.
    {
        int measured = 0;
        for (const Note& n : NotesBetween(notes, effectOn[3] + 0.3, notes.back().end + 0.1))
        {
            if (n.end - n.start < 0.9)
                continue;
            SCOPED_TRACE(::testing::Message() << "note at " << n.start << " s");
            const long at = Samples(n.start + 0.25);
            const size_t length = static_cast<size_t>(Samples(3 * kVibratoCycle));
            const double sung = sound::CentreFrequency(voice, at, length, n.Hz(), n.Hz() * 0.05);
            const double heard = sound::CentreFrequency(replay, at + lag, length, 2 * n.Hz(), n.Hz() * 0.1);
            EXPECT_NEAR(sound::Cents(sung, heard), kChipmunkCents, 10.0);
            ++measured;
        }
        EXPECT_GE(measured, 2);
    }
}
