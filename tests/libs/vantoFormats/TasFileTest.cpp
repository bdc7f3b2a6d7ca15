/*
 * Writes scene files with the library's writer, reads them back, and damages the bytes to check
 * what the reader refuses. A file is a header followed by layer blocks, each opening with a
 * four-character tag that gives its kind. ReadHeader reports where the first block starts,
 * ReadLayerBlock returns the length to the next one or zero on failure, and ReadFile does the
 * whole walk. Stored numbers are big-endian, so damage is written with PutBE32.
 */
#include "libs/vantoFormats/TasFile.h"
#include "support/libs/BigEndianBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace
{
tas::Layer Square(tas::BlockKind kind, uint32_t nameHash)
{
    tas::Layer layer;
    layer.kind = kind;
    layer.nameHash = nameHash;
    layer.groupHash = 77;
    layer.frameCount = 3;
    layer.secondsPerFrame = 0.5f;
    layer.texturePath = "animesh/textures/shapes.tex";
    layer.alpha = {0, 128, 255};
    for (auto& corner : layer.corners)
        corner = {{10, 20, 0.0f}, {30, 40, 1.5f}};
    return layer;
}

} // namespace

TEST(TasFileTest, WrittenFileReadsBackWithItsBlocksOnSixteenByteBoundaries)
{
    tas::File file;
    file.layers.push_back(Square(tas::BlockKind::kUnnamed, 0));
    tas::Layer named = Square(tas::BlockKind::kGrouped, 1234);
    // These settings are changed from what Square leaves, so that a field the writer or reader
    // skips would come back different.
    named.splineType = 1;
    named.addressModeU = 0;
    named.uv[3][1] = 0.25f;
    named.hasAttributes = true;
    named.curves.push_back({99, 2, 3, {{4, 1.0f, 2.0f, 0, 0, 0, {5, 6, 7, 8}}}});
    file.layers.push_back(named);

    const std::vector<uint8_t> bytes = tas::WriteFile(file);
    tas::Header header;
    bool magicOk = false;
    uint32_t first = 0;
    ASSERT_TRUE(tas::ReadHeader(bytes.data(), uint32_t(bytes.size()), &header, &magicOk, &first, nullptr));
    EXPECT_TRUE(magicOk);
    // The short header ends at 48, itself a multiple of 16, so block lengths that are multiples of
    // 16 keep every later block aligned too.
    EXPECT_EQ(first, 48u);
    EXPECT_EQ(header.layerCount, 2u);
    tas::Layer layer;
    std::string error;
    const uint32_t length = tas::ReadLayerBlock(bytes.data() + 48, uint32_t(bytes.size() - 48), &layer, &error);
    ASSERT_GT(length, 0u) << error;
    EXPECT_EQ(length % 16, 0u);
    // The returned length includes the padding, so the next tag stands exactly there. TAB3 marks a
    // grouped block, TAB2 a named one and TABF an unnamed one.
    EXPECT_EQ(std::memcmp(bytes.data() + 48 + length, "TAB3", 4), 0);

    tas::File back;
    ASSERT_TRUE(tas::ReadFile(bytes.data(), uint32_t(bytes.size()), &back, &error)) << error;
    ASSERT_EQ(back.layers.size(), 2u);
    EXPECT_EQ(back.layers[0].kind, tas::BlockKind::kUnnamed);
    EXPECT_EQ(back.layers[0].uv[1][0], 1.0f); // unnamed blocks take the whole texture
    const tas::Layer& b = back.layers[1];
    EXPECT_EQ(b.nameHash, 1234u);
    EXPECT_EQ(b.groupHash, 77u);
    EXPECT_EQ(b.splineType, 1u);
    EXPECT_EQ(b.addressModeU, 0);
    EXPECT_EQ(b.uv[3][1], 0.25f);
    EXPECT_EQ(b.texturePath, "animesh/textures/shapes.tex");
    EXPECT_EQ(b.alpha, (std::vector<uint8_t>{0, 128, 255}));
    EXPECT_EQ(b.corners[3][1].time, 1.5f);
    ASSERT_EQ(b.curves.size(), 1u);
    EXPECT_EQ(b.curves[0].postBehaviour, 3);
    EXPECT_EQ(b.curves[0].keys[0].param[3], 8.0f);
}

