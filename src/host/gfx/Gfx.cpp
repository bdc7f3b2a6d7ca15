/*
 * Replays recorded display lists into a picture, shows it at each swap and writes chosen frames to
 * PNG files. GfxService decides frame by frame whether lists go to GlBackend or to a replayer that
 * reads them without drawing, and GlBackend makes the GL context current around each job. Replay,
 * sync, swap, flush and read-back use the backend under m_glMutex; m_capturesMutex guards the
 * capture names waiting for a swap. If OpenGL cannot be set up, the service runs on without a
 * picture. The functions at the end hold the one shared service.
 */
#include "host/gfx/Gfx.h"

#include "base/vantoPrintf.h"
#include "host/ServiceSlot.h"
#include "host/gfx/GlApi.h"
#include "host/gfx/GlPresenter.h"
#include "host/gfx/GlReplayer.h"
#include "host/gfx/GlWindow.h"
#include "host/gfx/PngFile.h"
#include "host/gfx/SurfacePresenter.h"

#include <SDL2/SDL.h>

#include <cstdio>

namespace host
{

namespace gfx
{

// Everything that needs the GL context. The context is made current around each use and released after, so
// whichever thread holds the render mutex can replay and present.
class GlBackend
{
public:
    explicit GlBackend(TextureTable& textures) : m_replayer(textures) {}

    bool Open(const GfxConfig& config)
    {
        if (!m_window.Open(WindowWidth(config.widescreen), kWindowHeight))
            return false;
        bool ready;
        {
            // The inner scope ends before the window is closed, so the context is released while
            // its window still exists.
            Current current(m_window);
            ready = m_replayer.Init(config.pictureWidth, config.pictureHeight) &&
                    m_presenter.Init(config.pictureWidth, config.pictureHeight, config.gamma);
            if (ready)
            {
                // The set shows black until the first swap.
                Present(config, true);
            }
            else
            {
                vantoPrintf("gfx: OpenGL set-up failed\n");
                // The presenter's Init is skipped when the replayer's fails, so both Shutdowns
                // have to cope with a set-up that never ran or stopped half-way.
                m_presenter.Shutdown();
                m_replayer.Shutdown();
            }
        }
        if (!ready)
            m_window.Close();
        return ready;
    }

    bool WindowHidden() const { return m_window.Hidden(); }

    void Close()
    {
        // Makes a second Close, or one after a failed Open, do nothing.
        if (!m_window.IsOpen())
            return;
        {
            Current current(m_window);
            m_presenter.Shutdown();
            m_replayer.Shutdown();
        }
        m_window.Close();
    }

    void Replay(const void* list, uint32_t size)
    {
        Current current(m_window);
        m_replayer.Replay(list, size);
    }

    void Sync()
    {
        Current current(m_window);
        // glFinish returns only when the commands issued so far have completed.
        glFinish();
    }

    // Copy-out, optional read-back, clear-on-copy, then the set shows the frame (or black).
    void Swap(const GfxConfig& config, std::vector<uint8_t>* capture, bool black)
    {
        Current current(m_window);
        m_presenter.CopyOut(m_replayer.PictureTexture());
        if (capture != nullptr)
            m_presenter.ReadCopiedOut(*capture);
        // Comes after CopyOut, which reads this picture; clearing sooner would show and capture an
        // empty frame.
        m_replayer.ClearPicture();
        Present(config, black);
    }

    // The set shows the last copied-out picture again, or black.
    void Show(const GfxConfig& config, bool black)
    {
        Current current(m_window);
        Present(config, black);
    }

