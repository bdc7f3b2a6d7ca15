/*
 * Feeds text descriptors and texture pages to CTypeFace and checks the glyphs, kerning, texture
 * coordinates and character decoding that come out. A face is loaded from a descriptor first, may
 * then be merged with a second one, and gets its texture pages attached one at a time in page
 * order. Tests that attach pages keep a NullRenderer alive around the face. Damaged input is
 * refused without leaving half-read glyphs behind, and where debug programs stop or log, the tests
 * select an edition with ScopedEdition.
 */
#include "main/gfx/Font/TypeFace.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/Edition.h"
#include "libs/vantoFont/vantoFont.h"
#include "main/gfx/Font/FontFixtures.h"
#include "support/host/TestEdition.h"

using namespace fontfixtures;

namespace
{

// Parses from a buffer of exactly the text's length (no NUL after it), so reads past the end show up under the
// sanitizers.
bool Load(CTypeFace& face, const std::string& text)
{
    std::vector<char> exact(text.begin(), text.end());
    return face.LoadFromMem(exact.data(), exact.size());
}

// Adds a second descriptor to a face that is already loaded, again from a buffer of exactly the
// text's length.
bool Merge(CTypeFace& face, const std::string& text)
{
    std::vector<char> exact(text.begin(), text.end());
    return face.AddFromMem(exact.data(), exact.size());
}

// Each successful call fills the next empty page of the face, so the order of calls decides which
// page number a texture gets.
bool AttachPage(CTypeFace& face, uint32_t width = 256, uint32_t height = 256)
{
    std::vector<uint8_t> page = Page(width, height);
    return face.LoadTexturePageFromMem(page.data(), page.size());
}

} // namespace

TEST(TypeFaceTest, DescriptorLinesReadAsTheFormatWritesThem)
{
    // Mixes what a reader has to cope with: a negative size, carriage returns, repeated glyphs and
    // pairs, a missing field and a last line without a line end.
    const std::string text = "info face=\"T\" size=-32 bold=0\r\n"
                             "common lineHeight=40 base=30 scaleW=256 scaleH=256 pages=1\r\n"
                             "page id=0 file=\"t.tex\"\r\n"
                             "chars count=4\r\n" +
                             CharLine({65, 1, 2, 10, 20, 1, 3, 12, 0}) + "\r\n" +
                             CharLine({65, 9, 9, 9, 9, 9, 9, 9, 0}) + "\r\n" + // duplicate: the first counts
                             "char id=66 x=3 y=4 width=5 height=6 xadvance=7 page=0\r\n" + // no offsets: 0
                             KerningLine(67, 65, -5) + "\r\n" +                            // before its glyph: ignored
                             CharLine({67, 0, 0, 4, 4, 0, 0, 5, 0}) + "\r\n" + KerningLine(65, 66, -3) + "\r\n" +
                             KerningLine(65, 66, -9) + "\r\nkernings count=2";
    CTypeFace face;
    ASSERT_TRUE(Load(face, text));
    // The sign of the size is dropped: -32 reads as 32.
    EXPECT_EQ(32, face.m_fontSize);
    EXPECT_EQ(40, face.m_lineHeight);
    EXPECT_EQ(30, face.m_base);
    EXPECT_EQ(1u, face.m_nrTexturePages);
    // Four char lines give three glyphs, because the second line for 65 is skipped.
    ASSERT_EQ(3u, face.m_glyphMap.size());
    const CTypeFace::_XGLYPH& a = face.m_glyphMap.at(65);
    EXPECT_EQ(10, a.width);
    EXPECT_EQ(20, a.height);
    EXPECT_EQ(3, a.yoffset);
    EXPECT_EQ(12, a.xadvance);
    EXPECT_FALSE(a.doNotColour);
    // The first line for a pair wins, as with glyphs: -3 stays and the later -9 is ignored.
    EXPECT_EQ(-3, a.Kerning(66));
    EXPECT_EQ(0, face.m_glyphMap.at(66).xoffset);
    EXPECT_EQ(7, face.m_glyphMap.at(66).xadvance);
    EXPECT_TRUE(face.m_glyphMap.at(67).kerningMap.empty());
}

