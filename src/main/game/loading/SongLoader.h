#pragma once

#include <string>

namespace SongData
{

class Song;

// Reads one part's chart XML and the curve file beside it (same name, ".bzd").
class SongLoader
{
public:
    // Replaces the song's pages, beats and curves. A malformed chart is refused
    // with a log line naming the file and the fault, and the song is left as it was.
    static bool Load(const std::string& filename, Song* song);

    // A missing or damaged curve file just means the song has no curves.
    static void LoadCurveData(const std::string& filename, Song* song);

    static std::string CurveFileName(const std::string& chartFilename);
};

} // namespace SongData
