/*
 * Keeps only what follows a path's last slash or backslash, so "a/b\c.txt" becomes c.txt directly
 * in the host directory.
 */
#include "host/disc/HostFiles.h"

#include "host/settings/Settings.h"

namespace host
{
bool HostFilePath(const std::string& path, std::string* out)
{
    size_t slash = path.find_last_of("/\\");
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty() || base == "." || base == ".." || base.find('\0') != std::string::npos)
        return false;
    *out = Settings().hostDir + "/" + base;
    return true;
}
}
