/*
 * Creates the videos and lends them the buffers their frames are written to. A video borrows a
 * buffer with GetVideoTexture, has its content sent to the renderer by UploadVideoTexture and
 * gives it back with ReleaseVideotexture. m_textureInUse holds the borrower's number, or -1 for a
 * free buffer, and has its own lock, m_textureMutex, apart from the lock on the slots. Init must
 * come first, because no buffer can be lent before it is allocated.
 */
#include "main/video/VideoSystemWii.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "host/codec/Bink.h"
#include "host/gfx/Gfx.h"
#include "main/video/VideoWii.h"

#include <cstdlib>
#include <cstring>

namespace
{
constexpr unsigned int kVideoTextureWidth = 640;
constexpr unsigned int kVideoTextureHeight = 480;
constexpr size_t kCodecAlignment = 32;

// The codec's memory: 32-byte aligned blocks, zero-filled as the console's heap gives them.
void* aram_malloc(unsigned int bytes)
{
    // Rounds up to the next multiple of 32, as aligned_alloc wants a size that fits its alignment:
    // 33 becomes 64. A request for 0 bytes still asks for a 32-byte block.
    size_t rounded = (static_cast<size_t>(bytes) + kCodecAlignment - 1) & ~(kCodecAlignment - 1);
    void* block = std::aligned_alloc(kCodecAlignment, rounded ? rounded : kCodecAlignment);
    if (block)
        std::memset(block, 0, rounded);
    return block;
}

void aram_free(void* block) { std::free(block); }
}

VideoSystem* CreateVideoSystem() { return new VideoSystemWii(); }

VideoSystemWii::VideoSystemWii()
{
    for (unsigned int i = 0; i < kNumVideoSlots; ++i)
    {
        m_videoTextureInfos[i] = {kVideoTextureWidth, kVideoTextureHeight, false};
        // -1 marks a free texture, since 0 is a valid video number.
        m_textureInUse[i] = -1;
    }
    vthread_mutex_attr attr;
    vthread_mutexattr_init(&attr);
    std::strcpy(attr.name, "video_textures");
    vthread_mutex_init(&m_textureMutex, &attr);
    vthread_mutexattr_destroy(&attr);
}

VideoSystemWii::~VideoSystemWii() { vthread_mutex_destroy(&m_textureMutex); }

void VideoSystemWii::Init()
{
    // The host mixer stands for the console's audio hardware; it is started with the console.
    BinkSetSoundSystem(BinkOpenAX, BINKSOUNDMEMORY{aram_malloc, aram_free});
    BinkSetMemory(aram_malloc, aram_free);
    CreateVideoTextures();
}

void VideoSystemWii::Destroy()
{
    DestroyVideoTextures();
    VideoSystem::Destroy();
}

void VideoSystemWii::CreateVideoTextures()
{
    // Only the memory is set up here, 640 * 480 * 4 = 1228800 bytes for a slot; the renderer's
    // texture is made at the first upload.
    for (unsigned int i = 0; i < kNumVideoSlots; ++i)
        m_videoBuffers[i].assign(static_cast<size_t>(m_videoTextureInfos[i].width) * m_videoTextureInfos[i].height * 4,
                                 0);
}

void VideoSystemWii::DestroyVideoTextures()
{
    for (unsigned int i = 0; i < kNumVideoSlots; ++i)
    {
        // The renderer can be asked to destroy a texture only while it runs, but the handle is
        // forgotten in either case, so a later upload makes a new one.
        if (m_videoTextures[i] != 0 && host::GfxStarted())
            host::Gfx().DestroyTexture(m_videoTextures[i]);
        m_videoTextures[i] = 0;
        m_videoBuffers[i].clear();
        m_videoBuffers[i].shrink_to_fit();
    }
}

// Gives the first empty slot, or -1 when all are taken. CreateVideo uses the index as the video's
// number.
int VideoSystemWii::FreeSlot()
{
    VMutexLock lock(&m_slotMutex);
    for (unsigned int i = 0; i < kNumVideoSlots; ++i)
        if (!m_videos[i])
            return static_cast<int>(i);
    return -1;
}

Video* VideoSystemWii::CreateVideo(const std::string& name, int flags, unsigned int soundTrack)
{
    return CreateVideo(name, flags, 1, &soundTrack);
}

Video* VideoSystemWii::CreateVideo(const std::string& name, int flags, unsigned int numSoundTracks,
                                   const unsigned int* soundTrackIDs)
{
    int slot = FreeSlot();
    VANTO_ASSERT_MSG(slot >= 0, "false && \"ERROR: Max no.of videos loaded at once exceeded.\"");
    if (slot < 0)
        return nullptr;
    auto* video = new VideoWii(static_cast<unsigned int>(slot), *this);
    // The codec applies a choice of tracks to files opened after it, so the tracks are set before
    // Load.
    video->SetSoundTracks(numSoundTracks, soundTrackIDs);
    video->Load(name, flags);
    AddVideo(video);
    return video;
}

