#include "main/frontend/screens/menus/options/CreditsFile.h"

#include "base/Edition.h"
#include "main/io/LoadLua.h"
#include "main/io/LuaWrapper.h"
#include "main/utils/Language.h"

#include <strings.h>
#include <cstdio>
#include <cstdlib>

namespace Frontend
{
const char* const kCreditsFiles[6] = {"game/credits/VantoMode.lua", "game/credits/VantoProd.lua",
                                      "game/credits/Parlow.lua",    "game/credits/Ormond.lua",
                                      "game/credits/songs.lua",     "game/credits/3rdParty.lua"};

namespace
{
// A count of lines is outside input: a number like 1e9 must not stand for a billion look-ups.
const int kMaxLinesPerKey = 200;

bool IsSkuOfThisProgram(const char* sku)
{
    const char* region = CurrentEdition().tvFamily == TvFamily::kNtsc ? "WII_US" : "WII_EU";
    return sku != nullptr && (std::string(sku) == "WII" || std::string(sku) == region);
}

// No `sku` applies everywhere; a string or a list of strings (up to the first that is not one) must name this
// program; anything else never applies.
bool SkuApplies(LuaWrapper& lua)
{
    if (!lua.FieldExists("sku"))
        return true;
    if (lua.PushTableField("sku"))
    {
        bool applies = false;
        for (int i = 1; !applies && lua.ArrayFieldIsString(i); ++i)
            applies = IsSkuOfThisProgram(lua.GetStringArrayField(i));
        lua.Pop();
        return applies;
    }
    return IsSkuOfThisProgram(lua.GetStringField("sku"));
}

bool LangApplies(LuaWrapper& lua)
{
    if (!lua.FieldExists("lang"))
        return true;
    const char* lang = lua.GetStringField("lang");
    return lang != nullptr && Language::GetLanguageCode() == lang;
}

std::string LineKey(const std::string& key, int line)
{
    char text[16];
    std::snprintf(text, sizeof(text), "_Line%d", line);
    return key + text;
}

bool KeyExists(const std::string& key) { return Language::Exists(Language::GetStringId(key.c_str())); }

std::string KeyText(const std::string& key) { return Language::GetString(Language::GetStringId(key.c_str())); }

// `lines` as a count, within reason; -1 when it is missing or not a number.
int LineCount(LuaWrapper& lua)
{
    const char* text = lua.GetStringField("lines");
    if (text == nullptr)
        return -1;
    char* end = nullptr;
    const double count = std::strtod(text, &end);
    if (end == text || *end != '\0')
        return -1;
    if (!(count >= 1.0))
        return 0;
    return count > kMaxLinesPerKey ? kMaxLinesPerKey : static_cast<int>(count);
}

bool LinesAreAuto(LuaWrapper& lua)
{
    const char* lines = lua.GetStringField("lines");
    return lines != nullptr && strcasecmp(lines, "auto") == 0;
}

void AddGroup(std::vector<CreditGroupText>& groups, const std::string& heading, std::vector<std::string> lines)
{
    // A heading that is a key of the language file shows its text.
    const std::string shown = !heading.empty() && KeyExists(heading) ? KeyText(heading) : heading;
    groups.push_back(CreditGroupText{shown, std::move(lines)});
}

// The lines a `credit` with `lines` stands for: "auto" up to the first key the language lacks, a count N all of
// 1 to N (a missing one shows as undefined).
std::vector<std::string> LinesOfCredit(LuaWrapper& lua, const std::string& credit)
{
    std::vector<std::string> lines;
    if (LinesAreAuto(lua))
    {
        for (int line = 1; line <= kMaxLinesPerKey && KeyExists(LineKey(credit, line)); ++line)
            lines.push_back(KeyText(LineKey(credit, line)));
        return lines;
    }
    const int count = LineCount(lua);
    for (int line = 1; line <= count; ++line)
        lines.push_back(KeyText(LineKey(credit, line)));
    return lines;
}

// The lines a `localised_name` adds: with a count, each of its numbered keys that exists; else the key itself.
void AddLocalisedLines(LuaWrapper& lua, const char* key, std::vector<std::string>& lines)
{
    const int count = LineCount(lua);
    if (count < 0)
    {
        if (KeyExists(key))
            lines.push_back(KeyText(key));
        return;
    }
    for (int line = 1; line <= count; ++line)
    {
        if (KeyExists(LineKey(key, line)))
            lines.push_back(KeyText(LineKey(key, line)));
    }
}
}

void LoadLuaCredits(const char* path, std::vector<CreditGroupText>& groups)
{
    LuaWrapper lua;
    LoadLua(&lua, path);
    if (const char* title = lua.GetStringGlobal("Title"))
        AddGroup(groups, title, {});
    if (!lua.GlobalExists("Credits"))
        return;
    if (lua.PushGlobalTable("Credits"))
    {
        lua.Pop();
        return;
    }
    bool pending = false;
    std::string heading;
    std::vector<std::string> lines;
    for (int i = 0; lua.PushTableIndex(i); ++i)
    {
        const bool applies = SkuApplies(lua) && LangApplies(lua);
        if (lua.FieldExists("credit"))
        {
            if (pending && !lines.empty())
                AddGroup(groups, heading, lines);
            lines.clear();
            const char* credit = lua.GetStringField("credit");
            pending = applies && credit != nullptr;
            heading = pending ? credit : "";
            if (pending && lua.FieldExists("lines"))
            {
                AddGroup(groups, "", LinesOfCredit(lua, heading));
                pending = false;
            }
            if (pending && lua.GetBooleanField("creditOnly"))
            {
                AddGroup(groups, heading, {});
                pending = false;
            }
        }
        if (applies)
        {
            if (const char* name = lua.GetStringField("name"))
                lines.push_back(name);
            if (const char* key = lua.GetStringField("localised_name"))
                AddLocalisedLines(lua, key, lines);
        }
        lua.Pop();
    }
    lua.Pop();
    // Lines gathered while no heading waits are dropped.
    if (pending && !lines.empty())
        AddGroup(groups, heading, lines);
}
}
