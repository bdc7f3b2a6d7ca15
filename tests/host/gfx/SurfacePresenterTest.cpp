// The window's surface shows black until the first frame, the frame scaled into the set's shape with black bars
// beside it, and clears those bars only when the shape or the surface changes.
#include "host/gfx/SurfacePresenter.h"

#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <memory>
#include <vector>

using host::gfx::SurfacePresenter;

namespace
{

struct FreeSurface
{
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

Surface MakeSurface(int width, int height, uint32_t format)
{
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
}

uint32_t PixelAt(const SDL_Surface& surface, int x, int y)
{
    return static_cast<const uint32_t*>(surface.pixels)[y * surface.pitch / 4 + x];
}

void Fill(SDL_Surface& surface, uint32_t pixel)
{
    for (int y = 0; y < surface.h; ++y)
        for (int x = 0; x < surface.w; ++x)
            static_cast<uint32_t*>(surface.pixels)[y * surface.pitch / 4 + x] = pixel;
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

TEST(SurfacePresenterTest, TakesOnlySurfacesInTheFrameBuffersPixelLayout)
{
    EXPECT_TRUE(SurfacePresenter::Suits(*MakeSurface(4, 4, SDL_PIXELFORMAT_RGB888)));
    EXPECT_TRUE(SurfacePresenter::Suits(*MakeSurface(4, 4, SDL_PIXELFORMAT_ARGB8888)));
    EXPECT_FALSE(SurfacePresenter::Suits(*MakeSurface(4, 4, SDL_PIXELFORMAT_ABGR8888)));
    EXPECT_FALSE(
        SurfacePresenter::Suits(*Surface(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565))));
}

TEST(SurfacePresenterTest, ShowsBlackThenTheFrameInItsShapeAndClearsBarsOnlyWhenTheShapeChanges)
{
    // A 16 x 9 window: 4:3 fills 12 columns from the third, 16:9 all of them.
    Surface surface = MakeSurface(16, 9, SDL_PIXELFORMAT_RGB888);
    const uint32_t white = 0xFFFFFFFFu, grey = 0xFF808080u;
    const std::vector<uint32_t> frame(4 * 3, grey);
    SurfacePresenter presenter;
    std::vector<SDL_Rect> changed;

    Fill(*surface, white);
    presenter.Present(*surface, nullptr, 4, 3, false, changed);
    EXPECT_EQ(PixelAt(*surface, 8, 4) & 0xFFFFFFu, 0u) << "black before the first frame";
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_TRUE(SameRect(changed[0], {0, 0, 16, 9}));

    presenter.Present(*surface, frame.data(), 4, 3, false, changed);
    EXPECT_EQ(PixelAt(*surface, 8, 4), grey);
    EXPECT_EQ(PixelAt(*surface, 1, 4) & 0xFFFFFFu, 0u) << "a black bar at the side";
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_TRUE(SameRect(changed[0], {2, 0, 12, 9})) << "the bars are black already: only the picture is shown";

    // The bars are left alone from frame to frame...
    static_cast<uint32_t*>(surface->pixels)[4 * surface->pitch / 4 + 1] = white;
    presenter.Present(*surface, frame.data(), 4, 3, false, changed);
    EXPECT_EQ(PixelAt(*surface, 1, 4), white);
    // ...until the shape changes, and a surface of another size is cleared whole too.
    presenter.Present(*surface, frame.data(), 4, 3, true, changed);
    EXPECT_EQ(PixelAt(*surface, 1, 4), grey) << "16:9 covers the window";
    presenter.Present(*surface, frame.data(), 4, 3, false, changed);
    EXPECT_EQ(PixelAt(*surface, 1, 4) & 0xFFFFFFu, 0u);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_TRUE(SameRect(changed[0], {0, 0, 16, 9}));

    Surface taller = MakeSurface(16, 12, SDL_PIXELFORMAT_RGB888);
    Fill(*taller, white);
    presenter.Present(*taller, frame.data(), 4, 3, true, changed);
    EXPECT_EQ(PixelAt(*taller, 8, 0) & 0xFFFFFFu, 0u) << "a bar above a 16:9 picture in a taller window";
    EXPECT_EQ(PixelAt(*taller, 8, 6), grey);
}

} // namespace