bool VideoSystemWii::GetVideoTexture(unsigned int videoNum, const VideoTextureInfo& info, uint8_t*& buffer,
                                     uint32_t& texture)
{
    VMutexLock lock(&m_textureMutex);
    for (unsigned int i = 0; i < kNumVideoSlots; ++i)
    {
        const VideoTextureInfo& slot = m_videoTextureInfos[i];
        // Size and mipmap setting must match exactly; a smaller video is not given a larger
        // buffer.
        if (slot.width != info.width || slot.height != info.height || slot.mipmap != info.mipmap)
            continue;
        if (m_textureInUse[i] != -1)
        {
            VANTO_ASSERT_MSG(false, "false && \"ERROR: There is no video texture available to draw this size video "
                                    "to.\"");
            continue;
        }
        // The buffer is empty before CreateVideoTextures and after DestroyVideoTextures.
        if (m_videoBuffers[i].empty())
            continue;
        m_textureInUse[i] = static_cast<int>(videoNum);
        buffer = m_videoBuffers[i].data();
        // This handle can be 0 when nothing has been uploaded yet, so the one to draw with is the
        // one UploadVideoTexture returns.
        texture = m_videoTextures[i];
        return true;
    }
    return false;
}

// Must be paired with a successful GetVideoTexture: a video that holds no texture runs into the
// assertion at the end.
void VideoSystemWii::ReleaseVideotexture(unsigned int videoNum)
{
    VMutexLock lock(&m_textureMutex);
    for (unsigned int i = 0; i < kNumVideoSlots; ++i)
    {
        if (m_textureInUse[i] == static_cast<int>(videoNum))
        {
            m_textureInUse[i] = -1;
            return;
        }
    }
    VANTO_ASSERT_MSG(false, "false && \"ERROR: There is no video texture assigned to this video to release.\"");
}

// Returns 0 when the video has borrowed no buffer or the renderer has not started.
uint32_t VideoSystemWii::UploadVideoTexture(unsigned int videoNum)
{
    VMutexLock lock(&m_textureMutex);
    for (unsigned int i = 0; i < kNumVideoSlots; ++i)
    {
        if (m_textureInUse[i] != static_cast<int>(videoNum) || !host::GfxStarted())
            continue;
        // The renderer copies a texture's image: the slot's texture is made once and given each new frame.
        if (m_videoTextures[i] == 0 || !host::Gfx().UpdateTexture(m_videoTextures[i], m_videoBuffers[i].data()))
            m_videoTextures[i] = host::Gfx().CreateTexture(m_videoTextureInfos[i].width, m_videoTextureInfos[i].height,
                                                           m_videoBuffers[i].data(), host::TextureWrap::kClamp);
        return m_videoTextures[i];
    }
    return 0;
}

// Before the renderer has started, the answer is true.
bool VideoSystemWii::FramePixelsKept() { return !host::GfxStarted() || host::Gfx().Textures().KeepsPixels(); }

// Decides what happens at the end of a file. A looping video that gave pictures stays playing and
// only gets its two loop flags set; any other is stopped. An empty slot, a slot number out of
// range or a video that isn't playing is ignored.
void VideoSystemWii::HandleVideoFinished(unsigned int slot)
{
    Video* video = slot < kNumVideoSlots ? m_videos[slot] : nullptr;
    if (!video || !video->m_playing)
        return;
    auto* wii = static_cast<VideoWii*>(video);
    if (video->m_loop && wii->GavePictures())
    {
        video->m_looped = true;
        wii->m_justLooped = true;
        return;
    }
    // A file that gave no picture would be opened again at once, and so on every frame: it plays once.
    if (video->m_loop)
        vantoPrintf("Video '%s' gave no picture; it is not played again\n", video->m_currentFilename.c_str());
    video->Stop();
}

void VideoSystemWii::DrawVideoTextures()
{
    VMutexLock lock(&m_slotMutex);
    for (Video* video : m_videos)
        if (video)
            static_cast<VideoWii*>(video)->RenderVideoToTexture();
}

// Before InitVideoSystem the global pointer is null; the cast then gives null too and nothing is
// drawn.
void DrawWiiBinkOntoVideoTexture()
{
    // Only the console's own video system has textures to fill; a test's stand-in system has none.
    if (auto* system = dynamic_cast<VideoSystemWii*>(g_videoSystem))
        system->DrawVideoTextures();
}
