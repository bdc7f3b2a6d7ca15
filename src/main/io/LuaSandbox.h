#pragma once

#include <cstddef>

struct lua_State;

// Limits of one Lua state that runs disc data. Data files are small; a file that
// loops for ever, grows without end or keeps the C library busy is stopped with a
// Lua error instead of hanging or exhausting the heap. One budget serves a whole
// file: its compilation, its run and every later read of its tables (metamethods
// included) spend from it. The state's allocator user data points here.
// Memory and time are enforced only inside guarded stretches (compiling and
// protected calls): outside them a refused block would raise an error that
// nothing catches.
struct LuaBudget
{
    std::size_t bytesInUse = 0;
    std::size_t byteLimit = 0; // 0: no limit (outside guarded stretches)
    long instructionsLeft = 0;
    double secondsLeft = 0.0;  // running time left, counted only while guarded
    double guardStarted = 0.0; // when the outermost guarded stretch began
    int guardDepth = 0;
    bool refusedForTime = false; // a block was refused because the time was up
};

// Lua's allocator over the program heap. `ud` is a LuaBudget or null.
void* lua_allocCallback(void* ud, void* ptr, std::size_t osize, std::size_t nsize);

namespace LuaSandbox
{
// What the disc's data files need, many times over.
constexpr std::size_t kByteLimit = 4u * 1024u * 1024u;
constexpr std::size_t kMaxChunkBytes = 128u * 1024u;
constexpr long kInstructionLimit = 20000000;
constexpr double kSecondsLimit = 1.5;

// Gives the state a fresh budget for the file or script about to be loaded and
// counts VM instructions against it. `L` must use lua_allocCallback with a LuaBudget.
void StartBudget(lua_State* L);

// For C functions whose work the instruction count cannot see: takes `instructions`
// from the budget and raises a Lua error once the budget is spent.
void Spend(lua_State* L, double instructions);

// A C function called from a script that holds memory of its own (strings, vectors) must not meet a Lua error:
// Lua unwinds with longjmp, past its destructors. While this lives the state's allocations are not refused, so
// reading fields and converting numbers cannot fail; a protected call made meanwhile (GetTable's metamethods) is
// under the budget again.
class NoRefusals
{
public:
    explicit NoRefusals(lua_State* L);
    ~NoRefusals();
    NoRefusals(const NoRefusals&) = delete;
    NoRefusals& operator=(const NoRefusals&) = delete;

private:
    LuaBudget* m_budget;
    std::size_t m_limit;
};

// lua_pcall under what is left of the state's budget.
int ProtectedCall(lua_State* L, int nargs, int nresults);

// Replaces the base library's file and chunk loaders with forms that read only
// disc files and accept only source text (precompiled chunks are refused: the
// 5.1 loader does not verify them). Removes the debug functions that would let a
// script lift the instruction guard or read standard input, and newproxy, whose
// finalisers would run outside any protection.
void RestrictLibraries(lua_State* L);

// Compiles source text as one chunk, under the budget. On success the function is
// pushed, otherwise the error message; either way the stack grows by one.
bool LoadText(lua_State* L, const char* text, std::size_t size, const char* name);

// t[k] with the table at `index` and the key on top, replaced by the value. Plain
// tables are read raw; a metamethod runs protected and under the budget, and an
// error in it is logged and reads as nil (the answer is then false).
bool GetTable(lua_State* L, int index);

// A string that outlives the stack slot it was read from: numbers converted to
// text are kept alive in the registry for the state's life.
const char* ToStableString(lua_State* L, int index);
} // namespace LuaSandbox
