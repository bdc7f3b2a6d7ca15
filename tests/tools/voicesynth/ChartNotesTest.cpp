/*
 * Checks that NotesFromChart turns a song's chart into the right notes to sing, and that built
 * voices are heard at their charted pitches. Two tests load the same chart through SongLoader,
 * filter its pages by hand and compare the outcome with what NotesFromChart returns. The last test
 * runs finished wave files through Scan and Measure. Song paths are relative, so the working
 * directory must hold songs/, and the wave files must already exist under TRILLO_BINARY_DIR.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChartNotes.h"
#include "PitchScan.h"
#include "VoiceSynth.h"
#include "main/game/data/SongData.h"
#include "main/game/loading/SongLoader.h"
#include "main/game/logic/PitchDetection.h"
#include "main/game/logic/Player.h"

TEST(ChartNotesTest, SingsEveryNoteOfTheChosenLineButNoMarkers)
{
    SongData::Song chart;
    ASSERT_TRUE(SongData::SongLoader::Load("songs/ThreeVoices/solo.xml", &chart));
    size_t melody = 0, harmony = 0;
    for (const SongData::Page& page : chart.m_pages)
    {
        // Page end markers share the list with real notes, so they are left out of the expected
        // count; harmonies are counted unfiltered.
        for (const SongData::Note& note : page.m_notes)
            melody += note.m_note == SongData::kPageEndMarker ? 0 : 1;
        harmony += page.m_harmonies.size();
    }

    std::vector<voicesynth::SungNote> notes;
    std::string error;
    ASSERT_TRUE(voicesynth::NotesFromChart("songs/ThreeVoices/solo.xml", voicesynth::ChartLine::kMelody, notes, error));
    EXPECT_EQ(notes.size(), melody);
    // The first sung note is expected on the second page, so page 0 must contribute nothing to the
    // melody.
    EXPECT_DOUBLE_EQ(notes.front().start, chart.m_pages[1].m_notes.front().m_startTime);
    EXPECT_EQ(notes.front().midi, chart.m_pages[1].m_notes.front().m_note);
    // The vector still holds the melody here, so the count below matches only if the call replaces
    // the old content instead of appending.
    ASSERT_TRUE(
        voicesynth::NotesFromChart("songs/ThreeVoices/solo.xml", voicesynth::ChartLine::kHarmony, notes, error));
    EXPECT_EQ(notes.size(), harmony);

    EXPECT_FALSE(voicesynth::NotesFromChart("songs/Nowhere/solo.xml", voicesynth::ChartLine::kMelody, notes, error));
    EXPECT_FALSE(error.empty());
}

// An academy pupil sings the first microphone's pages only: silent while the teacher (or another singer) holds it.
TEST(ChartNotesTest, PupilSingsOnlyTheFirstMicrophonesPages)
{
    SongData::Song chart;
    ASSERT_TRUE(SongData::SongLoader::Load("songs/TwoHearts/solo.xml", &chart));
    std::vector<std::pair<float, int>> pupil;
    for (const SongData::Page& page : chart.m_pages)
    {
        for (const SongData::Note& note : page.m_notes)
        {
            // The holder is a property of the page, the marker one of the note, so both are tested
            // for each note.
            if (page.m_MicHolder == Player::PlayerMicHolder_Player1 && note.m_note != SongData::kPageEndMarker)
                pupil.emplace_back(note.m_startTime, note.m_note);
        }
    }
    std::vector<voicesynth::SungNote> notes;
    std::string error;
    ASSERT_TRUE(voicesynth::NotesFromChart("songs/TwoHearts/solo.xml", voicesynth::ChartLine::kPupil, notes, error));
    // Asserted, not just expected, because the loop below indexes both lists with the same i.
    ASSERT_EQ(notes.size(), pupil.size());
    ASSERT_FALSE(notes.empty());
    for (size_t i = 0; i < notes.size(); ++i)
    {
        EXPECT_DOUBLE_EQ(notes[i].start, pupil[i].first);
        EXPECT_EQ(notes[i].midi, pupil[i].second);
    }
}

// The voices built beside the sample disc must be what the game's detector hears as the chart.
TEST(ChartNotesTest, BuiltVoicesAreHeardAsTheirCharts)
{
    InitPitchTables();
    // Each name serves twice: TwoHearts/part1 is read from songs/TwoHearts/part1.xml and from
    // voices/TwoHearts/part1.wav.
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

        // The share and the mean say little when few frames are voiced, so a minimum of frames is
        // required along with them.
        EXPECT_GT(accuracy.voicedFrames, 500) << part;
        EXPECT_GT(accuracy.InTuneShare(), 0.97) << part;
        EXPECT_NEAR(accuracy.meanOffset, 0.0, 0.05) << part;
    }
}
