#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ChartNotes.h"
#include "Scorer.h"
#include "VoiceFamily.h"
#include "VoiceSynth.h"
#include "main/game/data/DataStore.h"
#include "support/host/ScratchDisc.h"
#include "support/host/TestEdition.h"

// Whole songs sung by the synthetic voice and scored frame by frame as the game scores them.
namespace
{

const float kScoreMax = 1000000.0f;
const char* const kSoloCharts[] = {"songs/MorningScale/solo.xml", "songs/SilverCurves/solo.xml",
                                   "songs/ThreeVoices/solo.xml", "songs/TwoHearts/solo.xml",
                                   "songs/OverTheRidge/solo.xml"};

class ScorerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = g_pDataStore;
        g_pDataStore = &m_store;
    }
    void TearDown() override { g_pDataStore = m_saved; }

    static scorer::Singer Voice(const std::string& chart, double detuneCents = 0.0, int octave = 0,
                                double lateSeconds = 0.0)
    {
        std::vector<voicesynth::SungNote> notes;
        std::string error;
        EXPECT_TRUE(voicesynth::NotesFromChart(chart, voicesynth::ChartLine::kMelody, notes, error)) << error;
        voicesynth::VoiceOptions options;
        options.detuneCents = detuneCents;
        options.octaveShift = octave;
        options.latenessSeconds = lateSeconds;
        scorer::Singer singer;
        singer.chart = chart;
        singer.samples = voicesynth::Sing(notes, options);
        return singer;
    }

    // A person's voice: a register's formants, consonants, gaps and breaths. `randomNotes` sings a random note in the
    // octave around each written one.
    static scorer::Singer Person(const std::string& chart, voicesynth::Register voiceType, double detuneCents = 0.0,
                                 bool randomNotes = false)
    {
        std::vector<voicesynth::SungNote> notes;
        std::string error;
        EXPECT_TRUE(voicesynth::NotesFromChart(chart, voicesynth::ChartLine::kMelody, notes, error)) << error;
        if (randomNotes)
            voicesynth::SingRandomNotes(notes, 3);
        voicesynth::VoiceOptions options;
        options.human.on = true;
        options.human.voiceType = voiceType;
        options.detuneCents = detuneCents;
        scorer::Singer singer;
        singer.chart = chart;
        singer.samples = voicesynth::Sing(notes, options);
        return singer;
    }

    static scorer::Singer Silence(const std::string& chart)
    {
        scorer::Singer singer = Voice(chart);
        singer.samples.assign(singer.samples.size(), 0.0f);
        return singer;
    }

    static scorer::Result ScoreOne(const scorer::Singer& singer, GameInitData::DifficultyLevel difficulty,
                                   int delayMs = 0, int fps = 60)
    {
        scorer::Options options;
        options.difficulty = difficulty;
        options.microphoneDelayMs = delayMs;
        options.framesPerSecond = fps;
        const std::vector<scorer::Result> results = scorer::Score({singer}, options);
        EXPECT_TRUE(results.at(0).chartLoaded);
        return results.at(0);
    }

    DataStore m_store;
    DataStore* m_saved = nullptr;
};

TEST_F(ScorerTest, ExactVoiceScoresNearTheMaximumWithTopBonusesAndSilenceScoresNothing)
{
    for (const char* chart : kSoloCharts)
    {
        SCOPED_TRACE(chart);
        for (int fps : {60, 50})
        {
            const scorer::Result exact = ScoreOne(Voice(chart), GameInitData::kMedium, 0, fps);
            EXPECT_GT(exact.score, 0.97f * kScoreMax) << fps;
            EXPECT_LT(exact.score, 1.15f * kScoreMax) << fps;
            EXPECT_EQ(exact.nice + exact.good, 0) << fps;
            EXPECT_GE(exact.awesome, 1) << fps;
            EXPECT_GT(exact.hitShare, 0.97f) << fps;
        }

        const scorer::Result silent = ScoreOne(Silence(chart), GameInitData::kMedium);
        EXPECT_EQ(silent.score, 0u);
        EXPECT_EQ(silent.nice + silent.good + silent.great + silent.awesome + silent.medals, 0);
        EXPECT_EQ(silent.stars, 0);
    }
}

