#pragma once
// Opens a path on the source the registry gives for it, reads, and closes when it goes out of scope.

#include <string>

#include "libs/vantoDisk/InputSource.h"

namespace vantoDisk
{

class Loader
{
public:
    explicit Loader(const std::string& path);
    ~Loader();
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;

    bool IsOpen() const { return m_open; }
    InputSource& Source() { return m_source; }
    // Reads until `bytes` have arrived or the file ends; returns what arrived (0 when not open).
    unsigned Read(void* dest, unsigned bytes);

private:
    InputSource& m_source;
    bool m_open;
};

} // namespace vantoDisk
