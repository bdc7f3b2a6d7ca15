/*
 * Checks the logging of texts that do not fit: too wide, too many lines, off the screen, or lying
 * over one another. Each test prints through the null renderer in pixel space, closes the frame
 * with textfit::EndFrame and searches what was written to standard output. The check's state is
 * global, so the fixture switches it on before a test and off afterwards.
 */
#include "main/gfx/Font/TextFit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "libs/vantogl/vantogl.h"
#include "main/gfx/Font/Font.h"
#include "main/gfx/Font/FontFixtures.h"
#include "main/gfx/Font/FontManager.h"
#include "support/main/TestRenderer.h"

using namespace fontfixtures;

namespace
{
const unsigned int kDefaultFace = 0xE35E00DF;

// The face of size 10: "AB" is 16 face pixels wide, a line 12 high. Caller units are viewport pixels.
class TextFitTest : public ::testing::Test
{
protected:
    // The face must be registered before the first print, because the tests' expected widths and
    // line counts come from its measures.
    void SetUp() override
    {
        CFontManager::ms_instance.Clear();
        const std::string descriptor = SimpleDescriptor(10);
        const std::vector<uint8_t> page = Page();
        CFontManager::ms_instance.LoadTypeFaceFromMemory("default", descriptor.data(), descriptor.size(), page.data(),
                                                         page.size());
        textfit::Enable(true, true);
    }
    void TearDown() override
    {
        // Left on, the check would go on watching the prints of other tests in the same program.
        textfit::Enable(false, true);
        CFontManager::ms_instance.Clear();
    }

    // What the check logged over frames drawn in pixel space, each frame's prints made by `frame`.
    std::string Log(const std::function<void()>& frame, int frames = 1)
    {
        // Captures all standard output until GetCapturedStdout. GoogleTest allows one capture at a
        // time, so calls of Log must not be nested.
        testing::internal::CaptureStdout();
        for (int i = 0; i < frames; ++i)
        {
            testrenderer::DrawList([&] {
                testrenderer::PixelSpace();
                frame();
            });
            // Ends the frame after its draw list is done. Prints before this call belong together
            // when overlaps are looked for.
            textfit::EndFrame();
        }
        return testing::internal::GetCapturedStdout();
    }

    NullRenderer m_renderer;
    // Made before SetUp has loaded the face, so it depends on the font finding its face later,
    // when it prints.
    CFont m_font{kDefaultFace, 10};
};

// Counts how often a message occurs, since finding it once would not show that it was repeated.
int Count(const std::string& log, const std::string& what)
{
    int n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1))
        ++n;
    return n;
}
} // namespace

TEST_F(TextFitTest, ATextThatDoesNotFitItsBoxIsLoggedOnce)
{
    struct Case
    {
        const char* what;
        int x, width, height;
        const char* text;
        const char* logged; // nullptr: nothing
        unsigned colour;    // its alpha in the low byte
    };
    const unsigned kSolid = 0xFFFFFFFFu, kFading = 0xFFFFFF40u, kUnseen = 0xFFFFFF00u;
    // Ten letters are 80 wide against a box of 40. In a box 20 wide each two-letter word of 16
    // takes its own line, so three words need 36 of height where 12 is given. Fading text is still
    // reported for these, but not for leaving the screen; text with alpha 0 is not reported at
    // all.
    const Case cases[] = {
        {"fits", 100, 200, 100, "AB CD", nullptr, kSolid},
        {"a word wider than the box", 100, 40, 100, "ABCDEFGHIJ", "\"ABCDEFGHIJ\" is 80 wide, its box 40", kSolid},
        {"a fading word wider than the box", 100, 40, 100, "ABCDEFGHIJ", "\"ABCDEFGHIJ\" is 80 wide, its box 40",
         kFading},
        {"a word wider than the box drawn with no colour", 100, 40, 100, "ABCDEFGHIJ", nullptr, kUnseen},
        {"wrapped onto more lines than the box holds", 100, 20, 12, "AB CD EF",
         "takes 3 lines, its box 12 high holds 1", kSolid},
        {"fading, wrapped onto more lines than the box holds", 100, 20, 12, "AB CD EF",
         "takes 3 lines, its box 12 high holds 1", kFading},
        {"two lines in a box of two", 100, 20, 24, "AB CD", nullptr, kSolid},
        {"off the left of the picture", -10, 200, 100, "AB", "\"AB\" runs off the screen", kSolid},
        {"fading in from the left of the picture, as a page slides in", -10, 200, 100, "AB", nullptr, kFading},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Switching the check on again makes it forget what it has logged. Two cases expect the
        // same message, and the second would otherwise stay silent.
        textfit::Enable(true, true);
        CFont font(kDefaultFace, 10);
        font.m_colour = c.colour;
        // Three frames of the same print, so a message repeated each frame would be counted three
        // times.
        const std::string log = Log([&] { Print(font, 0, c.x, 100, c.width, c.height, c.text); }, 3);
        if (c.logged == nullptr)
            EXPECT_EQ(log, "");
        else
            EXPECT_EQ(Count(log, c.logged), 1) << log;
        // Every report carries this prefix, so the count also rules out a second report of another
        // kind.
        EXPECT_EQ(Count(log, "Text fit:"), c.logged == nullptr ? 0 : 1) << log;
    }
}

