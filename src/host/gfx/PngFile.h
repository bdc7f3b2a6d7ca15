#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host
{
namespace gfx
{

// Writes RGB rows from the top as an 8-bit PNG. False when the file cannot be written.
bool WritePngFile(const std::string& path, uint32_t width, uint32_t height, const std::vector<uint8_t>& rgb);

// Reads an 8-bit RGB or RGBA PNG back as RGB rows (tests and tools compare captures with it).
bool ReadPngFile(const std::string& path, uint32_t& width, uint32_t& height, std::vector<uint8_t>& rgb);

} // namespace gfx
} // namespace host
