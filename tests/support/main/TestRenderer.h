#pragma once

#include "host/gfx/Gfx.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The renderer over a chosen form of the graphics service, set up as start-up leaves it (virtual screen
// projection, full-size viewport), for tests that draw.
namespace testrenderer
{
struct Options
{
    host::GfxForm form = host::GfxForm::kNull;
    bool wideScreen = true;
    host::TvFormat tvFormat = host::kTvNtsc;
    std::vector<uint32_t> captureFrames;
};

void Start(const Options& options);
// Stops the service and puts the default test settings back.
void Stop();

// One frame as the frame loop makes it: record with the per-frame set-up then draw(), end, sync, retrace,
// swap (showing the previous list) and call the new list. Returns the list's size.
uint32_t RunFrame(const std::function<void()>& draw);
// Records and replays one list without a swap, so its picture stays in the drawing buffer.
uint32_t DrawList(const std::function<void()>& draw);
// Caller units become viewport pixels, times `scale`: projection in pixels, no model-view.
void PixelSpace(float scale = 1.0f);
// Copies the picture out (one swap) and reads it as RGB rows.
std::vector<uint8_t> SwapAndRead();
// A frame the capture wrote into the scratch folder, as RGB rows; false when that frame was not captured.
bool ReadCapturedFrame(uint32_t frame, uint32_t& width, uint32_t& height, std::vector<uint8_t>& rgb);

struct Rgb
{
    int r, g, b;
};
Rgb PixelAt(const std::vector<uint8_t>& rgb, int x, int y);
std::string Describe(const Rgb& c);

// Texture files of the form tests write: u32 width, u32 height, then RGBA8 rows.
std::vector<uint8_t> RawTextureFile(uint32_t width, uint32_t height, const std::vector<uint32_t>& rgbaPixels);
// Installed by Start as the service's texture-file reader.
bool DecodeRawTextureFile(const void* data, uint32_t size, bool pixels, host::TextureImage& out);
}
