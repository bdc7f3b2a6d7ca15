/*
 * Decodes texture files held in memory and keeps the images in a map under rising ids, with one
 * mutex guarding both the map and the counter.
 */
#include "main/gfx/textures/TextureRefStandIn.h"

#include "main/gfx/textures/TplDecoder.h"

#include <map>
#include <mutex>

namespace
{
std::mutex s_mutex;
std::map<uint32_t, tpl::DecodedImage> s_textures;
// Starts at 1 because a failed create returns 0.
uint32_t s_nextId = 1;
}

uint32_t vantoGlCreateTextureRef(const void* buf, uint32_t len)
{
    tpl::DecodedImage image;
    if (!buf || !tpl::DecodeImage(static_cast<const uint8_t*>(buf), len, &image, "texture"))
        return 0;
    std::lock_guard<std::mutex> lock(s_mutex);
    s_textures.emplace(s_nextId, std::move(image));
    return s_nextId++;
}

void vantoGlDeleteTextureRef(uint32_t textureHandle)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_textures.erase(textureHandle);
}
