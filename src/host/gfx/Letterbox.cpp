#include "host/gfx/Letterbox.h"

namespace host
{
namespace gfx
{

PictureArea Letterbox(int windowWidth, int windowHeight, bool widescreen)
{
    const float aspect = widescreen ? 16.0f / 9.0f : 4.0f / 3.0f;
    int width = windowWidth;
    int height = static_cast<int>(static_cast<float>(windowWidth) / aspect);
    if (height > windowHeight)
    {
        height = windowHeight;
        width = static_cast<int>(static_cast<float>(windowHeight) * aspect);
    }
    // An odd row left over goes to the bar below, as OpenGL's viewport, counted from the bottom, puts it.
    return {(windowWidth - width) / 2, windowHeight - height - (windowHeight - height) / 2, width, height};
}

} // namespace gfx
} // namespace host
