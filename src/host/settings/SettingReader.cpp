/*
 * Turns the text of named settings into choices, counts and number lists, calling m_lookup afresh
 * for each read. The typed readers build on Text and IsSet; a value they cannot use goes to
 * Reject, which makes one line of it for m_complain, and the reader then returns the fallback or
 * what is left of the list. The free functions at the end parse the numbers and phrase the choices
 * for those lines.
 */
#include "host/settings/SettingReader.h"

#include <strings.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <sstream>

namespace host
{
SettingReader::SettingReader(Lookup lookup, Complain complain)
    : m_lookup(std::move(lookup)), m_complain(std::move(complain))
{
}

std::string SettingReader::Text(const char* name) const
{
    const char* value = m_lookup(name);
    return value != nullptr ? value : "";
}

bool SettingReader::IsSet(const char* name) const { return m_lookup(name) != nullptr; }

int SettingReader::Choice(const char* name, const std::vector<std::string>& choices, int fallback,
                          const std::string& instead) const
{
    if (!IsSet(name))
        return fallback;
    const std::string value = Text(name);
    for (size_t i = 0; i < choices.size(); ++i)
    {
        if (strcasecmp(value.c_str(), choices[i].c_str()) == 0)
            return static_cast<int>(i);
    }
    Reject(name, value, OneOf(choices), instead);
    return fallback;
}

int SettingReader::Count(const char* name, int least, int fallback, const std::string& instead) const
{
    if (!IsSet(name))
        return fallback;
    const std::string value = Text(name);
    long long number = 0;
    // Both bounds are tested on the long long, before the cast, so 3000000000 is rejected rather
    // than squeezed into an int.
    if (ParseWholeNumber(value, number) && number >= least && number <= INT_MAX)
        return static_cast<int>(number);
    Reject(name, value, "a whole number from " + std::to_string(least) + " up", instead);
    return fallback;
}

std::vector<uint32_t> SettingReader::Numbers(const char* name, const std::string& what, const std::string& using_,
                                             const std::string& none, bool rising) const
{
    const std::string value = Text(name);
    std::vector<uint32_t> numbers;
    bool bad = false;
    std::stringstream parts(value);
    std::string part;
    // An unset or empty value gives no parts and so an empty list without a complaint; in "1,,2"
    // the empty middle part counts as bad.
    while (std::getline(parts, part, ','))
    {
        long long number = 0;
        if (ParseWholeNumber(part, number) && number >= 0 && number <= UINT32_MAX)
            numbers.push_back(static_cast<uint32_t>(number));
        else
            bad = true;
    }
    // greater_equal catches equal neighbours as well as falling ones, so 5,5 is disordered too.
    const bool disordered =
        rising && std::adjacent_find(numbers.begin(), numbers.end(), std::greater_equal<uint32_t>()) != numbers.end();
    if (disordered)
    {
        std::sort(numbers.begin(), numbers.end());
        // unique drops only adjacent repeats, so the sort has to come first: 30,10,30 becomes
        // 10,30.
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    }
    std::string kept;
    for (uint32_t number : numbers)
        kept += (kept.empty() ? "" : ",") + std::to_string(number);
    if (bad)
        Reject(name, value, what + " separated by commas", kept.empty() ? none : using_ + " " + kept + " only");
    else if (disordered)
        Reject(name, value, what + " in rising order", using_ + " " + kept);
    return numbers;
}

void SettingReader::Reject(const char* name, const std::string& value, const std::string& expected,
                           const std::string& instead) const
{
    m_complain(std::string(name) + "=\"" + value + "\" is not " + expected + "; " + instead);
}

std::string OneOf(const std::vector<std::string>& choices) { return Listed(choices, "or"); }

std::string Listed(const std::vector<std::string>& items, const std::string& last)
{
    std::string text;
    for (size_t i = 0; i < items.size(); ++i)
    {
        // Only the last item gets the word before it; a single item stands alone.
        if (i > 0)
            text += i + 1 == items.size() ? " " + last + " " : ", ";
        text += items[i];
    }
    return text;
}

bool ParseWholeNumber(const std::string& text, long long& out)
{
    // strtoll would skip leading blanks and accept a plus sign, so the first character is checked
    // beforehand.
    if (text.empty() || !(text[0] == '-' || (text[0] >= '0' && text[0] <= '9')))
        return false;
    // strtoll sets errno on overflow but does not clear it on success; an older error would make a
    // good number fail.
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end != text.c_str() && *end == '\0';
}
}