TEST_F(TextFitTest, TwoTextsOverlappingInAFrameAreLoggedOnce)
{
    struct Case
    {
        const char* what;
        std::function<void(const CFont&)> frame;
        bool logged;
    };
    CFont faint(kDefaultFace, 10);
    // Declared before the cases because one of their lambdas holds it by reference.
    faint.m_colour = 0xFFFFFF40u;
    const Case cases[] = {
        {"one over the other",
         [](const CFont& font) {
             // "AB" covers x 100 to 116 and "CD" starts at 104, so they share 12 pixels across.
             Print(font, 0, 100, 100, 200, 50, "AB");
             Print(font, 0, 104, 102, 200, 50, "CD");
         },
         true},
        {"side by side, glyphs touching",
         [](const CFont& font) {
             Print(font, 0, 100, 100, 200, 50, "AB");
             // Starts at 100 + 16 = 116, exactly where "AB" ends: a shared edge is no overlap.
             Print(font, 0, 116, 100, 200, 50, "CD");
         },
         false},
        {"the same text again over itself, as a shadow",
         [](const CFont& font) {
             Print(font, 0, 100, 100, 200, 50, "AB");
             Print(font, 0, 101, 101, 200, 50, "AB");
         },
         false},
        {"one fading",
         [&](const CFont& font) {
             Print(font, 0, 100, 100, 200, 50, "AB");
             Print(faint, 0, 104, 102, 200, 50, "CD");
         },
         false},
        {"under a panel that covers the screen",
         [](const CFont& font) {
             Print(font, 0, 100, 100, 200, 50, "AB");
             // Texts printed before this call are hidden by the panel, so later ones are not
             // compared with them.
             textfit::CoverScreen();
             Print(font, 0, 104, 102, 200, 50, "CD");
         },
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        textfit::Enable(true, true);
        const std::string log = Log([&] { c.frame(m_font); }, 3);
        EXPECT_EQ(Count(log, "\"AB\" and \"CD\" overlap"), c.logged ? 1 : 0) << log;
        EXPECT_EQ(Count(log, "Text fit:"), c.logged ? 1 : 0) << log;
    }
}

TEST_F(TextFitTest, DeveloperTextsAndASwitchedOffCheckLogNothing)
{
    // Earns two reports in one frame: a word 80 wide in a box of 40, and "CD" printed over it.
    const auto clash = [&] {
        Print(m_font, 0, 100, 100, 40, 12, "ABCDEFGHIJ");
        Print(m_font, 0, 104, 102, 200, 50, "CD");
    };
    EXPECT_EQ(Log([&] {
                  // Lives only as long as the frame's prints and is gone before EndFrame runs, so
                  // the exemption has to be noted at each print.
                  const textfit::DeveloperTexts developer;
                  clash();
              }),
              "");
    textfit::Enable(false, true);
    EXPECT_EQ(Log(clash), "");
    textfit::Enable(true, true);
    // The same prints do log once the check is on again, which shows that the two empty logs above
    // were not empty for lack of a fault.
    EXPECT_EQ(Count(Log(clash), "Text fit:"), 2);
}
