/*
 * Keeps a score list, a name list and a difficulty list for every pair of mode and song, and saves
 * them all as one property. The constructor creates every list, so the other methods use the
 * pointers without a null test. Sizing, saving, loading and resetting walk the same mode-then-song
 * loops and leave the work to the lists, while the accessors check mode and song before they pick
 * a list.
 */
#include "main/savegame/HighScoreTable.h"

#include "base/vantoAssert.h"
#include "main/utils/Random15.h"

namespace
{
// Each place starts 50000 below the one above it, so the five places hold 800000, 750000, 700000,
// 650000 and 600000.
const int kFirstPlaceScore = 800000;
const int kScoreStepPerPlace = 50000;
} // namespace

HighScoreTable::HighScoreTable() : SaveGameProperty(kHighScoreTable)
{
    for (unsigned int mode = 0; mode < NUM_HIGH_SCORE_MODES; ++mode)
    {
        for (unsigned int song = 0; song < kMaxNumSongs; ++song)
        {
            m_names[mode][song].reset(new NameList(mode));
            m_scores[mode][song].reset(new IntList(kNumPlaces));
            m_difficulties[mode][song].reset(new IntList(kNumPlaces));
            for (unsigned int place = 0; place < kNumPlaces; ++place)
            {
                m_scores[mode][song]->SetValue(place, kFirstPlaceScore - kScoreStepPerPlace * static_cast<int>(place));
                // The factor 2.99 keeps the truncated result at 0, 1 or 2: a draw of 32767 gives
                // 2.99 and so 2, where a factor of 3 would give 3. A draw of 16384 gives about
                // 1.495 and so 1.
                const int difficulty = static_cast<int>(2.99 * (Random15() / 32767.0));
                m_difficulties[mode][song]->SetValue(place, difficulty);
            }
        }
    }
}

unsigned long HighScoreTable::GetDataSize() const
{
    unsigned long size = 0;
    for (unsigned int mode = 0; mode < NUM_HIGH_SCORE_MODES; ++mode)
    {
        for (unsigned int song = 0; song < kMaxNumSongs; ++song)
        {
            size += m_scores[mode][song]->GetDataSize() + m_names[mode][song]->GetDataSize() +
                    m_difficulties[mode][song]->GetDataSize();
        }
    }
    return size;
}

// The running total is both the position of the next list and the amount taken off the room. The
// order of modes, songs and lists is part of the save format: DeSerialize, the profile report and
// the lost-progress comparison all find their data by it.
unsigned long HighScoreTable::Serialize(void* data, unsigned long room) const
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    unsigned char* out = static_cast<unsigned char*>(data);
    unsigned long written = 0;
    for (unsigned int mode = 0; mode < NUM_HIGH_SCORE_MODES; ++mode)
    {
        for (unsigned int song = 0; song < kMaxNumSongs; ++song)
        {
            written += m_scores[mode][song]->Serialize(out + written, room - written);
            written += m_names[mode][song]->Serialize(out + written, room - written);
            written += m_difficulties[mode][song]->Serialize(out + written, room - written);
        }
    }
    return written;
}

unsigned long HighScoreTable::DeSerialize(void* data, unsigned long room)
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    unsigned char* in = static_cast<unsigned char*>(data);
    unsigned long read = 0;
    for (unsigned int mode = 0; mode < NUM_HIGH_SCORE_MODES; ++mode)
    {
        for (unsigned int song = 0; song < kMaxNumSongs; ++song)
        {
            // The lists must be read in the order Serialize wrote them, since no marker separates
            // them and each return value alone moves the position on.
            read += m_scores[mode][song]->DeSerialize(in + read, room - read);
            read += m_names[mode][song]->DeSerialize(in + read, room - read);
            read += m_difficulties[mode][song]->DeSerialize(in + read, room - read);
        }
    }
    return read;
}

void HighScoreTable::ResetToDefault()
{
    for (unsigned int mode = 0; mode < NUM_HIGH_SCORE_MODES; ++mode)
    {
        for (unsigned int song = 0; song < kMaxNumSongs; ++song)
        {
            m_scores[mode][song]->ResetToDefault();
            m_names[mode][song]->ResetToDefault();
            m_difficulties[mode][song]->ResetToDefault();
        }
    }
}

bool HighScoreTable::IsSongInRange(HighScoreMode mode, unsigned int song) const
{
    // The cast turns a negative mode into a large unsigned number, so one comparison refuses both
    // ends of the range.
    const bool modeOk = static_cast<unsigned int>(mode) < NUM_HIGH_SCORE_MODES;
    VANTO_ASSERT_MSG(modeOk, "songMode >= 0 && songMode < NUM_HIGH_SCORE_MODES");
    VANTO_ASSERT_MSG(song < kMaxNumSongs, "song < kMaxNumSongs");
    // Callers rely on this result, not on the asserts, to stay inside the pointer arrays. The
    // place isn't tested here; it goes on to the chosen list.
    return modeOk && song < kMaxNumSongs;
}

void HighScoreTable::GetName(HighScoreMode mode, unsigned int song, unsigned int place, char* out) const
{
    if (!IsSongInRange(mode, song))
    {
        out[0] = '\0';
        return;
    }
    m_names[mode][song]->GetName(place, out);
}

void HighScoreTable::SetName(HighScoreMode mode, unsigned int song, unsigned int place, const char* name)
{
    if (IsSongInRange(mode, song))
    {
        m_names[mode][song]->SetName(place, name);
    }
}

void HighScoreTable::GetScore(HighScoreMode mode, unsigned int song, unsigned int place, int& score) const
{
    // Set before the check, so a refused mode or song leaves 0 and not the caller's old value.
    score = 0;
    if (IsSongInRange(mode, song))
    {
        m_scores[mode][song]->GetValue(place, score);
    }
}

void HighScoreTable::SetScore(HighScoreMode mode, unsigned int song, unsigned int place, int score)
{
    if (IsSongInRange(mode, song))
    {
        m_scores[mode][song]->SetValue(place, score);
    }
}

void HighScoreTable::GetDifficulty(HighScoreMode mode, unsigned int song, unsigned int place, int& difficulty) const
{
    difficulty = 0;
    if (IsSongInRange(mode, song))
    {
        m_difficulties[mode][song]->GetValue(place, difficulty);
    }
}

void HighScoreTable::SetDifficulty(HighScoreMode mode, unsigned int song, unsigned int place, int difficulty)
{
    if (IsSongInRange(mode, song))
    {
        m_difficulties[mode][song]->SetValue(place, difficulty);
    }
}
