#pragma once

namespace host
{
namespace gfx
{

// Where the set's picture sits in a window: as large as fits at its shape, centred; y counts rows from the top.
struct PictureArea
{
    int x, y, width, height;
};
PictureArea Letterbox(int windowWidth, int windowHeight, bool widescreen);

} // namespace gfx
} // namespace host
