/*
 * Owns a Lua state limited by its own budget, runs data files in it and reads values from the
 * tables they leave behind. The constructor opens a few libraries and restricts them; LoadBuffer
 * then compiles and runs a chunk, and the getters read globals or the table on top of the stack.
 * Most getters push a value, convert it and pop it, with a StackCheck confirming the balance,
 * while the Push methods leave a value for Pop to remove.
 */
#include "main/io/LuaWrapper.h"

#include "base/vantoAssert.h"

#include <cstdio>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace
{
constexpr unsigned kNoSize = 0xFFFFFFFFu;

void ReportStackError()
{
    if (vantoAssertionsOn())
    {
        VANTO_ASSERT(!"Lua stack error");
    }
    else
    {
        std::printf("Lua stack error\n");
    }
}

// Notes the stack height and checks it again when the getter returns.
class StackCheck
{
public:
    explicit StackCheck(lua_State* L) : m_L(L), m_top(lua_gettop(L)) {}
    ~StackCheck()
    {
        // Runs on every return path, so early returns are checked too.
        if (lua_gettop(m_L) != m_top + m_grow)
        {
            ReportStackError();
        }
    }
    // For the pushes that succeed: the stack is then one higher.
    void Grew() { m_grow = 1; }

private:
    lua_State* m_L;
    int m_top;
    int m_grow = 0;
};

// Every call into Lua is protected; should one ever not be, the cause is printed
// before Lua ends the program.
int Panic(lua_State* L)
{
    std::fprintf(stderr, "Lua panic: %s\n", lua_isstring(L, -1) ? lua_tostring(L, -1) : "(no message)");
    return 0;
}

// Lua 5.1 library openers must be called through Lua as C functions, not directly. Their results
// are dropped.
void OpenLibrary(lua_State* L, lua_CFunction open)
{
    lua_pushcfunction(L, open);
    lua_call(L, 0, 0);
}
} // namespace

// lua_newstate allocates through m_budget at once, so it waits for the body, where that later
// member is initialised. The byte limit is still 0 then, so it refuses nothing while the libraries
// open.
LuaWrapper::LuaWrapper() : m_L(nullptr), m_ownState(true)
{
    m_L = lua_newstate(lua_allocCallback, &m_budget);
    VANTO_ASSERT(m_L != nullptr);
    lua_atpanic(m_L, Panic);
    // No io, os or package: data files reach nothing but the disc.
    OpenLibrary(m_L, luaopen_base);
    OpenLibrary(m_L, luaopen_string);
    OpenLibrary(m_L, luaopen_table);
    OpenLibrary(m_L, luaopen_math);
    OpenLibrary(m_L, luaopen_debug);
    // Must follow the openers: it replaces globals that luaopen_base sets and removes fields from
    // the debug table.
    LuaSandbox::RestrictLibraries(m_L);
    lua_settop(m_L, 0);
    lua_setallocf(m_L, lua_allocCallback, &m_budget);
    LuaSandbox::StartBudget(m_L);
    VANTO_ASSERT(lua_gettop(m_L) == 0);
}

LuaWrapper::~LuaWrapper()
{
    if (m_ownState && m_L != nullptr)
    {
        // Closing frees the state's blocks through lua_allocCallback, which updates m_budget;
        // members outlive the destructor body, so it is still there.
        lua_close(m_L);
    }
    m_L = nullptr;
}

bool LuaWrapper::LoadBuffer(const char* buffer, std::size_t size, const char* name)
{
    // The file's run and every later read of what it defined share this budget.
    LuaSandbox::StartBudget(m_L);
    if (!LuaSandbox::LoadText(m_L, buffer, size, name))
    {
        return false;
    }
    // The call consumes the compiled chunk and keeps no results. Globals from an earlier load
    // remain, since the state is the same.
    return LuaSandbox::ProtectedCall(m_L, 0, 0) == 0;
}

bool LuaWrapper::TopIsTable() { return lua_type(m_L, -1) == LUA_TTABLE; }

// Expects the table on top and leaves the value above it. A failing metamethod leaves nil, so to
// the getters it looks like a missing field.
void LuaWrapper::PushField(const char* name)
{
    lua_pushstring(m_L, name);
    LuaSandbox::GetTable(m_L, -2);
}

// lua_rawgeti does not check its target, so callers first make sure that the top is a table.
void LuaWrapper::PushArrayItem(int i) { lua_rawgeti(m_L, -1, i); }

// A value that is neither a number nor numeric text gives 0; the string "2.5" gives 2.5.
float LuaWrapper::PopNumber()
{
    const float value = static_cast<float>(lua_tonumber(m_L, -1));
    lua_pop(m_L, 1);
    return value;
}

bool LuaWrapper::KeepIfTable()
{
    if (TopIsTable())
    {
        return true;
    }
    // Removing the rejected value brings the stack back to the height StackCheck noted.
    lua_pop(m_L, 1);
    return false;
}

bool LuaWrapper::GlobalExists(const char* name)
{
    StackCheck check(m_L);
    lua_pushstring(m_L, name);
    LuaSandbox::GetTable(m_L, LUA_GLOBALSINDEX);
    const bool exists = !lua_isnil(m_L, -1);
    lua_pop(m_L, 1);
    return exists;
}

