/*
 * Holds the buffer check that properties run before they write or read themselves.
 */
#include "main/savegame/SaveGameProperty.h"

#include "base/vantoAssert.h"

// Room equal to the size is refused: 4 bytes need at least 5.
bool SaveGameProperty::HasRoom(const void* data, unsigned long room) const
{
    VANTO_ASSERT_MSG(data != nullptr, "pData != NULL");
    VANTO_ASSERT_MSG(GetDataSize() < room, "GetDataSize() < dataSize");
    return data != nullptr && GetDataSize() < room;
}
