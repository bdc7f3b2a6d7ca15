#include "main/savegame/SaveGamePropertyValues.h"

#include "libs/Platform/vantoPrintf.h"
#include "main/savegame/BigEndian.h"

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
