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

// An unsigned saved integer: four bytes, most significant first. The save data uses none; kept for development.
class SaveGamePropertyUInt : public SaveGameProperty
{
public:
    explicit SaveGamePropertyUInt(unsigned int value = 0) : SaveGameProperty(kInteger), m_value(value), m_default(value)
    {
    }

    unsigned long GetDataSize() const override { return 4; }
    unsigned long Serialize(void* data, unsigned long room) const override;
    unsigned long DeSerialize(void* data, unsigned long room) override;
    void ResetToDefault() override { m_value = m_default; }

    unsigned int m_value;
    unsigned int m_default;
};

// A saved text of up to 255 bytes, stored as its whole 256-byte field. The save data uses none; kept for
// development.
class SaveGamePropertyString : public SaveGameProperty
{
public:
    static const unsigned long kLength = 256;

    explicit SaveGamePropertyString(const char* value = "");

    unsigned long GetDataSize() const override { return kLength; }
    unsigned long Serialize(void* data, unsigned long room) const override;
    // Edited or damaged data without a terminator is cut at the field's last byte.
    unsigned long DeSerialize(void* data, unsigned long room) override;
    void ResetToDefault() override;

    char m_value[kLength];
    char m_default[kLength];
};
