/*
 * Builds profile files in memory, runs WriteProfileReport over them and searches the text it
 * prints. FreshImage has a SaveGameManager serialize a few changed properties, ProfileFile appends
 * the checksum, and Report hands back the verdict together with the text. One test expects a sound
 * file to list its properties, the other feeds in damaged files and looks for the matching
 * finding. Offsets behind the award database add its data size, so they follow it when it grows or
 * shrinks.
 */
#include "main/savegame/ProfileReport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "libs/vantoMC/MCChecksum.h"
#include "main/awards/AwardsDb.h"
#include "main/savegame/BigEndian.h"
#include "main/savegame/SaveGameManager.h"
#include "main/savegame/SongRoster.h"

namespace
{
const std::size_t kImageSize = SaveGameManager::kSaveGameSize;

std::vector<unsigned char> ProfileFile(std::vector<unsigned char> image)
{
    // The checksum covers the first kImageSize bytes and follows them as four big-endian bytes.
    // Damage put into an image beforehand therefore still gets a matching checksum; only a change
    // to the finished file breaks it.
    image.resize(kImageSize + 4);
    WriteBigEndian32(&image[kImageSize], static_cast<unsigned int>(vantoMC::CalcCRC32(image.data(), kImageSize)));
    return image;
}

std::vector<unsigned char> FreshImage()
{
    SaveGameManager manager;
    // The values set here reappear in the lines the sound-profile test looks for, so changing one
    // means changing the expected text too.
    static_cast<SaveGamePropertyInt*>(manager.GetProperty(SaveGameManager::kSkinID))->m_value = 4;
    AwardsDb& awards = *static_cast<AwardsDb*>(manager.GetProperty(SaveGameManager::kAwardsDb));
    awards.GetAwardFromIndex(6)->GetInt()->m_value = 140;
    awards.GetAwardFromIndex(20)->GetBoolList()->SetValue(1, true);
    awards.SetAwardRevealed(47, true);
    manager.SerializeData();
    return std::vector<unsigned char>(manager.GetSaveGameRawData(), manager.GetSaveGameRawData() + kImageSize);
}

bool Report(const std::vector<unsigned char>& file, std::string& text)
{
    std::ostringstream out;
    const bool sound = WriteProfileReport(file.data(), file.size(), out);
    text = out.str();
    return sound;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ProfileReport, SoundProfileShowsEveryProperty)
{
    std::string text;
    ASSERT_TRUE(Report(ProfileFile(FreshImage()), text)) << text;
    const std::size_t awards = AwardsDb().GetDataSize();
    EXPECT_TRUE(Contains(text, ": ok\nversion: 121: ok\n")) << text;
    EXPECT_TRUE(Contains(text, "end marker: at offset " + std::to_string(75352 + awards))) << text;
    // Entries that stop after "(offset " leave the number open; the skin and theme offsets are
    // worked out below.
    const char* const lines[] = {
        "0 kAwardsDb (offset 4,",
        "    award 4 \"Lung Power\" won: false\n",
        "    award 6 \"Rising Star\" count down from 150: 140\n",
        "    award 7 \"Bonus Hunter\" songs left:\n",
        "    award 20 \"Devoted Fan\" ticks: false true false\n",
        " 46=false 47=true\n",
        "1 kMicrophone1Volume (offset ",
        "7 kScreenSizeEnum (offset ",
        "10 kSkinID (offset ",
        "11 kCameraEnabled (offset ",
        "    solo song 0: 1. \"",
        "    duet song 49: 1. \"",
        "    topic grades: 1 1 1\n",
        "15 kDefaultNameIds (offset ",
        "17 kUnlockedAvatars (offset ",
        "18 kUnlockedThemes (offset ",
    };
    for (const char* line : lines)
    {
        EXPECT_TRUE(Contains(text, line)) << line;
    }
    // The skin is the four-byte integer just before the camera flag at 41 + awards, hence offset
    // 37 + awards.
    EXPECT_TRUE(Contains(text, "10 kSkinID (offset " + std::to_string(41 + awards - 4) + ", 4 bytes): 4\n")) << text;
    EXPECT_TRUE(Contains(text, ": 0 1 2 3 4 5 6 7\n"));
    EXPECT_TRUE(Contains(text, "18 kUnlockedThemes (offset " + std::to_string(75346 + awards) +
                                   ", 6 bytes): true true false false false false\n"));
}

TEST(ProfileReport, DamageIsReportedWithoutReadingPastTheFile)
{
    const std::vector<unsigned char> sound = ProfileFile(FreshImage());
    struct Case
    {
        const char* name;
        std::vector<unsigned char> file;
        const char* finding;
    };
    std::vector<unsigned char> flipped = sound;
    // Flipped after the checksum was appended, so the stored and computed values disagree.
    flipped[1000] ^= 0x40;

    std::vector<unsigned char> longerAwards = FreshImage();
    // One byte more in front, one zero less before the song roster, which stays at the end.
    const std::size_t roster = saveimage::RosterStart(longerAwards.data());
    longerAwards.insert(longerAwards.begin() + 4, 0);
    // The insert pushed the roster to roster + 1, so this index now holds the last zero before it.
    // Removing that zero restores both the roster's place and the image size.
    longerAwards.erase(longerAwards.begin() + static_cast<std::ptrdiff_t>(roster));

    std::vector<unsigned char> noMarker = FreshImage();
    WriteBigEndian32(&noMarker[75352 + AwardsDb().GetDataSize()], 0);
    std::vector<unsigned char> unterminatedName = FreshImage();
    for (std::size_t i = 0; i < 140; ++i)
    {
        unterminatedName[74138 + AwardsDb().GetDataSize() + i] = '\n';
    }
    // The widescreen flag, a byte that is normally 0 or 1.
    unterminatedName[16 + AwardsDb().GetDataSize()] = 9;

    const Case cases[] = {
        {"flipped byte", flipped, "DAMAGED"},
        {"truncated", std::vector<unsigned char>(sound.begin(), sound.end() - 1), "not a profile"},
        {"empty", {}, "not a profile"},
        {"longer award database", ProfileFile(longerAwards), "MISPLACED"},
        {"no end marker", ProfileFile(noMarker), "end marker: MISSING"},
        {"all zero", ProfileFile(std::vector<unsigned char>(kImageSize, 0)), "version: 0: UNKNOWN"},
    };
    for (const Case& c : cases)
    {
        std::string text;
        EXPECT_FALSE(Report(c.file, text)) << c.name;
        EXPECT_TRUE(Contains(text, c.finding)) << c.name << "\n" << text.substr(0, 400);
    }

    std::string text;
    Report(ProfileFile(unterminatedName), text);
    EXPECT_TRUE(Contains(text, "(no terminator)"));
    EXPECT_TRUE(Contains(text, "byte 0x09 (reads as true)"));
}
} // namespace
