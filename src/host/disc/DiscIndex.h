#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace host
{
// The files under the disc root, found by path without regard to case. Each path is resolved part by part inside the
// root the first time it is asked for and remembered: a path only ever goes down from the root, each part an entry of
// the folder above it, so no spelling of it names anything else. A link on the disc is followed wherever it leads, as
// the person who put it there meant (a disc made of links to another copy plays), to a regular file only. Files put
// on the disc later (tests write their own) are found; entry numbers never change while the root stays.
class DiscIndex
{
public:
    struct Entry
    {
        std::string discPath; // normalised: lower case, '/' between parts, no leading '/'
        std::string hostPath;
    };

    // The entry number of a disc path ("/a/B.tex", "a\\b.tex") under `root`, or -1 when there is no such file or
    // the path is refused (".." or "." parts, NUL bytes). A new root starts a new index.
    int32_t Find(const std::string& root, const std::string& path);
    // False for numbers that name no entry.
    bool At(int32_t entry, Entry* out) const;

    // The lower-case, slash-separated form of a disc path; false for refused paths.
    static bool Normalise(const std::string& path, std::string* out);

private:
    bool ResolveLocked(const std::string& key, std::string* hostPath) const;

    mutable std::mutex m_mutex;
    std::string m_root;
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, int32_t> m_byName;
};
}
