/*
 * Turns a stored dotted path into nested tables on the Lua stack, reads one number there and takes
 * the tables off again. GetTable stores the path and tries it once; each getter then goes through
 * LookUpNumber, which calls PushTable, reads, and calls PopTable even after a failed walk. Two
 * counters must stay in step with the stack: one for the tables the path walk pushed, one for all
 * open contexts, where zero sends a lookup by name to the globals.
 */
#include "main/io/LuaTableIface.h"

#include "base/vantoAssert.h"
#include "main/io/LuaSandbox.h"

#include <climits>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <lua.h>
}

namespace
{
// Looks the name up in the table on top, or in the globals when nothing is pushed.
void PushLookup(lua_State* L, const char* name, bool inGlobals)
{
    // The pushed key moves the table from -1 to -2, while the globals pseudo-index does not shift.
    // The value replaces the key, so the stack ends one higher even for nil.
    lua_pushstring(L, name);
    LuaSandbox::GetTable(L, inGlobals ? LUA_GLOBALSINDEX : -2);
}

// Toward zero; a value outside int's range is clamped rather than left undefined.
int TruncateToInt(double value, int defaultValue)
{
    // NaN is the one value unequal to itself. It must go first: both range tests are false for it,
    // and the cast would be undefined.
    if (value != value)
    {
        return defaultValue;
    }
    if (value >= static_cast<double>(INT_MAX))
    {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN))
    {
        return INT_MIN;
    }
    return static_cast<int>(value);
}
} // namespace

LuaTableIface::LuaTableIface(lua_State* L) : m_pLuaState(L), m_nDepth(0), m_nContextStackDepth(0), m_tableName{} {}

bool LuaTableIface::GetTable(const char* path)
{
    const std::size_t length = std::strlen(path);
    VANTO_ASSERT_MSG(length < static_cast<unsigned>(kMaxTableNameSize),
                     "strlen(pTableName) < (unsigned)kMaxTableNameSize");
    // At most 127 characters fit beside the terminator. A refused path leaves the stored one
    // empty, and an empty path walks successfully without pushing anything.
    if (length >= static_cast<unsigned>(kMaxTableNameSize))
    {
        m_tableName[0] = '\0';
        return false;
    }
    std::memcpy(m_tableName, path, length + 1);
    const bool walked = PushTable();
    const bool unwound = PopTable();
    return walked && unwound;
}

// With "Bonus.Pages.2" and no context open, "Bonus" comes from the globals, "Pages" from that
// table, and "2" is array index 2. A failed piece returns at once with the earlier tables still
// pushed and counted in m_nDepth, so PopTable must follow either result.
bool LuaTableIface::PushTable()
{
    char piece[kMaxTableNameSize];
    const char* cursor = m_tableName;
    while (*cursor != '\0')
    {
        const char* dot = std::strchr(cursor, '.');
        const std::size_t length = dot != nullptr ? static_cast<std::size_t>(dot - cursor) : std::strlen(cursor);
        std::memcpy(piece, cursor, length);
        piece[length] = '\0';

        const int index = std::atoi(piece);
        bool pushed = false;
        if (index != 0)
        {
            VANTO_ASSERT_MSG(m_nDepth > 0, "m_nDepth>0");
            pushed = m_nDepth > 0 && PushContext(index);
        }
        else
        {
            pushed = PushContext(piece);
        }
        if (!pushed)
        {
            return false;
        }
        ++m_nDepth;
        if (dot == nullptr)
        {
            break;
        }
        cursor = dot + 1;
    }
    return true;
}

// Drops only what PushTable counted; contexts opened by direct PushContext calls stay. With
// nothing to drop the answer is true.
bool LuaTableIface::PopTable()
{
    bool result = true;
    for (int i = 0; i < m_nDepth; ++i)
    {
        result = PopContext();
    }
    m_nDepth = 0;
    return result;
}

bool LuaTableIface::PushContext(const char* name)
{
    VANTO_ASSERT_MSG(name != nullptr, "0L != pName");
    VANTO_ASSERT_MSG(m_pLuaState != nullptr, "0L != m_pLuaState");
    if (name == nullptr || m_pLuaState == nullptr)
    {
        return false;
    }
    PushLookup(m_pLuaState, name, m_nContextStackDepth == 0);
    if (lua_type(m_pLuaState, -1) != LUA_TTABLE)
    {
        // The rejected value goes, so a failed push leaves stack and counter unchanged.
        lua_pop(m_pLuaState, 1);
        return false;
    }
    ++m_nContextStackDepth;
    return true;
}

bool LuaTableIface::PushContext(int index)
{
    VANTO_ASSERT_MSG(index > 0, "index > 0");
    if (index <= 0 || lua_type(m_pLuaState, -1) != LUA_TTABLE)
    {
        return false;
    }
    // A raw read: no metamethod runs, unlike the lookup by name.
    lua_rawgeti(m_pLuaState, -1, index);
    if (lua_type(m_pLuaState, -1) != LUA_TTABLE)
    {
        lua_pop(m_pLuaState, 1);
        return false;
    }
    ++m_nContextStackDepth;
    return true;
}

bool LuaTableIface::PopContext()
{
    if (m_nContextStackDepth == 0)
    {
        return false;
    }
    lua_pop(m_pLuaState, 1);
    --m_nContextStackDepth;
    return true;
}

// A path that does not lead to a table answers the default; looking the name up
// in whatever happened to be on top would read an unrelated value.
bool LuaTableIface::LookUpNumber(const char* name, double& value)
{
    bool found = false;
    if (PushTable())
    {
        PushLookup(m_pLuaState, name, m_nContextStackDepth == 0);
        // Only a real number counts: lua_tonumber would convert the string "12", yet the caller
        // gets its default.
        found = lua_type(m_pLuaState, -1) == LUA_TNUMBER;
        value = lua_tonumber(m_pLuaState, -1);
        lua_pop(m_pLuaState, 1);
    }
    PopTable();
    return found;
}

bool LuaTableIface::LookUpNumber(unsigned index, double& value)
{
    bool found = false;
    if (PushTable())
    {
        if (index == 0)
        {
            // Nothing was pushed for index 0, so this branch pops nothing.
            found = lua_type(m_pLuaState, -1) == LUA_TNUMBER;
            value = lua_tonumber(m_pLuaState, -1);
        }
        else if (lua_type(m_pLuaState, -1) == LUA_TTABLE)
        {
            lua_rawgeti(m_pLuaState, -1, static_cast<int>(index));
            found = lua_type(m_pLuaState, -1) == LUA_TNUMBER;
            value = lua_tonumber(m_pLuaState, -1);
            lua_pop(m_pLuaState, 1);
        }
    }
    PopTable();
    return found;
}

float LuaTableIface::GetFloat(const char* name, float defaultValue)
{
    double value = 0.0;
    return LookUpNumber(name, value) ? static_cast<float>(value) : defaultValue;
}

int LuaTableIface::GetInt(const char* name, int defaultValue)
{
    double value = 0.0;
    return LookUpNumber(name, value) ? TruncateToInt(value, defaultValue) : defaultValue;
}

float LuaTableIface::GetFloat(unsigned index, float defaultValue)
{
    double value = 0.0;
    return LookUpNumber(index, value) ? static_cast<float>(value) : defaultValue;
}

int LuaTableIface::GetInt(unsigned index, int defaultValue)
{
    double value = 0.0;
    return LookUpNumber(index, value) ? TruncateToInt(value, defaultValue) : defaultValue;
}
