#pragma once

#include <cstddef>
#include <limits>
#include <string>

// Reads a whole game file from the disc into `out`, or its first `maxSize` bytes when it is longer. False (with a
// log line) when the file is missing or the path would leave the disc.
bool ReadGameFile(const std::string& path, std::string& out,
                  std::size_t maxSize = std::numeric_limits<std::size_t>::max());
// The same for a file the game does well without (a video's subtitles): false, and no word, when it is missing.
bool ReadOptionalGameFile(const std::string& path, std::string& out,
                          std::size_t maxSize = std::numeric_limits<std::size_t>::max());
