/*
 * Checks how LoadConfig fills six global settings from the Config table of game/Config.lua. The
 * tests first scramble the globals, then load and compare, so a setting that was reset to its
 * default can be told from one that was not touched. A readable table puts missing keys back to
 * their defaults, while a script that yields no table leaves the globals as they were.
 */
#include "main/config/Config.h"

#include "support/host/ScratchDisc.h"

#include <gtest/gtest.h>

namespace
{
// Starting values that differ from every default, so that a key left alone shows.
void Scramble()
{
    g_DrawProfiler = true;
    g_DrawSafeZone = true;
    g_FPS = true;
    g_AllStringsW = true;
    g_AmplitudeThreshold = 9.0f;
    g_minLeadInTime = 9.0f;
}

void ExpectDefaults()
{
    EXPECT_FALSE(g_DrawProfiler);
    EXPECT_FALSE(g_DrawSafeZone);
    EXPECT_FALSE(g_FPS);
    EXPECT_FALSE(g_AllStringsW);
    EXPECT_FLOAT_EQ(g_AmplitudeThreshold, 0.0f);
    EXPECT_FLOAT_EQ(g_minLeadInTime, 0.1f);
}

class ConfigTest : public ::testing::Test
{
protected:
    // Other tests read these globals.
    void TearDown() override
    {
        g_DrawProfiler = g_DrawSafeZone = g_FPS = g_AllStringsW = false;
        g_AmplitudeThreshold = 0.0f;
        g_minLeadInTime = 0.1f;
    }
};
} // namespace

TEST_F(ConfigTest, SampleDiscHoldsTheDefaults)
{
    Scramble();
    LoadConfig();
    ExpectDefaults();
}

TEST_F(ConfigTest, KeysOverrideTheirDefaultsOneByOne)
{
    ScratchDisc disc;
    disc.Write("game/Config.lua", "Config = { draw_FPS = true, minLeadInTime = '0.5', all_strings_W = 0 }");
    Scramble();
    LoadConfig();
    EXPECT_TRUE(g_FPS);
    EXPECT_FLOAT_EQ(g_minLeadInTime, 0.5f); // a numeric string counts as a number
    EXPECT_TRUE(g_AllStringsW);             // Lua truth: 0 is true
    EXPECT_FALSE(g_DrawProfiler);
    EXPECT_FALSE(g_DrawSafeZone);
    EXPECT_FLOAT_EQ(g_AmplitudeThreshold, 0.0f);
}

TEST_F(ConfigTest, WithoutAReadableTableEveryValueStays)
{
    // Three ways to end up without a table: Config is never assigned, Config is a number, and a
    // missing closing brace keeps the script from compiling.
    const char* const kFiles[] = {
        "-- no table",
        "Config = 5",
        "Config = { draw_FPS = true",
    };
    for (const char* file : kFiles)
    {
        ScratchDisc disc;
        disc.Write("game/Config.lua", file);
        Scramble();
        LoadConfig();
        EXPECT_TRUE(g_DrawProfiler) << file;
        EXPECT_FLOAT_EQ(g_minLeadInTime, 9.0f) << file;
    }
}
