/*
 * Reads a disc file into a string through a Loader; the logging variant wraps the quiet one.
 */
#include "main/io/GameFile.h"

#include "base/vantoPrintf.h"
#include "libs/vantoDisk/Loader.h"

#include <algorithm>

bool ReadOptionalGameFile(const std::string& path, std::string& out, std::size_t maxSize)
{
    vantoDisk::Loader loader(path);
    // On this path `out` keeps its old contents.
    if (!loader.IsOpen())
        return false;
    out.resize(std::min<std::size_t>(loader.Source().Remaining(), maxSize));
    // Trims to the count Read returns, dropping unfilled bytes.
    out.resize(loader.Read(&out[0], static_cast<unsigned>(out.size())));
    return true;
}

bool ReadGameFile(const std::string& path, std::string& out, std::size_t maxSize)
{
    if (ReadOptionalGameFile(path, out, maxSize))
        return true;
    vantoPrintf("File not found: %s\n", path.c_str());
    return false;
}
