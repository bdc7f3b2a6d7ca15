/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, checking strictly in both
 * directions. Each loop decodes a code point, checks that its whole encoding fits and only then
 * writes it, so a failure leaves complete characters in the output and their length in the count.
 */
#include "main/ui/TextEncoding.h"

namespace
{
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// One code point from UTF-8; 0 bytes used when malformed.
size_t DecodeUtf8(const unsigned char* in, char32_t& code)
{
    const unsigned char lead = in[0];
    size_t length;
    // The smallest code point that needs this many bytes. It exposes overlong forms: C0 80 decodes
    // to 0, which is below 0x80 and so is refused.
    char32_t min;
    if (lead < 0x80)
    {
        code = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        min = 0x80;
        code = lead & 0x1F;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        min = 0x800;
        code = lead & 0x0F;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        min = 0x10000;
        code = lead & 0x07;
    }
    else
    {
        return 0;
    }
    for (size_t i = 1; i < length; ++i)
    {
        if (!IsContinuation(in[i])) // also stops at the terminator
            return 0;
        code = (code << 6) | (in[i] & 0x3F);
    }
    // Besides overlong forms, this refuses values past the end of Unicode and the surrogate range,
    // which UTF-8 may not encode.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}
}

bool ConvertUtf8ToUtf16(const char* in, char16_t* out, size_t room, size_t& written)
{
    written = 0;
    const unsigned char* at = reinterpret_cast<const unsigned char*>(in);
    while (*at != 0)
    {
        char32_t code;
        const size_t used = DecodeUtf8(at, code);
        if (used == 0)
            return false;
        if (code >= 0x10000)
        {
            // Both halves must fit, or neither is written.
            if (written + 2 > room)
                return false;
            // What remains is 20 bits, ten for each half: U+1F600 becomes 0xF600, giving D83D and
            // DE00.
            code -= 0x10000;
            out[written++] = static_cast<char16_t>(0xD800 + (code >> 10));
            out[written++] = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        }
        else
        {
            if (written + 1 > room)
                return false;
            out[written++] = static_cast<char16_t>(code);
        }
        at += used;
    }
    return true;
}

bool ConvertUtf16ToUtf8(const char16_t* in, char* out, size_t room, size_t& written)
{
    written = 0;
    for (const char16_t* at = in; *at != 0; ++at)
    {
        char32_t code = *at;
        if (code >= 0xD800 && code <= 0xDBFF)
        {
            // Reading one unit ahead stays inside the string: at worst it is the terminator, which
            // fails the range test below.
            const char32_t low = at[1];
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            // Steps over the low half; the loop's own increment then passes the high one.
            ++at;
        }
        else if (code >= 0xDC00 && code <= 0xDFFF)
        {
            // A low half with no high half before it is malformed.
            return false;
        }
        unsigned char bytes[4];
        size_t length;
        if (code < 0x80)
        {
            bytes[0] = static_cast<unsigned char>(code);
            length = 1;
        }
        else if (code < 0x800)
        {
            bytes[0] = static_cast<unsigned char>(0xC0 | (code >> 6));
            bytes[1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
            length = 2;
        }
        else if (code < 0x10000)
        {
            // The lead byte takes the top four bits and the two others six each: U+20AC becomes E2
            // 82 AC.
            bytes[0] = static_cast<unsigned char>(0xE0 | (code >> 12));
            bytes[1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
            bytes[2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
            length = 3;
        }
        else
        {
            bytes[0] = static_cast<unsigned char>(0xF0 | (code >> 18));
            bytes[1] = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
            bytes[2] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
            bytes[3] = static_cast<unsigned char>(0x80 | (code & 0x3F));
            length = 4;
        }
        // Checked for the whole sequence, so the output never ends in the middle of a character.
        if (written + length > room)
            return false;
        for (size_t i = 0; i < length; ++i)
            out[written++] = static_cast<char>(bytes[i]);
    }
    return true;
}
