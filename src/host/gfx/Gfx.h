#pragma once

#include "host/gfx/NullReplayer.h"
#include "host/gfx/TextureTable.h"
#include "host/settings/Settings.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace host
{

namespace gfx
{
class GlBackend;
}

// The window the program opens: 720 pixels high, as wide as the set's shape asks.
constexpr int kWindowHeight = 720;
constexpr int WindowWidth(bool widescreen) { return widescreen ? 1280 : 960; }

enum class GfxForm
{
    kOpenGl, // draws into the picture with OpenGL and shows it in the window
    kNull,   // decodes lists into draw records; no picture
};

struct GfxConfig
{
    GfxForm form = GfxForm::kOpenGl;
    uint32_t pictureWidth = 640;
    uint32_t pictureHeight = 480;
    bool widescreen = true;
    float gamma = 1.0f;
    std::string captureDir = ".";
    std::set<uint32_t> captureFrames; // swap numbers, counted from 1, whose copied-out picture is saved
    // Where the window is hidden (SDL's offscreen driver), only the pictures to be saved are drawn: the other frames'
    // lists are decoded as the null form decodes them. For a program that reads no frame back but its captures.
    bool drawOnlyCaptures = false;
};

// Turns a texture file image into pixels; the texture files' reader installs it. Without `pixels` it refuses the
// same files and gives the size alone.
typedef bool (*TextureFileDecoder)(const void* data, uint32_t size, bool pixels, TextureImage& out);

// The host graphics service: replays recorded lists, copies the picture out at every swap, shows it and saves
// the requested captures. The OpenGL form falls back to the null form (with a log line) when no context can be
// made, so a machine without OpenGL still runs the game blind.
class GfxService
{
public:
    explicit GfxService(const GfxConfig& config);
    ~GfxService();

    GfxForm Form() const { return m_gl ? GfxForm::kOpenGl : GfxForm::kNull; }

    TextureTable& Textures() { return m_textures; }
    // Thread-safe; rgba holds width x height RGBA8 pixels, rows from the top. 0 when the image is unusable.
    uint32_t CreateTexture(uint32_t width, uint32_t height, const uint8_t* rgba, TextureWrap wrap);
    uint32_t CreateTexture(TextureImage image);
    // Thread-safe; new pixels for a texture made by CreateTexture from pixels (see TextureTable::Update).
    bool UpdateTexture(uint32_t id, const uint8_t* rgba) { return m_textures.Update(id, rgba); }
    void DestroyTexture(uint32_t id);

    void SetTextureFileDecoder(TextureFileDecoder decoder) { m_decoder = decoder; }
    // Decodes pixels only where the texture table keeps them.
    bool DecodeTextureFile(const void* data, uint32_t size, TextureImage& out) const;

    void Replay(const void* list, uint32_t size);
    void Sync();
    void Swap();
    // Any thread: the next picture drawn whole is saved too, as `name`.png in the capture folder.
    void CaptureNextSwap(const std::string& name);

    // The picture the last swap copied out, RGB rows from the top; false in the null form.
    bool ReadCopiedOut(std::vector<uint8_t>& rgb);
    const gfx::NullReplayer& NullReplays() const { return m_null; }

    // The video output's black switch: it takes effect at the next flush, which shows black (or the last picture
    // again) at once; while it is on every swap shows black. Any thread may call these.
    void SetBlack(bool black) { m_blackRequested = black; }
    void Flush();
    bool ShowsBlack() const { return m_black; }

private:
    // Whether the frame after swap `frame` is drawn.
    bool DrawsFrameAfter(uint32_t frame);

    GfxConfig m_config;
    std::atomic<bool> m_blackRequested{false};
    std::atomic<bool> m_black{false};
    // Serialises the GL backend between the thread drawing frames and a flush from elsewhere (a reset).
    std::mutex m_glMutex;
    uint32_t m_swapCount = 0;
    bool m_drawOnlyCaptures = false;
    bool m_drawing = true; // this frame's lists go to OpenGL
    std::mutex m_capturesMutex;
    std::vector<std::string> m_nextSwapCaptures;
    TextureTable m_textures;
    TextureFileDecoder m_decoder = nullptr;
    gfx::NullReplayer m_null;
    std::unique_ptr<gfx::GlBackend> m_gl;
};

// The picture, aspect, gamma and captures the host settings ask for.
GfxConfig GfxConfigFromSettings(const HostSettings& settings, GfxForm form);

GfxService& Gfx();
void StartGfx(std::unique_ptr<GfxService> gfx);
void StopGfx();
bool GfxStarted();

} // namespace host
