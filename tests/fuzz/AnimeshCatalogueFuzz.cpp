// The animated-mesh catalogue: read as the disc's catalogue, its scenes loaded as the effects manager loads them,
// each played, updated and drawn once (the list replayed as a frame is), then the catalogue cleared.
#include "fuzz/FuzzHost.h"

#include "libs/vantogl/vantogl.h"
#include "main/TrilFX/TrilFXAnimeshCatalogue.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/io/LoadLua.h"
#include "main/io/LuaWrapper.h"
#include "main/memory/AssetMemory.h"

#include <vector>

namespace
{
void LoadCatalogue(TrilFXAnimeshCatalogue& catalogue)
{
    LuaWrapper wrapper;
    LoadLua(&wrapper, TrilFXAnimeshCatalogue::kCatalogueFile);
    catalogue.loadAnimeshCatalogue(&wrapper);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartHost();
    // The disc's own catalogue stays loaded, as the front end keeps it: its textures are then shared by the scenes
    // an input names instead of being read and decoded again for each input.
    static TrilFXAnimeshCatalogue s_disc;
    static const bool s_discLoaded = (LoadCatalogue(s_disc), true);
    (void)s_discLoaded;
    fuzz::WriteDiscFile(TrilFXAnimeshCatalogue::kCatalogueFile, data, size);
    const uint32_t mark = PlaceAssetMemoryWaterMark();
    {
        static std::vector<uint8_t> list(768000);
        TrilFXAnimeshCatalogue catalogue;
        LoadCatalogue(catalogue);
        for (int slot = 0; slot < catalogue.m_AnimeshCatalogueCursor; ++slot)
            catalogue.PlayAnimesh(catalogue.m_AnimeshCatalogue[slot], ANIMESH_MODE_LOOP);
        catalogue.updateAnimesh(0.5f);
        vantoGlStart(list.data(), static_cast<int>(list.size()));
        catalogue.renderAnimesh(false);
        // Replayed as a frame is: the textures the list drew are freed only once it has been.
        vantoGlCallList(list.data(), vantoGlEnd());
    }
    RestoreAssetMemoryWaterMark(mark);
    fuzz::RestoreDiscFile(TrilFXAnimeshCatalogue::kCatalogueFile);
    return 0;
}
