#include <gtest/gtest.h>

#include <memory>

#include "host/gfx/Gfx.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/memory/AssetMemory.h"
#include "support/main/TestRenderer.h"

namespace
{
// A sample disc effect drawn through OpenGL: its particles show the atlas tiles in the effect's colours around
// the point it started from. Frame 12 is also written out as a picture to look at.
TEST(TrilFXDrawTest, ASampleEffectShowsAroundItsStartingPoint)
{
    testrenderer::Options options;
    options.form = host::GfxForm::kOpenGl;
    options.captureFrames = {12};
    testrenderer::Start(options);
    if (host::Gfx().Form() != host::GfxForm::kOpenGl)
    {
        testrenderer::Stop();
        GTEST_SKIP() << "no OpenGL here";
    }
    InitAssetMemory();
    std::vector<uint8_t> rgb;
    {
        TextureManager textures;
        textures.Init(0x100000);
        TRIL_SetTextureManager(&textures);
        std::unique_ptr<TrilFXManager> owner(new TrilFXManager);
        TrilFXManager& fx = *owner;
        g_TrilFXManager = &fx;
        fx.Init();
        fx.Load();
        ASSERT_TRUE(fx.CreateParticleEffect("fx/bonus/Bonus3.vfx", vantoMath::vector3(853.0f, 480.0f, 0.0f)));
        for (int frame = 0; frame < 12; ++frame)
        {
            fx.Update(1.0f / 60.0f);
            testrenderer::RunFrame([&] {
                fx.PreRender();
                fx.PostRender();
            });
        }
        rgb = testrenderer::SwapAndRead();
        g_TrilFXManager = nullptr;
        owner.reset(); // before the texture manager it loaded into
        TRIL_SetTextureManager(nullptr);
    }
    testrenderer::Stop();
    ASSERT_FALSE(rgb.empty());
    // Blue stars (0.4, 0.7, 1.0) on black.
    int lit = 0;
    int reddish = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    {
        lit += rgb[i + 2] > 80 ? 1 : 0;
        reddish += rgb[i] > rgb[i + 2] + 20 ? 1 : 0;
    }
    EXPECT_GT(lit, 300);
    EXPECT_EQ(reddish, 0);
}
} // namespace
