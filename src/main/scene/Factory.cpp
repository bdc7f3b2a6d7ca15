#include "main/scene/Factory.h"

#include "base/vantoAssert.h"
#include "libs/vantoGlScene/Resource.h"
#include "main/io/LuaLibraryGuards.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace glScene
{
namespace
{
void OpenLibrary(lua_State* L, lua_CFunction open)
{
    lua_pushcfunction(L, open);
    lua_call(L, 0, 0);
}
} // namespace

// Scene scripts get the string, table and math libraries only (guarded as for data files), and run under the
// sandbox's limits.
Factory::Factory(World& world) : m_world(world), m_l(lua_newstate(lua_allocCallback, &m_budget))
{
    VANTO_ASSERT(m_l != nullptr);
    if (m_l == nullptr)
        return;
    OpenLibrary(m_l, luaopen_string);
    OpenLibrary(m_l, luaopen_table);
    OpenLibrary(m_l, luaopen_math);
    LuaSandbox::GuardLibraries(m_l);
    RegisterFunctions(m_l, *this);
    m_resolveWorlds.push_back(&m_world);
    lua_settop(m_l, 0);
}

Factory::~Factory()
{
    if (m_l != nullptr)
        lua_close(m_l);
}

bool Factory::Load(const void* data, unsigned long size, const char* name)
{
    const char* text = static_cast<const char*>(data);
    VANTO_ASSERT_MSG(text[size] == 0, "str [size] == 0");
    if (m_l == nullptr)
        return false;
    m_chunkName = name != nullptr ? name : "";
    if (size == 0)
    {
        Report("no script (the file is empty or missing)");
        return false;
    }
    // Each scene file gets the whole budget: its compilation, its run and the scene functions it calls.
    LuaSandbox::StartBudget(m_l);
    bool ok = LuaSandbox::LoadText(m_l, text, size, m_chunkName.c_str());
    if (ok)
        ok = LuaSandbox::ProtectedCall(m_l, 0, 0) == 0;
    if (!ok)
        Report("lua error: %s", lua_isstring(m_l, -1) ? lua_tostring(m_l, -1) : "(no message)");
    lua_settop(m_l, 0);
    return ok;
}

void Factory::Report(const char* format, ...)
{
    char message[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof(message), format, args);
    va_end(args);
    std::printf("scene %s: %s\n", m_chunkName.c_str(), message);
}

void FactoryLoadUserData(Factory& factory, UserDataResource& data)
{
    // Four zero bytes after the copy: the chunk must end in a zero byte. A script that came with no bytes is
    // loaded as empty, which is reported.
    const unsigned long size = data.m_data != nullptr ? data.m_size : 0;
    std::vector<char> buf(size + 4, 0);
    if (size > 0)
        std::memcpy(buf.data(), data.m_data, size);
    factory.Load(buf.data(), size, data.m_filename.empty() ? data.m_name.c_str() : data.m_filename.c_str());
}
} // namespace glScene