TEST_F(ScorerTest, AnOctaveOffScoresAsOnPitch)
{
    for (const char* chart : kSoloCharts)
    {
        SCOPED_TRACE(chart);
        const float exact = static_cast<float>(ScoreOne(Voice(chart), GameInitData::kHard).score);
        for (int octave : {-1, 1})
            EXPECT_NEAR(ScoreOne(Voice(chart, 0.0, octave), GameInitData::kHard).score, exact, 0.02f * exact) << octave;
    }
}

// Any voiced sound hits a spoken or rap note: a voice a tritone off every note hits those whole and of the sung notes
// only the onsets an attack credits, and the share of sung note time leaves the spoken and rap notes out.
TEST_F(ScorerTest, TheSungShareLeavesOutSpokenAndRapNotes)
{
    const char* const chart = "songs/ThreeVoices/solo.xml"; // the sample chart with spoken and rap notes
    const scorer::Result exact = ScoreOne(Voice(chart), GameInitData::kMedium);
    EXPECT_GT(exact.sungHitShare, 0.97f);
    const scorer::Result off = ScoreOne(Voice(chart, 600.0), GameInitData::kMedium);
    EXPECT_LT(off.sungHitShare, 0.1f);
    EXPECT_GT(off.hitShare, off.sungHitShare + 0.1f);
}

// The songs with harmony lines are left out: a voice a third below their melody sings the
// harmony, which scores on purpose.
TEST_F(ScorerTest, OnHardTheScoresRankByHowFarOffTheVoiceIs)
{
    for (const char* chart : {"songs/MorningScale/solo.xml", "songs/SilverCurves/solo.xml"})
    {
        SCOPED_TRACE(chart);
        const unsigned int exact = ScoreOne(Voice(chart), GameInitData::kHard).score;
        for (double sign : {-1.0, 1.0})
        {
            const unsigned int semitone = ScoreOne(Voice(chart, sign * 100.0), GameInitData::kHard).score;
            const unsigned int threeSemitones = ScoreOne(Voice(chart, sign * 300.0), GameInitData::kHard).score;
            EXPECT_GT(exact, semitone) << sign;
            EXPECT_GT(semitone, threeSemitones) << sign;
            EXPECT_LT(threeSemitones, 0.15f * kScoreMax) << sign;
        }
    }
}

// A chart of two octaves whose pages each end with their marker: the notes sung decide, on every
// difficulty, whichever side of the note a singer strays to.
TEST_F(ScorerTest, NotesAreJudgedAsSungAcrossTwoOctaves)
{
    const char* chart = "songs/OverTheRidge/solo.xml";
    for (GameInitData::DifficultyLevel difficulty : {GameInitData::kEasy, GameInitData::kMedium, GameInitData::kHard})
    {
        SCOPED_TRACE(difficulty);
        const scorer::Result exact = ScoreOne(Voice(chart), difficulty);
        EXPECT_GE(exact.hitShare, 0.97f);
        EXPECT_NEAR(ScoreOne(Voice(chart, 0.0, 1), difficulty).score, exact.score, 0.02f * exact.score);

        const scorer::Result up = ScoreOne(Voice(chart, 100.0), difficulty);
        const scorer::Result down = ScoreOne(Voice(chart, -100.0), difficulty);
        EXPECT_NEAR(up.hitShare, down.hitShare, 0.10f);

        for (const scorer::Singer& wrong : {Voice(chart, 300.0), Voice(chart, -300.0), Silence(chart)})
        {
            const scorer::Result result = ScoreOne(wrong, difficulty);
            EXPECT_LT(result.hitShare, 0.05f);
            EXPECT_LT(result.score, 0.05f * kScoreMax);
        }
    }
}

