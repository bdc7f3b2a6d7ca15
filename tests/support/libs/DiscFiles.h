#pragma once

#include "libs/VantoSound/FileSystemResource.h"

#include <memory>

// The sound library's file functions over the plain files below the disc root the host settings name, for tests of
// the library on its own. A missing file opens empty, as on the game's chain.
class DiscFiles
{
public:
    explicit DiscFiles(const char* mediaPath);
    VantoSound::FileSystemResource* Resource() { return m_resource.get(); }

private:
    std::unique_ptr<VantoSound::FileSystemResource> m_resource;
};
