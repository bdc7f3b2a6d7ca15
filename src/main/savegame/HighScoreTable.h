#pragma once

#include <memory>

#include "main/savegame/SaveGameLists.h"
#include "main/savegame/StringList.h"

// The top five scores of every song, solo and duet: a score, a name and a difficulty per place.
// Mode, song and place are checked in every build, since song indices come from the catalogue.
class HighScoreTable : public SaveGameProperty
{
public:
    static const unsigned int kMaxNumSongs = 50;
    static const unsigned int kNumPlaces = 5;

    HighScoreTable();

    unsigned long GetDataSize() const override;
    unsigned long Serialize(void* data, unsigned long room) const override;
    unsigned long DeSerialize(void* data, unsigned long room) override;
    // Zero scores and difficulties and newly drawn names (not the construction scores).
    void ResetToDefault() override;

    // Out-of-range arguments are refused: getters give an empty name or 0, setters change nothing.
    void GetName(HighScoreMode mode, unsigned int song, unsigned int place, char* out) const;
    void SetName(HighScoreMode mode, unsigned int song, unsigned int place, const char* name);
    void GetScore(HighScoreMode mode, unsigned int song, unsigned int place, int& score) const;
    void SetScore(HighScoreMode mode, unsigned int song, unsigned int place, int score);
    void GetDifficulty(HighScoreMode mode, unsigned int song, unsigned int place, int& difficulty) const;
    void SetDifficulty(HighScoreMode mode, unsigned int song, unsigned int place, int difficulty);

private:
    bool IsSongInRange(HighScoreMode mode, unsigned int song) const;

    std::unique_ptr<IntList> m_scores[NUM_HIGH_SCORE_MODES][kMaxNumSongs];
    std::unique_ptr<NameList> m_names[NUM_HIGH_SCORE_MODES][kMaxNumSongs];
    std::unique_ptr<IntList> m_difficulties[NUM_HIGH_SCORE_MODES][kMaxNumSongs];
};
