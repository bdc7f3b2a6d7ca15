/*
 * Turns the draws of the null renderer's last replay into plain rectangles that a test can
 * compare, and supplies a white texture to draw with.
 */
#include "support/host/SceneDraws.h"

#include "host/gfx/Gfx.h"

#include <algorithm>

namespace scenedraws
{
std::vector<Quad> LastQuads()
{
    std::vector<Quad> quads;
    for (const host::gfx::DrawCall& draw : host::Gfx().NullReplays().Draws())
    {
        const float(&m)[3][4] = draw.state.modelview.m;
        float xs[4];
        float ys[4];
        for (size_t i = 0; i < 4 && i < draw.vertices.size(); ++i)
        {
            const host::gfx::ListVertex& v = draw.vertices[i];
            // The fourth column is the translation: with a scale of 2 and a shift of 10, x = 5
            // lands at 20.
            xs[i] = m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3];
            ys[i] = m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3];
        }
        // Taking the extremes makes the result independent of corner order; a rotated quad gives
        // its bounding box.
        quads.push_back({*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4),
                         *std::max_element(ys, ys + 4), draw.colour, draw.state.texture.id});
    }
    return quads;
}

uint32_t WhiteTexture()
{
    const std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    return host::Gfx().CreateTexture(4, 4, pixels.data(), host::TextureWrap::kClamp);
}
}
