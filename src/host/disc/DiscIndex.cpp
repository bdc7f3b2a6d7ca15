#include "host/disc/DiscIndex.h"

#include "libs/Platform/vantoPrintf.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace host
{
namespace
{
// A file reached through a link counts only when it really lies under the root.
bool InsideRoot(const fs::path& canonicalRoot, const fs::path& file)
{
    std::error_code ec;
    fs::path real = fs::canonical(file, ec);
    if (ec)
        return false;
    auto mismatch = std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), real.begin(), real.end());
    return mismatch.first == canonicalRoot.end();
}
}

bool DiscIndex::ResolveLocked(const std::string& key, std::string* hostPath) const
{
    std::error_code ec;
    const fs::path canonicalRoot = fs::canonical(m_root, ec);
    if (ec)
        return false;
    fs::path current = canonicalRoot;
    size_t start = 0;
    while (start < key.size())
    {
        size_t slash = key.find('/', start);
        const std::string part = key.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        start = slash == std::string::npos ? key.size() : slash + 1;
        fs::path match;
        for (fs::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec))
        {
            std::string name;
            if (Normalise(it->path().filename().string(), &name) && name == part)
            {
                match = it->path();
                break;
            }
        }
        if (match.empty())
            return false;
        current = match;
    }
    if (!fs::is_regular_file(current, ec) || !InsideRoot(canonicalRoot, current))
        return false;
    *hostPath = current.string();
    return true;
}

bool DiscIndex::Normalise(const std::string& path, std::string* out)
{
    std::string result;
    size_t start = 0;
    while (start <= path.size())
    {
        size_t end = start;
        while (end < path.size() && path[end] != '/' && path[end] != '\\')
            ++end;
        std::string part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        if (part == "." || part == ".." || part.find('\0') != std::string::npos)
            return false;
        if (!result.empty())
            result += '/';
        for (char c : part)
            result += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    if (result.empty())
        return false;
    *out = result;
    return true;
}

int32_t DiscIndex::Find(const std::string& root, const std::string& path)
{
    std::string key;
    if (!Normalise(path, &key))
    {
        vantoPrintf("Disc path refused: '%s'\n", path.c_str());
        return -1;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (root != m_root)
    {
        m_root = root;
        m_entries.clear();
        m_byName.clear();
    }
    auto it = m_byName.find(key);
    std::error_code ec;
    if (it != m_byName.end() && fs::is_regular_file(m_entries[static_cast<size_t>(it->second)].hostPath, ec))
        return it->second;
    // Not seen yet, or taken off the disc since: look again.
    std::string hostPath;
    if (!ResolveLocked(key, &hostPath))
        return -1;
    if (it != m_byName.end())
    {
        m_entries[static_cast<size_t>(it->second)].hostPath = hostPath;
        return it->second;
    }
    m_byName.emplace(key, static_cast<int32_t>(m_entries.size()));
    m_entries.push_back({key, hostPath});
    return static_cast<int32_t>(m_entries.size() - 1);
}

bool DiscIndex::At(int32_t entry, Entry* out) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (entry < 0 || static_cast<size_t>(entry) >= m_entries.size())
        return false;
    *out = m_entries[static_cast<size_t>(entry)];
    return true;
}
}
