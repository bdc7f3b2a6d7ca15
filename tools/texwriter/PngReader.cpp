/*
 * Loads a PNG through libpng's simplified API into the picture form that the texture encoder
 * takes.
 */
#include "texwriter/PngReader.h"

#include <png.h>

#include <cstring>

namespace texwriter
{

bool ReadPng(const std::string& path, tpl::Picture* out, std::string* error)
{
    png_image image;
    memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
    {
        *error = image.message;
        return false;
    }
    // Set before the buffer is sized, since PNG_IMAGE_SIZE depends on it; libpng converts whatever
    // the file holds to this layout.
    image.format = PNG_FORMAT_RGBA;
    if (image.width == 0 || image.height == 0 || image.width > tpl::kMaxEdge || image.height > tpl::kMaxEdge)
    {
        // Leaving between begin and finish means the reader's memory has to be released here.
        png_image_free(&image);
        *error = "picture size must be 1 to 1024 in each direction";
        return false;
    }
    out->width = image.width;
    out->height = image.height;
    out->rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, out->rgba.data(), 0, nullptr))
    {
        *error = image.message;
        return false;
    }
    return true;
}

} // namespace texwriter
