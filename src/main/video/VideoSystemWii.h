#pragma once

#include "main/video/VideoSystem.h"

#include <cstdint>
#include <vector>

struct VideoTextureInfo
{
    unsigned int width;
    unsigned int height;
    bool mipmap;
};

// The console's video system: one 640 x 480 RGBA video texture lent to the video that fits it.
class VideoSystemWii : public VideoSystem
{
public:
    VideoSystemWii();
    ~VideoSystemWii() override;

    void Init() override;
    void Destroy() override;
    Video* CreateVideo(const std::string& name, int flags, unsigned int soundTrack) override;
    Video* CreateVideo(const std::string& name, int flags, unsigned int numSoundTracks,
                       const unsigned int* soundTrackIDs) override;

    void CreateVideoTextures();
    void DestroyVideoTextures();
    // Lends the slot's texture when info matches it and it is free.
    bool GetVideoTexture(unsigned int videoNum, const VideoTextureInfo& info, uint8_t*& buffer, uint32_t& texture);
    void ReleaseVideotexture(unsigned int videoNum);
    void HandleVideoFinished(unsigned int slot);
    // Hands the slot's texture memory, just written, to the renderer; answers the texture to draw.
    uint32_t UploadVideoTexture(unsigned int videoNum);
    // False where the renderer keeps no pixels (nothing is drawn): a frame's colours need not be worked out.
    static bool FramePixelsKept();
    void DrawVideoTextures();

    VideoTextureInfo m_videoTextureInfos[kNumVideoSlots];
    std::vector<uint8_t> m_videoBuffers[kNumVideoSlots];
    uint32_t m_videoTextures[kNumVideoSlots] = {};
    int m_textureInUse[kNumVideoSlots];

private:
    int FreeSlot();
    vthread_mutex m_textureMutex;
};

void DrawWiiBinkOntoVideoTexture();