TEST_F(ScorerTest, TheMicrophoneDelayTakesBackALateVoice)
{
    const char* chart = "songs/MorningScale/solo.xml";
    for (GameInitData::DifficultyLevel difficulty : {GameInitData::kEasy, GameInitData::kMedium, GameInitData::kHard})
    {
        const unsigned int exact = ScoreOne(Voice(chart), difficulty).score;
        const scorer::Singer late = Voice(chart, 0.0, 0, 0.150);
        const unsigned int lateScore = ScoreOne(late, difficulty).score;
        // Easy forgives most of it: the streak widens its tolerance across neighbouring notes.
        EXPECT_LT(lateScore, (difficulty == GameInitData::kEasy ? 0.99f : 0.95f) * exact) << difficulty;
        EXPECT_NEAR(ScoreOne(late, difficulty, 150).score, exact, 0.01f * exact) << difficulty;
    }
}

TEST_F(ScorerTest, DuetSingersAreEachScoredAgainstTheirOwnPart)
{
    const char* part1 = "songs/TwoHearts/part1.xml";
    const char* part2 = "songs/TwoHearts/part2.xml";
    scorer::Options options;
    const std::vector<scorer::Result> both = scorer::Score({Voice(part1), Voice(part2)}, options);
    ASSERT_EQ(both.size(), 2u);
    for (const scorer::Result& result : both)
    {
        EXPECT_GT(result.score, 0.97f * kScoreMax / 2);
        EXPECT_LT(result.score, 0.6f * kScoreMax);
    }

    // One singer silent: only the other scores, as before (their sparks' flights draw on one random stream).
    const std::vector<scorer::Result> one = scorer::Score({Voice(part1), Silence(part2)}, options);
    EXPECT_NEAR(one[0].score, both[0].score, 0.01f * both[0].score);
    EXPECT_EQ(one[1].score, 0u);

    // Singing the other part's notes into a part misses that part's own.
    scorer::Singer swapped = Voice(part2);
    swapped.chart = part1;
    EXPECT_LT(scorer::Score({swapped, Silence(part2)}, options)[0].score, 0.3f * both[0].score);

    // The score summary rates a duet's pair together, and so does the scorer.
    for (const scorer::Result& result : both)
        EXPECT_EQ(result.stars, 5);
}

// People's voices are loudest on overtones, yet sung on pitch they are heard on their notes on every sample chart.
TEST_F(ScorerTest, PeopleSingingOnPitchEarnFourStarsOnEveryChart)
{
    std::vector<std::string> charts(std::begin(kSoloCharts), std::end(kSoloCharts));
    charts.insert(charts.end(), {"songs/TwoHearts/part1.xml", "songs/TwoHearts/part2.xml"});
    for (voicesynth::Register person : voicesynth::kRegisters)
    {
        for (const std::string& chart : charts)
        {
            SCOPED_TRACE(std::string(voicesynth::RegisterName(person)) + " on " + chart);
            const scorer::Result result = ScoreOne(Person(chart, person), GameInitData::kMedium);
            EXPECT_GE(result.stars, 4);
            EXPECT_GE(result.hitShare, 0.85f);
        }
    }
}

