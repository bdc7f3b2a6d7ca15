/*
 * Copies single saved values between their members and the save buffer: a flag as one byte,
 * integers as four bytes and a text as its whole fixed field. Serialize and DeSerialize return the
 * bytes they used, the same count as GetDataSize, or 0 when HasRoom refuses; a refused DeSerialize
 * leaves m_value as it was. Each direction reads the layout the other writes, so the two must
 * change together.
 */
#include "main/savegame/SaveGamePropertyValues.h"

#include "base/vantoPrintf.h"
#include "main/savegame/BigEndian.h"

#include <cstring>

unsigned long SaveGamePropertyBool::Serialize(void* data, unsigned long room) const
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    *static_cast<unsigned char*>(data) = m_value ? 1 : 0;
    return 1;
}

unsigned long SaveGamePropertyBool::DeSerialize(void* data, unsigned long room)
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    // Any non-zero byte of edited or damaged data reads as true; a bool never holds another value.
    const unsigned char stored = *static_cast<const unsigned char*>(data);
    if (stored > 1)
    {
        vantoPrintf("Save data: flag byte %u, using true\n", stored);
    }
    m_value = stored != 0;
    return 1;
}

unsigned long SaveGamePropertyInt::Serialize(void* data, unsigned long room) const
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    // The unsigned cast keeps the bit pattern of negative numbers: -2 is written as FF FF FF FE,
    // and the cast in DeSerialize turns it back into -2.
    WriteBigEndian32(static_cast<unsigned char*>(data), static_cast<unsigned int>(m_value));
    return 4;
}

unsigned long SaveGamePropertyInt::DeSerialize(void* data, unsigned long room)
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    m_value = static_cast<int>(ReadBigEndian32(static_cast<const unsigned char*>(data)));
    return 4;
}

unsigned long SaveGamePropertyUInt::Serialize(void* data, unsigned long room) const
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    WriteBigEndian32(static_cast<unsigned char*>(data), m_value);
    return 4;
}

unsigned long SaveGamePropertyUInt::DeSerialize(void* data, unsigned long room)
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    m_value = ReadBigEndian32(static_cast<const unsigned char*>(data));
    return 4;
}

SaveGamePropertyString::SaveGamePropertyString(const char* value) : SaveGameProperty(kString), m_value(), m_default()
{
    // The initializer zeroed m_default, so its last byte stays 0 even when value fills all 255
    // bytes copied here. value must not be null.
    std::strncpy(m_default, value, kLength - 1);
    ResetToDefault();
}

unsigned long SaveGamePropertyString::Serialize(void* data, unsigned long room) const
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    std::memcpy(data, m_value, kLength);
    return kLength;
}

unsigned long SaveGamePropertyString::DeSerialize(void* data, unsigned long room)
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    std::memcpy(m_value, data, kLength);
    m_value[kLength - 1] = '\0';
    return kLength;
}

void SaveGamePropertyString::ResetToDefault() { std::memcpy(m_value, m_default, kLength); }
