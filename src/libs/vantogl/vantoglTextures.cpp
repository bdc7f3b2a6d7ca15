// Texture handles: ids into the host texture table.
#include "base/vantoPrintf.h"
#include "host/gfx/Gfx.h"
#include "libs/vantogl/vantoglInternal.h"
#include "libs/vantogl/vantoglRecording.h"

#include <cstdlib>
#include <cstring>

namespace
{

bool IsPowerOfTwo(u32 value) { return value != 0 && (value & (value - 1)) == 0; }

} // namespace

u32 vantoGlCreateTextureRef(const void* buf, u32 len)
{
    host::TextureImage image;
    if (buf == nullptr || !host::Gfx().DecodeTextureFile(buf, len, image))
        return 0;
    // Both directions mirror when both sizes are powers of two (1 counts), otherwise both clamp.
    image.wrap = IsPowerOfTwo(image.width) && IsPowerOfTwo(image.height) ? host::TextureWrap::kMirror
                                                                         : host::TextureWrap::kClamp;
    image.fileData = buf;
    return host::Gfx().CreateTexture(std::move(image));
}

u32 vantoGlLoadTexture(const void* buf, u32 len)
{
    void* copy = g_assetAlloc ? g_assetAlloc(len) : nullptr;
    if (copy == nullptr)
    {
        vantoPrintf("vantoGl: no asset memory for a texture of %u bytes\n", len);
        return 0;
    }
    std::memcpy(copy, buf, len);
    return vantoGlCreateTextureRef(copy, len);
}

void vantoGlDeleteTextureRef(u32 textureHandle) { host::Gfx().DestroyTexture(textureHandle); }

void vantoGlSetTexture(u32 t)
{
    if (t == g_currentTexture)
        return;
    g_currentTexture = t;
    if (t == 0)
    {
        // Forgetting the binding loads nothing: the texture loaded last stays in use until another is bound.
        return;
    }
    host::TextureTable& textures = host::Gfx().Textures();
    if (!textures.Exists(t))
    {
        // A failed load hands out 0xFFFFFFFF; binding it must not reach a texture that is not there.
        vantoPrintf("vantoGl: texture %u does not exist\n", t);
        return;
    }
    vantoGlRecorder().SetTexture({t, textures.IsMipmapped(t) ? 1u : 0u});
    if (vantoGlRecorder().IsRecording())
        textures.MarkRecorded(t, vantoGlListSerial());
}

void vantoGlSetMipMapTexture(u32 t, bool enable) { host::Gfx().Textures().SetMipmapped(t, enable); }

void vantoGlSetMipMapping() {}

u32 vantoGlGetTextureWidth(u32 t)
{
    u32 width = 0;
    u32 height = 0;
    host::Gfx().Textures().GetSize(t, width, height);
    return width;
}

u32 vantoGlGetTextureHeight(u32 t)
{
    u32 width = 0;
    u32 height = 0;
    host::Gfx().Textures().GetSize(t, width, height);
    return height;
}

const void* vantoGlGetTextureData(u32 t) { return host::Gfx().Textures().GetFileData(t); }
