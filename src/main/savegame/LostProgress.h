#pragma once

#include <cstdint>
#include <vector>

// What a damaged newest save held beyond the earlier whole image the game went back to: the songs of the last
// save, as far as the damaged file can still be read.
struct LostProgress
{
    bool readable = false;        // the damaged file keeps its properties where the earlier image has them
    std::vector<int> tableSongs;  // high-score tables, by number, whose places changed
    std::vector<int> rosterSongs; // songs, by number, with song-list progress the earlier image lacks
};

namespace saveimage
{
// `damagedFile` as read, any length; `earlierImage` a whole save image.
LostProgress ProgressLost(const std::vector<uint8_t>& damagedFile, const unsigned char* earlierImage);
} // namespace saveimage
