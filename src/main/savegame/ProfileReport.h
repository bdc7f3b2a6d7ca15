#pragma once

#include <cstddef>
#include <ostream>

// Describes a profile file (the save image followed by its checksum): checksum, version, end
// marker and every property as the bytes hold it, before any repair. Used by the profile
// inspector tool and by tests that look into save data. Answers true when the checksum, the
// version and the end marker are all sound.
bool WriteProfileReport(const unsigned char* file, std::size_t size, std::ostream& out);
