#pragma once

#include <string>

// Reads a whole game file from the disc into `out`. False (with a log line) when the file is missing or the path
// would leave the disc.
bool ReadGameFile(const std::string& path, std::string& out);
