/*
 * Builds the result in one pass over the text, taking one number per place and returning the
 * untouched text at the first mismatch.
 */
#include "main/utils/NumberFormat.h"

std::string FormatNumbers(const char* text, std::initializer_list<int> numbers)
{
    if (text == nullptr)
        return std::string();
    std::string out;
    const int* next = numbers.begin();
    for (const char* c = text; *c != '\0'; ++c)
    {
        if (*c != '%')
        {
            out += *c;
            continue;
        }
        // At worst this reads the terminator, so a lone percent sign at the end takes the last
        // branch.
        const char kind = c[1];
        if (kind == '%')
        {
            out += '%';
            ++c;
        }
        else if ((kind == 'd' || kind == 'i') && next != numbers.end())
        {
            out += std::to_string(*next++);
            ++c;
        }
        else
        {
            return text;
        }
    }
    // Numbers left over discard the result: "%d" with 1 and 2 gives "%d" back.
    return next == numbers.end() ? out : std::string(text);
}
