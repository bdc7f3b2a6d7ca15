/*
 * Checks how ScreenEntity passes its position, size, angle and pivot to its EntityRenderer, and
 * what TextureRenderer draws from them. The first test records the call without any graphics, the
 * second reads the recorded draw and its matrix, and the third looks at real OpenGL pixels. The
 * renderer handed to an entity is not deleted by the tests.
 */
#include "main/gfx/ScreenEntity.h"

#include "host/gfx/Gfx.h"
#include "libs/vantogl/vantogl.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct RecordingRenderer : EntityRenderer
{
    struct Call
    {
        float x, y, z, width, height, orientation;
        bool centred;
        float pivotX, pivotY;
    };
    // Points to a list owned by the test, because Render is const and could not add to a member
    // vector.
    std::vector<Call>* calls;
    explicit RecordingRenderer(std::vector<Call>* out) : calls(out) {}
    void Render(float x, float y, float z, float width, float height, float orientation, bool centred) const override
    {
        // The pivot is not a parameter; it is read from the base class as it stands when Render is
        // called.
        calls->push_back({x, y, z, width, height, orientation, centred, m_pivotPointX, m_pivotPointY});
    }
};

class ScreenEntityTest : public ::testing::Test
{
protected:
    void TearDown() override { testrenderer::Stop(); }

    uint32_t WhiteTexture()
    {
        // 4 x 4 pixels of 4 bytes, all opaque white, so a sprite shows just the renderer's colour.
        const std::vector<uint8_t> white(4 * 4 * 4, 255);
        return host::Gfx().CreateTexture(4, 4, white.data(), host::TextureWrap::kMirror);
    }
};
}

TEST_F(ScreenEntityTest, RenderHandsThePivotInUnits)
{
    std::vector<RecordingRenderer::Call> calls;
    ScreenEntity entity(new RecordingRenderer(&calls), 40.0f, 20.0f, true);
    entity.SetPos(vantoMath::vector3(5.0f, 6.0f, 7.0f));
    entity.SetOrientation(30.0f);
    entity.SetPivotPoint(0.5f, 0.5f);
    entity.Render();
    ASSERT_EQ(calls.size(), 1u);
    // The pivot is set as a fraction of the size and arrives in units: 0.5 * 40 = 20 and 0.5 * 20
    // = 10.
    EXPECT_FLOAT_EQ(calls[0].pivotX, 20.0f);
    EXPECT_FLOAT_EQ(calls[0].pivotY, 10.0f);
    EXPECT_FLOAT_EQ(calls[0].x, 5.0f);
    EXPECT_FLOAT_EQ(calls[0].z, 7.0f);
    EXPECT_FLOAT_EQ(calls[0].orientation, 30.0f);
    EXPECT_TRUE(calls[0].centred);

    // An entity may have no renderer, and rendering it must then pass without a crash.
    ScreenEntity empty(nullptr, 1.0f, 1.0f, false);
    empty.Render();
}

TEST_F(ScreenEntityTest, TextureRendererTurnsAboutThePivotAndRestoresState)
{
    testrenderer::Start({});
    const uint32_t texture = WhiteTexture();
    auto* renderer = new TextureRenderer(texture);
    renderer->m_colour = 0x00FF00FFu;
    ScreenEntity entity(renderer, 400.0f, 40.0f, false);
    entity.SetPos(vantoMath::vector3(800.0f, 200.0f, 0.0f));
    entity.SetOrientation(90.0f);
    // A mode set by the caller beforehand, so the check below can see that Render puts it back.
    // The colour is not put back: it stays the renderer's.
    vantoGlMatrixMode(2);
    testrenderer::DrawList([&] { entity.Render(); });

    EXPECT_EQ(vantoGlGetMatrixMode(), 2) << "matrix mode restored";
    EXPECT_EQ(vantoGlGetColor(), 0x00FF00FFu);
    const host::gfx::DrawCall& draw = host::Gfx().NullReplays().Draws().back();
    EXPECT_EQ(draw.state.texture.id, texture);
    // Corners after the modelview: turned a quarter about the top-left corner, which stays put.
    const float expected[4][2] = {{800, 200}, {800, 600}, {760, 600}, {760, 200}};
    for (int i = 0; i < 4; ++i)
    {
        const auto& m = draw.state.modelview.m;
        const auto& v = draw.vertices[static_cast<size_t>(i)];
        // Applies the matrix by hand, with the row first and the shift in column 3. The z term is
        // left out because the sprite lies at z = 0.
        const float x = m[0][0] * v.x + m[0][1] * v.y + m[0][3];
        const float y = m[1][0] * v.x + m[1][1] * v.y + m[1][3];
        EXPECT_NEAR(x, expected[i][0], 0.7f) << "corner " << i;
        EXPECT_NEAR(y, expected[i][1], 0.7f) << "corner " << i;
    }
}

TEST_F(ScreenEntityTest, RotatedSpriteCornersInThePicture)
{
    testrenderer::Options options;
    options.form = host::GfxForm::kOpenGl;
    testrenderer::Start(options);
    if (host::Gfx().Form() != host::GfxForm::kOpenGl)
        GTEST_SKIP() << "no OpenGL context on this machine";
    auto* renderer = new TextureRenderer(WhiteTexture());
    renderer->m_colour = 0x00FF00FFu;
    // Centred pivot: the 400 x 40 bar at (600, 400) turns about its centre (800, 420).
    ScreenEntity entity(renderer, 400.0f, 40.0f, false);
    entity.SetPos(vantoMath::vector3(600.0f, 400.0f, 0.0f));
    entity.SetPivotPoint(0.5f, 0.5f);
    entity.SetOrientation(90.0f);
    testrenderer::DrawList([&] { entity.Render(); });
    const std::vector<uint8_t> picture = testrenderer::SwapAndRead();

    // The bar is pure green on black, so a limit of 200 separates the two clearly.
    auto greenAt = [&](float vx, float vy) {
        return testrenderer::PixelAt(picture, static_cast<int>(vx * 640.0f / 1707.0f), static_cast<int>(vy * 0.5f)).g >
               200;
    };
    // Just inside each corner of the turned bar (x 780..820, y 220..620).
    EXPECT_TRUE(greenAt(785, 228));
    EXPECT_TRUE(greenAt(815, 228));
    EXPECT_TRUE(greenAt(785, 612));
    EXPECT_TRUE(greenAt(815, 612));
    // Where the bar lay before turning, and just outside the turned one.
    EXPECT_FALSE(greenAt(650, 420));
    // Like the point before it, this lies in the unturned bar, x 600 to 1000 and y 400 to 440.
    EXPECT_FALSE(greenAt(950, 420));
    EXPECT_FALSE(greenAt(800, 200));
    EXPECT_FALSE(greenAt(800, 640));
}
