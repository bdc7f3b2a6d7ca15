#include "main/io/LuaLibraryGuards.h"

#include "main/io/LuaSandbox.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace
{
// Rough costs in VM instructions: a matcher step or a few copied bytes are
// cheaper than an instruction.
constexpr double kStepsPerInstruction = 4.0;
constexpr double kBytesPerInstruction = 16.0;
// The characters that make the library run its matcher instead of a plain search.
const char kSpecials[] = "^$*+?.([%-";
const char kAscendingOrder[] = "return function(a, b) return a < b end";

int Byte(char c) { return static_cast<unsigned char>(c); }

// %a, %d, ... and their upper-case complements; any other character stands for itself.
bool InClass(int c, int cl)
{
    int found = 0;
    switch (std::tolower(cl))
    {
    case 'a':
        found = std::isalpha(c);
        break;
    case 'c':
        found = std::iscntrl(c);
        break;
    case 'd':
        found = std::isdigit(c);
        break;
    case 'l':
        found = std::islower(c);
        break;
    case 'p':
        found = std::ispunct(c);
        break;
    case 's':
        found = std::isspace(c);
        break;
    case 'u':
        found = std::isupper(c);
        break;
    case 'w':
        found = std::isalnum(c);
        break;
    case 'x':
        found = std::isxdigit(c);
        break;
    case 'z':
        found = c == 0;
        break;
    default:
        return cl == c;
    }
    return std::isupper(cl) ? found == 0 : found != 0;
}

// `open` points at a set's '[', `close` at its ']'.
bool InSet(int c, const char* open, const char* close)
{
    bool inside = true;
    const char* p = open + 1;
    if (*p == '^')
    {
        inside = false;
        ++p;
    }
    for (; p < close; ++p)
    {
        if (*p == '%' && p + 1 < close)
        {
            ++p;
            if (InClass(c, Byte(*p)))
                return inside;
        }
        else if (p[1] == '-' && p + 2 < close)
        {
            if (Byte(p[0]) <= c && c <= Byte(p[2]))
                return inside;
            p += 2;
        }
        else if (Byte(*p) == c)
        {
            return inside;
        }
    }
    return !inside;
}

// The end of the one-character item at `p`; null where the pattern is malformed
// (the library reports that itself, if its matcher ever gets there).
const char* ItemEnd(const char* p, const char* end)
{
    if (*p == '%')
        return p + 1 < end ? p + 2 : nullptr;
    if (*p != '[')
        return p + 1;
    const char* q = p + 1;
    if (q < end && *q == '^')
        ++q;
    do
    {
        if (q >= end)
            return nullptr;
        if (*q++ == '%' && q < end)
            ++q;
    } while (q >= end || *q != ']');
    return q + 1;
}

bool ItemMatches(int c, const char* item, const char* itemEnd)
{
    switch (*item)
    {
    case '.':
        return true;
    case '%':
        return InClass(c, Byte(item[1]));
    case '[':
        return InSet(c, item, itemEnd - 1);
    default:
        return Byte(*item) == c;
    }
}

double LongestRun(const char* item, const char* itemEnd, const char* subject, std::size_t size)
{
    if (*item == '.')
        return static_cast<double>(size);
    std::size_t best = 0;
    std::size_t run = 0;
    for (std::size_t i = 0; i < size; ++i)
    {
        run = ItemMatches(Byte(subject[i]), item, itemEnd) ? run + 1 : 0;
        best = std::max(best, run);
    }
    return static_cast<double>(best);
}

struct PatternItem
{
    enum Kind
    {
        kOnce,       // matched once, without choices
        kRepeat,     // each length up to its longest run is tried with the rest of the pattern
        kRepeatLast, // followed only by capture ends, so the first length tried stands
    };
    double weight;     // steps of one comparison with a character
    double longestRun; // characters it can take at most (an optional item: 1)
    Kind kind;
};

// A repeat followed only by capture ends never backtracks: the rest cannot fail.
bool OnlyCaptureEndsFrom(const char* p, const char* end)
{
    return std::all_of(p, end, [](char c) { return c == ')'; });
}

double RepeatMarks(const char* pattern, std::size_t size)
{
    return static_cast<double>(
        std::count_if(pattern, pattern + size, [](char c) { return c == '*' || c == '+' || c == '-'; }));
}

// The library function this guard stands in front of, kept where no script can call it.
lua_CFunction Original(lua_State* L) { return *static_cast<lua_CFunction*>(lua_touserdata(L, lua_upvalueindex(1))); }

int GuardedPatternCall(lua_State* L, bool find, bool anchorAllowed)
{
    std::size_t subjectSize = 0;
    std::size_t patternSize = 0;
    const char* subject = luaL_checklstring(L, 1, &subjectSize);
    const char* pattern = luaL_checklstring(L, 2, &patternSize);
    if (patternSize > LuaSandbox::kMaxPatternBytes)
        return luaL_error(L, "pattern too long");
    double steps = 0.0;
    if (find && (lua_toboolean(L, 4) || std::strpbrk(pattern, kSpecials) == nullptr))
    {
        steps = (static_cast<double>(subjectSize) + 1.0) * (static_cast<double>(patternSize) + 1.0);
    }
    else
    {
        // Measuring the runs costs a pass over the subject per repeat, comparing each character with an item.
        LuaSandbox::Spend(L, RepeatMarks(pattern, patternSize) * static_cast<double>(patternSize) *
                                 static_cast<double>(subjectSize) / kStepsPerInstruction);
        steps = LuaSandbox::PatternSteps(pattern, patternSize, subject, subjectSize, anchorAllowed);
    }
    LuaSandbox::Spend(L, steps / kStepsPerInstruction);
    return Original(L)(L);
}

int GuardedFind(lua_State* L) { return GuardedPatternCall(L, true, true); }
int GuardedMatch(lua_State* L) { return GuardedPatternCall(L, false, true); }
int GuardedGsub(lua_State* L) { return GuardedPatternCall(L, false, true); }
// The iterator's calls together try each start once, so the whole walk is charged here.
int GuardedGmatch(lua_State* L) { return GuardedPatternCall(L, false, false); }

// string.rep of an empty string loops its count through without producing anything.
int GuardedRep(lua_State* L)
{
    std::size_t size = 0;
    luaL_checklstring(L, 1, &size);
    const double count = static_cast<double>(luaL_checkinteger(L, 2));
    if (size == 0 || count <= 0.0)
    {
        lua_pushliteral(L, "");
        return 1;
    }
    const double bytes = static_cast<double>(size) * count;
    if (bytes > static_cast<double>(LuaSandbox::kMaxRepeatBytes))
        return luaL_error(L, "resulting string too large");
    LuaSandbox::Spend(L, bytes / kBytesPerInstruction);
    return Original(L)(L);
}

// Comparisons made in Lua are counted like any other instruction; the built-in
// ones would let a crafted order keep the sort busy in C.
int GuardedSort(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    if (lua_isnoneornil(L, 2))
    {
        lua_settop(L, 1);
        lua_pushvalue(L, lua_upvalueindex(2));
    }
    return Original(L)(L);
}

// Replaces library.name by `guard`, which finds the original C function in its
// first upvalue and takes the `extra` values on the stack top as further upvalues.
void Wrap(lua_State* L, const char* library, const char* name, lua_CFunction guard, int extra = 0)
{
    lua_getglobal(L, library);
    lua_insert(L, -1 - extra);
    lua_getfield(L, -1 - extra, name);
    const lua_CFunction original = lua_tocfunction(L, -1);
    lua_pop(L, 1);
    if (original == nullptr)
    {
        lua_pop(L, 1 + extra);
        return;
    }
    *static_cast<lua_CFunction*>(lua_newuserdata(L, sizeof(lua_CFunction))) = original;
    lua_insert(L, -1 - extra);
    lua_pushcclosure(L, guard, 1 + extra);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}
} // namespace