TEST(TasFileTest, LongHeaderCarriesAnchorsAndEventTimes)
{
    tas::File file;
    file.header.longHeader = true;
    file.header.anchors[2][1] = 7.0f;
    file.header.eventTimes[3] = 10.0f;
    file.layers.push_back(Square(tas::BlockKind::kNamed, 5));
    const std::vector<uint8_t> bytes = tas::WriteFile(file);
    tas::File back;
    std::string error;
    ASSERT_TRUE(tas::ReadFile(bytes.data(), uint32_t(bytes.size()), &back, &error)) << error;
    // A long header needs 100 bytes; the next 16-byte boundary is 112, and the first block starts
    // there.
    EXPECT_EQ(std::memcmp(bytes.data() + 112, "TAB2", 4), 0);
    EXPECT_EQ(back.header.anchors[2][1], 7.0f);
    EXPECT_EQ(back.header.eventTimes[3], 10.0f);
    EXPECT_EQ(back.layers.size(), 1u);
}

// Bytes after the corner tracks that are not "ATTR" belong to the next block.
TEST(TasFileTest, BlockEndsBeforeBytesThatAreNotAnAttributeSection)
{
    tas::File file;
    file.layers = {Square(tas::BlockKind::kUnnamed, 0), Square(tas::BlockKind::kUnnamed, 0)};
    const std::vector<uint8_t> bytes = tas::WriteFile(file);
    tas::Layer layer;
    const uint32_t length = tas::ReadLayerBlock(bytes.data() + 48, uint32_t(bytes.size() - 48), &layer, nullptr);
    EXPECT_FALSE(layer.hasAttributes);
    EXPECT_EQ(std::memcmp(bytes.data() + 48 + length, "TABF", 4), 0);
    // Two equal layers give equal blocks, so the header and twice the first length must account
    // for the whole file.
    EXPECT_EQ(48 + 2 * length, bytes.size());
}

TEST(TasFileTest, KeysPackToSixteenthsAroundTheOriginAndSixtyFourthsOfASecond)
{
    // Positions are limited to 2047 either side of the origin before scaling. 2047 * 16 is 32752,
    // which still fits a signed 16-bit value.
    EXPECT_EQ(tas::PackKeyPosition(3000.0f), 2047 * 16);
    EXPECT_EQ(tas::PackKeyPosition(-5000.0f), -2047 * 16);
    // The horizontal origin is 853.5. An offset of 1.03125 is 16.5 sixteenths and packs to 16.
    EXPECT_EQ(tas::PackKeyPosition(853.5f + 1.03125f), 16);
    int16_t t = 0;
    // A third of a second is 21.33 sixty-fourths and packs to 21. At 600 s the value would be
    // 38400, beyond the 32767 of an int16_t, so packing reports failure instead of wrapping.
    EXPECT_TRUE(tas::PackKeyTime(1.0f / 3.0f, &t));
    EXPECT_EQ(t, 21);
    EXPECT_FALSE(tas::PackKeyTime(600.0f, &t));
}

