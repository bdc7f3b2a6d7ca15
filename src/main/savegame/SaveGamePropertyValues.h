#pragma once

#include "main/savegame/SaveGameProperty.h"

// A single saved flag: one byte.
class SaveGamePropertyBool : public SaveGameProperty
{
public:
    SaveGamePropertyBool() : SaveGamePropertyBool(false) {}
    explicit SaveGamePropertyBool(bool value) : SaveGameProperty(kBoolean), m_value(value), m_default(value) {}

    unsigned long GetDataSize() const override { return 1; }
    unsigned long Serialize(void* data, unsigned long room) const override;
    unsigned long DeSerialize(void* data, unsigned long room) override;
    void ResetToDefault() override { m_value = m_default; }

    bool m_value;
    bool m_default;
};

// A single saved integer: four bytes, most significant first.
class SaveGamePropertyInt : public SaveGameProperty
{
public:
    SaveGamePropertyInt() : SaveGamePropertyInt(0) {}
    explicit SaveGamePropertyInt(int value) : SaveGameProperty(kInteger), m_value(value), m_default(value) {}

    unsigned long GetDataSize() const override { return 4; }
    unsigned long Serialize(void* data, unsigned long room) const override;
    unsigned long DeSerialize(void* data, unsigned long room) override;
    void ResetToDefault() override { m_value = m_default; }

    int m_value;
    int m_default;
};
