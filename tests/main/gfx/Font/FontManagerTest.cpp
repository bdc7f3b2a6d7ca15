/*
 * Checks how faces get into the font registry and how they are found again. Small descriptors and
 * blank pages, given from memory or written to a test disc, are loaded through a manager, and the
 * tests then read its map, the faces' glyphs and their page numbers. Tests that go through a CFont
 * or InitFonts use the shared CFontManager::ms_instance, which is emptied around each test; the
 * others make a manager of their own. The last two tests look at the built-in face and at the
 * sample disc's own fonts.
 */
#include "main/gfx/Font/FontManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "libs/vantoFormats/Crc32.h"
#include "main/gfx/Font/Font.h"
#include "main/gfx/Font/FontFixtures.h"
#include "main/gfx/Font/TypeFace.h"
#include "support/host/TestDisc.h"
#include "support/main/TestRenderer.h"

using namespace fontfixtures;

namespace
{

// Keys of the registry's map, not names: a face loaded as "default" is found under kDefault.
const unsigned int kDefault = 0xE35E00DF;
const unsigned int kScoreFont = 0x810EFEBA;

class FontManagerTest : public ::testing::Test
{
protected:
    // The shared registry outlives a test, so it is emptied on both sides. The second clearing
    // runs in TearDown, before the fixture's members are destroyed, so the faces go while
    // m_renderer still stands.
    void SetUp() override { CFontManager::ms_instance.Clear(); }
    void TearDown() override { CFontManager::ms_instance.Clear(); }

    // The descriptor and page are locals that end with this call, so the returned face must not
    // depend on them afterwards.
    static CTypeFace* AddFromMemory(CFontManager& manager, const char* name, int size)
    {
        const std::string descriptor = SimpleDescriptor(size);
        const std::vector<uint8_t> page = Page();
        return manager.LoadTypeFaceFromMemory(name, descriptor.data(), descriptor.size(), page.data(), page.size());
    }

    // Answers the sizes in the order the registry keeps them, so a comparison also checks the
    // sorting. A name with no entry makes at() throw, which fails the test.
    static std::vector<int> Sizes(const CFontManager& manager, unsigned int name)
    {
        std::vector<int> sizes;
        for (const CTypeFace* face : manager.m_typeFaceMap.at(name))
            sizes.push_back(face->m_fontSize);
        return sizes;
    }

    NullRenderer m_renderer;
};

} // namespace

// The sizes go in unsorted and must come out largest first. Asked for 30, the registry passes over
// 20 and 24 and gives 36; asked for 50, which no face reaches, it gives the largest, 48. A name
// nobody registered is served from the default faces, so 22 finds 24. Only a registry without
// faces answers null.
TEST_F(FontManagerTest, TheSmallestFaceAtLeastAsLargeAsAskedIsFound)
{
    CFontManager manager;
    for (int size : {36, 20, 48, 24})
        ASSERT_NE(nullptr, AddFromMemory(manager, "default", size));
    EXPECT_EQ((std::vector<int>{48, 36, 24, 20}), Sizes(manager, kDefault));
    struct Case
    {
        unsigned int name;
        int idealSize;
        int found;
    };
    const Case cases[] = {
        {kDefault, 30, 36},
        {kDefault, 50, 48},
        {kDefault, 10, 20},
        {kDefault, 36, 36},
        {Crc32StringA("never registered"), 22, 24},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found, manager.FindTypeFace(c.name, c.idealSize)->m_fontSize) << c.idealSize;
    EXPECT_EQ(nullptr, CFontManager().FindTypeFace(kDefault, 20));
}

// Each Init registers the built-in face of size 20. The second one must take the place of the
// first, since two entries of one size would leave it open which is found.
TEST_F(FontManagerTest, AFaceRegisteredAgainReplacesTheOldOneWithoutLeavingFontsDangling)
{
    CFontManager& manager = CFontManager::ms_instance;
    manager.Init();
    CTypeFace* first = manager.FindTypeFace(kDefault, 20);
    ASSERT_NE(nullptr, first);
    CFont font(kDefault, 20);
    // Makes the font look up its face before the registry changes; without this the later check
    // could not show a stale pointer.
    ASSERT_EQ(first, font.TypeFace(20));

    manager.Init();
    ASSERT_EQ(1u, manager.m_typeFaceMap.at(kDefault).size());
    CTypeFace* second = manager.FindTypeFace(kDefault, 20);
    // Comparing the addresses means something because the replaced face still exists: had it been
    // freed, the new one could have landed at the same address.
    EXPECT_NE(first, second);
    EXPECT_EQ(second, font.TypeFace(20)) << "the font looks again once the registry changed";
    // The replaced face is still whole for anyone who held on to it.
    EXPECT_EQ(20, first->m_fontSize);
    EXPECT_NE(nullptr, first->Glyph('A'));
}

