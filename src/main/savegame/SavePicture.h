#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The texel data of a texture file's first image, exactly `size` bytes, as the save banner stores it. A missing
// file or one whose picture has another size gives a blank picture and a log line.
std::vector<uint8_t> LoadSavePicture(const std::string& path, size_t size);
