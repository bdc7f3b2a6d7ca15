/*
 * Checks reading Lua tables through dotted paths. GetTable selects a table by its path, and the
 * GetInt and GetFloat calls that follow read fields of that table by name or by index, giving the
 * caller's default when there is no usable number. The tests also check that the Lua stack is
 * empty again afterwards, since the interface shares its state with the wrapper that loaded the
 * data.
 */
#include "main/io/LuaTableIface.h"
#include "main/io/LuaWrapper.h"

#include <gtest/gtest.h>

#include <cstring>

extern "C" {
#include <lua.h>
}

namespace
{
// In pages, item 2 mixes a named field with a positional one, so 7.5 sits at index 1 of that inner
// table. The global x has the same name as the inner x, which exposes a read from the wrong table.
const char kBonusTable[] = R"(
Bonus = {
    rate = 2.9,
    negative = -2.9,
    digits = "12",
    huge = 1e30,
    ["0"] = { zero = 1 },
    pages = { 11, { x = 4, 7.5 }, 13 },
}
NotATable = 5
x = 99
)";

class LuaTableIfaceTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_lua.LoadBuffer(kBonusTable, std::strlen(kBonusTable), "bonus")); }

    LuaWrapper m_lua;
    LuaTableIface m_iface{m_lua.GetLuaState()};
};
} // namespace

TEST_F(LuaTableIfaceTest, PathsWalkNamesAndIndices)
{
    struct PathCase
    {
        const char* path;
        bool found;
    };
    // A path is found only if it ends at a table: "Bonus.pages.1" exists but holds the number 11.
    // "Bonus.0" is found through the string key "0", as the table has no numeric key 0.
    const PathCase kPaths[] = {
        {"Bonus", true},          {"Bonus.pages", true},    {"Bonus.pages.2", true},
        {"Bonus.pages.1", false}, {"Bonus.0", true},        {"Missing", false},
        {"NotATable.x", false},   {"Bonus.pages.9", false}, {"Bonus.missing", false},
    };
    for (const PathCase& c : kPaths)
    {
        EXPECT_EQ(m_iface.GetTable(c.path), c.found) << c.path;
        EXPECT_EQ(lua_gettop(m_lua.GetLuaState()), 0) << c.path;
    }
}

TEST_F(LuaTableIfaceTest, GettersTakeOnlyNumbersAndTruncateTowardZero)
{
    ASSERT_TRUE(m_iface.GetTable("Bonus"));
    EXPECT_FLOAT_EQ(m_iface.GetFloat("rate", -1.0f), 2.9f);
    EXPECT_EQ(m_iface.GetInt("rate", -1), 2);
    EXPECT_EQ(m_iface.GetInt("negative", 0), -2);
    EXPECT_FLOAT_EQ(m_iface.GetFloat("digits", -1.0f), -1.0f); // a string is not a number here
    EXPECT_EQ(m_iface.GetInt("missing", 42), 42);
    // 1e30 does not fit an int, so the result is held at the largest one, 2147483647.
    EXPECT_EQ(m_iface.GetInt("huge", 0), 2147483647);

    ASSERT_TRUE(m_iface.GetTable("Bonus.pages"));
    EXPECT_EQ(m_iface.GetInt(1u, -1), 11);
    EXPECT_EQ(m_iface.GetInt(3u, -1), 13);
    EXPECT_EQ(m_iface.GetInt(2u, -1), -1); // a table
    EXPECT_EQ(m_iface.GetInt(9u, -1), -1);
    ASSERT_TRUE(m_iface.GetTable("Bonus.pages.2"));
    EXPECT_EQ(m_iface.GetInt("x", -1), 4);
    EXPECT_FLOAT_EQ(m_iface.GetFloat(1u, -1.0f), 7.5f);
    EXPECT_FLOAT_EQ(m_iface.GetFloat(0u, -1.0f), -1.0f); // index 0 is the table itself
    EXPECT_EQ(lua_gettop(m_lua.GetLuaState()), 0);
}

// A path that leads nowhere must not read the same name somewhere else.
TEST_F(LuaTableIfaceTest, BrokenPathGivesTheDefault)
{
    EXPECT_FALSE(m_iface.GetTable("Missing.pages"));
    // The global x is 99, so -1 proves that a failed path does not fall back to the globals.
    EXPECT_EQ(m_iface.GetInt("x", -1), -1);
    EXPECT_FALSE(m_iface.GetTable("Bonus.missing"));
    // Bonus does have a rate of 2.9; the default shows that a path failing at its last step does
    // not leave its parent selected.
    EXPECT_EQ(m_iface.GetInt("rate", -1), -1);
    EXPECT_EQ(lua_gettop(m_lua.GetLuaState()), 0);
}

TEST_F(LuaTableIfaceTest, EmptyPathReadsGlobals)
{
    EXPECT_TRUE(m_iface.GetTable(""));
    EXPECT_EQ(m_iface.GetInt("x", -1), 99);
}

TEST(LuaTableIfaceDeathTest, OverlongPathStopsTheDebugProgram)
{
    LuaWrapper lua;
    LuaTableIface iface(lua.GetLuaState());
    const std::string path(200, 'a');
    EXPECT_DEATH(iface.GetTable(path.c_str()), "kMaxTableNameSize");
}
