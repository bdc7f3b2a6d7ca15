#include "main/io/LuaSandbox.h"

#include "base/vantoPrintf.h"
#include "main/io/GameFile.h"
#include "main/io/LuaLibraryGuards.h"

#include <chrono>
#include <cstring>
#include <new>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace
{
// Instructions between two looks at the budget; small enough that the time limit
// holds even when each instruction does costly C work (interning a string whose
// hash collides with thousands of others).
constexpr int kHookStep = 200;
const char kAnchorKey[] = "trillo.anchors";
const char kModulesKey[] = "trillo.modules";
const char kErrorInErrorKey[] = "trillo.errerr";
const char kTimeUpKey[] = "trillo.timeup";
const char kTimeUpMessage[] = "time limit reached";

LuaBudget* BudgetOf(lua_State* L)
{
    void* ud = nullptr;
    lua_Alloc alloc = lua_getallocf(L, &ud);
    return alloc == lua_allocCallback ? static_cast<LuaBudget*>(ud) : nullptr;
}

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

bool OutOfTime(const LuaBudget& budget)
{
    return budget.guardDepth > 0 && Now() - budget.guardStarted > budget.secondsLeft;
}

void CountInstructions(lua_State* L, lua_Debug*);

// From now on every instruction fails, so a script's own pcall cannot catch the
// error and loop on; the next StartBudget lifts it.
[[noreturn]] void BudgetSpent(lua_State* L, const char* what)
{
    lua_sethook(L, CountInstructions, LUA_MASKCOUNT, 1);
    luaL_error(L, "%s limit reached", what);
    for (;;)
    {
    }
}

void CountInstructions(lua_State* L, lua_Debug*) { LuaSandbox::Spend(L, kHookStep); }

// Memory and running time are enforced from the outermost guard's start to its end.
// A guard inside a stretch without refusals (LuaSandbox::NoRefusals) enforces the limits again until it ends.
class Guard
{
public:
    explicit Guard(lua_State* L) : m_budget(BudgetOf(L)), m_outerLimit(m_budget != nullptr ? m_budget->byteLimit : 0)
    {
        if (m_budget == nullptr)
        {
            return;
        }
        if (m_budget->guardDepth++ == 0)
        {
            m_budget->guardStarted = Now();
        }
        m_budget->byteLimit = LuaSandbox::kByteLimit;
    }
    ~Guard()
    {
        if (m_budget == nullptr)
        {
            return;
        }
        if (--m_budget->guardDepth == 0)
        {
            m_budget->secondsLeft -= Now() - m_budget->guardStarted;
        }
        m_budget->byteLimit = m_outerLimit;
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    LuaBudget* m_budget;
    std::size_t m_outerLimit;
};

// Lua reports every refused block as lack of memory; one refused for time says so.
int NameTheLimit(lua_State* L, int status)
{
    LuaBudget* budget = BudgetOf(L);
    if (status == LUA_ERRMEM && budget != nullptr && budget->refusedForTime)
    {
        lua_pop(L, 1);
        lua_pushstring(L, kTimeUpMessage);
    }
    return status;
}

bool IsPrecompiled(const char* text, std::size_t size) { return size > 0 && text[0] == LUA_SIGNATURE[0]; }

// Disc chunks are read in a scope of their own: nothing that owns memory may be
// alive when Lua raises an error, because Lua unwinds with longjmp.
enum class DiscLoad
{
    kLoaded,
    kMissing,
    kFailed
};

DiscLoad LoadDiscChunk(lua_State* L, const char* path)
{
    std::string text;
    // A file past the size a chunk may have is refused after reading just past it.
    if (!ReadGameFile(path, text, LuaSandbox::kMaxChunkBytes + 1))
    {
        return DiscLoad::kMissing;
    }
    return LuaSandbox::LoadText(L, text.data(), text.size(), path) ? DiscLoad::kLoaded : DiscLoad::kFailed;
}

// After a failed LoadDiscChunk the error (or nothing, for a missing file) is
// turned into one message on top.
void PushLoadError(lua_State* L, DiscLoad result, const char* path)
{
    if (result == DiscLoad::kMissing)
    {
        lua_pushfstring(L, "cannot open %s", path);
    }
}

int DiscLoadfile(lua_State* L)
{
    const char* path = luaL_checkstring(L, 1);
    const DiscLoad result = LoadDiscChunk(L, path);
    if (result == DiscLoad::kLoaded)
    {
        return 1;
    }
    PushLoadError(L, result, path);
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

int DiscDofile(lua_State* L)
{
    const char* path = luaL_checkstring(L, 1);
    const int base = lua_gettop(L);
    const DiscLoad result = LoadDiscChunk(L, path);
    if (result != DiscLoad::kLoaded)
    {
        PushLoadError(L, result, path);
        return lua_error(L);
    }
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - base;
}

// "a.b" names the disc file "a/b.lua"; each module runs once and its result is kept.
int DiscRequire(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    lua_settop(L, 1);
    lua_getfield(L, LUA_REGISTRYINDEX, kModulesKey);
    lua_getfield(L, 2, name);
    if (lua_toboolean(L, -1))
    {
        return 1;
    }
    lua_pop(L, 1);

    luaL_gsub(L, name, ".", "/");
    lua_pushliteral(L, ".lua");
    lua_concat(L, 2);
    const char* path = lua_tostring(L, -1);
    const DiscLoad result = LoadDiscChunk(L, path);
    if (result != DiscLoad::kLoaded)
    {
        PushLoadError(L, result, path);
        return luaL_error(L, "module '%s' not found: %s", name, lua_tostring(L, -1));
    }
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    if (lua_isnil(L, -1))
    {
        lua_pop(L, 1);
        lua_pushboolean(L, 1);
    }
    lua_pushvalue(L, -1);
    lua_setfield(L, 2, name);
    return 1;
}

int TextLoadstring(lua_State* L)
{
    std::size_t size = 0;
    const char* text = luaL_checklstring(L, 1, &size);
    const char* name = luaL_optstring(L, 2, text);
    if (LuaSandbox::LoadText(L, text, size, name))
    {
        return 1;
    }
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

// load(f): the pieces are gathered first so that the whole text can be checked.
int TextLoad(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TFUNCTION);
    const char* name = luaL_optstring(L, 2, "=(load)");
    lua_settop(L, 2);
    lua_pushliteral(L, "");
    for (;;)
    {
        lua_pushvalue(L, 1);
        lua_call(L, 0, 1);
        if (lua_isnil(L, -1))
        {
            lua_pop(L, 1);
            break;
        }
        if (!lua_isstring(L, -1))
        {
            return luaL_error(L, "reader function must return a string");
        }
        if (lua_objlen(L, -1) == 0)
        {
            lua_pop(L, 1);
            break;
        }
        lua_concat(L, 2);
    }
    std::size_t size = 0;
    const char* text = lua_tolstring(L, -1, &size);
    if (LuaSandbox::LoadText(L, text, size, name))
    {
        return 1;
    }
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

// Data files print through the game's log, which release programs keep quiet.
int LogPrint(lua_State* L)
{
    const int count = lua_gettop(L);
    lua_getglobal(L, "tostring");
    luaL_Buffer line;
    luaL_buffinit(L, &line);
    for (int i = 1; i <= count; ++i)
    {
        lua_pushvalue(L, count + 1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        if (!lua_isstring(L, -1))
        {
            return luaL_error(L, "'tostring' must return a string to 'print'");
        }
        if (i > 1)
        {
            luaL_addchar(&line, '\t');
        }
        luaL_addvalue(&line);
    }
    luaL_pushresult(&line);
    vantoPrintf("%s\n", lua_tostring(L, -1));
    return 0;
}

int GetTableCall(lua_State* L)
{
    lua_gettable(L, 1);
    return 1;
}

int AbsoluteIndex(lua_State* L, int index)
{
    return (index < 0 && index > LUA_REGISTRYINDEX) ? lua_gettop(L) + index + 1 : index;
}

void RemoveField(lua_State* L, const char* table, const char* field)
{
    lua_getglobal(L, table);
    if (lua_istable(L, -1))
    {
        lua_pushnil(L);
        lua_setfield(L, -2, field);
    }
    lua_pop(L, 1);
}
} // namespace

void* lua_allocCallback(void* ud, void* ptr, std::size_t osize, std::size_t nsize)
{
    LuaBudget* budget = static_cast<LuaBudget*>(ud);
    if (nsize == 0)
    {
        delete[] static_cast<char*>(ptr);
        if (budget != nullptr && ptr != nullptr)
        {
            budget->bytesInUse -= osize;
        }
        return nullptr;
    }
    const std::size_t oldSize = ptr != nullptr ? osize : 0;
    // Growth past the limits fails; the time is looked at here too, because the
    // compiler and the C library run no instructions that the count could see.
    if (budget != nullptr && budget->byteLimit != 0 && nsize > oldSize)
    {
        if (OutOfTime(*budget))
        {
            budget->refusedForTime = true;
            return nullptr;
        }
        if (budget->bytesInUse - oldSize + nsize > budget->byteLimit)
        {
            return nullptr;
        }
    }
    char* block = new (std::nothrow) char[nsize];
    if (block == nullptr)
    {
        // Lua counts on a shrink never failing; the old block is big enough.
        return nsize <= oldSize ? ptr : nullptr;
    }
    if (ptr != nullptr)
    {
        std::memcpy(block, ptr, oldSize < nsize ? oldSize : nsize);
        delete[] static_cast<char*>(ptr);
    }
    if (budget != nullptr)
    {
        budget->bytesInUse = budget->bytesInUse - oldSize + nsize;
    }
    return block;
}

namespace LuaSandbox
{
void StartBudget(lua_State* L)
{
    if (LuaBudget* budget = BudgetOf(L))
    {
        budget->instructionsLeft = kInstructionLimit;
        budget->secondsLeft = kSecondsLimit;
        budget->refusedForTime = false;
        lua_sethook(L, CountInstructions, LUA_MASKCOUNT, kHookStep);
    }
}

void Spend(lua_State* L, double instructions)
{
    LuaBudget* budget = BudgetOf(L);
    if (budget == nullptr)
    {
        return;
    }
    if (instructions >= static_cast<double>(budget->instructionsLeft))
    {
        budget->instructionsLeft = -1;
        BudgetSpent(L, "instruction");
    }
    budget->instructionsLeft -= static_cast<long>(instructions);
    if (OutOfTime(*budget))
    {
        BudgetSpent(L, "time");
    }
}

void RestrictLibraries(lua_State* L)
{
    lua_register(L, "dofile", DiscDofile);
    lua_register(L, "loadfile", DiscLoadfile);
    lua_register(L, "require", DiscRequire);
    lua_register(L, "loadstring", TextLoadstring);
    lua_register(L, "load", TextLoad);
    lua_register(L, "print", LogPrint);
    // A userdata finaliser would run unprotected in whatever allocation triggers
    // the collector, so data files get no way to make one.
    lua_pushnil(L);
    lua_setglobal(L, "newproxy");
    RemoveField(L, "debug", "sethook");
    RemoveField(L, "debug", "debug");

    lua_newtable(L);
    lua_setfield(L, LUA_REGISTRYINDEX, kModulesKey);
    lua_newtable(L);
    lua_setfield(L, LUA_REGISTRYINDEX, kAnchorKey);
    // Messages made after a protected call has unwound (Lua's own and ours): kept
    // alive, they need no allocation that the limits could refuse.
    lua_pushliteral(L, "error in error handling");
    lua_setfield(L, LUA_REGISTRYINDEX, kErrorInErrorKey);
    lua_pushstring(L, kTimeUpMessage);
    lua_setfield(L, LUA_REGISTRYINDEX, kTimeUpKey);
    GuardLibraries(L);
}

bool LoadText(lua_State* L, const char* text, std::size_t size, const char* name)
{
    if (IsPrecompiled(text, size))
    {
        lua_pushfstring(L, "%s: precompiled chunks are not accepted", name);
        return false;
    }
    if (size > kMaxChunkBytes)
    {
        lua_pushfstring(L, "%s: chunk too large", name);
        return false;
    }
    int status = 0;
    {
        Guard guard(L);
        status = luaL_loadbuffer(L, text, size, name);
    }
    return NameTheLimit(L, status) == 0;
}

NoRefusals::NoRefusals(lua_State* L) : m_budget(BudgetOf(L)), m_limit(m_budget != nullptr ? m_budget->byteLimit : 0)
{
    if (m_budget != nullptr)
    {
        m_budget->byteLimit = 0;
    }
}

NoRefusals::~NoRefusals()
{
    if (m_budget != nullptr)
    {
        m_budget->byteLimit = m_limit;
    }
}

int ProtectedCall(lua_State* L, int nargs, int nresults)
{
    int status = 0;
    {
        Guard guard(L);
        status = lua_pcall(L, nargs, nresults, 0);
    }
    return NameTheLimit(L, status);
}

bool GetTable(lua_State* L, int index)
{
    index = AbsoluteIndex(L, index);
    if (lua_type(L, index) == LUA_TTABLE)
    {
        if (!lua_getmetatable(L, index))
        {
            lua_rawget(L, index);
            return true;
        }
        lua_pop(L, 1);
    }
    lua_pushcfunction(L, GetTableCall);
    lua_pushvalue(L, index);
    lua_pushvalue(L, -3);
    const int status = ProtectedCall(L, 2, 1);
    if (status != 0)
    {
        vantoPrintf("Lua: reading a value failed: %s\n", lua_isstring(L, -1) ? lua_tostring(L, -1) : "?");
        lua_pop(L, 1);
        lua_pushnil(L);
    }
    lua_remove(L, -2);
    return status == 0;
}

const char* ToStableString(lua_State* L, int index)
{
    index = AbsoluteIndex(L, index);
    if (!lua_isstring(L, index))
    {
        return nullptr;
    }
    lua_getfield(L, LUA_REGISTRYINDEX, kAnchorKey);
    if (lua_istable(L, -1))
    {
        lua_pushvalue(L, index);
        lua_tostring(L, -1);
        lua_pushboolean(L, 1);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
    return lua_tostring(L, index);
}
} // namespace LuaSandbox