TEST(TasFileTest, MalformedBlocksAreRefusedWithAReason)
{
    tas::File file;
    file.layers.push_back(Square(tas::BlockKind::kNamed, 5));
    const std::vector<uint8_t> good = tas::WriteFile(file);
    // Offsets inside the named block at 48: frame count 28, interval 32, path length 70, alpha count 112, the
    // first corner track 128.
    struct Case
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* reason;
    } cases[] = {
        {"no frames", [](std::vector<uint8_t>& b) { PutBE32(b, 48 + 28, 0); }, "no frames"},
        {"zero interval", [](std::vector<uint8_t>& b) { PutBE32(b, 48 + 32, 0); }, "frame interval"},
        {"negative interval", [](std::vector<uint8_t>& b) { PutBE32(b, 48 + 32, 0xBF800000u); }, "frame interval"},
        {"path longer than its field", [](std::vector<uint8_t>& b) { PutBE32(b, 48 + 70, 129); }, "texture path"},
        {"fewer alpha values than frames", [](std::vector<uint8_t>& b) { PutBE32(b, 48 + 112, 2); }, "alpha"},
        {"alpha past the end", [](std::vector<uint8_t>& b) { PutBE32(b, 48 + 112, 0x7FFFFFFF); }, "alpha"},
        {"one key", [](std::vector<uint8_t>& b) { PutBE32(b, 48 + 128, 1); }, "keys"},
        {"keys past the end", [](std::vector<uint8_t>& b) { PutBE32(b, 48 + 128, 0xFFFFFFF0u); }, "keys"},
        {"keys at one time", [](std::vector<uint8_t>& b) { PutBE32(b, 48 + 128 + 4 + 20, 0); }, "ascend"},
        {"truncated in the tracks", [](std::vector<uint8_t>& b) { b.resize(48 + 200); }, "keys"},
        {"truncated in the settings", [](std::vector<uint8_t>& b) { b.resize(48 + 24); }, "past the end"},
    };
    for (const Case& c : cases)
    {
        // Each case starts from a fresh copy, so damage does not add up.
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        tas::File back;
        std::string error;
        EXPECT_FALSE(tas::ReadFile(bytes.data(), uint32_t(bytes.size()), &back, &error)) << c.what;
        // The reason is compared too, so a case cannot pass by being refused for something else.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(TasFileTest, AttributeCountsBeyondTheBytesAreRefused)
{
    tas::File file;
    tas::Layer layer = Square(tas::BlockKind::kUnnamed, 0);
    layer.hasAttributes = true;
    layer.curves.push_back({1, 0, 0, {{0, 0, 0, 0, 0, 0, {0, 0, 0, 0}}}});
    file.layers.push_back(layer);
    const std::vector<uint8_t> good = tas::WriteFile(file);
    size_t attr = 0;
    // Finds the section by its tag. The loop has no bound and relies on hasAttributes having made
    // the writer emit one.
    while (std::memcmp(good.data() + attr, "ATTR", 4) != 0)
        ++attr;
    // The file holds one curve. The counts are one that is negative if read as signed, the largest
    // positive one, and one only slightly too large.
    for (uint32_t count : {0x80000000u, 0x7FFFFFFFu, 5u})
    {
        std::vector<uint8_t> bytes = good;
        PutBE32(bytes, attr + 4, count);
        tas::File back;
        EXPECT_FALSE(tas::ReadFile(bytes.data(), uint32_t(bytes.size()), &back, nullptr)) << count;
    }
    std::vector<uint8_t> bytes = good;
    // The section is tag, curve count, then the first curve's hash and key count, which puts the
    // key count at 12. 0x40000000 times any multiple of four is zero in 32 bits, so a size check
    // done in that width would let it through.
    PutBE32(bytes, attr + 12, 0x40000000u); // key count of the first curve
    tas::File back;
    EXPECT_FALSE(tas::ReadFile(bytes.data(), uint32_t(bytes.size()), &back, nullptr));
}

TEST(TasFileTest, HeadersThatCannotHoldTheirFieldsAreRefused)
{
    std::vector<uint8_t> bytes(40, 0);
    std::memcpy(bytes.data(), "TASF", 4);
    bytes[16] = 1; // a long header needs 100 bytes
    tas::Header header;
    bool magicOk = false;
    uint32_t first = 0;
    EXPECT_FALSE(tas::ReadHeader(bytes.data(), uint32_t(bytes.size()), &header, &magicOk, &first, nullptr));
    // Twenty bytes are too few for the header even before its extra fields are considered.
    EXPECT_FALSE(tas::ReadHeader(bytes.data(), 20, &header, &magicOk, &first, nullptr));
    bytes[16] = 0;
    // With the flag cleared the header is short again, and the wrong first letter is what ReadFile
    // names in its error.
    bytes[0] = 'X';
    tas::File file;
    std::string error;
    EXPECT_FALSE(tas::ReadFile(bytes.data(), uint32_t(bytes.size()), &file, &error));
    EXPECT_EQ(error, "not a scene file");
}
