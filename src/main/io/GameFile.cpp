#include "main/io/GameFile.h"

#include "libs/Platform/vantoPrintf.h"
#include "libs/vantoDisk/Loader.h"

bool ReadGameFile(const std::string& path, std::string& out)
{
    vantoDisk::Loader loader(path);
    if (!loader.IsOpen())
    {
        vantoPrintf("File not found: %s\n", path.c_str());
        return false;
    }
    out.resize(loader.Source().Remaining());
    out.resize(loader.Read(&out[0], static_cast<unsigned>(out.size())));
    return true;
}