TEST(TypeFaceTest, AttachedPageTurnsPixelPositionsIntoTextureCoordinates)
{
    // Declared before the face, so it is destroyed after it and is still there while the face is
    // torn down.
    fontfixtures::NullRenderer renderer;
    CTypeFace face;
    ASSERT_TRUE(Load(face, Descriptor(16, 20, 1, {CharLine({65, 128, 64, 16, 32, 0, 0, 16, 0})})));
    ASSERT_TRUE(AttachPage(face));
    const CTypeFace::_XGLYPH& g = face.m_glyphMap.at(65);
    // Pixels divided by the 256 x 256 page: the left edge is 128 / 256 = 0.5 and the right edge
    // (128 + 16) / 256 = 0.5625; vertically 64 / 256 = 0.25 and (64 + 32) / 256 = 0.375.
    EXPECT_FLOAT_EQ(0.5f, g.u1);
    EXPECT_FLOAT_EQ(0.25f, g.v1);
    EXPECT_FLOAT_EQ(0.5625f, g.u2);
    EXPECT_FLOAT_EQ(0.375f, g.v2);
    EXPECT_NE(0u, face.TexturePage(0));
}

TEST(TypeFaceTest, MergedButtonGlyphsGoOnNewPagesAndKeepTheirColours)
{
    fontfixtures::NullRenderer renderer;
    CTypeFace face;
    ASSERT_TRUE(Load(
        face, Descriptor(16, 20, 2, {CharLine({65, 0, 0, 8, 8, 0, 0, 8, 0}), CharLine({66, 0, 0, 8, 8, 0, 0, 8, 1})})));
    // Both base pages are filled before the merge, so the page attached at the end lands on the
    // one the merge adds.
    ASSERT_TRUE(AttachPage(face));
    ASSERT_TRUE(AttachPage(face));
    const std::string buttons = "info face=\"B\" size=99\ncommon lineHeight=99 base=99 pages=1\n" +
                                CharLine({0xE000, 16, 32, 16, 16, 0, 0, 18, 0}) + "\n" +
                                CharLine({65, 50, 50, 30, 30, 0, 0, 30, 0}) + "\n" + KerningLine(65, 0xE000, -1) + "\n";
    ASSERT_TRUE(Merge(face, buttons));
    // The merged descriptor's own size and line height of 99 do not replace those of the base
    // face.
    EXPECT_EQ(16, face.m_fontSize);
    EXPECT_EQ(20, face.m_lineHeight);
    ASSERT_EQ(3u, face.m_nrTexturePages);
    const CTypeFace::_XGLYPH& button = face.m_glyphMap.at(0xE000);
    // Page 0 of the merged descriptor is moved behind the two base pages: 0 + 2 = 2.
    EXPECT_EQ(2, button.page);
    EXPECT_TRUE(button.doNotColour);
    EXPECT_EQ(8, face.m_glyphMap.at(65).width) << "the base face's glyph wins";
    EXPECT_FALSE(face.m_glyphMap.at(65).doNotColour);
    // Kerning from the merged text still reaches the base glyph, although its char line for 65 was
    // ignored.
    EXPECT_EQ(-1, face.m_glyphMap.at(65).Kerning(0xE000));

    // The new page may differ in size from the others; its glyphs are divided by its own 64
    // pixels: 16 / 64 = 0.25 and (32 + 16) / 64 = 0.75.
    ASSERT_TRUE(AttachPage(face, 64, 64));
    EXPECT_FLOAT_EQ(0.25f, face.m_glyphMap.at(0xE000).u1);
    EXPECT_FLOAT_EQ(0.75f, face.m_glyphMap.at(0xE000).v2);
}

TEST(TypeFaceTest, MissingCharactersFallBackToSpaceOrUnderscore)
{
    CTypeFace face;
    ASSERT_TRUE(Load(face, Descriptor(10, 12, 1,
                                      {CharLine({32, 0, 0, 0, 0, 0, 0, 4, 0}), CharLine({95, 0, 0, 8, 2, 0, 9, 8, 0}),
                                       CharLine({65, 0, 0, 8, 8, 0, 0, 8, 0}), KerningLine(65, 32, -1)})));
    // The no-break space, 160, borrows the space glyph; other missing characters borrow the
    // underscore, 95.
    EXPECT_EQ(32u, face.Glyph(160)->id);
    EXPECT_EQ(95u, face.Glyph(0x4E2D)->id);
    EXPECT_EQ(65u, face.Glyph(65)->id);
    // The fallback holds for kerning too: the pair is stored for 65 and 32, and asking for 160
    // finds it.
    EXPECT_EQ(-1, face.Glyph(65)->Kerning(160));
    EXPECT_EQ(0, face.Glyph(65)->Kerning(66));

    // With neither a space nor an underscore there is nothing to fall back on, so Glyph gives null
    // and callers have to expect that.
    CTypeFace bare;
    ASSERT_TRUE(Load(bare, Descriptor(10, 12, 1, {CharLine({65, 0, 0, 8, 8, 0, 0, 8, 0})})));
    EXPECT_EQ(nullptr, bare.Glyph(160));
    EXPECT_EQ(nullptr, bare.Glyph(66));
}

