// TPL texture files: loaded by name through the texture manager into the graphics service's texture table.
#include "fuzz/FuzzHost.h"

#include "main/io/FileHelpers.h"

namespace
{
const char kTexture[] = "frontend/common/textures/LDSVicon/LDSV1.tex";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartHost();
    fuzz::WriteDiscFile(kTexture, data, size);
    DeleteTexture(LoadTexture(kTexture));
    return 0;
}
