#pragma once

#include <string>
#include <vector>

namespace Frontend
{
// One credit group as a credits file gives it: a heading (empty for a group of lines from the language file) and
// its lines, both already in the current language.
struct CreditGroupText
{
    std::string heading;
    std::vector<std::string> lines;
};

// Reads one credits file (a Lua data file with an optional `Title` and a `Credits` list of entries), appending its
// groups for this program and the current language. A missing or broken file adds what it could read.
void LoadLuaCredits(const char* path, std::vector<CreditGroupText>& groups);

// The files the credits are made of, in the order they are shown.
extern const char* const kCreditsFiles[6];
}
