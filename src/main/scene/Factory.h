#pragma once

#include "libs/vantoGlScene/World.h"
#include "main/io/LuaSandbox.h"

#include <string>

struct lua_State;

namespace glScene
{
class Script;
class UserDataResource;

// Binds a private Lua state to one world and offers scene scripts the functions that build components and
// commands in it. Names are resolved across m_resolveWorlds in order, the factory's own world first; callers
// append further worlds. Faults in the data are reported one line each, naming the chunk, and the rest is built.
class Factory
{
public:
    explicit Factory(World& world);
    ~Factory();
    Factory(const Factory&) = delete;
    Factory& operator=(const Factory&) = delete;

    // Runs one chunk of scene script; the byte after it must be 0. `name` names the chunk in reports.
    // False when the chunk failed to compile or stopped on an error (what it built before that stays).
    bool Load(const void* data, unsigned long size, const char* name = "scene chunk");

    // One line on the console: the chunk being run, then the fault.
    void Report(const char* format, ...) __attribute__((format(printf, 2, 3)));

    World& m_world;
    WorldList m_resolveWorlds;

private:
    // Before the state: the state's allocator counts into it from the first block.
    LuaBudget m_budget;

public:
    lua_State* m_l;
    // The script that new commands join; null when none is open.
    Script* m_openScript = nullptr;
    // What one factory may create: a script that loops on making nodes stops here instead of hanging the load.
    static const int kMaxObjects = 10000;
    int m_objectsMade = 0;

private:
    std::string m_chunkName;
};

// Runs the bytes of a user-data resource as a chunk; nothing when it holds none.
void FactoryLoadUserData(Factory& factory, UserDataResource& data);

// The scene functions, registered into a factory's state.
void RegisterFunctions(lua_State* L, Factory& factory);
} // namespace glScene
