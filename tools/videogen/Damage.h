#pragma once

#include <string>

namespace videogen
{
// Zeroes the data of the last `pictures` picture packets of a written video and leaves the container whole, so the
// file still lists those pictures but they cannot be decoded: an end damaged the way a bad disc damages it. Reads
// the packet positions with FFmpeg's ffprobe. False with a message on failure.
bool DamageLastPictures(const std::string& path, int pictures);
}
