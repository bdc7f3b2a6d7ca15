/*
 * Writes and reads RGB pixel buffers as PNG files through libpng's simplified API.
 */
#include "host/gfx/PngFile.h"

#include <png.h>

#include <cstdio>

namespace host
{
namespace gfx
{

bool WritePngFile(const std::string& path, uint32_t width, uint32_t height, const std::vector<uint8_t>& rgb)
{
    // libpng gets a bare pointer, so the size is checked here: 2 by 2 pixels need exactly 12
    // bytes.
    if (rgb.size() != static_cast<size_t>(width) * height * 3)
        return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB;
    const int ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
    png_image_free(&image);
    return ok != 0;
}

bool ReadPngFile(const std::string& path, uint32_t& width, uint32_t& height, std::vector<uint8_t>& rgb)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return false;
    // Set after the header is read, which fills in the file's own format; PNG_IMAGE_SIZE and the
    // conversion both go by it.
    image.format = PNG_FORMAT_RGB;
    rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0)
    {
        png_image_free(&image);
        return false;
    }
    // Set only on success, whereas rgb may already have been resized when reading fails.
    width = image.width;
    height = image.height;
    return true;
}

} // namespace gfx
} // namespace host
