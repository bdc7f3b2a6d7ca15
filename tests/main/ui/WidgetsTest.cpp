/*
 * Draws the progress bar and the score widget through a test renderer and checks the quads that
 * come out. The bar needs a texture manager set globally before it is built, and the score needs
 * its font loaded first. Both tests clean up the global state they touch.
 */
#include "main/ui/Widgets.h"

#include "main/gfx/Font/FontFixtures.h"
#include "main/gfx/Font/FontManager.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/memory/AssetMemory.h"
#include "support/host/SceneDraws.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

namespace
{
// The bar lives only inside this function, so it is gone before the caller clears the texture
// manager and destroys it.
void DrawBars(TextureManager& textures)
{
    TRIL_SetTextureManager(&textures);
    ProgressBarWidget bar("frontend/skins/shared/textures/bar.tex");
    struct Case
    {
        // The filled width is the clamped value times 200: 0.25 gives 50, so the empty part runs
        // from 150 to 300.
        float value, filled;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 50.0f}, {1.0f, 200.0f}, {1.5f, 200.0f}, {-1.0f, 0.0f}};
    for (const Case& c : cases)
    {
        testrenderer::DrawList([&] { bar.Render(c.value, 100.0f, 40.0f, 200.0f, 20.0f); });
        const std::vector<scenedraws::Quad> quads = scenedraws::LastQuads();
        ASSERT_EQ(quads.size(), 2u) << c.value;
        EXPECT_FLOAT_EQ(quads[0].right - quads[0].left, c.filled) << c.value;
        EXPECT_FLOAT_EQ(quads[1].left, 100.0f + c.filled) << c.value;
        EXPECT_FLOAT_EQ(quads[1].right, 300.0f) << c.value;
    }
}

TEST(ProgressBarWidgetTest, TheFilledPartGrowsWithTheClampedValue)
{
    testrenderer::Start(testrenderer::Options());
    InitAssetMemory();
    {
        TextureManager textures;
        textures.Init(1 << 16);
        DrawBars(textures);
        // Cleared while the manager still exists, since the global pointer would otherwise outlive
        // it. The manager in turn goes before the renderer stops.
        TRIL_SetTextureManager(nullptr);
    }
    testrenderer::Stop();
}

// Scores print whole, with thousands separators, in the score font's face; each glyph is one quad.
TEST(ScoreWidgetTest, PrintsTheWholeScoreWithSeparators)
{
    fontfixtures::NullRenderer renderer;
    // The font manager is shared by the whole program, so it is emptied before and after the test.
    CFontManager::ms_instance.Clear();
    std::vector<std::string> glyphs;
    // Digits and the comma are the only characters a whole score needs.
    for (char c : std::string("0123456789,"))
        glyphs.push_back(fontfixtures::CharLine({unsigned(c), 0, 0, 20, 40, 0, 0, 22, 0}));
    const std::string descriptor = fontfixtures::Descriptor(42, 44, 1, glyphs);
    const std::vector<uint8_t> page = fontfixtures::Page();
    ASSERT_NE(CFontManager::ms_instance.LoadTypeFaceFromMemory("score font", descriptor.data(), descriptor.size(),
                                                               page.data(), page.size()),
              nullptr);
    struct Case
    {
        float score;
        // The fraction is cut off, not rounded: 999.99 gives three glyphs, where 1,000 would give
        // five. Seven digits and two commas make the nine of the first case.
        size_t glyphs; // "1,234,567", "999", "0", "1,000"
    } cases[] = {{1234567.9f, 9u}, {999.99f, 3u}, {0.4f, 1u}, {1000.0f, 5u}};
    for (const Case& c : cases)
    {
        testrenderer::DrawList([&] { ScoreWidget::Render(c.score, 100.0f, 50.0f, 400.0f, 80.0f); });
        const std::vector<scenedraws::Quad> quads = scenedraws::LastQuads();
        EXPECT_EQ(quads.size(), c.glyphs) << c.score;
        // The count check above doesn't stop the test, and front() must not be called on an empty
        // list.
        if (!quads.empty())
        {
            EXPECT_EQ(quads.front().colour, 0xFFFFFFFFu);
        }
    }
    CFontManager::ms_instance.Clear();
}
}