TEST(TypeFaceTest, OneLineWidthCountsTheLastGlyphsImage)
{
    // Image width and advance differ on purpose (6 and 9, 7 and 10), so a sum that used the wrong
    // one for the last glyph would show.
    CTypeFace face;
    ASSERT_TRUE(Load(face, Descriptor(10, 12, 1,
                                      {CharLine({65, 0, 0, 6, 8, 0, 0, 9, 0}), CharLine({86, 0, 0, 7, 8, 0, 0, 10, 0}),
                                       KerningLine(65, 86, -2)})));
    struct Case
    {
        const char* text;
        unsigned int width;
    };
    // Glyphs before the last add their advance plus kerning, the last its image width. Kerning
    // depends on order: "AV" is 9 - 2 + 7 = 14, while "VA" has no pair and gives 10 + 6 = 16.
    const Case cases[] = {
        {"", 0},           {"A", 6},
        {"AV", 9 - 2 + 7}, {"A\xC3\xA4V", 9 - 2 + 7}, // no glyph for the a-umlaut: nothing added, kerning still applies
        {"VA", 10 + 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.width, face.StringWidth(c.text)) << c.text;
}

TEST(TypeFaceTest, Utf8ReaderStaysInsideTheText)
{
    // Nothing is loaded into this face: decoding does not depend on its glyphs.
    CTypeFace face;
    struct Case
    {
        const char* text;
        unsigned int code;
        long bytes;
    };
    // The byte count is how far the pointer moves. For 0xC3 0xA5 the payload bits give 3 * 64 +
    // 0x25 = 0xE5 after 2 bytes.
    const Case cases[] = {
        {"A", 65, 1},   {"\xC3\xA5", 0xE5, 2}, {"\xE2\x82\xAC", 8364, 3}, {"\xF0\x9F\x8E\xA4", 0x1F3A4, 4},
        {"", 0, 0},     {"\xE2\x82", 0, 2}, // cut short by the terminator: the end of the text, not past it
        {"\xF0", 0, 1},
    };
    for (const Case& c : cases)
    {
        const char* p = c.text;
        EXPECT_EQ(c.code, face.UTF8GetNextCharacter(&p)) << c.text;
        EXPECT_EQ(c.bytes, p - c.text) << c.text;
        // Each text holds at most one character, so the second read meets the terminator and has
        // to give 0 again.
        EXPECT_EQ(0u, face.UTF8GetNextCharacter(&p)) << "reading on from the end stays at the end";
    }
}

TEST(TypeFaceTest, MisformedUtf8EndsTheTextAndTheDebugProgramLogsIt)
{
    // Texts come from string tables on the disc: a damaged one must not stop the debug program.
    for (const Edition* edition : {&kDebugEdition, &kEuropeEdition})
    {
        ScopedEdition scoped(*edition);
        CTypeFace face;
        const char text[] = "\xFF\x41\x42\x43\x44";
        const char* p = text;
        testing::internal::CaptureStdout();
        EXPECT_EQ(0u, face.UTF8GetNextCharacter(&p));
        const std::string log = testing::internal::GetCapturedStdout();
        // The bad lead byte takes three more bytes with it, like a four-byte character, so the
        // pointer stops at the last letter and not at the terminator.
        EXPECT_EQ(text + 4, p);
        // Compares two truths, so it fails both when a debug edition stays silent and when a
        // release edition logs.
        EXPECT_EQ(log.find("Misformed utf8") != std::string::npos, edition->debugChecks) << log;
    }
}

TEST(TypeFaceTest, DamagedDescriptorsAreRefused)
{
    const std::string glyph = CharLine({65, 0, 0, 8, 8, 0, 0, 8, 0});
    struct Case
    {
        const char* what;
        std::string text;
    };
    // Each text breaks one rule. The junk case passes its length of 8 because it begins with a
    // NUL, which would otherwise end the string at once.
    const Case cases[] = {
        {"empty", ""},
        {"no info line", "common lineHeight=12 base=10 pages=1\n" + glyph},
        {"size 0", Descriptor(0, 12, 1, {glyph})},
        {"no line height", Descriptor(10, 0, 1, {glyph})},
        {"no pages", Descriptor(10, 12, 0, {glyph})},
        {"a million pages", Descriptor(10, 12, 1000000, {glyph})},
        {"glyph on a missing page", Descriptor(10, 12, 1, {CharLine({65, 0, 0, 8, 8, 0, 0, 8, 1})})},
        {"negative width", Descriptor(10, 12, 1, {CharLine({65, 0, 0, -8, 8, 0, 0, 8, 0})})},
        {"runaway advance", Descriptor(10, 12, 1, {CharLine({65, 0, 0, 8, 8, 0, 0, 2000000000, 0})})},
        {"binary junk", std::string("\x00\xFF\x7F\x80info", 8)},
    };
    for (const Case& c : cases)
    {
        CTypeFace face;
        EXPECT_FALSE(Load(face, c.text)) << c.what;
        // A refused load must leave the face empty, not holding whatever was read before the fault
        // was met.
        EXPECT_EQ(0u, face.m_nrTexturePages) << c.what;
        EXPECT_TRUE(face.m_glyphMap.empty()) << c.what;
    }
}

TEST(TypeFaceTest, DamagedMergeLeavesTheFaceAsItWas)
{
    CTypeFace face;
    ASSERT_TRUE(Load(face, SimpleDescriptor()));
    const size_t glyphs = face.m_glyphMap.size();
    // The first text puts its glyph on page 1 though it declares a single page, numbered 0; the
    // second has a good glyph but asks for 40 pages. Neither may add a glyph or a page.
    EXPECT_FALSE(Merge(face, "common pages=1\n" + CharLine({0xE000, 0, 0, 8, 8, 0, 0, 8, 1})));
    EXPECT_FALSE(Merge(face, "common pages=40\n" + CharLine({0xE000, 0, 0, 8, 8, 0, 0, 8, 0})));
    EXPECT_EQ(glyphs, face.m_glyphMap.size());
    EXPECT_EQ(1u, face.m_nrTexturePages);
}

TEST(TypeFaceTest, PagesThatCannotServeTheirGlyphsStayEmpty)
{
    fontfixtures::NullRenderer renderer;
    CTypeFace face;
    // The glyph spans x 250 to 258, which is past a 256-wide page but inside a 512-wide one.
    ASSERT_TRUE(Load(face, Descriptor(10, 12, 1, {CharLine({65, 250, 0, 8, 8, 0, 0, 8, 0})})));
    EXPECT_FALSE(AttachPage(face)) << "the glyph reaches past the page's right edge";
    const char junk[] = "not a texture";
    EXPECT_FALSE(face.LoadTexturePageFromMem(junk, sizeof(junk)));
    EXPECT_EQ(0u, face.TexturePage(0));
    // The two refused pages did not use up the slot, so a large enough page can still take it.
    ASSERT_TRUE(AttachPage(face, 512, 512));

    // The face has one page and it is now filled. The death check runs in a child process, so this
    // face is unchanged for the release check, where the extra page is merely refused.
    EXPECT_DEATH(AttachPage(face), "Too many texture pages");
    ScopedEdition release(kEuropeEdition);
    EXPECT_FALSE(AttachPage(face));
}

TEST(TypeFaceTest, EveryCutOfADescriptorIsReadInsideItsBuffer)
{
    // Both readers on every prefix of a descriptor, each in a buffer of exactly that length: the sanitizer build
    // catches any read past it. The scene library asserts on a cut-short descriptor in debug programs.
    ScopedEdition release(kEuropeEdition);
    const std::string text = SimpleDescriptor() + KerningLine('V', 'A', -1) + "\n";
    // Runs from the empty buffer up to and including the whole text.
    for (size_t length = 0; length <= text.size(); ++length)
    {
        std::vector<char> exact(text.begin(), text.begin() + long(length));
        CTypeFace face;
        // The result is ignored on purpose, since some cuts load and others do not; what matters
        // here is where the reader looks.
        face.LoadFromMem(exact.data(), exact.size());
        CTypeFace merged;
        ASSERT_TRUE(Load(merged, text));
        merged.AddFromMem(exact.data(), exact.size());

        const void* cursor = exact.data();
        const void* end = exact.data() + exact.size();
        // Both loaders move the same cursor, so the glyph reader starts where the typeface reader
        // stopped.
        vantoFont::TypefaceLoader typeface(&cursor, end);
        vantoFont::GlyphSetLoader glyphs(&cursor, end);
        EXPECT_LE(cursor, end);
        // The loaders hand out raw pointers, and the test has to delete them.
        delete glyphs.m_gs;
        delete typeface.m_typeface;
    }
}