// Judged by what they sing, never by what they should: a person a semitone sharp fails on hard, and two semitones or
// a fifth off, or singing random notes, fails on medium. A whisper, noise in the room and silence earn nothing.
TEST_F(ScorerTest, PeopleSingingOffTheNotesEarnTwoStarsAtMost)
{
    for (const char* chart : {"songs/MorningScale/solo.xml", "songs/OverTheRidge/solo.xml"})
    {
        for (voicesynth::Register person : voicesynth::kRegisters)
        {
            SCOPED_TRACE(std::string(voicesynth::RegisterName(person)) + " on " + chart);
            EXPECT_LE(ScoreOne(Person(chart, person, 100.0), GameInitData::kHard).stars, 2) << "sharp";
            for (double cents : {200.0, -200.0, 700.0})
                EXPECT_LE(ScoreOne(Person(chart, person, cents), GameInitData::kMedium).stars, 2) << cents;
            EXPECT_LE(ScoreOne(Person(chart, person, 0.0, true), GameInitData::kMedium).stars, 2) << "random notes";
        }

        scorer::Singer whisper = Person(chart, voicesynth::Register::kAlto);
        {
            std::vector<voicesynth::SungNote> notes;
            std::string error;
            voicesynth::NotesFromChart(chart, voicesynth::ChartLine::kMelody, notes, error);
            voicesynth::VoiceOptions options;
            options.human.on = true;
            options.human.voiceType = voicesynth::Register::kAlto;
            options.human.whisper = true;
            whisper.samples = voicesynth::Sing(notes, options);
        }
        scorer::Singer noise = Silence(chart);
        {
            voicesynth::VoiceOptions room; // -34 dBFS of white noise and no voice
            room.addNoise = true;
            room.snrDb = 0.0;
            room.peak = 0.028;
            room.tailSeconds = static_cast<double>(noise.samples.size()) / 48000.0;
            noise.samples = voicesynth::Sing({}, room);
        }
        for (const scorer::Singer& nothing : {whisper, noise, Silence(chart)})
            EXPECT_EQ(ScoreOne(nothing, GameInitData::kMedium).score, 0u) << chart;
    }
}

// The microphone levels singers reach, quiet USB microphones to a headset close to the mouth (RMS over the notes).
const double kMicrophoneLevels[] = {-35.0, -24.0, -12.0};

std::vector<voicesynth::SungNote> Melody(const std::string& chart)
{
    std::vector<voicesynth::SungNote> notes;
    std::string error;
    EXPECT_TRUE(voicesynth::NotesFromChart(chart, voicesynth::ChartLine::kMelody, notes, error)) << error;
    return notes;
}

// A singer of the independent family (fixed spectra through resonances and microphones), in the voice's register.
scorer::Singer FamilySinger(const std::string& chart, const voicefamily::Voice& voice, double rmsDbfs,
                            double detuneCents = 0.0, bool randomNotes = false)
{
    std::vector<voicesynth::SungNote> sung = Melody(chart);
    if (randomNotes)
        voicesynth::SingRandomNotes(sung, 3);
    std::vector<voicefamily::Note> notes;
    for (const voicesynth::SungNote& note : sung)
        notes.push_back({note.start, note.end, note.midi + note.detuneCents / 100.0});
    voicefamily::Take take;
    take.rmsDbfs = rmsDbfs;
    take.detuneCents = detuneCents;
    scorer::Singer singer;
    singer.chart = chart;
    singer.samples = voicefamily::Render(voice, voicefamily::InRegister(voice, notes), take);
    return singer;
}

// The synthesiser's singer brought to an RMS level over the notes.
scorer::Singer AtLevel(scorer::Singer singer, double rmsDbfs)
{
    double power = 0.0;
    size_t counted = 0;
    for (const voicesynth::SungNote& note : Melody(singer.chart))
        for (size_t n = static_cast<size_t>(note.start * singer.sampleRate);
             n < static_cast<size_t>(note.end * singer.sampleRate) && n < singer.samples.size(); ++n, ++counted)
            power += static_cast<double>(singer.samples[n]) * singer.samples[n];
    const double gain = std::pow(10.0, rmsDbfs / 20.0) / std::sqrt(power / std::max<size_t>(counted, 1));
    for (float& sample : singer.samples)
        sample = static_cast<float>(std::max(-1.0, std::min(1.0, gain * sample)));
    return singer;
}

