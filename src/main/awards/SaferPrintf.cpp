/*
 * Checks a translated format text against the expected one before any value is read, then hands it
 * to vsnprintf. SaferPrintf walks both strings in step with NextConversion, which moves each
 * position past one conversion per call. The first difference ends in Refuse, before the argument
 * list is opened.
 */
#include "main/awards/SaferPrintf.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>

namespace
{
// The next conversion letter from *pos: the first character after a '%' that is neither a digit
// nor '.'. Answers 0 when no '%' is left (or the text ends right after one).
char NextConversion(const char*& pos, bool skipPercentPairs)
{
    while (true)
    {
        while (*pos != '\0' && *pos != '%')
        {
            ++pos;
        }
        if (*pos == '\0')
        {
            return 0;
        }
        ++pos;
        // Width and precision are skipped, so "%5.1f" and "%f" both yield 'f'. The cast is needed
        // because isdigit is undefined for the negative char values that accented text can
        // contain.
        while (std::isdigit(static_cast<unsigned char>(*pos)) || *pos == '.')
        {
            ++pos;
        }
        const char conversion = *pos;
        if (conversion != '\0')
        {
            ++pos;
        }
        if (!(skipPercentPairs && conversion == '%'))
        {
            return conversion;
        }
    }
}

int Refuse(char* out, std::size_t outSize, const char* expected, const char* text)
{
    std::snprintf(out, outSize, "!ERROR!\"%s\" expected in format \"%s\"!ERROR!", text, expected);
    return 0;
}
} // namespace

int SaferPrintf(char* out, std::size_t outSize, const char* expected, const char* text, ...)
{
    const char* textPos = text;
    const char* expectedPos = expected;
    while (true)
    {
        const char conversion = NextConversion(textPos, true);
        if (conversion == 0)
        {
            break;
        }
        // With "%d %s" expected, the text "%s %d" already fails on its first pair, 's' against
        // 'd'.
        if (NextConversion(expectedPos, false) != conversion)
        {
            return Refuse(out, outSize, expected, text);
        }
    }
    // The text has run out of conversions; one still left in the expected format means the
    // translation dropped a value.
    if (NextConversion(expectedPos, false) != 0)
    {
        return Refuse(out, outSize, expected, text);
    }
    va_list values;
    va_start(values, text);
    const int written = std::vsnprintf(out, outSize, text, values);
    va_end(values);
    return written;
}