namespace LuaSandbox
{
void GuardLibraries(lua_State* L)
{
    Wrap(L, "string", "find", GuardedFind);
    Wrap(L, "string", "match", GuardedMatch);
    Wrap(L, "string", "gmatch", GuardedGmatch);
    Wrap(L, "string", "gsub", GuardedGsub);
    Wrap(L, "string", "rep", GuardedRep);
    luaL_loadstring(L, kAscendingOrder);
    lua_call(L, 0, 1);
    Wrap(L, "table", "sort", GuardedSort, 1);
}

double PatternSteps(const char* pattern, std::size_t patternSize, const char* subject, std::size_t subjectSize,
                    bool anchorAllowed)
{
    const char* p = pattern;
    const char* end = pattern + patternSize;
    const double anyLength = static_cast<double>(subjectSize) + 1.0;
    bool anchored = false;
    if (anchorAllowed && p < end && *p == '^')
    {
        anchored = true;
        ++p;
    }
    // The pattern's items in order; the matcher's steps are then summed from the last back.
    std::vector<PatternItem> items;
    while (p < end)
    {
        if (*p == '(')
        {
            p += (p + 1 < end && p[1] == ')') ? 2 : 1;
            items.push_back({1.0, 0.0, PatternItem::kOnce});
            continue;
        }
        if (*p == ')' || (*p == '$' && p + 1 == end))
        {
            ++p;
            items.push_back({1.0, 0.0, PatternItem::kOnce});
            continue;
        }
        if (*p == '%' && p + 1 < end && (p[1] == 'b' || std::isdigit(Byte(p[1]))))
        {
            // A balance or a back reference may scan the rest of the subject.
            items.push_back({anyLength, 0.0, PatternItem::kOnce});
            p += std::min<std::ptrdiff_t>(p[1] == 'b' ? 4 : 2, end - p);
            continue;
        }
        if (*p == '%' && p + 1 < end && p[1] == 'f')
        {
            const char* setEnd = (p + 2 < end && p[2] == '[') ? ItemEnd(p + 2, end) : nullptr;
            if (setEnd == nullptr)
                break;
            items.push_back({static_cast<double>(setEnd - p), 0.0, PatternItem::kOnce});
            p = setEnd;
            continue;
        }
        const char* itemEnd = ItemEnd(p, end);
        if (itemEnd == nullptr)
            break;
        // A set is compared with a character one entry at a time.
        const double weight = static_cast<double>(itemEnd - p);
        const char repeat = itemEnd < end ? *itemEnd : '\0';
        if (repeat == '*' || repeat == '+' || repeat == '-')
        {
            const bool last = OnlyCaptureEndsFrom(itemEnd + 1, end);
            items.push_back({weight, LongestRun(p, itemEnd, subject, subjectSize),
                             last ? PatternItem::kRepeatLast : PatternItem::kRepeat});
            p = itemEnd + 1;
        }
        else if (repeat == '?')
        {
            items.push_back({weight, 1.0, PatternItem::kRepeat});
            p = itemEnd + 1;
        }
        else
        {
            items.push_back({weight, 0.0, PatternItem::kOnce});
            p = itemEnd;
        }
    }
    double steps = 1.0; // from an item to the pattern's end, on one start
    for (auto item = items.rbegin(); item != items.rend(); ++item)
    {
        const double tries = item->longestRun + 1.0;
        switch (item->kind)
        {
        case PatternItem::kOnce:
            steps += item->weight;
            break;
        case PatternItem::kRepeatLast:
            steps += item->weight * tries;
            break;
        case PatternItem::kRepeat:
            steps = item->weight * tries + tries * steps;
            break;
        }
    }
    return (anchored ? 1.0 : anyLength) * steps;
}
} // namespace LuaSandbox
