#pragma once

#include <memory>
#include <string>

#include "main/savegame/SaveGameLists.h"

// One achievement: a fixed identity plus one saved progress value. Only the awards database
// holds awards; it writes them one after another into its part of the profile.
class Award : public SaveGameProperty
{
public:
    enum AWARD_DATATYPE
    {
        AWARD_BOOL = 0,    // single shot
        AWARD_BLIST = 1,   // n things to tick off
        AWARD_INT = 2,     // counts down from n to 0
        AWARD_INTLIST = 3, // one positive number per item still to do, 0 once done
        kNumDataTypes = 4
    };

    Award(int id, int category, std::string name, std::string description);

    // Called once, straight after construction; an unknown type makes a single-shot award.
    void SetDataType(AWARD_DATATYPE type, int count);

    // Marks the value complete; counting and announcing are the caller's.
    void Unlock();
    bool IsComplete() const;
    std::string GetProgress() const;
    std::string GetName() const { return m_nameStringEnum; }
    std::string GetDesc() const { return m_descStringEnum; }

    int GetID() const { return m_awardID; }
    int GetCategoryID() const { return m_awardCatID; }
    int GetCollectType() const { return m_awardCollectType; }
    int GetStartValue() const { return m_startValue; }

    // The progress value by its class; null when the award holds another class.
    SaveGamePropertyBool* GetBool() const;
    SaveGamePropertyInt* GetInt() const;
    BoolList* GetBoolList() const;
    IntList* GetIntList() const;

    unsigned long GetDataSize() const override;
    unsigned long Serialize(void* data, unsigned long room) const override;
    unsigned long DeSerialize(void* data, unsigned long room) override;
    void ResetToDefault() override;

private:
    // Entries of the list value that are done: true flags, or zero counts.
    int CountDoneEntries() const;

    int m_awardID;
    int m_awardCatID;
    int m_awardCollectType;
    std::string m_nameStringEnum;
    std::string m_descStringEnum;
    // Null until SetDataType, and for a song list of a catalogue without songs.
    std::unique_ptr<SaveGameProperty> m_awardInformation;
    int m_startValue;
};