// A quiet USB microphone's singer is raised to the level a louder microphone's reaches: on pitch they earn four stars,
// a semitone sharp on hard two at most, and the room's noise at that level no more than a star.
TEST_F(ScorerTest, AQuietMicrophonesSingerIsHeardAsALouderOnesIs)
{
    const double quiet = kMicrophoneLevels[0];
    for (const char* chart : kSoloCharts)
    {
        for (voicesynth::Register person : voicesynth::kRegisters)
        {
            SCOPED_TRACE(std::string(voicesynth::RegisterName(person)) + " on " + chart);
            const scorer::Result onPitch = ScoreOne(AtLevel(Person(chart, person), quiet), GameInitData::kMedium);
            EXPECT_GE(onPitch.stars, 4);
            EXPECT_GE(onPitch.hitShare, 0.80f);
            EXPECT_LE(ScoreOne(AtLevel(Person(chart, person, 100.0), quiet), GameInitData::kHard).stars, 2);
        }
        scorer::Singer room = Silence(chart);
        voicesynth::VoiceOptions noise; // white noise and no voice
        noise.addNoise = true;
        noise.snrDb = 0.0;
        noise.peak = 0.028;
        noise.tailSeconds = static_cast<double>(room.samples.size()) / 48000.0;
        room.samples = voicesynth::Sing({}, noise);
        EXPECT_LE(ScoreOne(AtLevel(room, quiet), GameInitData::kMedium).stars, 1) << chart;
    }
}

std::vector<std::string> EverySampleChart()
{
    std::vector<std::string> charts(std::begin(kSoloCharts), std::end(kSoloCharts));
    charts.insert(charts.end(), {"songs/TwoHearts/part1.xml", "songs/TwoHearts/part2.xml"});
    return charts;
}

// espeak-ng talking (or whispering) through the song from its first note to its last, brought to the singing level.
scorer::Singer Talker(const std::string& chart, const std::string& voice, double rmsDbfs)
{
    const std::vector<voicesynth::SungNote> notes = Melody(chart);
    const std::string wav = std::string(TRILLO_BINARY_DIR) + "/test-scratch/talker-" + voice + ".wav";
    const char* const words = "The morning comes over the ridge, and we sing along with the silver curves of the "
                              "river, two hearts and three voices";
    const std::string command = "mkdir -p " + std::string(TRILLO_BINARY_DIR) + "/test-scratch && espeak-ng -v " +
                                voice + " -s 150 --stdout '" + words + "' | sox -t wav - -r 48000 -b 16 " + wav +
                                " 2>/dev/null";
    scorer::Singer singer;
    singer.chart = chart;
    std::vector<float> speech;
    unsigned int rate = 0;
    std::string error;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_TRUE(voicesynth::ReadWav(wav, speech, rate, error)) << error;
    std::remove(wav.c_str());
    if (speech.empty() || notes.empty())
        return singer;
    const size_t first = static_cast<size_t>(notes.front().start * rate);
    const size_t last = static_cast<size_t>(notes.back().end * rate);
    singer.sampleRate = rate;
    singer.samples.assign(last + rate, 0.0f);
    for (size_t n = first; n < last; ++n)
        singer.samples[n] = speech[(n - first) % speech.size()];
    return AtLevel(singer, rmsDbfs);
}

// Whatever the microphone's level, both families' people on pitch are heard on their notes on every sample chart.
TEST_F(ScorerTest, BothFamiliesOnPitchEarnFourStarsAtEveryMicrophoneLevel)
{
    for (const std::string& chart : EverySampleChart())
    {
        for (double level : kMicrophoneLevels)
        {
            const std::string at = " on " + chart + " at " + std::to_string(static_cast<int>(level)) + " dBFS";
            for (voicesynth::Register person : voicesynth::kRegisters)
            {
                SCOPED_TRACE(std::string(voicesynth::RegisterName(person)) + at);
                const scorer::Result result = ScoreOne(AtLevel(Person(chart, person), level), GameInitData::kMedium);
                EXPECT_GE(result.stars, 4);
                EXPECT_GE(result.hitShare, 0.90f);
            }
            for (const voicefamily::Voice& voice : voicefamily::Family())
            {
                if (!voice.humanLike)
                    continue;
                SCOPED_TRACE(voice.name + at);
                const scorer::Result result = ScoreOne(FamilySinger(chart, voice, level), GameInitData::kMedium);
                EXPECT_GE(result.stars, 4);
                EXPECT_GE(result.hitShare, 0.90f);
            }
        }
    }
}