const char* LuaWrapper::GetStringGlobal(const char* name)
{
    StackCheck check(m_L);
    lua_pushstring(m_L, name);
    LuaSandbox::GetTable(m_L, LUA_GLOBALSINDEX);
    // Must come before the pop: the registry then keeps the text alive once the value has left the
    // stack. The number 5 comes back as "5"; a value that is neither string nor number gives null.
    const char* text = LuaSandbox::ToStableString(m_L, -1);
    lua_pop(m_L, 1);
    return text;
}

bool LuaWrapper::PushGlobalTable(const char* name)
{
    StackCheck check(m_L);
    lua_pushstring(m_L, name);
    LuaSandbox::GetTable(m_L, LUA_GLOBALSINDEX);
    // The value stays even when it is nil, so the caller owes a Pop whatever the answer.
    check.Grew();
    return !TopIsTable();
}

bool LuaWrapper::FieldExists(const char* name)
{
    StackCheck check(m_L);
    VANTO_ASSERT_MSG(TopIsTable(), "lua_type(L, -1) == 5");
    PushField(name);
    // Only nil counts as missing; a field holding false exists.
    const bool exists = !lua_isnil(m_L, -1);
    lua_pop(m_L, 1);
    return exists;
}

const char* LuaWrapper::GetStringField(const char* name)
{
    StackCheck check(m_L);
    VANTO_ASSERT_MSG(TopIsTable(), "lua_type(L, -1) == 5");
    PushField(name);
    const char* text = LuaSandbox::ToStableString(m_L, -1);
    lua_pop(m_L, 1);
    return text;
}

float LuaWrapper::GetNumberField(const char* name)
{
    StackCheck check(m_L);
    VANTO_ASSERT_MSG(TopIsTable(), "lua_type(L, -1) == 5");
    PushField(name);
    return PopNumber();
}

bool LuaWrapper::GetBooleanField(const char* name)
{
    StackCheck check(m_L);
    VANTO_ASSERT_MSG(TopIsTable(), "lua_type(L, -1) == 5");
    PushField(name);
    // Lua's own truth rule: nil and false are false, so the number 0 reads as true.
    const bool value = lua_toboolean(m_L, -1) != 0;
    lua_pop(m_L, 1);
    return value;
}

unsigned LuaWrapper::GetSizeOfTableField(const char* name)
{
    StackCheck check(m_L);
    if (!TopIsTable())
    {
        return kNoSize;
    }
    PushField(name);
    // lua_objlen calls no metamethod, and a table with only named keys gives 0.
    const unsigned size = TopIsTable() ? static_cast<unsigned>(lua_objlen(m_L, -1)) : kNoSize;
    lua_pop(m_L, 1);
    return size;
}

bool LuaWrapper::PushTableField(const char* name)
{
    StackCheck check(m_L);
    VANTO_ASSERT_MSG(TopIsTable(), "lua_type(L, -1) == 5");
    PushField(name);
    if (!KeepIfTable())
    {
        return false;
    }
    check.Grew();
    return true;
}

bool LuaWrapper::ArrayFieldIsString(int i)
{
    StackCheck check(m_L);
    if (!TopIsTable())
    {
        return false;
    }
    PushArrayItem(i);
    // lua_isstring accepts numbers too, and GetStringArrayField returns those as text.
    const bool isString = lua_isstring(m_L, -1) != 0;
    lua_pop(m_L, 1);
    return isString;
}

const char* LuaWrapper::GetStringArrayField(int i)
{
    StackCheck check(m_L);
    if (!TopIsTable())
    {
        return nullptr;
    }
    PushArrayItem(i);
    const char* text = LuaSandbox::ToStableString(m_L, -1);
    lua_pop(m_L, 1);
    return text;
}

float LuaWrapper::GetNumberArrayField(int i)
{
    StackCheck check(m_L);
    if (!TopIsTable())
    {
        return 0.0f;
    }
    PushArrayItem(i);
    return PopNumber();
}

bool LuaWrapper::PushTableIndex(int i)
{
    StackCheck check(m_L);
    VANTO_ASSERT_MSG(TopIsTable(), "lua_type(L, -1) == 5");
    if (!TopIsTable())
    {
        return false;
    }
    PushArrayItem(i + 1);
    if (!KeepIfTable())
    {
        return false;
    }
    check.Grew();
    return true;
}

float LuaWrapper::GetNumberIndex(int i)
{
    StackCheck check(m_L);
    if (!TopIsTable())
    {
        return 0.0f;
    }
    // The key is i itself: GetNumberIndex(1) reads key 1, where PushTableIndex(1) reads key 2.
    // Metamethods may answer here, unlike in the raw array reads.
    lua_pushnumber(m_L, i);
    LuaSandbox::GetTable(m_L, -2);
    return PopNumber();
}

unsigned LuaWrapper::TableSize()
{
    StackCheck check(m_L);
    // An empty table gives 0, which stays distinct from kNoSize.
    return TopIsTable() ? static_cast<unsigned>(lua_objlen(m_L, -1)) : kNoSize;
}

void LuaWrapper::Pop()
{
    // An unbalanced Pop on an empty stack would move the top below the base.
    if (lua_gettop(m_L) == 0)
    {
        ReportStackError();
        return;
    }
    lua_pop(m_L, 1);
}
