#pragma once

#include "main/savegame/SaveGameLists.h"

// The award database as the save data sees it: 48 award records followed by 48 revealed flags.
// Until the award rules are written each award record is its progress counter alone.
class AwardsDb : public SaveGameProperty
{
public:
    static const unsigned int kNumAwards = 48;

    AwardsDb();

    unsigned long GetDataSize() const override { return m_dataSize; }
    unsigned long Serialize(void* data, unsigned long room) const override;
    unsigned long DeSerialize(void* data, unsigned long room) override;
    // Resets every award; the revealed flags stay as they are.
    void ResetToDefault() override { m_awardProgress.ResetToDefault(); }

private:
    IntList m_awardProgress;
    BoolList m_revealedAwards;
    unsigned long m_dataSize;
};