// The independent family off the notes, and espeak-ng talking through a song, earn two stars at most; whispers and hiss
// at the singing level, timed to the notes or not, one at most.
TEST_F(ScorerTest, TheIndependentFamilyOffTheNotesEarnsTwoStarsAtMostAndItsWhispersOne)
{
    for (const char* chart : {"songs/MorningScale/solo.xml"})
    {
        // A man and a woman talking, and a whisper, at the singing level.
        for (const char* talker : {"en", "en+f3"})
            EXPECT_LE(ScoreOne(Talker(chart, talker, -24.0), GameInitData::kMedium).stars, 2) << talker;
        EXPECT_LE(ScoreOne(Talker(chart, "en+whisper", -24.0), GameInitData::kMedium).stars, 1) << "whispered";
        for (const voicefamily::Voice& voice : voicefamily::Family())
        {
            SCOPED_TRACE(voice.name + " on " + chart);
            if (!voice.humanLike)
            {
                for (double level : {-24.0, -12.0})
                    EXPECT_LE(ScoreOne(FamilySinger(chart, voice, level), GameInitData::kMedium).stars, 1) << level;
                continue;
            }
            EXPECT_LE(ScoreOne(FamilySinger(chart, voice, -24.0, 100.0), GameInitData::kHard).stars, 2) << "sharp";
            for (double cents : {200.0, -200.0})
                EXPECT_LE(ScoreOne(FamilySinger(chart, voice, -24.0, cents), GameInitData::kMedium).stars, 2) << cents;
            EXPECT_LE(ScoreOne(FamilySinger(chart, voice, -24.0, 0.0, true), GameInitData::kMedium).stars, 2)
                << "random notes";
        }
    }
}

// Each program scores by its own page-bonus rule: the NTSC release shares its bonus points out over the pages.
TEST_F(ScorerTest, TheBonusRuleIsTheProgramsOwn)
{
    const scorer::Singer voice = Voice("songs/MorningScale/solo.xml");
    const unsigned int fixedPoints = ScoreOne(voice, GameInitData::kMedium).score; // as the debug program
    ScopedEdition ntsc(kNtscEdition);
    const unsigned int shared = ScoreOne(voice, GameInitData::kMedium).score;
    EXPECT_GT(shared, fixedPoints + 500000u);
}

// A settings file that gives no flair table, or one whose thresholds are all zero, must keep
// scoring the whole song as a flat multiplier would.
TEST_F(ScorerTest, FlairSettingsWithoutLevelsNeverStopScoring)
{
    const char* chart = "songs/ThreeVoices/solo.xml";
    const scorer::Singer voice = Voice(chart);
    const char* const files[] = {
        "settings = { NormalisedScores = { easy_max = 1000000, medium_max = 1000000, hard_max = 1000000,"
        " academy_max = 1000000, easy_lenience = 2, medium_lenience = 1, hard_lenience = 0.5,"
        " academy_lenience = 1 } }",
        "settings = { NormalisedScores = { easy_max = 1000000, medium_max = 1000000, hard_max = 1000000,"
        " academy_max = 1000000, easy_lenience = 2, medium_lenience = 1, hard_lenience = 0.5,"
        " academy_lenience = 1 }, FlairSettings = { flair_levels = 3, spark_threshold = 0.75,"
        " flair_multipliers = { 1, 2, 3 }, percentage_of_song_length_per_flair = { 0, 0, 0 },"
        " wait_for_page_end = false, history_length = 6 } }",
    };
    for (const char* file : files)
    {
        ScratchDisc disc;
        disc.Write("game/settings/general.lua", file);
        disc.Write(chart, [&] {
            std::string text;
            FILE* in = std::fopen((std::string(TRILLO_DISC_DIR) + "/" + chart).c_str(), "rb");
            char buffer[4096];
            for (size_t n; in && (n = std::fread(buffer, 1, sizeof(buffer), in)) > 0;)
                text.append(buffer, n);
            if (in)
                std::fclose(in);
            return text;
        }());
        const scorer::Result result = ScoreOne(voice, GameInitData::kMedium);
        EXPECT_GT(result.score, 0.97f * kScoreMax) << file;
        EXPECT_LT(result.score, 1.05f * kScoreMax) << file;
    }
}

} // namespace
