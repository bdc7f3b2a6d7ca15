/*
 * Lists the character ids for text faces and the built-in face, and maps an id to the character
 * whose outline is drawn for it.
 */
#include "fontwriter/CharacterSets.h"

namespace fontwriter
{

std::vector<unsigned int> TextCharacters()
{
    std::vector<unsigned int> ids;
    for (unsigned int c = 32; c <= 126; ++c)
        ids.push_back(c);
    for (unsigned int c = 160; c <= 255; ++c)
        ids.push_back(c);
    // Both euro ids are listed, so each gets its own entry.
    const unsigned int extras[] = {0x0152, 0x0153, 0x0178, kEuroInNames, 0x2013, 0x2014, 0x2018, 0x2019,
                                   0x201A, 0x201C, 0x201D, 0x201E,       0x2022, 0x2026, kEuro,  0x2122};
    ids.insert(ids.end(), std::begin(extras), std::end(extras));
    return ids;
}

std::vector<unsigned int> BuiltInCharacters()
{
    std::vector<unsigned int> ids;
    for (unsigned int c = 32; c <= 127; ++c)
        ids.push_back(c);
    for (unsigned int c = 161; c <= 255; ++c)
    {
        if (c != 164 && c != 172 && c != 173)
            ids.push_back(c);
    }
    return ids;
}

// 0x0404 becomes 0x20AC; other ids, such as 65, come back unchanged.
unsigned int DrawnAs(unsigned int id) { return id == kEuroInNames ? kEuro : id; }

} // namespace fontwriter
