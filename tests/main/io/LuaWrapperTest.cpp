#include "main/io/LoadLua.h"
#include "main/io/LuaSandbox.h"
#include "main/io/LuaWrapper.h"

#include "support/host/ScratchDisc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

extern "C" {
#include <lua.h>
}

namespace
{
const char kData[] = R"(
Settings = {
    count = 12,
    digits = "12",
    letters = "abc",
    flag = true,
    off = false,
    empty = {},
    list = { 10, "twenty", { inner = 3 } },
    sub = { name = "sub" },
}
Title = "Trillo"
Number = 7
)";

class LuaWrapperTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_lua.LoadBuffer(kData, std::strlen(kData), "data")); }

    int Top() { return lua_gettop(m_lua.GetLuaState()); }

    LuaWrapper m_lua;
};
} // namespace

TEST_F(LuaWrapperTest, TypedGettersFollowLuaConversions)
{
    EXPECT_TRUE(m_lua.GlobalExists("Settings"));
    EXPECT_FALSE(m_lua.GlobalExists("Missing"));
    EXPECT_STREQ(m_lua.GetStringGlobal("Title"), "Trillo");
    EXPECT_STREQ(m_lua.GetStringGlobal("Number"), "7");
    EXPECT_EQ(m_lua.GetStringGlobal("Settings"), nullptr);

    ASSERT_FALSE(m_lua.PushGlobalTable("Settings")); // false: it is a table
    EXPECT_TRUE(m_lua.FieldExists("count"));
    EXPECT_FALSE(m_lua.FieldExists("missing"));
    EXPECT_FLOAT_EQ(m_lua.GetNumberField("count"), 12.0f);
    EXPECT_FLOAT_EQ(m_lua.GetNumberField("digits"), 12.0f);
    EXPECT_FLOAT_EQ(m_lua.GetNumberField("letters"), 0.0f);
    EXPECT_STREQ(m_lua.GetStringField("count"), "12");
    EXPECT_EQ(m_lua.GetStringField("missing"), nullptr);
    EXPECT_TRUE(m_lua.GetBooleanField("flag"));
    EXPECT_FALSE(m_lua.GetBooleanField("off"));
    EXPECT_FALSE(m_lua.GetBooleanField("missing"));
    EXPECT_EQ(m_lua.GetSizeOfTableField("missing"), 0xFFFFFFFFu);
    EXPECT_EQ(m_lua.GetSizeOfTableField("count"), 0xFFFFFFFFu);
    EXPECT_EQ(m_lua.GetSizeOfTableField("empty"), 0u);
    EXPECT_EQ(m_lua.GetSizeOfTableField("list"), 3u);

    ASSERT_TRUE(m_lua.PushTableField("list"));
    EXPECT_EQ(m_lua.TableSize(), 3u);
    EXPECT_FLOAT_EQ(m_lua.GetNumberArrayField(1), 10.0f);
    EXPECT_FLOAT_EQ(m_lua.GetNumberArrayField(0), 0.0f); // arrays count from 1
    EXPECT_FLOAT_EQ(m_lua.GetNumberIndex(1), 10.0f);
    EXPECT_TRUE(m_lua.ArrayFieldIsString(2));
    EXPECT_TRUE(m_lua.ArrayFieldIsString(1)); // a number reads as its text
    EXPECT_FALSE(m_lua.ArrayFieldIsString(3));
    EXPECT_FALSE(m_lua.ArrayFieldIsString(4));
    EXPECT_STREQ(m_lua.GetStringArrayField(2), "twenty");
    EXPECT_FALSE(m_lua.PushTableIndex(0)); // reads item 1, a number
    ASSERT_TRUE(m_lua.PushTableIndex(2));  // reads item 3
    EXPECT_FLOAT_EQ(m_lua.GetNumberField("inner"), 3.0f);
    m_lua.Pop();
    m_lua.Pop();
    m_lua.Pop();
    EXPECT_EQ(Top(), 0);

    EXPECT_TRUE(m_lua.PushGlobalTable("Title")); // true: not a table, but pushed all the same
    EXPECT_EQ(Top(), 1);
    EXPECT_EQ(m_lua.TableSize(), 0xFFFFFFFFu);
    EXPECT_EQ(m_lua.GetStringArrayField(1), nullptr);
    EXPECT_FLOAT_EQ(m_lua.GetNumberIndex(1), 0.0f);
    m_lua.Pop();
}

