/*
 * Reads a Lua file from the disc and runs it through the wrapper, turning each failure into a log
 * line and false.
 */
#include "main/io/LoadLua.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "main/io/GameFile.h"
#include "main/io/LuaWrapper.h"

#include <string>

extern "C" {
#include <lua.h>
}

bool LoadLua(LuaWrapper* wrapper, const char* path)
{
    VANTO_ASSERT(wrapper != nullptr);
    VANTO_ASSERT(path != nullptr);
    if (wrapper == nullptr || path == nullptr)
    {
        return false;
    }
    std::string text;
    // The extra byte lets an oversized file arrive longer than kMaxChunkBytes, not cut to a
    // permitted length.
    if (!ReadGameFile(path, text, LuaSandbox::kMaxChunkBytes + 1))
    {
        vantoPrintf("Lua file '%s' not found\n", path);
        return false;
    }
    if (!wrapper->LoadBuffer(text.data(), text.size(), path))
    {
        lua_State* L = wrapper->GetLuaState();
        // An error value need not be a string.
        vantoPrintf("Lua file '%s' failed: %s\n", path, lua_isstring(L, -1) ? lua_tostring(L, -1) : "(no message)");
        return false;
    }
    return true;
}
