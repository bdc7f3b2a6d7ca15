#include "host/settings/SettingReader.h"

#include <strings.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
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

int SettingReader::Choice(const char* name, const std::vector<std::string>& choices, int fallback,
                          const std::string& instead) const
{
    const std::string value = Text(name);
    if (value.empty())
        return fallback;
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
    const std::string value = Text(name);
    if (value.empty())
        return fallback;
    long long number = 0;
    if (ParseWholeNumber(value, number) && number >= least && number <= INT_MAX)
        return static_cast<int>(number);
    Reject(name, value, "a whole number from " + std::to_string(least) + " up", instead);
    return fallback;
}

std::vector<uint32_t> SettingReader::Numbers(const char* name, const std::string& what, const std::string& using_,
                                             const std::string& none) const
{
    const std::string value = Text(name);
    std::vector<uint32_t> frames;
    std::string kept;
    bool bad = false;
    std::stringstream parts(value);
    std::string part;
    while (std::getline(parts, part, ','))
    {
        long long frame = 0;
        if (ParseWholeNumber(part, frame) && frame >= 0 && frame <= UINT32_MAX)
        {
            frames.push_back(static_cast<uint32_t>(frame));
            kept += (kept.empty() ? "" : ",") + part;
        }
        else
        {
            bad = true;
        }
    }
    if (bad)
        Reject(name, value, what + " separated by commas", kept.empty() ? none : using_ + " " + kept + " only");
    return frames;
}

void SettingReader::Reject(const char* name, const std::string& value, const std::string& expected,
                           const std::string& instead) const
{
    m_complain(std::string(name) + "=\"" + value + "\" is not " + expected + "; " + instead);
}

std::string OneOf(const std::vector<std::string>& choices)
{
    std::string text;
    for (size_t i = 0; i < choices.size(); ++i)
    {
        if (i > 0)
            text += i + 1 == choices.size() ? " or " : ", ";
        text += choices[i];
    }
    return text;
}

bool ParseWholeNumber(const std::string& text, long long& out)
{
    if (text.empty() || !(text[0] == '-' || (text[0] >= '0' && text[0] <= '9')))
        return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end != text.c_str() && *end == '\0';
}
}
