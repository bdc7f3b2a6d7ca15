#pragma once

#include <cstddef>

struct lua_State;

// Limits of one Lua state that runs disc data. Data files are small; a file that
// loops for ever or grows without end is stopped with a Lua error instead of
// hanging or exhausting the heap. The state's allocator user data points here.
// The byte limit holds only inside ProtectedCall: outside it a refused block
// would raise an error that nothing catches.
struct LuaBudget
{
    std::size_t bytesInUse = 0;
    std::size_t byteLimit = 0; // 0: no limit
    long instructionsLeft = 0;
};

// Lua's allocator over the program heap. `ud` is a LuaBudget or null.
void* lua_allocCallback(void* ud, void* ptr, std::size_t osize, std::size_t nsize);

namespace LuaSandbox
{
constexpr std::size_t kByteLimit = 64u * 1024u * 1024u;
constexpr long kInstructionLimit = 20000000;

// Gives the state a full instruction budget and counts VM instructions against it
// (also installs the count). `L` must use lua_allocCallback with a LuaBudget.
void ResetInstructionBudget(lua_State* L);

// lua_pcall under both limits of the state's budget.
int ProtectedCall(lua_State* L, int nargs, int nresults);

// Replaces the base library's file and chunk loaders with forms that read only
// disc files and accept only source text (precompiled chunks are refused: the
// 5.1 loader does not verify them). Removes the debug functions that would let a
// script lift the instruction guard or read standard input, and newproxy, whose
// finalisers would run outside any protection.
void RestrictLibraries(lua_State* L);

// Compiles source text as one chunk. On success the function is pushed, otherwise
// the error message; either way the stack grows by one.
bool LoadText(lua_State* L, const char* text, std::size_t size, const char* name);

// t[k] with the table at `index` and the key on top, replaced by the value. Plain
// tables are read raw; a metamethod runs protected and under the instruction
// guard, and an error in it reads as nil.
void GetTable(lua_State* L, int index);

// A string that outlives the stack slot it was read from: numbers converted to
// text are kept alive in the registry for the state's life.
const char* ToStableString(lua_State* L, int index);
} // namespace LuaSandbox
