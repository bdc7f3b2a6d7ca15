#include "main/gfx/textures/TextureFileReader.h"

#include "host/gfx/Gfx.h"
#include "libs/vantoFormats/TplDecoder.h"

bool ReadTextureFile(const void* data, uint32_t size, host::TextureImage& out)
{
    tpl::DecodedImage image;
    if (!tpl::DecodeImage(static_cast<const uint8_t*>(data), size, &image, "texture"))
        return false;
    out.width = image.info.width;
    out.height = image.info.height;
    out.levels.clear();
    for (tpl::Level& level : image.levels)
        out.levels.push_back(std::move(level.rgba));
    return true;
}

void InstallTextureFileReader()
{
    if (host::GfxStarted())
        host::Gfx().SetTextureFileDecoder(ReadTextureFile);
}
