#pragma once

#include <cstdint>
#include <vector>

// The quads of the last replayed list as they land in the virtual screen: corners after the draw's model-view.
namespace scenedraws
{
struct Quad
{
    float left, top, right, bottom;
    uint32_t colour;
    uint32_t texture;
};

std::vector<Quad> LastQuads();
// A plain white texture of the test renderer's raw format.
uint32_t WhiteTexture();
}
