#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host
{
// Reads the program's TRILLO_* variables. A value it cannot use is reported in one line that names the variable,
// what it holds, what it may hold and what is used instead; the default then stands.
class SettingReader
{
public:
    using Lookup = std::function<const char*(const char* name)>; // null when the variable is not set
    using Complain = std::function<void(const std::string& line)>;

    SettingReader(Lookup lookup, Complain complain);

    // The value as it stands; empty when not set.
    std::string Text(const char* name) const;
    bool IsSet(const char* name) const;
    // The index of the value among `choices` (any case), or `fallback` when not set or none of them (set but empty
    // too: that is no choice).
    int Choice(const char* name, const std::vector<std::string>& choices, int fallback,
               const std::string& instead) const;
    // A whole number from `least` up, or `fallback` when not set or not such a number (set but empty too).
    int Count(const char* name, int least, int fallback, const std::string& instead) const;
    // Comma-separated whole numbers of `what` ("frame numbers"); the parts that are no such number are reported
    // and left out, the program then `using` the rest, or `none` when no part is left. A list that must be `rising`
    // and is not is reported too, and used sorted, each number once.
    std::vector<uint32_t> Numbers(const char* name, const std::string& what, const std::string& using_,
                                  const std::string& none, bool rising = false) const;

    void Reject(const char* name, const std::string& value, const std::string& expected,
                const std::string& instead) const;

private:
    Lookup m_lookup;
    Complain m_complain;
};

// "a, b or c".
std::string OneOf(const std::vector<std::string>& choices);
// "a, b" and `last` then "c".
std::string Listed(const std::vector<std::string>& items, const std::string& last);
// A whole decimal number, nothing before or after it; false for anything else (also "1e3", "30fps", overflow).
bool ParseWholeNumber(const std::string& text, long long& out);
}
