/*
 * Prints a saved profile file as readable text and tells whether it is sound. WriteProfileReport
 * checks size, checksum and version, then uses the end marker to learn how long the award database
 * is, since the offsets of all later properties depend on that. It walks kLayout in order, taking
 * each length from SizeOf and printing through WriteProperty, and ends with the song roster.
 * Except for a wrong file size, a failed check doesn't stop the report, so a damaged profile can
 * still be examined.
 */
#include "main/savegame/ProfileReport.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "libs/vantoMC/MCChecksum.h"
#include "main/awards/AcademyInfo.h"
#include "main/awards/AwardTable.h"
#include "main/savegame/BigEndian.h"
#include "main/savegame/HighScoreTable.h"
#include "main/savegame/SaveGameManager.h"
#include "main/savegame/SaveImageLayout.h"
#include "main/savegame/SongRoster.h"
#include "main/savegame/StringList.h"
#include "main/utils/Language.h"

namespace
{
const std::size_t kImageSize = SaveGameManager::kSaveGameSize;
// The image is followed by its four-byte checksum.
const std::size_t kFileSize = kImageSize + 4;

// Decides both how long a property is and how it is printed. A new kind needs a case in SizeOf and
// in WriteProperty: without the first its size would be 0, and the next property would be read
// from the same offset.
enum class Kind
{
    kAwards,
    kInt,
    kBool,
    kHighScores,
    kAcademy,
    kNames,
    kIntList,
    kBoolList
};

struct PropertyLayout
{
    const char* name;
    Kind kind;
    std::size_t count; // list entries; 1 for single values
};

// Rows stand in the order of the property ids, which is also their order in the image. The row
// number is used as the id and the offsets are running sums, so a misplaced row or wrong count
// shifts everything after it. The award row has count 0 because its length is found at run time.
const PropertyLayout kLayout[SaveGameManager::kNumPropertyIds] = {
    {"kAwardsDb", Kind::kAwards, 0},
    {"kMicrophone1Volume", Kind::kInt, 1},
    {"kMicrophone2Volume", Kind::kInt, 1},
    {"kMicrophoneDelay", Kind::kInt, 1},
    {"kWideScreen", Kind::kBool, 1},
    {"kOffsetX", Kind::kInt, 1},
    {"kOffsetY", Kind::kInt, 1},
    {"kScreenSizeEnum", Kind::kInt, 1},
    {"kLanguage", Kind::kInt, 1},
    {"kIconID", Kind::kInt, 1},
    {"kSkinID", Kind::kInt, 1},
    {"kCameraEnabled", Kind::kBool, 1},
    {"kPlayersHighScoreTable", Kind::kHighScores, 1},
    {"kAcademyInfoStore", Kind::kAcademy, 1},
    {"kPlayerNames", Kind::kNames, 8},
    {"kDefaultNameIds", Kind::kIntList, 8},
    {"kAvatarIds", Kind::kIntList, 8},
    {"kUnlockedAvatars", Kind::kBoolList, 24},
    {"kUnlockedThemes", Kind::kBoolList, 6},
};

using saveimage::kHighScoreSongBytes;
// Ties the block size shared with the image layout code to the table's own constants, so a change
// to the places or the name length can't leave the two apart unnoticed.
static_assert(kHighScoreSongBytes == HighScoreTable::kNumPlaces * (4 + StringList::kNameMaxLength + 4),
              "a high-score block is five places of a score, a name and a difficulty");

// Gives the saved length of one property, which is also the step to the next one. Only the award
// database varies; a list is its count times its entry size, so the eight default name ids take 32
// bytes and the 24 avatar flags take 24.
std::size_t SizeOf(const PropertyLayout& layout, std::size_t awardBytes)
{
    switch (layout.kind)
    {
    case Kind::kAwards:
        return awardBytes;
    case Kind::kInt:
        return 4;
    case Kind::kBool:
        return 1;
    case Kind::kHighScores:
        return NUM_HIGH_SCORE_MODES * HighScoreTable::kMaxNumSongs * kHighScoreSongBytes;
    case Kind::kAcademy:
        return 96;
    case Kind::kNames:
        return layout.count * StringList::kNameMaxLength;
    case Kind::kIntList:
        return layout.count * 4;
    case Kind::kBoolList:
        return layout.count;
    }
    return 0;
}

// The cast brings back negative values: the bytes FF FF FF FE read as -2.
int ReadInt(const unsigned char* p) { return static_cast<int>(ReadBigEndian32(p)); }

std::string Hex32(unsigned long value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08lX", value);
    return text;
}

// Keeps an odd byte visible instead of hiding it behind a plain true: 0 gives false, 1 gives true,
// and 2 gives the byte itself with a note on how it reads.
std::string BoolText(unsigned char byte)
{
    if (byte <= 1)
    {
        return byte ? "true" : "false";
    }
    char text[40];
    std::snprintf(text, sizeof(text), "byte 0x%02X (reads as true)", byte);
    return text;
}

// A name slot's text up to its terminator (or the slot's end), quoted, with line feeds and other
// control bytes escaped.
std::string NameText(const unsigned char* slot)
{
    // The search is bounded by the slot, so a name that fills it without a terminator doesn't run
    // on into the next slot.
    const void* nul = std::memchr(slot, 0, StringList::kNameMaxLength);
    const std::size_t length = nul ? static_cast<const unsigned char*>(nul) - slot : StringList::kNameMaxLength;
    std::string text = "\"";
    for (std::size_t i = 0; i < length; ++i)
    {
        if (slot[i] == '\n')
        {
            // Duet names are joined by a line feed; escaping it keeps both singers on one line of
            // the report.
            text += "\\n";
        }
        else if (slot[i] < 0x20 || slot[i] == '"' || slot[i] == '\\')
        {
            // Quotes and backslashes are escaped as well, so they can't be taken for the closing
            // quote or for an escape. A tab comes out as \x09, while bytes from 0x7F up pass
            // unchanged.
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\x%02X", slot[i]);
            text += escaped;
        }
        else
        {
            text += static_cast<char>(slot[i]);
        }
    }
    text += "\"";
    if (nul == nullptr)
    {
        text += " (no terminator)";
    }
    return text;
}

// Prints 16 bytes to a row, with offsets counted from p and not from the start of the image.
// Twenty bytes give a full row 0000 and a row 0010 of four.
void WriteHexBytes(const unsigned char* p, std::size_t size, std::ostream& out)
{
    for (std::size_t row = 0; row < size; row += 16)
    {
        char line[32];
        std::snprintf(line, sizeof(line), "    %04zX:", row);
        out << line;
        for (std::size_t i = row; i < row + 16 && i < size; ++i)
        {
            std::snprintf(line, sizeof(line), " %02X", p[i]);
            out << line;
        }
        out << '\n';
    }
}

void WriteHighScores(const unsigned char* p, std::ostream& out)
{
    static const char* const kModeNames[NUM_HIGH_SCORE_MODES] = {"solo", "duet"};
    for (unsigned int mode = 0; mode < NUM_HIGH_SCORE_MODES; ++mode)
    {
        for (unsigned int song = 0; song < HighScoreTable::kMaxNumSongs; ++song)
        {
            // Blocks run through all songs of the first mode before the second, as
            // HighScoreTable::Serialize writes them: duet song 3 is block 50 * 1 + 3 = 53.
            const unsigned char* block = p + kHighScoreSongBytes * (HighScoreTable::kMaxNumSongs * mode + song);
            // Inside a block the five scores come first, then the five names, then the five
            // difficulties, so one place is gathered from three separate spots.
            const unsigned char* names = block + 4 * HighScoreTable::kNumPlaces;
            const unsigned char* difficulties = names + StringList::kNameMaxLength * HighScoreTable::kNumPlaces;
            out << "    " << kModeNames[mode] << " song " << song << ":";
            for (unsigned int place = 0; place < HighScoreTable::kNumPlaces; ++place)
            {
                out << " " << place + 1 << ". " << NameText(names + StringList::kNameMaxLength * place) << " "
                    << ReadInt(block + 4 * place) << " d" << ReadInt(difficulties + 4 * place) << ";";
            }
            out << '\n';
        }
    }
}

// The two lambdas hold p by reference and move it on, so the calls below must stay in saved order.
// With T topics of L lessons they read 3T + TL flag bytes and 4(T + TL) grade bytes; that sum has
// to agree with the fixed 96 in SizeOf.
void WriteAcademy(const unsigned char* p, std::ostream& out)
{
    const unsigned int topics = AcademyInfo::kNumTopics;
    const unsigned int lessons = topics * AcademyInfo::kNumLessons;
    auto flags = [&](const char* label, std::size_t count) {
        out << "    " << label << ":";
        for (std::size_t i = 0; i < count; ++i)
        {
            out << " " << static_cast<unsigned int>(*p++);
        }
        out << '\n';
    };
    auto grades = [&](const char* label, std::size_t count) {
        out << "    " << label << ":";
        for (std::size_t i = 0; i < count; ++i, p += 4)
        {
            out << " " << ReadInt(p);
        }
        out << '\n';
    };
    flags("topic locked", topics);
    flags("lesson locked", lessons);
    flags("topic finished", topics);
    flags("topic intro played", topics);
    grades("topic grades", topics);
    grades("lesson grades", lessons);
}

// Each award's progress by its type, then the revealed flags; a size that fits no song count is
// shown as bytes.
void WriteAwards(const unsigned char* p, std::size_t size, std::ostream& out)
{
    unsigned int songs = 0;
    // Without a song count the per-song lists have no known length, so no award after the first
    // such list could be located; the raw bytes are shown instead.
    if (!AwardTable::SongsForSavedSize(size, songs))
    {
        out << "    (no award layout has this size)\n";
        WriteHexBytes(p, size, out);
        return;
    }
    for (unsigned int i = 0; i < AwardTable::kNumAwards; ++i)
    {
        const AwardTable::Definition& row = AwardTable::kAwards[i];
        out << "    award " << i;
        // An award is still listed by number when the language data has no name for it.
        if (Language::Exists(static_cast<int>(row.nameId)))
        {
            out << " \"" << Language::GetString(static_cast<int>(row.nameId)) << "\"";
        }
        // A row marked kCatalogueSongs has one entry per song of the catalogue the save was
        // written with, so its length comes from the saved size and not from the definition.
        const std::size_t count =
            row.count == AwardTable::kCatalogueSongs ? songs : static_cast<std::size_t>(row.count);
        switch (row.type)
        {
        case Award::AWARD_INT:
            out << " count down from " << row.count << ": " << ReadInt(p);
            p += 4;
            break;
        case Award::AWARD_BLIST:
            out << " ticks:";
            for (std::size_t e = 0; e < count; ++e)
            {
                out << " " << BoolText(*p++);
            }
            break;
        case Award::AWARD_INTLIST:
            out << " songs left:";
            for (std::size_t e = 0; e < count; ++e, p += 4)
            {
                out << " " << ReadInt(p);
            }
            break;
        // Any other type is stored as a single flag byte.
        default:
            out << " won: " << BoolText(*p++);
            break;
        }
        out << '\n';
    }
    // These flags follow the data of the last award, so p is in the right place only if every case
    // above advanced it by exactly its own length.
    out << "    revealed:";
    for (unsigned int i = 0; i < AwardTable::kNumAwards; ++i)
    {
        out << " " << i << "=" << BoolText(*p++);
    }
    out << '\n';
}

// The songs sung on the song-list awards, by number, with the awards that have them done.
void WriteSongRoster(const unsigned char* image, std::ostream& out)
{
    std::vector<SongProgress> roster;
    // Takes the whole image and not a property's bytes, because the roster has no row in kLayout.
    if (!saveimage::ReadSongRoster(image, roster))
    {
        out << "song roster: none\n";
        return;
    }
    out << "song roster (offset " << saveimage::RosterStart(image) << ", " << roster.size() << " songs):";
    for (const SongProgress& song : roster)
    {
        out << " " << song.number << ":";
        const char* separator = "";
        for (unsigned int k = 0; k < AwardTable::kNumSongListAwards; ++k)
        {
            // Bit k of sung belongs to entry k of kSongListAwards, not to award number k. A value
            // of 5 has bits 0 and 2 set and prints the awards in entries 0 and 2, joined by a plus
            // sign.
            if ((song.sung >> k) & 1u)
            {
                out << separator << "award " << AwardTable::kSongListAwards[k];
                separator = "+";
            }
        }
    }
    out << '\n';
}

// Prints the heading for all kinds, then the value: single values and plain lists stay on the
// heading's line, while names, awards, scores and academy data start on a new one. The caller must
// pass the size from SizeOf for the same row.
void WriteProperty(unsigned int id, const PropertyLayout& layout, const unsigned char* p, std::size_t size,
                   std::size_t offset, std::ostream& out)
{
    out << id << " " << layout.name << " (offset " << offset << ", " << size << " bytes):";
    switch (layout.kind)
    {
    case Kind::kInt:
        out << " " << ReadInt(p) << '\n';
        return;
    case Kind::kBool:
        out << " " << BoolText(p[0]) << '\n';
        return;
    case Kind::kIntList:
        for (std::size_t i = 0; i < layout.count; ++i)
        {
            out << " " << ReadInt(p + 4 * i);
        }
        out << '\n';
        return;
    case Kind::kBoolList:
        for (std::size_t i = 0; i < layout.count; ++i)
        {
            out << " " << BoolText(p[i]);
        }
        out << '\n';
        return;
    case Kind::kNames:
        out << '\n';
        for (std::size_t i = 0; i < layout.count; ++i)
        {
            out << "    " << i << ": " << NameText(p + StringList::kNameMaxLength * i) << '\n';
        }
        return;
    case Kind::kAwards:
        out << '\n';
        WriteAwards(p, size, out);
        return;
    case Kind::kHighScores:
        out << '\n';
        WriteHighScores(p, out);
        return;
    case Kind::kAcademy:
        out << '\n';
        WriteAcademy(p, out);
        return;
    }
}

} // namespace