TEST_F(LuaWrapperTest, EveryGetterLeavesTheStackAsItFoundIt)
{
    ASSERT_FALSE(m_lua.PushGlobalTable("Settings"));
    const std::function<void()> getters[] = {
        [&] { m_lua.GlobalExists("Settings"); },    [&] { m_lua.GetStringGlobal("Number"); },
        [&] { m_lua.FieldExists("count"); },        [&] { m_lua.GetStringField("count"); },
        [&] { m_lua.GetNumberField("digits"); },    [&] { m_lua.GetBooleanField("flag"); },
        [&] { m_lua.GetSizeOfTableField("list"); }, [&] { m_lua.PushTableField("count"); },
        [&] { m_lua.ArrayFieldIsString(1); },       [&] { m_lua.GetStringArrayField(1); },
        [&] { m_lua.GetNumberArrayField(1); },      [&] { m_lua.PushTableIndex(5); },
        [&] { m_lua.GetNumberIndex(1); },           [&] { m_lua.TableSize(); },
    };
    for (const auto& getter : getters)
    {
        const int before = Top();
        getter();
        EXPECT_EQ(Top(), before);
    }
    m_lua.Pop();
}

TEST(LuaWrapperDeathTest, StackMisuseStopsTheDebugProgram)
{
    LuaWrapper lua;
    EXPECT_DEATH(lua.FieldExists("x"), "lua_type\\(L, -1\\) == 5");
    EXPECT_DEATH(lua.Pop(), "Lua stack error");
}

// Whatever a data file does, the program keeps running and reads defaults.
TEST(LuaSandboxTest, HostileScriptsFailWithoutHarm)
{
    const char* const kScripts[] = {
        "Config = {",                                                // does not compile
        "error('broken')",                                           // fails while running
        "while true do end",                                         // never ends
        "local function f() return f() end f()",                     // endless tail calls
        "local t = {} while true do t[#t + 1] = t end",              // grows without end
        "local s = 'x' for i = 1, 40 do s = s .. s end",             // one huge string
        "io.open('/etc/hostname')",                                  // io is not there
        "os.execute('true')",                                        // neither is os
        "require('os')",                                             // nor as a module
        "package.loadlib('libc.so.6', 'system')",                    // nor package
        "dofile('/etc/hostname')",                                   // host files are out of reach
        "assert(loadfile('../../etc/hostname'))",                    //   also by a relative path
        "assert(loadstring(string.dump(function() end)))()",         // no precompiled chunks
        "debug.sethook() while true do end",                         // the guard stays
        "coroutine.wrap(function() while true do end end)()",        //   also in coroutines
        "while true do pcall(function() while true do end end) end", // and it cannot be caught
        "pcall(function() while true do pcall(error) end end) while true do end",
        "string.rep('x', 1e9)",                                          // memory is limited inside C functions too
        "debug.debug()",                                                 // no reading standard input
        "getmetatable(newproxy(true)).__gc = error",                     // no finalisers
        "string.find(string.rep('a', 40), string.rep('a*', 40) .. 'b')", // backtracking inside C
        "string.find(string.rep('a', 1e5), string.rep('a', 5e4) .. 'b', 1, true)", // a plain search too long
        "string.match('x', string.rep('(x)', 100))",                               // a pattern past its size
        "string.rep('ab', 1e6)",                                                   // a repeat past its length
        // 200,000 strings alike in every byte that Lua hashes: memory runs out long before the interning would end
        "local t, pad = {}, string.rep('x', 600) for i = 1, 200000 do t[i] = string.format('%06d', i) .. pad end",
    };
    for (const char* script : kScripts)
    {
        LuaWrapper lua;
        EXPECT_FALSE(lua.LoadBuffer(script, std::strlen(script), "hostile")) << script;
        EXPECT_FALSE(lua.GlobalExists("Config")) << script;
    }
}

