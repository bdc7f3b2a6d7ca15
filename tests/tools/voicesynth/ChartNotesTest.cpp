#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChartNotes.h"
#include "PitchScan.h"
#include "VoiceSynth.h"
#include "main/game/data/SongData.h"
#include "main/game/loading/SongLoader.h"
#include "main/game/logic/PitchDetection.h"

TEST(ChartNotesTest, SingsEveryNoteOfTheChosenLineButNoMarkers)
{
    SongData::Song chart;
    ASSERT_TRUE(SongData::SongLoader::Load("songs/ThreeVoices/solo.xml", &chart));
    size_t melody = 0, harmony = 0;
    for (const SongData::Page& page : chart.m_pages)
    {
        for (const SongData::Note& note : page.m_notes)
            melody += note.m_note == SongData::kPageEndMarker ? 0 : 1;
        harmony += page.m_harmonies.size();
    }

    std::vector<voicesynth::SungNote> notes;
    std::string error;
    ASSERT_TRUE(voicesynth::NotesFromChart("songs/ThreeVoices/solo.xml", voicesynth::ChartLine::kMelody, notes, error));
    EXPECT_EQ(notes.size(), melody);
    EXPECT_DOUBLE_EQ(notes.front().start, chart.m_pages[1].m_notes.front().m_startTime);
    EXPECT_EQ(notes.front().midi, chart.m_pages[1].m_notes.front().m_note);
    ASSERT_TRUE(
        voicesynth::NotesFromChart("songs/ThreeVoices/solo.xml", voicesynth::ChartLine::kHarmony, notes, error));
    EXPECT_EQ(notes.size(), harmony);

    EXPECT_FALSE(voicesynth::NotesFromChart("songs/Nowhere/solo.xml", voicesynth::ChartLine::kMelody, notes, error));
    EXPECT_FALSE(error.empty());
}

// The voices built beside the sample disc must be what the game's detector hears as the chart.
TEST(ChartNotesTest, BuiltVoicesAreHeardAsTheirCharts)
{
    InitPitchTables();
    for (const char* part : {"MorningScale/solo", "SilverCurves/solo", "ThreeVoices/solo", "TwoHearts/part1",
                             "TwoHearts/part2", "OverTheRidge/solo"})
    {
        std::vector<voicesynth::SungNote> notes;
        std::string error;
        ASSERT_TRUE(voicesynth::NotesFromChart(std::string("songs/") + part + ".xml", voicesynth::ChartLine::kMelody,
                                               notes, error))
            << part;

        std::vector<float> samples;
        unsigned int rate = 0;
        ASSERT_TRUE(
            voicesynth::ReadWav(std::string(TRILLO_BINARY_DIR) + "/voices/" + part + ".wav", samples, rate, error))
            << part << ": " << error;
        const pitchscan::Accuracy accuracy =
            pitchscan::Measure(pitchscan::Scan(samples, rate, pitchscan::ScanOptions(), notes), notes);

        EXPECT_GT(accuracy.voicedFrames, 500) << part;
        EXPECT_GT(accuracy.InTuneShare(), 0.97) << part;
        EXPECT_NEAR(accuracy.meanOffset, 0.0, 0.05) << part;
    }
}
