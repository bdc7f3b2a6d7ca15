// Sample scenes drawn with OpenGL (Mesa's software renderer under SDL's offscreen driver): each layer shows the tile
// of the effects atlas its scene names, the right way up.
#include "host/gfx/Gfx.h"
#include "libs/vantogl/vantogl.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/gfx/textures/TextureFileReader.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/memory/AssetMemory.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

#include <memory>

TEST(AnimeshPictureTest, MedalAndPlateShowTheirAtlasTiles)
{
    // Start is only asked for OpenGL. Whether the machine granted it is read back from Form()
    // below, and Stop has to run before GTEST_SKIP, because the skip returns from the test.
    testrenderer::Options options;
    options.form = host::GfxForm::kOpenGl;
    testrenderer::Start(options);
    if (host::Gfx().Form() != host::GfxForm::kOpenGl)
    {
        testrenderer::Stop();
        GTEST_SKIP() << "no OpenGL context on this machine";
    }
    InstallTextureFileReader();
    InitAssetMemory();
    // The mark is taken before the texture manager claims anything, so restoring it at the end
    // gives back what was taken from asset memory in between.
    const uint32_t mark = PlaceAssetMemoryWaterMark();
    auto textures = std::make_unique<TextureManager>();
    textures->Init(1024 * 1024);
    TRIL_SetTextureManager(textures.get());
    {
        // The bronze medal sits beside the first plate's dock, centred on (1439, 670); the plate body is the dark
        // panel.
        std::unique_ptr<TrilFXAnimeshScene> medal(
            LoadAnimeshSceneFile("animesh/HUD/bpbronzeshow1.ams", "animesh/HUD/bpbronzeshow1.ams"));
        std::unique_ptr<TrilFXAnimeshScene> plate(
            LoadAnimeshSceneFile("animesh/HUD/bp1_in.ams", "animesh/HUD/bp1_in.ams"));
        ASSERT_NE(medal, nullptr);
        ASSERT_NE(plate, nullptr);
        for (TrilFXAnimeshScene* scene : {plate.get(), medal.get()})
        {
            // A centre y of 960 means no vertical shift: the catalogue tests place a corner at
            // (100, 100) with a centre of (100, 1060).
            scene->SetCenter(vantoMath::vector3(0, 960, 0));
            // Play and stick holds a layer on its last frame, so one long step is enough to reach
            // the settled pose of a layer that runs less than a second.
            scene->Reset(ANIMESH_MODE_PLAYANDSTICK);
            for (LayerList* node = scene->m_Layers; node != nullptr; node = node->m_Next)
                node->m_Layer->Update(1.0f, 0);
        }
        testrenderer::DrawList([&] {
            // Black fills the whole 1707 by 960 layout first, so the translucent panel blends with
            // a known colour. The plate comes before the medal, which therefore lies on top.
            vantoSetBlendmode(0);
            vantoGlColor(0x000000FFu);
            vantoGlDrawQuadTL(0, 0, 0, 1707, 960);
            for (TrilFXAnimeshScene* scene : {plate.get(), medal.get()})
                for (LayerList* node = scene->m_Layers; node != nullptr; node = node->m_Next)
                    node->m_Layer->Render(0);
        });
        const std::vector<uint8_t> picture = testrenderer::SwapAndRead();
        const auto at = [&](float x, float y) {
            // Layout coordinates are scaled down to picture pixels: (1439, 670) reads pixel (539,
            // 335).
            return testrenderer::PixelAt(picture, int(x * 640.0f / 1707.0f), int(y * 0.5f));
        };
        const testrenderer::Rgb bronze = at(1439, 670);
        EXPECT_NEAR(bronze.r, 184, 12) << testrenderer::Describe(bronze);
        EXPECT_NEAR(bronze.g, 115, 12) << testrenderer::Describe(bronze);
        EXPECT_NEAR(bronze.b, 51, 12) << testrenderer::Describe(bronze);
        // The dark translucent panel over black stays dark but blue-tinted.
        const testrenderer::Rgb body = at(1000, 640);
        EXPECT_LT(body.r, 40) << testrenderer::Describe(body);
        EXPECT_GT(body.b, body.r) << testrenderer::Describe(body);
        EXPECT_LT(body.b, 80) << testrenderer::Describe(body);
    }
    // Both scenes were freed with the block above, while their texture manager was still
    // installed. It is unhooked before it is destroyed, and asset memory is rolled back last.
    TRIL_SetTextureManager(nullptr);
    textures.reset();
    RestoreAssetMemoryWaterMark(mark);
    testrenderer::Stop();
}