    void ReadCopiedOut(std::vector<uint8_t>& rgb)
    {
        Current current(m_window);
        m_presenter.ReadCopiedOut(rgb);
    }

private:
    // Callers hold a Current already, since the path without a surface draws with OpenGL.
    void Present(const GfxConfig& config, bool black)
    {
        // Where the window has a surface of its own, the processor scales the frame buffer into it: cheaper than
        // any OpenGL draw into a window under a software rasteriser.
        if (SDL_Surface* surface = m_window.Surface())
        {
            // A null picture stands for black. m_changed goes from this call into ShowSurface, so
            // the two stay in this order.
            m_surfacePresenter.Present(*surface, black ? nullptr : m_presenter.Shown().data(), config.pictureWidth,
                                       config.pictureHeight, config.widescreen, m_changed);
            m_window.ShowSurface(m_changed);
            return;
        }
        int width = 0;
        int height = 0;
        m_window.DrawableSize(width, height);
        m_presenter.Present(width, height, config.widescreen, black);
        m_window.SwapWindow();
    }

    // Holds the context for one scope and releases it on every way out, the early return in
    // Present included. Do not nest two: the inner one's end calls Release while the outer is
    // still in use.
    struct Current
    {
        explicit Current(GlWindow& window) : m_window(window) { m_window.MakeCurrent(); }
        ~Current() { m_window.Release(); }
        GlWindow& m_window;
    };

    // Declared ahead of the replayer and presenter, so it is destroyed after them.
    GlWindow m_window;
    GlReplayer m_replayer;
    GlPresenter m_presenter;
    SurfacePresenter m_surfacePresenter;
    std::vector<SDL_Rect> m_changed;
};

} // namespace gfx

GfxService::GfxService(const GfxConfig& config) : m_config(config)
{
    if (config.form == GfxForm::kOpenGl)
    {
        m_gl.reset(new gfx::GlBackend(m_textures));
        if (!m_gl->Open(config))
        {
            vantoPrintf("gfx: no OpenGL picture; lists are decoded and not drawn\n");
            m_gl.reset();
        }
    }
    // Covers both a form without OpenGL and an OpenGL that would not open. From here on a null
    // m_gl means there is no picture.
    if (!m_gl)
        m_textures.KeepNoPixels();
    // Frames are skipped only behind a hidden window; a visible one has each frame drawn whatever
    // the setting says.
    m_drawOnlyCaptures = m_gl && config.drawOnlyCaptures && m_gl->WindowHidden();
    // Frames count from 1, so after 0 swaps this asks about frame 1. It reads m_drawOnlyCaptures,
    // which has to be set first.
    m_drawing = DrawsFrameAfter(0);
}

GfxService::~GfxService()
{
    if (m_gl)
        m_gl->Close();
}

uint32_t GfxService::CreateTexture(uint32_t width, uint32_t height, const uint8_t* rgba, TextureWrap wrap)
{
    // 0 is the id that display lists use for no texture.
    if (rgba == nullptr)
        return 0;
    TextureImage image;
    image.width = width;
    image.height = height;
    image.wrap = wrap;
    // A video makes one of these every frame; where nothing draws, its pixels are not even copied.
    if (m_textures.KeepsPixels())
        image.levels.emplace_back(rgba, rgba + static_cast<size_t>(width) * height * 4);
    // Without kept pixels the image goes on with its size and wrap but no levels.
    return CreateTexture(std::move(image));
}

uint32_t GfxService::CreateTexture(TextureImage image) { return m_textures.Create(std::move(image)); }

void GfxService::DestroyTexture(uint32_t id) { m_textures.Destroy(id); }

bool GfxService::DecodeTextureFile(const void* data, uint32_t size, TextureImage& out) const
{
    if (m_decoder == nullptr)
    {
        vantoPrintf("gfx: no reader for texture files\n");
        return false;
    }
    return m_decoder(data, size, m_textures.KeepsPixels(), out);
}

void GfxService::Replay(const void* list, uint32_t size)
{
    if (m_gl && m_drawing)
    {
        std::lock_guard<std::mutex> lock(m_glMutex);
        m_gl->Replay(list, size);
        return;
    }
    // A list that is not drawn is still read, because the texture table has to learn from its
    // serial that it has replayed.
    m_null.Replay(list, size);
    m_textures.ListReplayed(m_null.Serial());
}

void GfxService::Sync()
{
    if (!m_gl)
        return;
    std::lock_guard<std::mutex> lock(m_glMutex);
    m_gl->Sync();
}

void GfxService::Swap()
{
    const uint32_t frame = ++m_swapCount;
    std::vector<std::string> names;
    if (m_drawing)
    {
        // Names are taken only by a frame that was drawn. One asked for during a skipped frame
        // stays queued, and DrawsFrameAfter below then has the next frame drawn for it.
        std::lock_guard<std::mutex> lock(m_capturesMutex);
        names.swap(m_nextSwapCaptures);
    }
    if (m_config.captureFrames.count(frame) != 0)
    {
        char name[32];
        // Frame 7 becomes "frame_00007". A frame wanted both by number and by name is read back
        // once and written under each name.
        std::snprintf(name, sizeof(name), "frame_%05u", frame);
        names.push_back(name);
    }
    const bool capture = !names.empty();
    if (!m_gl)
    {
        if (capture)
            vantoPrintf("gfx: frame %u not captured: no picture without OpenGL\n", frame);
        return;
    }
    if (m_drawing)
    {
        std::vector<uint8_t> rgb;
        {
            std::lock_guard<std::mutex> lock(m_glMutex);
            m_gl->Swap(m_config, capture ? &rgb : nullptr, m_black);
        }
        // Written after the mutex is released, so other users of the backend do not wait for the
        // files.
        for (const std::string& name : names)
        {
            const std::string path = m_config.captureDir + "/" + name + ".png";
            if (!gfx::WritePngFile(path, m_config.pictureWidth, m_config.pictureHeight, rgb))
                vantoPrintf("gfx: cannot write %s\n", path.c_str());
        }
    }
    // Settled once per swap and kept until the next, so a frame's lists are either all drawn or
    // all skipped. A change half-way would leave part of a picture.
    m_drawing = DrawsFrameAfter(frame);
}

void GfxService::CaptureNextSwap(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_capturesMutex);
    m_nextSwapCaptures.push_back(name);
}

