/*
 * Loads the picture data a save shows, falling back to zero bytes whenever the texture file cannot
 * supply it.
 */
#include "main/savegame/SavePicture.h"

#include "base/vantoPrintf.h"
#include "libs/vantoFormats/TplDecoder.h"
#include "main/io/GameFile.h"

std::vector<uint8_t> LoadSavePicture(const std::string& path, size_t size)
{
    // Zeroed at full size first, so each early return hands back a blank picture of exactly the
    // length asked for.
    std::vector<uint8_t> picture(size, 0);
    std::string file;
    if (!ReadGameFile(path, file))
        return picture;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(file.data());
    tpl::ImageInfo info;
    if (!tpl::ReadImageInfo(bytes, file.size(), &info, path.c_str()))
        return picture;
    if (tpl::LevelByteSize(info.format, info.width, info.height) != size)
    {
        vantoPrintf("Save picture %s is not %u bytes; the save shows a blank one\n", path.c_str(),
                    static_cast<unsigned>(size));
        return picture;
    }
    picture.assign(bytes + info.dataOffset, bytes + info.dataOffset + size);
    return picture;
}
