#include "main/utils/DigitSeparator.h"

#include <algorithm>

#include "base/Edition.h"
#include "main/utils/Language.h"

namespace
{
const char* ThousandsSeparator()
{
    const Edition& edition = CurrentEdition();
    if (edition.debugChecks)
    {
        return ",";
    }
    const E_Language language = Language::GetLanguage();
    if (language == LANGUAGE_ENGLISH)
    {
        return ",";
    }
    // Swedish groups digits with a space; a no-break one, so a score never wraps inside its digits.
    if ((edition.laterCodeState && language == LANGUAGE_FRENCH) || language == LANGUAGE_SWEDISH)
    {
        return "\xC2\xA0";
    }
    return ".";
}
} // namespace

std::string AddDigitalSeperator(const std::string& str_digits)
{
    // Built backwards; the separator goes in reversed so that a multi-byte one reads right again.
    std::string separator = ThousandsSeparator();
    std::reverse(separator.begin(), separator.end());

    std::string work;
    unsigned int inGroup = 0;
    for (std::size_t i = str_digits.size(); i > 0; --i)
    {
        work += str_digits[i - 1];
        if (++inGroup == 3 && i > 1)
        {
            work += separator;
            inGroup = 0;
        }
    }
    std::reverse(work.begin(), work.end());
    return work;
}
