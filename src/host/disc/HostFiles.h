#pragma once

#include <string>

namespace host
{
// Where a file the game writes on the host (a test hand-shake file) goes: its base name in TRILLO_HOST_DIR, never
// anywhere else. False when the path has no usable base name.
bool HostFilePath(const std::string& path, std::string* out);
}
