/*
 * Pins down how save-game properties become bytes and come back. A property is serialized through
 * a shared helper, its bytes are compared with literal ones, and in the integer tests those bytes
 * are then read into a fresh property. Both directions return the number of bytes handled and need
 * room strictly greater than the field's size, so the buffers here carry one spare byte.
 */
#include "main/savegame/SaveGamePropertyValues.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/host/TestEdition.h"

namespace
{
// Returns just the bytes the property reports as written. A refused write reports 0 and gives an
// empty vector, which the room tests rely on.
std::vector<unsigned char> Bytes(const SaveGameProperty& property, unsigned long room)
{
    std::vector<unsigned char> buffer(room, 0xAA);
    const unsigned long written = property.Serialize(buffer.data(), room);
    buffer.resize(written);
    return buffer;
}

TEST(SaveGamePropertyInt, WritesBigEndianAndReadsBack)
{
    struct Case
    {
        int value;
        std::vector<unsigned char> bytes;
    };
    // The most significant byte comes first: 800000 is 0x000C3500, so it is stored as 00 0C 35 00.
    const Case cases[] = {
        {121, {0x00, 0x00, 0x00, 0x79}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
        {800000, {0x00, 0x0C, 0x35, 0x00}},
        {static_cast<int>(0xDEADBEEF), {0xDE, 0xAD, 0xBE, 0xEF}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Bytes(SaveGamePropertyInt(c.value), 5), c.bytes);
        SaveGamePropertyInt read;
        std::vector<unsigned char> bytes = c.bytes;
        // Four bytes alone would be refused, as 4 is not greater than 4. The extra byte makes the
        // size 5, and the read still reports 4.
        bytes.push_back(0);
        EXPECT_EQ(read.DeSerialize(bytes.data(), bytes.size()), 4u);
        EXPECT_EQ(read.m_value, c.value);
    }
}

TEST(SaveGamePropertyUIntAndString, RoundTripTheirFieldsAndResetToTheirDefaults)
{
    SaveGamePropertyUInt number(7);
    // The top bit is set, so the value would not survive a detour through a signed range. The
    // default stays 7, from the constructor.
    number.m_value = 0xFEDCBA98u;
    EXPECT_EQ(number.GetType(), kInteger);
    EXPECT_EQ(Bytes(number, 5), (std::vector<unsigned char>{0xFE, 0xDC, 0xBA, 0x98}));
    SaveGamePropertyUInt readNumber;
    std::vector<unsigned char> bytes = Bytes(number, 5);
    bytes.push_back(0);
    EXPECT_EQ(readNumber.DeSerialize(bytes.data(), bytes.size()), 4u);
    EXPECT_EQ(readNumber.m_value, 0xFEDCBA98u);
    number.ResetToDefault();
    EXPECT_EQ(number.m_value, 7u);

    SaveGamePropertyString text("Ann");
    EXPECT_EQ(text.GetType(), kString);
    std::strcpy(text.m_value, "Bo");
    // The field takes 256 bytes however short the text is, hence room for 257.
    std::vector<unsigned char> field = Bytes(text, 257);
    ASSERT_EQ(field.size(), 256u);
    EXPECT_STREQ(reinterpret_cast<const char*>(field.data()), "Bo");
    text.ResetToDefault();
    EXPECT_STREQ(text.m_value, "Ann");

    // A field of damaged data that never ends still reads as a text.
    std::vector<unsigned char> unterminated(257, 'x');
    SaveGamePropertyString read;
    EXPECT_EQ(read.DeSerialize(unterminated.data(), unterminated.size()), 256u);
    // All 256 bytes are consumed but only 255 characters remain, because the last place must hold
    // the terminator.
    EXPECT_EQ(std::strlen(read.m_value), 255u);
}

TEST(SaveGameProperty, NeedsRoomStrictlyGreaterThanItsSize)
{
    // Under this edition a refused call returns 0. The death test below sets no edition and
    // expects such calls to end the program.
    ScopedEdition release(kEuropeEdition);
    EXPECT_TRUE(Bytes(SaveGamePropertyBool(true), 1).empty());
    EXPECT_EQ(Bytes(SaveGamePropertyBool(true), 2), std::vector<unsigned char>{1});
    EXPECT_TRUE(Bytes(SaveGamePropertyInt(7), 4).empty());

    unsigned char buffer[4] = {1, 2, 3, 4};
    SaveGamePropertyInt untouched(9);
    EXPECT_EQ(untouched.DeSerialize(buffer, 4), 0u);
    // A refused read leaves the old value in place.
    EXPECT_EQ(untouched.m_value, 9);
    EXPECT_EQ(untouched.Serialize(nullptr, 100), 0u);
}

TEST(SaveGameProperty, TooLittleRoomStopsTheDebugProgram)
{
    unsigned char buffer[1];
    EXPECT_DEATH(SaveGamePropertyBool().Serialize(buffer, 1), "GetDataSize\\(\\) < dataSize");
    // Room of 8 is ample for a bool, so only the null check can stop this call.
    EXPECT_DEATH(SaveGamePropertyBool().Serialize(nullptr, 8), "pData != NULL");
}

TEST(SaveGamePropertyBool, AnyNonZeroByteReadsAsTrue)
{
    for (unsigned char stored : {0x00, 0x01, 0x02, 0xFF})
    {
        unsigned char buffer[2] = {stored, 0};
        SaveGamePropertyBool property;
        EXPECT_EQ(property.DeSerialize(buffer, 2), 1u);
        EXPECT_EQ(property.m_value, stored != 0);
        // A stored 0xFF reads as true and is written back as 1, not as 0xFF.
        EXPECT_EQ(Bytes(property, 2), std::vector<unsigned char>{static_cast<unsigned char>(stored != 0)});
    }
}

TEST(SaveGameProperty, ResetReturnsToTheConstructionValue)
{
    SaveGamePropertyInt number(3);
    number.m_value = 10;
    number.ResetToDefault();
    EXPECT_EQ(number.m_value, 3);

    SaveGamePropertyBool flag(true);
    flag.m_value = false;
    flag.ResetToDefault();
    EXPECT_TRUE(flag.m_value);
    EXPECT_EQ(flag.GetType(), kBoolean);
    EXPECT_EQ(number.GetType(), kInteger);
}
} // namespace
