/*
 * Turns a disc path into a stable entry number and hands back the host file behind that number.
 * Find brings the path to one spelling, looks it up among the known names, and walks the host's
 * folders only when the name is new or its file has gone. One mutex covers the root, the entry
 * list and the name map together, because the map's values are indexes into the list.
 * ResolveLocked takes no lock itself and relies on Find holding it.
 */
#include "host/disc/DiscIndex.h"

#include "base/vantoPrintf.h"

#include <sys/stat.h>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace host
{
namespace
{
// Asked on every look-up of a known file: a plain stat, without building a path object.
bool IsRegularFile(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}

bool DiscIndex::ResolveLocked(const std::string& key, std::string* hostPath) const
{
    std::error_code ec;
    // A root that does not exist fails here, and the look-up becomes a plain miss.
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
        // A part that is a file, not a folder, cannot be opened as one: ec is set, match stays
        // empty and the path is a miss without an exception.
        for (fs::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec))
        {
            std::string name;
            // Both sides are lower case here, so a host folder "Movie" matches the part "movie".
            // Where two names differ only in case, the one listed first wins.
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
    // Only a file: a link to a device or a pipe would never end its reads.
    if (!fs::is_regular_file(current, ec))
        return false;
    *hostPath = current.string();
    return true;
}

bool DiscIndex::Normalise(const std::string& path, std::string* out)
{
    std::string result;
    result.reserve(path.size());
    size_t start = 0;
    while (start <= path.size())
    {
        size_t end = start;
        while (end < path.size() && path[end] != '/' && path[end] != '\\')
            ++end;
        const char* part = path.data() + start;
        const size_t length = end - start;
        start = end + 1;
        // Leading, doubled and trailing separators give empty parts, so "/A\b//" comes out as
        // "a/b".
        if (length == 0)
            continue;
        const bool dots = part[0] == '.' && (length == 1 || (length == 2 && part[1] == '.'));
        if (dots || std::memchr(part, '\0', length) != nullptr)
            return false;
        if (!result.empty())
            result += '/';
        // Only A to Z are folded; other bytes, such as those of UTF-8 letters, have to match
        // exactly.
        for (size_t i = 0; i < length; ++i)
            result += (part[i] >= 'A' && part[i] <= 'Z') ? static_cast<char>(part[i] - 'A' + 'a') : part[i];
    }
    if (result.empty())
        return false;
    *out = std::move(result);
    return true;
}

int32_t DiscIndex::Find(const std::string& root, const std::string& path)
{
    // An empty name names no file; only a path that would leave the root or hide a NUL is worth a line.
    if (path.find_first_not_of("/\\") == std::string::npos)
        return -1;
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
    if (it != m_byName.end() && IsRegularFile(m_entries[static_cast<size_t>(it->second)].hostPath))
        return it->second;
    // Not seen yet, or taken off the disc since: look again.
    std::string hostPath;
    if (!ResolveLocked(key, &hostPath))
        return -1;
    if (it != m_byName.end())
    {
        // The file may have come back under another spelling of its name, so the host path is
        // renewed while the number stays.
        m_entries[static_cast<size_t>(it->second)].hostPath = hostPath;
        return it->second;
    }
    // The size before the push is the index the new entry will get, so this comes ahead of
    // push_back.
    m_byName.emplace(key, static_cast<int32_t>(m_entries.size()));
    m_entries.push_back({key, hostPath});
    return static_cast<int32_t>(m_entries.size() - 1);
}

bool DiscIndex::At(int32_t entry, Entry* out) const
{
    // The entry is copied out under the lock, as a Find on another thread may move the list's
    // storage.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (entry < 0 || static_cast<size_t>(entry) >= m_entries.size())
        return false;
    *out = m_entries[static_cast<size_t>(entry)];
    return true;
}
}
