#include "main/gfx/textures/TextureFileReader.h"

#include "host/gfx/Gfx.h"
#include "libs/vantoFormats/TplDecoder.h"

bool ReadTextureFile(const void* data, uint32_t size, bool pixels, host::TextureImage& out)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    tpl::DecodedImage image;
    if (!pixels)
    {
        // Past its header only an indexed image can still be refused (an index past its palette), so any other
        // needs no decoding for its size.
        if (!tpl::ReadImageInfo(bytes, size, &image.info, "texture"))
            return false;
        if (!image.info.palettised)
        {
            out.width = image.info.width;
            out.height = image.info.height;
            out.levels.clear();
            return true;
        }
    }
    if (!tpl::DecodeImage(bytes, size, &image, "texture"))
        return false;
    out.width = image.info.width;
    out.height = image.info.height;
    out.levels.clear();
    if (pixels)
        for (tpl::Level& level : image.levels)
            out.levels.push_back(std::move(level.rgba));
    return true;
}

void InstallTextureFileReader()
{
    if (host::GfxStarted())
        host::Gfx().SetTextureFileDecoder(ReadTextureFile);
}
