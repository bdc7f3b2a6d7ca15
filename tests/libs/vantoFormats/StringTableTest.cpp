/*
 * Builds string table images in memory and walks them record by record. A record is a four-byte id
 * followed by text ending in a zero byte, and ReadRecord tells a whole record from an unfinished
 * one and from too little room.
 */
#include "libs/vantoFormats/StringTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(StringTableTest, RecordsWrittenReadBackInOrder)
{
    std::string image;
    strtable::AppendRecord(image, 0x12345678u, "One");
    strtable::AppendRecord(image, 0xFFFFFFFEu, "Two words");
    ASSERT_EQ(image.substr(0, 4), std::string("\x78\x56\x34\x12", 4)) << "ids are little-endian";

    strtable::Record record;
    ASSERT_EQ(strtable::ReadRecord(image.data(), image.size(), 0, &record), strtable::RecordRead::kWhole);
    EXPECT_EQ(record.id, 0x12345678u);
    EXPECT_EQ(image.substr(record.textOffset, record.textLength), "One");
    // Steps over the text and its closing zero. For "One" that is 4 + 3 + 1 = 8; the second
    // record's text then starts at 12 and ends the image at 12 + 9 + 1 = 22, where no record fits.
    const size_t next = record.textOffset + record.textLength + 1;
    ASSERT_EQ(strtable::ReadRecord(image.data(), image.size(), next, &record), strtable::RecordRead::kWhole);
    EXPECT_EQ(record.id, 0xFFFFFFFEu);
    EXPECT_EQ(image.substr(record.textOffset, record.textLength), "Two words");
    EXPECT_EQ(strtable::ReadRecord(image.data(), image.size(), record.textOffset + record.textLength + 1, &record),
              strtable::RecordRead::kNoRoom);
}

TEST(StringTableTest, DamagedRecordsAreToldApartWithoutReadingPastTheImage)
{
    // The lengths are given explicitly because the images contain zero bytes, at which a plain
    // literal would be cut short.
    struct Case
    {
        std::string image;
        strtable::RecordRead read;
        size_t textLength;
    } cases[] = {
        {"", strtable::RecordRead::kNoRoom, 0},
        {std::string("\1\0\0\0", 4), strtable::RecordRead::kNoRoom, 0}, // an id alone
        {std::string("\1\0\0\0abc", 7), strtable::RecordRead::kUnfinished, 0},
        {std::string("\1\0\0\0\0", 5), strtable::RecordRead::kWhole, 0}, // an empty text is the reader's to refuse
    };
    for (const Case& c : cases)
    {
        // A copy of exactly the image's size, so reading past it shows under the address sanitiser.
        const std::unique_ptr<char[]> bytes(new char[c.image.size()]);
        c.image.copy(bytes.get(), c.image.size());
        strtable::Record record;
        // The size printed on failure identifies the case, as no two images are equally long.
        EXPECT_EQ(strtable::ReadRecord(bytes.get(), c.image.size(), 0, &record), c.read) << c.image.size();
        if (c.read == strtable::RecordRead::kWhole)
        {
            EXPECT_EQ(record.textLength, c.textLength);
        }
    }
}
