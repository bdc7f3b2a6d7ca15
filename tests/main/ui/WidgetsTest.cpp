#include "main/ui/Widgets.h"

#include "main/gfx/textures/TextureManager.h"
#include "main/memory/AssetMemory.h"
#include "support/host/SceneDraws.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

namespace
{
void DrawBars(TextureManager& textures)
{
    TRIL_SetTextureManager(&textures);
    ProgressBarWidget bar("frontend/skins/shared/textures/bar.tex");
    struct Case
    {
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
        TRIL_SetTextureManager(nullptr);
    }
    testrenderer::Stop();
}
}
