/*
 * Builds the bytes of one language file record for tests.
 */
#include "support/main/LanguageFiles.h"

std::string LanguageRecord(unsigned int id, const std::string& text)
{
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
    {
        // Lowest byte first: id 0x0102 becomes 02 01 00 00.
        bytes += static_cast<char>((id >> shift) & 0xFFu);
    }
    return bytes + text + '\0';
}
