/*
 * Checks the conversions between MIDI note numbers, frequencies and note names. Table sets up the
 * pitch tables before handing out the shared MidiInfo.
 */
#include "main/game/logic/MidiInfo.h"
#include "main/game/logic/PitchDetection.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

const MidiInfo& Table()
{
    InitPitchTables();
    return StaticSingleton<MidiInfo>::Instance();
}

TEST(MidiInfoTest, FrequenciesFollowEqualTemperamentFromA440)
{
    EXPECT_EQ(440.0f, Table().GetFrequency(69));
    // Four octaves below 440 is 440 / 16, which a float holds exactly, so equality can be asked
    // for.
    EXPECT_EQ(27.5f, Table().GetFrequency(21));
    EXPECT_NEAR(12543.85f, Table().GetFrequency(127), 0.01f);
    EXPECT_NEAR(261.6256f, Table().GetFrequency(60), 0.001f);
}

TEST(MidiInfoTest, NotesAreFractionalAndUnbounded)
{
    EXPECT_EQ(69.0f, Table().GetMidiNote(440.0f));
    EXPECT_EQ(57.0f, Table().GetMidiNote(220.0f));
    // The factor is 2^(1/24), half a semitone up.
    EXPECT_NEAR(69.5f, Table().GetMidiNote(440.0f * 1.0293022f), 1e-4f);
    // Six octaves down: 69 - 72 = -3.
    EXPECT_NEAR(-3.0f, Table().GetMidiNote(440.0f / 64.0f), 1e-4f); // far below the table
    for (unsigned int note = MidiInfo::kMidiNoteStart; note <= MidiInfo::kMidiNoteMax; ++note)
    {
        EXPECT_NEAR(static_cast<float>(note), Table().GetMidiNote(Table().GetFrequency(note)), 1e-3f);
    }
}

TEST(MidiInfoTest, NamesCountOctavesFromA)
{
    // The octave number steps up at A, not at C: 32 is G#0 and 33 is A1. Note 60 is therefore C3,
    // as (60 - 21) / 12 gives 3.
    const struct
    {
        unsigned int note;
        const char* name;
    } cases[] = {{21, "A0"}, {22, "A#0"}, {24, "C0"}, {32, "G#0"}, {33, "A1"}, {60, "C3"}, {69, "A4"}, {127, "G8"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(std::string(c.name), Table().GetNoteName(c.note)) << c.note;
    }
}

} // namespace
