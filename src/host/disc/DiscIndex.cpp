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

void DiscIndex::ScanLocked()
{
    std::error_code ec;
    fs::path canonicalRoot = fs::canonical(m_root, ec);
    if (ec || !fs::is_directory(canonicalRoot))
        return;
    for (fs::recursive_directory_iterator it(canonicalRoot, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec))
    {
        const fs::path& path = it->path();
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc) || (it->is_symlink(fileEc) && !InsideRoot(canonicalRoot, path)))
            continue;
        std::string key;
        if (!Normalise(path.lexically_relative(canonicalRoot).generic_string(), &key) || m_byName.count(key))
            continue;
        m_byName.emplace(key, static_cast<int32_t>(m_entries.size()));
        m_entries.push_back({key, path.string()});
    }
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
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (root != m_root)
    {
        m_root = root;
        m_entries.clear();
        m_byName.clear();
        ScanLocked();
    }
    auto it = m_byName.find(key);
    if (it == m_byName.end())
    {
        ScanLocked();
        it = m_byName.find(key);
    }
    if (it == m_byName.end())
        return -1;
    // A file taken off the disc since the scan is gone.
    std::error_code ec;
    return fs::is_regular_file(m_entries[static_cast<size_t>(it->second)].hostPath, ec) ? it->second : -1;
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
