/*
 * Converts between code points and UTF-8 bytes. Both readers share one function that takes the
 * value bits of the lead byte and then six from each byte after it. The encoder moves the code
 * point to the top of a 32-bit word and shifts it out from there, writing each byte's header
 * before its value bits. The euro sign is swapped only when encoding, so reading it back gives
 * U+0404.
 */
#include "main/utils/Utf8.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"

namespace
{
const unsigned int kEuroSign = 0x20AC;
const unsigned int kEuroGlyphSlot = 0x0404;
const unsigned int kContinuationBits = 6;
const unsigned int kMisformedSkip = 4;

unsigned int ReadCharacter(const unsigned char** pp, bool logMisformed)
{
    const unsigned char* p = *pp;
    const unsigned int lead = p[0];
    if (lead < 0x80)
    {
        *pp = p + 1;
        return lead;
    }

    unsigned int length = 0;
    unsigned int value = 0;
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        value = lead & 0x1F;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        value = lead & 0x0F;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        value = lead & 0x07;
    }
    else
    {
        if (logMisformed)
        {
            vantoPrintf("Language: Misformed utf8\n");
        }
        // The count includes the bad byte itself: 0xFF, 'a', 'b' and a NUL moves three bytes and
        // stops on the NUL.
        unsigned int skipped = 1;
        while (skipped < kMisformedSkip && p[skipped] != 0)
        {
            ++skipped;
        }
        *pp = p + skipped;
        return 0;
    }

    for (unsigned int k = 1; k < length; ++k)
    {
        if (p[k] == 0)
        {
            // Cut short by the terminator: stop on it so the caller ends the text there.
            *pp = p + k;
            return 0;
        }
        // For E2 82 AC the value goes from 0x2 to 0x82 to 0x20AC.
        value = (value << kContinuationBits) | (p[k] & 0x3F);
    }
    *pp = p + length;
    return value;
}
} // namespace

unsigned int GetNextCharacter(const unsigned char** pp) { return ReadCharacter(pp, true); }

unsigned int GetNextCharacterQuiet(const unsigned char** pp) { return ReadCharacter(pp, false); }

unsigned int BytesRequiredFor(unsigned int u)
{
    unsigned int req = 0;
    if (u < 0x80)
    {
        req = 1;
    }
    else if (u < 0x800)
    {
        req = 2;
    }
    else if (u < 0x10000)
    {
        req = 3;
    }
    else if (u <= 0x10FFFF)
    {
        req = 4;
    }
    VANTO_ASSERT(req != 0);
    return req;
}

unsigned int BitsRequiredFor(unsigned int u)
{
    unsigned int bits = 0;
    switch (BytesRequiredFor(u))
    {
    // The value bits a sequence can hold: 5 + 6 for two bytes, 4 + 12 for three, 3 + 18 for four.
    case 2:
        bits = 11;
        break;
    case 3:
        bits = 16;
        break;
    case 4:
        bits = 21;
        break;
    default:
        break;
    }
    VANTO_ASSERT(bits != 0);
    return bits;
}

// Leaves n one bits and then zeros in the low byte: n = 2 gives 0xC0, n = 3 gives 0xE0.
void WriteFirstByteHeader(unsigned int n, unsigned char* p) { *p = static_cast<unsigned char>(0xFF00u >> n); }

void WriteSecondaryByteHeader(unsigned char* p) { *p = 0x80; }

// Takes the top bits of v, so the caller shifts v left after each call. It ORs them in, so the
// header must already be there, and bits must be at least 1 for the shift to be defined.
void WriteBitsInChar(unsigned char* p, unsigned int bits, unsigned int v)
{
    *p = static_cast<unsigned char>(*p | (v >> (32 - bits)));
}

void Simple(unsigned int u, unsigned char* p) { *p = static_cast<unsigned char>(u); }

unsigned int UTF8Encode(unsigned int u, unsigned char* buf)
{
    if (u == kEuroSign)
    {
        u = kEuroGlyphSlot;
    }
    const unsigned int n = BytesRequiredFor(u);
    if (n == 0)
    {
        return 0;
    }
    if (n == 1)
    {
        Simple(u, buf);
        return 1;
    }

    WriteFirstByteHeader(n, buf);
    unsigned int bitsRemain = BitsRequiredFor(u);
    // U+00E9 has 11 bits, 00011 101001: the first five make the lead byte 0xC3 and the other six
    // make 0xA9.
    unsigned int v = u << (32 - bitsRemain);

    // The header takes n ones and a zero, which leaves 5, 4 or 3 bits for n = 2, 3 or 4.
    const unsigned int leadBits = 8 - (n + 1);
    WriteBitsInChar(buf, leadBits, v);
    v <<= leadBits;
    bitsRemain -= leadBits;

    for (unsigned int k = 1; k < n; ++k)
    {
        VANTO_ASSERT_MSG(bitsRemain >= kContinuationBits, "bitsRemain >= bitsInChar");
        WriteSecondaryByteHeader(buf + k);
        WriteBitsInChar(buf + k, kContinuationBits, v);
        v <<= kContinuationBits;
        bitsRemain -= kContinuationBits;
    }
    return n;
}