// Returns true only when the checksum, the version and the end marker are all good. The file
// pointer isn't read before the size has been accepted.
bool WriteProfileReport(const unsigned char* file, std::size_t size, std::ostream& out)
{
    // The later reads use offsets within a full image without checking the length again, so any
    // other size has to end here.
    if (size != kFileSize)
    {
        out << "size: " << size << " bytes, expected " << kFileSize << ": not a profile\n";
        return false;
    }
    const unsigned char* image = file;
    const unsigned long stored = ReadBigEndian32(file + kImageSize);
    // Covers the image alone, without the four stored checksum bytes behind it.
    const unsigned long computed = vantoMC::CalcCRC32(image, static_cast<int>(kImageSize));
    const bool checksumOk = stored == computed;
    out << "checksum: stored " << Hex32(stored) << ", computed " << Hex32(computed)
        << (checksumOk ? ": ok\n" : ": DAMAGED\n");

    const int version = ReadInt(image);
    const bool versionOk = version == SaveGameManager::kSaveGameVersion;
    out << "version: " << version << (versionOk ? ": ok\n" : ": UNKNOWN\n");

    // The game reads an award database written for any song count, so the marker is sound wherever such a
    // database ends.
    std::size_t awardBytes = AwardTable::SavedSize(0);
    unsigned int songs = 0;
    // The marker's position gives the award size, because the bytes between the awards and the
    // marker have a fixed total.
    const bool markerFound = saveimage::AwardBytes(image, awardBytes);
    // A marker may be found at a distance that fits no song count. The report then still uses the
    // found size, so the awards are dumped as bytes and the later properties are read relative to
    // that marker.
    const bool markerOk = markerFound && AwardTable::SongsForSavedSize(awardBytes, songs);
    if (markerFound)
    {
        out << "end marker: at offset " << 4 + awardBytes + saveimage::kBytesAfterAwards << ", award database "
            << awardBytes << " bytes";
        if (markerOk)
        {
            out << " (" << songs << " songs): ok\n";
        }
        else
        {
            out << ", no song count gives that size: MISPLACED\n";
        }
    }
    else
    {
        // Set again so the fallback doesn't depend on what the failed search left in the variable.
        awardBytes = AwardTable::SavedSize(0);
        out << "end marker: MISSING; reading with an award database of " << awardBytes << " bytes (no songs)\n";
    }

    // Starts behind the four version bytes. With an award database of 200 bytes,
    // kMicrophone1Volume lies at 204, kWideScreen at 216 and, as that takes one byte, kOffsetX at
    // 217; integers may therefore be unaligned, which ReadInt's byte-wise reading allows.
    std::size_t offset = 4;
    for (unsigned int id = 0; id < SaveGameManager::kNumPropertyIds; ++id)
    {
        const std::size_t propertySize = SizeOf(kLayout[id], awardBytes);
        WriteProperty(id, kLayout[id], image + offset, propertySize, offset, out);
        offset += propertySize;
    }
    WriteSongRoster(image, out);
    // The roster has no say in the result: a profile without one can still be reported as sound.
    return checksumOk && versionOk && markerOk;
}
