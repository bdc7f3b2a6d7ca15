#include "main/io/GameFile.h"

#include "host/settings/Settings.h"
#include "libs/Platform/vantoPrintf.h"

#include <fstream>
#include <iterator>
#include <sstream>

// Stand-in until the disc file sources land: reads straight from the disc root.
bool ReadGameFile(const std::string& path, std::string& out)
{
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/'))
    {
        if (part == "..")
        {
            vantoPrintf("Refused path leaving the disc: %s\n", path.c_str());
            return false;
        }
    }
    std::string full = host::Settings().discRoot + (path.empty() || path[0] != '/' ? "/" : "") + path;
    std::ifstream file(full, std::ios::binary);
    if (!file)
    {
        vantoPrintf("File not found: %s\n", path.c_str());
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}
