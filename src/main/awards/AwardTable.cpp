/*
 * Holds the rows the awards database is built from and ties the length of a saved block to a song
 * count. A row's position is its award number, so moving a row would attach saved progress to
 * another award. Its format string has to match the kinds of its values, %d for kNumber and %s for
 * the rest. SavedSize adds up the rows and SongsForSavedSize inverts that sum, so a row changed in
 * type or count also changes which saved lengths are accepted.
 */
#include "main/awards/AwardTable.h"

namespace AwardTable
{
// One row per award: category, name, description, description format and values, progress type and
// count, the match asked for and its song.
// clang-format off
const Definition kAwards[kNumAwards] = {
    {0, 0x75E39455, 0x77397639, nullptr, {{Value::kNone, 0}, {Value::kNone, 0}}, Award::AWARD_BLIST, 5, kNoSetup, 0}, // 0
    {0, 0xF377E6FB, 0x30990CE9, nullptr, {{Value::kNone, 0}, {Value::kNone, 0}}, Award::AWARD_BLIST, 5, kNoSetup, 0}, // 1
    {0, 0x382B355E, 0x0DF92559, nullptr, {{Value::kNone, 0}, {Value::kNone, 0}}, Award::AWARD_BLIST, 5, kNoSetup, 0}, // 2
    {0, 0x252E05E6, 0xBFD9F949, nullptr, {{Value::kNone, 0}, {Value::kNone, 0}}, Award::AWARD_BLIST, 15, kNoSetup, 0}, // 3
    {1, 0x15A026BA, 0x84054CA6, "%d%s", {{Value::kNumber, 5}, {Value::kSong, 15}}, Award::AWARD_BOOL, 0, kSolo, 15}, // 4
    {1, 0x93345414, 0xC3A53676, "%d%s", {{Value::kNumber, 70}, {Value::kSong, 18}}, Award::AWARD_BOOL, 0, kSolo, 18}, // 5
    {1, 0x586887B1, 0xFEC51FC6, "%d%d", {{Value::kNumber, 150}, {Value::kNumber, 3}}, Award::AWARD_INT, 150, kNoSetup, 0}, // 6
    {1, 0x456DB709, 0x4CE5C3D6, nullptr, {{Value::kNone, 0}, {Value::kNone, 0}}, Award::AWARD_INTLIST, kCatalogueSongs, kNoSetup, 0}, // 7
    {2, 0xB4596A65, 0xACDAED07, "%s", {{Value::kArtist, 18}, {Value::kNone, 0}}, Award::AWARD_BLIST, 2, kNoSetup, 0}, // 8
    {2, 0x32CD18CB, 0xEB7A97D7, "%s", {{Value::kSong, 23}, {Value::kNone, 0}}, Award::AWARD_BOOL, 0, kSolo, 23}, // 9
    {2, 0xF991CB6E, 0xD61ABE67, "%s", {{Value::kArtist, 18}, {Value::kNone, 0}}, Award::AWARD_BLIST, 2, kNoSetup, 0}, // 10
    {2, 0xE494FBD6, 0x643A6277, "%d%s", {{Value::kNumber, 4}, {Value::kArtist, 18}}, Award::AWARD_BLIST, 2, kNoSetup, 0}, // 11
    {3, 0xE5D8BE14, 0xF30EA636, "%s", {{Value::kSong, 22}, {Value::kNone, 0}}, Award::AWARD_BOOL, 0, kSoloOnOwn, 22}, // 12
    {3, 0x634CCCBA, 0xB4AEDCE6, "%d%s", {{Value::kNumber, 4}, {Value::kSong, 16}}, Award::AWARD_BOOL, 0, kSolo, 16}, // 13
    {3, 0xA8101F1F, 0x89CEF556, "%s", {{Value::kSong, 30}, {Value::kNone, 0}}, Award::AWARD_BOOL, 0, kSolo, 30}, // 14
    {3, 0xB5152FA7, 0x3BEE2946, "%d%d", {{Value::kNumber, 5}, {Value::kNumber, 15}}, Award::AWARD_INT, 15, kNoSetup, 0}, // 15
    {4, 0x391DC92C, 0xE0745118, "%s", {{Value::kSong, 20}, {Value::kNone, 0}}, Award::AWARD_INT, 2, kNoSetup, 0}, // 16
    {4, 0xBF89BB82, 0xA7D42BC8, "%d", {{Value::kNumber, 3}, {Value::kNone, 0}}, Award::AWARD_INT, 3, kNoSetup, 0}, // 17
    {4, 0x74D56827, 0x9AB40278, "%d%d", {{Value::kNumber, 5}, {Value::kNumber, 5}}, Award::AWARD_INT, 5, kNoSetup, 0}, // 18
    {4, 0x69D0589F, 0x2894DE68, "%d", {{Value::kNumber, 20}, {Value::kNone, 0}}, Award::AWARD_INT, 20, kNoSetup, 0}, // 19
    {5, 0x65AA84CD, 0xE453B4A3, "%s", {{Value::kArtist, 6}, {Value::kNone, 0}}, Award::AWARD_BLIST, 3, kNoSetup, 0}, // 20
    {5, 0xE33EF663, 0xA3F3CE73, "%s", {{Value::kArtist, 6}, {Value::kNone, 0}}, Award::AWARD_BLIST, 1, kNoSetup, 0}, // 21
    {5, 0x286225C6, 0x9E93E7C3, "%s", {{Value::kSong, 8}, {Value::kNone, 0}}, Award::AWARD_BOOL, 0, kSolo, 8}, // 22
    {5, 0x3567157E, 0x2CB33BD3, "%d%s", {{Value::kNumber, 4}, {Value::kArtist, 6}}, Award::AWARD_BLIST, 3, kNoSetup, 0}, // 23
    {6, 0x59D01171, 0x9D22D987, "%s", {{Value::kSong, 1}, {Value::kNone, 0}}, Award::AWARD_BOOL, 0, kDuetSetup, 1}, // 24
    {6, 0xDF4463DF, 0xDA82A357, "%s%s", {{Value::kSong, 2}, {Value::kSeparated, 1250000}}, Award::AWARD_BOOL, 0, kDuetSetup, 2}, // 25
    {6, 0x1418B07A, 0xE7E28AE7, "%d%d", {{Value::kNumber, 4}, {Value::kNumber, 3}}, Award::AWARD_INT, 3, kNoSetup, 0}, // 26
    {6, 0x091D80C2, 0x55C256F7, "%d", {{Value::kNumber, 150}, {Value::kNone, 0}}, Award::AWARD_INT, 150, kNoSetup, 0}, // 27
    {7, 0x123D9D47, 0x747AA8A2, "%s", {{Value::kSong, 5}, {Value::kNone, 0}}, Award::AWARD_BOOL, 0, kVersusSetup, 5}, // 28
    {7, 0x94A9EFE9, 0x33DAD272, "%s", {{Value::kSeparated, 1000000}, {Value::kNone, 0}}, Award::AWARD_BLIST, 1, kNoSetup, 0}, // 29
    {7, 0x5FF53C4C, 0x0EBAFBC2, "%d%d", {{Value::kNumber, 4}, {Value::kNumber, 3}}, Award::AWARD_INT, 3, kNoSetup, 0}, // 30
    {7, 0x42F00CF4, 0xBC9A27D2, "%d", {{Value::kNumber, 150}, {Value::kNone, 0}}, Award::AWARD_INT, 150, kNoSetup, 0}, // 31
    {8, 0x7DDFA623, 0x26362D74, "%s", {{Value::kArtist, 8}, {Value::kNone, 0}}, Award::AWARD_INT, 2, kNoSetup, 0}, // 32
    {8, 0xFB4BD48D, 0x619657A4, "%s", {{Value::kSong, 10}, {Value::kNone, 0}}, Award::AWARD_BOOL, 0, kSolo, 10}, // 33
    {8, 0x30170728, 0x5CF67E14, "%s", {{Value::kSong, 11}, {Value::kNone, 0}}, Award::AWARD_BOOL, 0, kSolo, 11}, // 34
    {8, 0x2D123790, 0xEED6A204, "%d%s", {{Value::kNumber, 5}, {Value::kArtist, 8}}, Award::AWARD_INT, 2, kNoSetup, 0}, // 35
    {9, 0x1D0C135F, 0x450D84EB, "%d%s", {{Value::kNumber, 5}, {Value::kSong, 6}}, Award::AWARD_BOOL, 0, kSolo, 6}, // 36
    {9, 0x9B9861F1, 0x02ADFE3B, "%s", {{Value::kSong, 37}, {Value::kNone, 0}}, Award::AWARD_BOOL, 0, kSolo, 37}, // 37
    {9, 0x50C4B254, 0x3FCDD78B, "%d", {{Value::kNumber, 5}, {Value::kNone, 0}}, Award::AWARD_INT, 5, kNoSetup, 0}, // 38
    {9, 0x4DC182EC, 0x8DED0B9B, "%d", {{Value::kNumber, 10}, {Value::kNone, 0}}, Award::AWARD_INT, 10, kNoSetup, 0}, // 39
    {10, 0xA3E507A9, 0xA7096299, nullptr, {{Value::kNone, 0}, {Value::kNone, 0}}, Award::AWARD_BLIST, 6, kNoSetup, 0}, // 40
    {10, 0x25717507, 0xE0A91849, "%d", {{Value::kNumber, 5}, {Value::kNone, 0}}, Award::AWARD_INTLIST, kCatalogueSongs, kNoSetup, 0}, // 41
    {10, 0xEE2DA6A2, 0xDDC931F9, "%s", {{Value::kSeparated, 100000000}, {Value::kNone, 0}}, Award::AWARD_INT, 100000000, kNoSetup, 0}, // 42
    {10, 0xF328961A, 0x6FE9EDE9, nullptr, {{Value::kNone, 0}, {Value::kNone, 0}}, Award::AWARD_INT, 47, kNoSetup, 0}, // 43
    {10, 0xE8D3F106, 0x952B8ABC, "%s", {{Value::kArtist, 3}, {Value::kNone, 0}}, Award::AWARD_BLIST, 2, kNoSetup, 0}, // 44
    {10, 0x6E4783A8, 0xD28BF06C, "%s", {{Value::kSong, 4}, {Value::kNone, 0}}, Award::AWARD_BOOL, 0, kSolo, 4}, // 45
    {10, 0xA51B500D, 0xEFEBD9DC, "%s", {{Value::kArtist, 3}, {Value::kNone, 0}}, Award::AWARD_BLIST, 2, kNoSetup, 0}, // 46
    {10, 0xB81E60B5, 0x5DCB05CC, "%d%s", {{Value::kNumber, 5}, {Value::kArtist, 3}}, Award::AWARD_BLIST, 2, kNoSetup, 0}, // 47
};
// clang-format on

unsigned long SavedSize(unsigned int songs)
{
    // Each flag takes one byte, so the sum stands at 48 before a row is looked at.
    unsigned long size = kNumAwards; // the revealed flags
    for (const Definition& row : kAwards)
    {
        // The marker is -1 and has to be replaced before the cast, which would turn it into a huge
        // length. Awards 7 and 41 carry it.
        const unsigned long count = row.count == kCatalogueSongs ? songs : static_cast<unsigned long>(row.count);
        switch (row.type)
        {
        // One byte for each entry, so award 3 with its count of 15 takes 15 bytes.
        case Award::AWARD_BLIST:
            size += count;
            break;
        // A counter takes four bytes whatever its target: award 42 with 100000000 needs no more
        // than award 17 with 3.
        case Award::AWARD_INT:
            size += 4;
            break;
        // Four bytes for each song, the width DeSerializeWritten reads back; 40 songs make 160
        // bytes a list.
        case Award::AWARD_INTLIST:
            size += 4 * count;
            break;
        // The AWARD_BOOL rows land here. Their count is 0, so the single byte cannot be taken from
        // it.
        default:
            size += 1;
            break;
        }
    }
    return size;
}

// Works because SavedSize is a fixed part plus the same amount for each song. The table gives 183
// bytes without songs and 8 for each one, so 503 bytes means (503 - 183) / 8 = 40 songs, while 500
// leaves a remainder of 5 and is refused. On false, songs keeps the value the caller had in it.
bool SongsForSavedSize(unsigned long bytes, unsigned int& songs)
{
    // Both figures are measured through SavedSize instead of being written down, so they follow
    // changes to the table.
    const unsigned long fixedBytes = SavedSize(0);
    // Four bytes in each of the two song lists. The check below divides by this, so at least one
    // row must go on counting catalogue songs.
    const unsigned long perSong = SavedSize(1) - fixedBytes;
    // The length is compared first because the values are unsigned: a block shorter than the fixed
    // part would wrap to a huge difference that might divide evenly.
    if (bytes < fixedBytes || (bytes - fixedBytes) % perSong != 0)
    {
        return false;
    }
    // Exactly 183 bytes gives 0 songs, a valid answer for a database built without a catalogue.
    songs = static_cast<unsigned int>((bytes - fixedBytes) / perSong);
    return true;
}
} // namespace AwardTable