TEST(LuaSandboxTest, MetamethodsThatMisbehaveReadAsNil)
{
    const char kScript[] = R"(
Looping = setmetatable({}, { __index = function() while true do end end })
Failing = setmetatable({}, { __index = function() error('no') end })
Inherited = setmetatable({}, { __index = { size = 4 } })
)";
    LuaWrapper lua;
    ASSERT_TRUE(lua.LoadBuffer(kScript, std::strlen(kScript), "meta"));
    for (const char* name : {"Looping", "Failing"})
    {
        ASSERT_FALSE(lua.PushGlobalTable(name));
        EXPECT_FALSE(lua.FieldExists("size")) << name;
        EXPECT_EQ(lua.GetStringField("size"), nullptr) << name;
        lua.Pop();
    }
    ASSERT_FALSE(lua.PushGlobalTable("Inherited"));
    EXPECT_FLOAT_EQ(lua.GetNumberField("size"), 4.0f);
    lua.Pop();
}

int MakeANewString(lua_State* L)
{
    lua_pushstring(L, "another string nobody has made before");
    return 1;
}

// As a scene function runs: its own allocations go through whatever the budget says (here, everything used), and
// what it calls protected is refused again.
int UnderASpentBudget(lua_State* L)
{
    LuaBudget& budget = *static_cast<LuaBudget*>(lua_touserdata(L, lua_upvalueindex(1)));
    budget.bytesInUse += LuaSandbox::kByteLimit;
    int inner = 0;
    {
        LuaSandbox::NoRefusals noRefusals(L);
        lua_pushstring(L, "a string nobody has made before");
        lua_pushcfunction(L, MakeANewString);
        inner = LuaSandbox::ProtectedCall(L, 0, 1);
    }
    budget.bytesInUse -= LuaSandbox::kByteLimit;
    lua_pushboolean(L, inner == LUA_ERRMEM);
    return 1;
}

// A C function that holds memory of its own must not meet a Lua error, which would unwind past its destructors.
TEST(LuaSandboxTest, AFunctionWithoutRefusalsGetsItsBytesAndWhatItCallsIsLimitedAgain)
{
    LuaBudget budget;
    lua_State* L = lua_newstate(lua_allocCallback, &budget);
    ASSERT_NE(L, nullptr);
    LuaSandbox::StartBudget(L);
    lua_pushlightuserdata(L, &budget);
    lua_pushcclosure(L, UnderASpentBudget, 1);
    ASSERT_EQ(LuaSandbox::ProtectedCall(L, 0, 1), 0) << lua_tostring(L, -1);
    EXPECT_TRUE(lua_toboolean(L, -1)) << "the protected call inside was refused";
    lua_close(L);
}

// 50,000 strings of 32 bytes that differ only in bytes Lua does not hash all land in one chain of the string table,
// so each new one is compared with all before it: well inside memory and instructions, but seconds of work in C.
TEST(LuaSandboxTest, CollidingStringsStopAtTheTimeLimit)
{
    const char kScript[] = R"(
local d, head, t, n = {}, string.rep('x', 22), {}, 0
for i = 0, 9 do d[i + 1] = tostring(i) end
for a = 1, 10 do for b = 1, 10 do for c = 1, 10 do for e = 1, 10 do for f = 1, 5 do
    n = n + 1
    t[n] = head .. d[a] .. 'x' .. d[b] .. 'x' .. d[c] .. 'x' .. d[e] .. 'x' .. d[f] .. 'x'
end end end end end
Done = true
)";
    LuaWrapper lua;
    EXPECT_FALSE(lua.LoadBuffer(kScript, std::strlen(kScript), "colliding"));
    EXPECT_NE(std::string(lua_tostring(lua.GetLuaState(), -1)).find("time limit reached"), std::string::npos)
        << lua_tostring(lua.GetLuaState(), -1);
    EXPECT_FALSE(lua.GlobalExists("Done"));
}

// A file's load and every read of its tables share one budget: a table whose every field costs nearly all of it
// gives one field, then defaults.
TEST(LuaSandboxTest, ReadsShareTheFilesBudget)
{
    const char kScript[] = R"(
Skin = setmetatable({}, { __index = function() local n = 0 for i = 1, 9000000 do n = n + 1 end return n end })
)";
    LuaWrapper lua;
    ASSERT_TRUE(lua.LoadBuffer(kScript, std::strlen(kScript), "skin"));
    ASSERT_FALSE(lua.PushGlobalTable("Skin"));
    EXPECT_FLOAT_EQ(lua.GetNumberField("first"), 9000000.0f);
    for (const char* field : {"second", "third", "fourth", "fifth", "sixth", "seventh", "eighth", "ninth"})
        EXPECT_FLOAT_EQ(lua.GetNumberField(field), 0.0f) << field;
    lua.Pop();
    // The next file gets a fresh budget.
    const char kNext[] = "Next = Skin.any";
    EXPECT_TRUE(lua.LoadBuffer(kNext, std::strlen(kNext), "next"));
    EXPECT_STREQ(lua.GetStringGlobal("Next"), "9000000");
}

