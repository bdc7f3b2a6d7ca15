/*
 * Cuts descriptor text into lines and reads numbers by key within a begin/end span. NextLine
 * produces the spans, FindKey locates a key in one, and both number readers start right after the
 * match. A span's end must not lie before its begin.
 */
#include "libs/vantoFormats/DescriptorText.h"

#include <cstdlib>
#include <cstring>

namespace fontdesc
{

namespace
{

const long long kIntLimit = 1000000000;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

TextSpan NextLine(const char*& cursor, const char* end)
{
    const char* begin = cursor;
    const char* feed = begin < end ? static_cast<const char*>(std::memchr(begin, '\n', size_t(end - begin))) : nullptr;
    const char* lineEnd = feed ? feed : end;
    cursor = feed ? feed + 1 : end;
    // Both line endings read alike: "ab\r\ncd" gives "ab" and leaves the cursor at "cd".
    if (lineEnd > begin && lineEnd[-1] == '\r')
        --lineEnd;
    return {begin, lineEnd < begin ? begin : lineEnd};
}

bool StartsWith(TextSpan text, const char* prefix)
{
    size_t n = std::strlen(prefix);
    return size_t(text.end - text.begin) >= n && std::memcmp(text.begin, prefix, n) == 0;
}

const char* FindKey(TextSpan text, const char* key)
{
    size_t n = std::strlen(key);
    if (n == 0 || text.begin == nullptr)
        return nullptr;
    // A plain substring search where the first match wins: "id=" would also match inside "grid=".
    for (const char* p = text.begin; size_t(text.end - p) >= n; ++p)
    {
        if (*p == key[0] && std::memcmp(p, key, n) == 0)
            return p;
    }
    return nullptr;
}

bool HasKey(TextSpan text, const char* key) { return FindKey(text, key) != nullptr; }

int ReadIntAfter(TextSpan text, const char* key)
{
    const char* p = FindKey(text, key);
    if (p == nullptr)
        return 0;
    p += std::strlen(key);
    while (p < text.end && IsBlank(*p))
        ++p;
    bool negative = false;
    if (p < text.end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    long long value = 0;
    while (p < text.end && *p >= '0' && *p <= '9')
    {
        // Growth stops at the limit, so value stays below 10^10 and cannot overflow, while the
        // remaining digits are still skipped. "12345678901" stops at 1234567890 and is clamped to
        // 1000000000.
        if (value < kIntLimit)
            value = value * 10 + (*p - '0');
        ++p;
    }
    if (value > kIntLimit)
        value = kIntLimit;
    return int(negative ? -value : value);
}

float ReadFloatAfter(TextSpan text, const char* key)
{
    const char* p = FindKey(text, key);
    if (p == nullptr)
        return 0.0f;
    p += std::strlen(key);
    while (p < text.end && IsBlank(*p))
        ++p;
    // strtof needs a terminating NUL, which the span lacks, so up to 47 characters are copied out.
    char number[48];
    size_t n = 0;
    while (p < text.end && n + 1 < sizeof(number) && std::strchr("0123456789+-.eE", *p) != nullptr)
        number[n++] = *p++;
    number[n] = '\0';
    float value = std::strtof(number, nullptr);
    // Out-of-range values such as 1e40 become 0 and are not clamped as integers are. Written as a
    // negation, the test rejects NaN too.
    if (!(value > -float(kIntLimit) && value < float(kIntLimit)))
        return 0.0f;
    return value;
}

} // namespace fontdesc
