#pragma once

#include <memory>

#include "main/savegame/SaveGamePropertyValues.h"

// Fixed-length lists of saved integers and flags. A reset clears the values (all 0, all false):
// values given after construction are not defaults.
class IntList : public SaveGameProperty
{
public:
    explicit IntList(unsigned int numValues);

    unsigned long GetDataSize() const override { return 4ul * m_numValues; }
    unsigned long Serialize(void* data, unsigned long room) const override;
    unsigned long DeSerialize(void* data, unsigned long room) override;
    void ResetToDefault() override;

    // An index past the end is refused: out becomes 0, a write changes nothing.
    virtual void GetValue(unsigned int index, int& out) const;
    virtual void SetValue(unsigned int index, const int& value);

private:
    unsigned int m_numValues;
    std::unique_ptr<SaveGamePropertyInt[]> m_pValueArray;
};

class BoolList : public SaveGameProperty
{
public:
    explicit BoolList(unsigned int numValues);

    unsigned long GetDataSize() const override { return m_numValues; }
    unsigned long Serialize(void* data, unsigned long room) const override;
    unsigned long DeSerialize(void* data, unsigned long room) override;
    void ResetToDefault() override;

    // An index past the end is refused: out becomes false, a write changes nothing.
    void GetValue(unsigned int index, bool& out) const;
    void SetValue(unsigned int index, const bool& value);

private:
    unsigned int m_numValues;
    std::unique_ptr<SaveGamePropertyBool[]> m_pValueArray;
};
