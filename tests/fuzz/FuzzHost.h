#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The host services as start-up leaves them for reading game files (virtual clock, disc, null renderer with the
// texture reader, texture manager, save memory), over a private copy of the sample disc made once per process.
// A harness puts its input where the game looks for a file and reads it back through the game's own chain.
namespace fuzz
{
void StartHost();

// Replaces a disc file (it must be on the sample disc, so the disc's index knows it).
void WriteDiscFile(const std::string& path, const uint8_t* data, size_t size);
// Puts the sample disc's own file back.
void RestoreDiscFile(const std::string& path);

// A file outside the disc, for readers of host files.
std::string WriteHostFile(const std::string& name, const uint8_t* data, size_t size);

// The save memory's folder for this program.
const std::string& NandRoot();
}
