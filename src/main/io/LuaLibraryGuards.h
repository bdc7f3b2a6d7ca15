#pragma once

#include <cstddef>

struct lua_State;

namespace LuaSandbox
{
// Patterns longer than this are refused: the matcher recurses once per item in C.
constexpr std::size_t kMaxPatternBytes = 256;
// No string.rep result is longer than this.
constexpr std::size_t kMaxRepeatBytes = 1024u * 1024u;

// Wraps the library functions whose work happens in C, out of the instruction
// count's sight, so that it is charged to the state's budget before it starts:
// the pattern functions by the most their matcher could try on the subject at
// hand, string.rep by its length, and table.sort's comparisons run as Lua code.
void GuardLibraries(lua_State* L);

// The most matcher steps `pattern` could take on `subject`: find, match and gsub
// try every start unless the pattern is anchored (gmatch takes "^" literally);
// every repeated item that something follows may backtrack over the longest
// run of subject characters it matches.
double PatternSteps(const char* pattern, std::size_t patternSize, const char* subject, std::size_t subjectSize,
                    bool anchorAllowed);
} // namespace LuaSandbox
