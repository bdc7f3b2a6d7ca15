// The animated-mesh catalogue: read as the disc's catalogue, its scenes loaded as the effects manager loads them,
// each played, updated and drawn once, then the catalogue cleared.
#include "fuzz/FuzzHost.h"

#include "libs/vantogl/vantogl.h"
#include "main/TrilFX/TrilFXAnimeshCatalogue.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/io/LoadLua.h"
#include "main/io/LuaWrapper.h"
#include "main/memory/AssetMemory.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartHost();
    fuzz::WriteDiscFile(TrilFXAnimeshCatalogue::kCatalogueFile, data, size);
    const uint32_t mark = PlaceAssetMemoryWaterMark();
    {
        static std::vector<uint8_t> list(768000);
        TrilFXAnimeshCatalogue catalogue;
        LuaWrapper wrapper;
        LoadLua(&wrapper, TrilFXAnimeshCatalogue::kCatalogueFile);
        catalogue.loadAnimeshCatalogue(&wrapper);
        for (int slot = 0; slot < catalogue.m_AnimeshCatalogueCursor; ++slot)
            catalogue.PlayAnimesh(catalogue.m_AnimeshCatalogue[slot], ANIMESH_MODE_LOOP);
        catalogue.updateAnimesh(0.5f);
        vantoGlStart(list.data(), static_cast<int>(list.size()));
        catalogue.renderAnimesh(false);
        vantoGlEnd();
    }
    RestoreAssetMemoryWaterMark(mark);
    fuzz::RestoreDiscFile(TrilFXAnimeshCatalogue::kCatalogueFile);
    return 0;
}