// A descriptor of one page reads the plain name, as in one.tex, while one of several pages reads
// numbered files from 1 on, as in two1.tex and two2.tex. The sizes 10 and 12 differ, so both faces
// stay registered under the one name.
TEST_F(FontManagerTest, PageFilesAreNamedByTheirCount)
{
    TestDisc disc("fontnames");
    const std::vector<uint8_t> page = Page();
    const std::string glyph = CharLine({65, 0, 0, 8, 8, 0, 0, 8, 0});
    disc.Write("fonts/one.fnt", Descriptor(10, 12, 1, {glyph}));
    disc.Write("fonts/one.tex", page);
    disc.Write("fonts/two.fnt", Descriptor(12, 14, 2, {glyph, CharLine({66, 0, 0, 8, 8, 0, 0, 8, 1})}));
    disc.Write("fonts/two1.tex", page);
    disc.Write("fonts/two2.tex", page);
    disc.Write("fonts/two.tex", "");
    disc.Write("fonts/b1.fnt", Descriptor(1, 1, 1, {CharLine({0xE000, 0, 0, 8, 8, 0, 0, 8, 0})}));
    disc.Write("fonts/b1.tex", page);
    disc.Write("fonts/b2.fnt", Descriptor(1, 1, 2, {CharLine({0xE001, 0, 0, 8, 8, 0, 0, 8, 1})}));
    disc.Write("fonts/b22.tex", page); // numbered on from the base face's one page
    disc.Write("fonts/b23.tex", page);

    CFontManager manager;
    CTypeFace* one = manager.LoadTypeFace("default", "fonts/one");
    CTypeFace* two = manager.LoadTypeFace("default", "fonts/two");
    ASSERT_NE(nullptr, one);
    ASSERT_NE(nullptr, two);
    EXPECT_NE(0u, two->TexturePage(1));
    // Inserted pages go after those the face has. b2 brings two pages to a face with one, so its
    // files are numbered 2 and 3, the total becomes 3, and its glyph on page 1 moves to page 1 + 1
    // = 2.
    EXPECT_TRUE(CFontManager::InsertTypeFace(one, "fonts/b2"));
    EXPECT_EQ(3u, one->m_nrTexturePages);
    EXPECT_EQ(2, one->Glyph(0xE001)->page);
    EXPECT_NE(0u, one->TexturePage(2));
    // Whether a number is added depends on the inserted descriptor's own page count, not on the
    // total: b1 has one page and reads b1.tex even though it becomes the third page here. Its
    // glyph moves from page 0 to 0 + 2 = 2.
    EXPECT_TRUE(CFontManager::InsertTypeFace(two, "fonts/b1"));
    EXPECT_EQ(2, two->Glyph(0xE000)->page);
    EXPECT_NE(0u, two->TexturePage(2));
}

// Each bad face fails for one reason: no descriptor, no page file, a glyph reaching x 252 + 8 =
// 260 on a page 256 wide, no size in the info line, or a page that is not a texture.
TEST_F(FontManagerTest, MissingOrDamagedFilesLeaveTheRegistryUsable)
{
    TestDisc disc("fontfaults");
    const std::vector<uint8_t> page = Page();
    const std::string glyph = CharLine({65, 0, 0, 8, 8, 0, 0, 8, 0});
    disc.Write("fonts/nopage.fnt", Descriptor(30, 34, 1, {glyph}));
    disc.Write("fonts/outside.fnt", Descriptor(30, 34, 1, {CharLine({65, 252, 0, 8, 8, 0, 0, 8, 0})}));
    disc.Write("fonts/outside.tex", page);
    disc.Write("fonts/nosize.fnt", "info face=\"x\"\ncommon lineHeight=34 pages=1\n" + glyph + "\n");
    disc.Write("fonts/nosize.tex", page);
    disc.Write("fonts/badpage.fnt", Descriptor(30, 34, 1, {glyph}));
    disc.Write("fonts/badpage.tex", "not a texture");
    disc.Write("fonts/good.fnt", SimpleDescriptor(40));
    disc.Write("fonts/good.tex", page);
    disc.Write("fonts/buttons.fnt",
               Descriptor(1, 1, 1, {CharLine({0xE000, 0, 0, 8, 8, 0, 0, 8, 0}), KerningLine('A', 0xE000, -3)}));

    // The shared registry is needed here because the CFont made below looks its face up there.
    CFontManager& manager = CFontManager::ms_instance;
    manager.Init();
    for (const char* path : {"fonts/missing", "fonts/nopage", "fonts/outside", "fonts/nosize", "fonts/badpage"})
        EXPECT_EQ(nullptr, manager.LoadTypeFace("default", path)) << path;
    EXPECT_EQ((std::vector<int>{20}), Sizes(manager, kDefault)) << "only the built-in face";
    // A font made with size 0 takes the size of the face it finds, so this also shows that no
    // damaged face of size 30 got in.
    EXPECT_EQ(20, CFont(kDefault, 0).m_size);

    CTypeFace* good = manager.LoadTypeFace("default", "fonts/good");
    ASSERT_NE(nullptr, good);
    // Counted before the insertion, since a failed one must leave glyphs, pages and kerning as
    // they were, with nothing half added.
    const size_t glyphs = good->m_glyphMap.size();
    EXPECT_FALSE(CFontManager::InsertTypeFace(good, "fonts/buttons")) << "its page is missing";
    EXPECT_EQ(glyphs, good->m_glyphMap.size());
    EXPECT_EQ(1u, good->m_nrTexturePages);
    EXPECT_EQ(0, good->Glyph('A')->Kerning(0xE000));
    EXPECT_EQ('_', good->Glyph(0xE000)->id) << "no button glyph on an empty page";
}

