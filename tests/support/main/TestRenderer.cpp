/*
 * Sets up the renderer for drawing tests and replays what they draw as display lists. Start
 * replaces the settings, the clock and the graphics service and gives both list buffers their
 * size, so it comes before any drawing. RunFrame and DrawList record into the buffer g_current
 * names, call that list, then flip the index so the next recording uses the other buffer. Stop
 * ends the service and returns settings and clock to their defaults.
 */
#include "support/main/TestRenderer.h"

#include "host/gfx/PngFile.h"
#include "libs/vantogl/vantogl.h"
#include "main/gfx/vgl_interface.h"
#include "support/host/TestHost.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace testrenderer
{
namespace
{
std::vector<uint8_t> g_lists[2];
int g_current = 0;

void FrameSetUp()
{
    SetUpFrameGL();
    vantoSetBlendmode(1);
    vantoGlSetTexture(0);
}

// Leaves g_current as it is: the caller still needs it to call the list just recorded, and flips
// it afterwards.
uint32_t Record(const std::function<void()>& draw)
{
    std::vector<uint8_t>& list = g_lists[g_current];
    vantoGlStart(list.data(), static_cast<int>(list.size()));
    FrameSetUp();
    draw();
    return vantoGlEnd();
}
}

void Start(const Options& options)
{
    host::HostSettings settings = testhost::DefaultSettings();
    settings.wideScreen = options.wideScreen;
    settings.tvFormat = options.tvFormat;
    settings.captureFrames = options.captureFrames;
    testhost::RestartSettings(settings);
    testhost::RestartClock(settings.RetracesPerSecond());
    host::StartGfx(std::make_unique<host::GfxService>(host::GfxConfigFromSettings(settings, options.form)));
    host::Gfx().SetTextureFileDecoder(DecodeRawTextureFile);
    for (std::vector<uint8_t>& list : g_lists)
        list.assign(768000, 0);
    g_current = 0;
    gScreenSizes.clear();
    gScreenSizeIndex = 4;
    InitGL();
    vantoGlColor(0xFFFFFFFFu);
}

void Stop()
{
    host::StopGfx();
    testhost::RestartSettings(testhost::DefaultSettings());
    testhost::RestartClock();
}

uint32_t RunFrame(const std::function<void()>& draw)
{
    const uint32_t size = Record(draw);
    vantoGlSync();
    vantoGlDisplayWaitVSync();
    vantoGlDisplaySwapBuffers();
    vantoGlCallList(g_lists[g_current].data(), size);
    g_current = 1 - g_current;
    return size;
}

uint32_t DrawList(const std::function<void()>& draw)
{
    const uint32_t size = Record(draw);
    vantoGlCallList(g_lists[g_current].data(), size);
    g_current = 1 - g_current;
    return size;
}

std::vector<uint8_t> SwapAndRead()
{
    vantoGlDisplaySwapBuffers();
    std::vector<uint8_t> rgb;
    host::Gfx().ReadCopiedOut(rgb);
    return rgb;
}

Rgb PixelAt(const std::vector<uint8_t>& rgb, int x, int y)
{
    // Rows are packed without padding, three bytes a pixel: at a display width of 640, pixel (2,
    // 1) starts at byte (640 + 2) * 3 = 1926. The point must lie inside the picture.
    const size_t at = (static_cast<size_t>(y) * vantoGlDisplayWidth() + static_cast<size_t>(x)) * 3;
    return Rgb{rgb[at], rgb[at + 1], rgb[at + 2]};
}

std::string Describe(const Rgb& c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

std::vector<uint8_t> RawTextureFile(uint32_t width, uint32_t height, const std::vector<uint32_t>& rgbaPixels)
{
    std::vector<uint8_t> file(8);
    std::memcpy(file.data(), &width, 4);
    std::memcpy(file.data() + 4, &height, 4);
    for (uint32_t pixel : rgbaPixels)
    {
        // The top byte is red and goes first: 0xFF800040 is stored as FF 80 00 40.
        file.push_back(static_cast<uint8_t>(pixel >> 24));
        file.push_back(static_cast<uint8_t>(pixel >> 16));
        file.push_back(static_cast<uint8_t>(pixel >> 8));
        file.push_back(static_cast<uint8_t>(pixel));
    }
    return file;
}

bool DecodeRawTextureFile(const void* data, uint32_t size, bool pixels, host::TextureImage& out)
{
    if (size < 8)
        return false;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    std::memcpy(&out.width, bytes, 4);
    std::memcpy(&out.height, bytes + 4, 4);
    const size_t pixelBytes = static_cast<size_t>(out.width) * out.height * 4;
    // The length must match exactly: a 2 by 2 picture takes 8 + 16 = 24 bytes. The check above
    // keeps the subtraction from wrapping.
    if (size - 8 != pixelBytes)
        return false;
    // A caller that does not ask for pixels gets the size and an empty level list.
    out.levels.clear();
    if (pixels)
        out.levels.emplace_back(bytes + 8, bytes + size);
    return true;
}

bool ReadCapturedFrame(uint32_t frame, uint32_t& width, uint32_t& height, std::vector<uint8_t>& rgb)
{
    char name[32];
    // Frame numbers are padded to five digits: frame 7 is read from frame_00007.png.
    std::snprintf(name, sizeof(name), "/frame_%05u.png", frame);
    return host::gfx::ReadPngFile(std::string(testhost::ScratchDir()) + name, width, height, rgb);
}
void PixelSpace(float scale)
{
    vantoGlMatrixMode(1);
    vantoGlLoadIdentity();
    vantoGlPixelMode();
    vantoGlMatrixMode(2);
    vantoGlLoadIdentity();
    vantoGlMatrixMode(3);
    vantoGlLoadIdentity();
    vantoGlScale(scale);
    vantoGlUpdateMatrix();
}
}