bool GfxService::DrawsFrameAfter(uint32_t frame)
{
    // Looks one frame ahead: with frame 10 to be captured, the swap that ends frame 9 turns
    // drawing on, and frame 10's lists are drawn from the first.
    if (!m_drawOnlyCaptures || m_config.captureFrames.count(frame + 1) != 0)
        return true;
    std::lock_guard<std::mutex> lock(m_capturesMutex);
    return !m_nextSwapCaptures.empty();
}

bool GfxService::ReadCopiedOut(std::vector<uint8_t>& rgb)
{
    // On false rgb is left as it was.
    if (!m_gl)
        return false;
    std::lock_guard<std::mutex> lock(m_glMutex);
    m_gl->ReadCopiedOut(rgb);
    return true;
}

void GfxService::Flush()
{
    // The request is latched here, and Swap shows by the latched value, not by a request made
    // since.
    m_black = m_blackRequested.load();
    if (!m_gl)
        return;
    std::lock_guard<std::mutex> lock(m_glMutex);
    m_gl->Show(m_config, m_black);
}

GfxConfig GfxConfigFromSettings(const HostSettings& settings, GfxForm form)
{
    GfxConfig config;
    config.form = form;
    config.pictureWidth = 640;
    // PAL pictures have 528 lines, the other formats 480.
    config.pictureHeight = settings.tvFormat == kTvPal ? 528 : 480;
    config.widescreen = settings.wideScreen;
    // Every set but NTSC gets the video gamma one step above 1.0.
    config.gamma = settings.tvFormat == kTvNtsc ? 1.0f : 1.1f;
    config.captureDir = settings.hostDir;
    config.captureFrames.insert(settings.captureFrames.begin(), settings.captureFrames.end());
    return config;
}

namespace
{
ServiceSlot<GfxService> s_gfx;
}

GfxService& Gfx() { return s_gfx.Get(); }

void StartGfx(std::unique_ptr<GfxService> gfx)
{
    // The caller has already built the new service, so an OpenGL one has opened its window before
    // the old service is stopped here.
    s_gfx.Stop();
    s_gfx.Start(std::move(gfx));
}

void StopGfx() { s_gfx.Stop(); }

bool GfxStarted() { return s_gfx.Started(); }

} // namespace host
