/*
 * Wraps strtol and strtof so that a text counts only if it is a number from end to end. out is
 * written only on success, so the caller's earlier value survives a refusal.
 */
#include "main/game/loading/XmlNumbers.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace
{

bool OnlyBlanksFrom(const char* p)
{
    while (*p && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    return *p == '\0';
}

bool HasDigits(const char* text)
{
    for (const char* p = text; *p; ++p)
        if (std::isdigit(static_cast<unsigned char>(*p)))
            return true;
    return false;
}

} // namespace

bool ParseXmlInt(const char* text, int& out)
{
    if (!text || !HasDigits(text))
        return false;
    // The library sets errno on overflow but never clears it, so an old error would look like a
    // new one.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Where long is wider than int, 3000000000 raises no ERANGE and is caught by the INT_MAX test.
    if (end == text || errno == ERANGE || value < INT_MIN || value > INT_MAX || !OnlyBlanksFrom(end))
        return false;
    out = static_cast<int>(value);
    return true;
}

bool ParseXmlFloat(const char* text, float& out)
{
    // Requiring a digit keeps "nan" and "inf" out.
    if (!text || !HasDigits(text))
        return false;
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    if (end == text || errno == ERANGE || !std::isfinite(value) || !OnlyBlanksFrom(end))
        return false;
    out = value;
    return true;
}
