#include "main/io/LoadLua.h"
#include "main/io/LuaWrapper.h"

#include "support/ScratchDisc.h"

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
        [&] { m_lua.GlobalExists("Settings"); },
        [&] { m_lua.GetStringGlobal("Number"); },
        [&] { m_lua.FieldExists("count"); },
        [&] { m_lua.GetStringField("count"); },
        [&] { m_lua.GetNumberField("digits"); },
        [&] { m_lua.GetBooleanField("flag"); },
        [&] { m_lua.GetSizeOfTableField("list"); },
        [&] { m_lua.PushTableField("count"); },
        [&] { m_lua.ArrayFieldIsString(1); },
        [&] { m_lua.GetStringArrayField(1); },
        [&] { m_lua.GetNumberArrayField(1); },
        [&] { m_lua.PushTableIndex(5); },
        [&] { m_lua.GetNumberIndex(1); },
        [&] { m_lua.TableSize(); },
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
        "Config = {",                                            // does not compile
        "error('broken')",                                       // fails while running
        "while true do end",                                     // never ends
        "local function f() return f() end f()",                 // endless tail calls
        "local t = {} while true do t[#t + 1] = t end",          // grows without end
        "local s = 'x' for i = 1, 40 do s = s .. s end",         // one huge string
        "io.open('/etc/hostname')",                              // io is not there
        "os.execute('true')",                                    // neither is os
        "require('os')",                                         // nor as a module
        "package.loadlib('libc.so.6', 'system')",                // nor package
        "dofile('/etc/hostname')",                               // host files are out of reach
        "assert(loadfile('../../etc/hostname'))",                //   also by a relative path
        "assert(loadstring(string.dump(function() end)))()",     // no precompiled chunks
        "debug.sethook() while true do end",                     // the guard stays
        "coroutine.wrap(function() while true do end end)()",    //   also in coroutines
        "while true do pcall(function() while true do end end) end", // and it cannot be caught
        "pcall(function() while true do pcall(error) end end) while true do end",
        "string.rep('x', 1e9)",                                  // memory is limited inside C functions too
        "debug.debug()",                                         // no reading standard input
        "getmetatable(newproxy(true)).__gc = error",             // no finalisers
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
    LuaWrapper lua;
    LoadLua(&lua, "game/missing.lua");
    LoadLua(&lua, "game/binary.lua");
    LoadLua(&lua, "game/partial.lua");
    EXPECT_TRUE(lua.GlobalExists("First"));
    EXPECT_FALSE(lua.GlobalExists("Second"));
}