// The guarded library functions still do their ordinary work.
TEST(LuaSandboxTest, GuardedLibraryFunctionsWork)
{
    const char kScript[] = R"(
local text = string.rep('  word  and   words ', 2000)
assert(select(2, text:gsub('%s+', ' ')) == 6001)
assert(('  trim me  '):match('^%s*(.-)%s*$') == 'trim me')
assert(string.find('a.b', '.', 1, true) == 2)
assert(string.find(text, 'words', 1, true) == 15)
local count = 0
for word in ('one two three'):gmatch('%a+') do count = count + 1 end
assert(count == 3)
assert(('key = value'):match('^(%w+)%s*=%s*(%w+)$') == 'key')
assert(('f(a(b)c)'):find('%b()') == 2)
assert(string.find(string.rep('a', 2000), 'a*b') == nil) -- quadratic, but small enough
assert(string.rep('ab', 3) == 'ababab' and string.rep('', 2^52) == '' and string.rep('x', -1) == '')
local t = { 5, 3, 9, 1 }
table.sort(t)
assert(t[1] == 1 and t[4] == 9)
table.sort(t, function(a, b) return a > b end)
assert(t[1] == 9 and t[4] == 1)
Done = true
)";
    LuaWrapper lua;
    EXPECT_TRUE(lua.LoadBuffer(kScript, std::strlen(kScript), "library")) << lua_tostring(lua.GetLuaState(), -1);
    EXPECT_TRUE(lua.GlobalExists("Done"));
}

TEST(LuaSandboxTest, ChunkLoadersReachDiscFiles)
{
    ScratchDisc disc;
    disc.Write("game/shared.lua", "Shared = (Shared or 0) + 1\n");
    disc.Write("game/lib/module.lua", "Loaded = (Loaded or 0) + 1\nreturn { value = 5 }\n");
    disc.Write("game/main.lua", "dofile('game/shared.lua')\n"
                                "assert(loadfile('game/shared.lua'))()\n"
                                "local a = require('game.lib.module')\n"
                                "local b = require('game.lib.module')\n"
                                "Value = a.value + b.value\n");
    LuaWrapper lua;
    LoadLua(&lua, "game/main.lua");
    EXPECT_STREQ(lua.GetStringGlobal("Shared"), "2");
    EXPECT_STREQ(lua.GetStringGlobal("Loaded"), "1"); // a module runs once
    EXPECT_STREQ(lua.GetStringGlobal("Value"), "10");
}

TEST(LuaSandboxTest, PrintGoesToTheLog)
{
    const char kScript[] = "print('volume', 3, nil)";
    LuaWrapper lua;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(lua.LoadBuffer(kScript, std::strlen(kScript), "print"));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("volume\t3\tnil\n"), std::string::npos);
}

TEST(LoadLuaTest, MissingOrFailingFilesLeaveTheStateAsTheyLeftIt)
{
    ScratchDisc disc;
    disc.Write("game/partial.lua", "First = 1\nerror('stop')\nSecond = 2\n");
    disc.Write("game/binary.lua", std::string("\x1bLua\x51", 5));
    disc.Write("game/huge.lua", "Huge = 1\n--" + std::string(200 * 1024, 'x') + "\n");
    LuaWrapper lua;
    LoadLua(&lua, "game/missing.lua");
    LoadLua(&lua, "game/binary.lua");
    testing::internal::CaptureStdout();
    LoadLua(&lua, "game/huge.lua");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("game/huge.lua: chunk too large"), std::string::npos);
    LoadLua(&lua, "game/partial.lua");
    EXPECT_TRUE(lua.GlobalExists("First"));
    EXPECT_FALSE(lua.GlobalExists("Second"));
    EXPECT_FALSE(lua.GlobalExists("Huge"));
}