// The expected set is compared whole, so an extra glyph fails as surely as a missing one.
TEST_F(FontManagerTest, BuiltInFaceNeedsNoFile)
{
    // Start-up makes it before the texture manager installs the texture file reader.
    host::Gfx().SetTextureFileDecoder(testrenderer::DecodeRawTextureFile);
    CFontManager manager;
    manager.Init();
    const CTypeFace* face = manager.FindTypeFace(kDefault, 20);
    ASSERT_NE(nullptr, face);
    EXPECT_EQ(20, face->m_fontSize);
    EXPECT_EQ(1u, face->m_nrTexturePages);
    std::set<unsigned int> expected;
    for (unsigned int c = 32; c <= 255; ++c)
    {
        // Leaves out 128 to 160 and three single codes, which makes 96 + 92 = 188 characters; the
        // two rows of buttons below bring the set to 204.
        if ((c <= 127 || c >= 161) && c != 164 && c != 172 && c != 173)
            expected.insert(c);
    }
    for (unsigned int button = 0; button < 8; ++button)
    {
        expected.insert(0xE000 + button); // the keys
        expected.insert(0xE010 + button); // the controller's buttons
    }
    std::set<unsigned int> present;
    for (const auto& entry : face->m_glyphMap)
    {
        present.insert(entry.first);
        const CTypeFace::_XGLYPH& g = entry.second;
        // Texture coordinates outside 0 to 1 would reach beyond the page.
        EXPECT_TRUE(g.u1 >= 0.0f && g.v1 >= 0.0f && g.u2 <= 1.0f && g.v2 <= 1.0f) << entry.first;
    }
    EXPECT_EQ(expected, present);
}

TEST_F(FontManagerTest, SampleDiscFacesCoverEveryLanguageWithButtonPictures)
{
    InitFonts();
    CFontManager& manager = CFontManager::ms_instance;
    ASSERT_EQ((std::vector<int>{64, 36, 24, 20}), Sizes(manager, kDefault));
    ASSERT_EQ((std::vector<int>{48}), Sizes(manager, kScoreFont));
    EXPECT_EQ(64, CFont(kDefault, 0).m_size) << "the face nearest above 50 pixels";

    // Every character of the texts of the nine languages, plus those typed names and quotations use.
    std::set<unsigned int> used = {0xE5,   0xF8,   0xE6,   0xF1, 0xDF, 0xE7,   0x20AC, 0x0404,
                                   0x201C, 0x201D, 0x201E, 0xAB, 0xBB, 0x2019, 0xA0};
    // An empty face, made only for its UTF-8 reader, which moves the pointer on and answers 0 at
    // the end of a line.
    const CTypeFace reader;
    // A missing directory makes the iterator throw, so the test cannot pass for want of texts.
    for (const auto& entry : std::filesystem::directory_iterator(TRILLO_SOURCE_DIR "/disc/strings"))
    {
        std::ifstream file(entry.path());
        std::string line;
        while (std::getline(file, line))
        {
            const char* p = line.c_str();
            for (unsigned int c = reader.UTF8GetNextCharacter(&p); c != 0; c = reader.UTF8GetNextCharacter(&p))
                used.insert(c);
        }
    }
    used.erase('\t');
    // Every face shows every button's key and controller button; the built-in face, which legends fall to on a
    // small picture, in its own grey page.
    for (const CTypeFace* face : manager.m_typeFaceMap.at(kDefault))
    {
        // Size 20 tells the built-in face apart, as no other default face listed above has it.
        const bool builtIn = face->m_fontSize == 20;
        for (unsigned int c : used)
        {
            if (!builtIn) // the built-in face has Latin-1 only
            {
                // Asks the map itself, because Glyph() answers '_' for a missing character and
                // would hide the gap.
                EXPECT_EQ(1u, face->m_glyphMap.count(c)) << "size " << face->m_fontSize << " lacks U+" << std::hex << c;
            }
        }
        // Runs through 0xE000 to 0xE007, then jumps by 9 to 0xE010 and goes on to 0xE017, sixteen
        // codes in all.
        for (unsigned int button = 0xE000; button <= 0xE017; button += button == 0xE007 ? 9 : 1)
        {
            const CTypeFace::_XGLYPH* g = face->Glyph(button);
            ASSERT_EQ(button, g->id) << "size " << face->m_fontSize;
            // Pictures from the disc keep their own colours, while the built-in face's buttons
            // take the colour of the text.
            EXPECT_EQ(!builtIn, g->doNotColour);
            EXPECT_NE(0u, face->TexturePage(g->page));
        }
    }
    for (unsigned int c = '0'; c <= '9'; ++c)
        EXPECT_EQ(c, manager.FindTypeFace(kScoreFont, 48)->Glyph(c)->id);
}
