/*
 * Draws a progress bar at values inside and outside 0 to 1 and checks the two quads it consists
 * of. The filled quad comes first and the empty one starts where it ends, so together they span
 * the bar's full width.
 */
#include "main/ui/ProgressBarWidget.h"

#include "host/gfx/Gfx.h"
#include "main/game/rendering/ElementsFixture.h"

namespace
{

using ProgressBarWidgetTest = ElementsFixture;

TEST_F(ProgressBarWidgetTest, FillsFromTheLowerHalfAndClampsTheValue)
{
    const ProgressBarWidget bar("frontend/common/textures/default.tex");
    struct Case
    {
        float value;
        float filledWidth;
    } cases[] = {{0.25f, 25.0f}, {1.5f, 100.0f}, {0.0f, 0.0f}, {-1.0f, 0.0f}};
    for (const Case& c : cases)
    {
        const std::vector<scenedraws::Quad> quads = Record([&] { bar.Render(c.value, 10.0f, 20.0f, 100.0f, 30.0f); });
        // Both quads are drawn even when one of them has no width, as at 0 or at 1.5, which is
        // clamped to 1.
        ASSERT_EQ(quads.size(), 2u) << c.value;
        EXPECT_FLOAT_EQ(quads[0].right - quads[0].left, c.filledWidth) << c.value;
        EXPECT_FLOAT_EQ(quads[1].left, 10.0f + c.filledWidth) << c.value;
        EXPECT_FLOAT_EQ(quads[1].right, 110.0f) << c.value;
        EXPECT_FLOAT_EQ(quads[0].bottom - quads[0].top, 30.0f) << c.value;
    }
    const std::vector<host::gfx::DrawCall>& draws = host::Gfx().NullReplays().Draws();
    // Only the last case's draws are left here, and its filled quad has no width but still carries
    // its texture coordinates.
    ASSERT_EQ(draws.size(), 2u);
    // The full bar is the texture's lower half, the empty one its upper half.
    EXPECT_FLOAT_EQ(draws[0].vertices[0].tv, 0.5f);
    EXPECT_FLOAT_EQ(draws[1].vertices[0].tv, 0.0f);
}

} // namespace
