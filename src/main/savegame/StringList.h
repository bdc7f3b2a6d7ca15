#pragma once

#include <memory>

#include "main/savegame/SaveGameProperty.h"

// A fixed number of name slots of 140 bytes each, written to the save data as they are.
// A slot holds NUL-terminated text of at most 139 bytes.
class StringList : public SaveGameProperty
{
public:
    static const unsigned int kNameMaxLength = 140;

    StringList(unsigned int numNames, SaveGamePropertyType type);

    unsigned long GetDataSize() const override { return static_cast<unsigned long>(m_numNames) * kNameMaxLength; }
    unsigned long Serialize(void* data, unsigned long room) const override;
    unsigned long DeSerialize(void* data, unsigned long room) override;
    void ResetToDefault() override;

    // out must have room for kNameMaxLength bytes; it always ends up terminated. An index past
    // the end gives an empty name.
    virtual void GetName(unsigned int index, char* out) const;
    // False when every slot already holds exactly this name (nothing is copied then) or when the
    // index is past the end.
    virtual bool SetName(unsigned int index, const char* name);
    virtual unsigned int GetNumNames() const { return m_numNames; }
    virtual unsigned int GetNameMaxLength() const { return kNameMaxLength; }

protected:
    char* Slot(unsigned int index) const { return m_pNameArray.get() + index * kNameMaxLength; }
    // The most characters a name of the list may have; 0 for the slot's room alone.
    virtual unsigned int MaxCharacters() const { return 0; }

    unsigned int m_numNames;
    std::unique_ptr<char[]> m_pNameArray;
};

enum HighScoreMode
{
    HIGH_SCORE_MODE_SOLO = 0,
    HIGH_SCORE_MODE_DUET = 1,
    NUM_HIGH_SCORE_MODES = 2,
};

// The five names of one song's high-score places; new tables get made-up singers.
class NameList : public StringList
{
public:
    explicit NameList(unsigned int highScoreMode);

    // Solo: one made-up name per slot. Duet: two different names on two lines.
    void ResetToDefault() override;

private:
    unsigned int m_highScoreMode;
};

// The eight profiles' player names; defaults come from the current language.
class PlayerNamesList : public StringList
{
public:
    PlayerNamesList();

    void ResetToDefault() override;

protected:
    // Names are typed in the name entry, which keeps this many.
    unsigned int MaxCharacters() const override;
};
