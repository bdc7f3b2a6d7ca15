/*
 * Defines the global switches and tuning values and fills them from the Lua table Config.
 * LoadConfig runs the script first and then passes each key to ReadFlag or ReadNumber, which write
 * the default and replace it only if the key exists.
 */
#include "main/config/Config.h"

#include "base/vantoPrintf.h"
#include "main/io/LoadLua.h"
#include "main/io/LuaWrapper.h"

// These initial values must agree with the defaults passed in LoadConfig: they are what remains
// when Config is absent or not a table.
bool g_DrawProfiler = false;
bool g_DrawSafeZone = false;
bool g_FPS = false;
bool g_AllStringsW = false;
float g_AmplitudeThreshold = 0.0f;
float g_minLeadInTime = 0.1f;

namespace
{
void ReadFlag(LuaWrapper& lua, const char* key, bool& value, bool defaultValue)
{
    value = defaultValue;
    if (lua.FieldExists(key))
    {
        value = lua.GetBooleanField(key);
    }
}

void ReadNumber(LuaWrapper& lua, const char* key, float& value, float defaultValue)
{
    value = defaultValue;
    if (lua.FieldExists(key))
    {
        value = lua.GetNumberField(key);
    }
}
} // namespace

void LoadConfig()
{
    vantoPrintf("LoadConfig\n");
    LuaWrapper lua;
    LoadLua(&lua, "game/Config.lua");
    if (lua.GlobalExists("Config"))
    {
        // Only a table can be read key by key; anything else keeps the defaults.
        if (!lua.PushGlobalTable("Config"))
        {
            ReadFlag(lua, "draw_profiler", g_DrawProfiler, false);
            ReadFlag(lua, "draw_safe_zone", g_DrawSafeZone, false);
            ReadFlag(lua, "draw_FPS", g_FPS, false);
            ReadFlag(lua, "all_strings_W", g_AllStringsW, false);
            ReadNumber(lua, "amplitude_threshold", g_AmplitudeThreshold, 0.0f);
            ReadNumber(lua, "minLeadInTime", g_minLeadInTime, 0.1f);
        }
        lua.Pop();
    }
    vantoPrintf("LoadConfig exits\n");
}
