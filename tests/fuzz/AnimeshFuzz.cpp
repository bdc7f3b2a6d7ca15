// Animated-mesh scene files: read as a plate scene through the game's file chain, then played in every mode,
// updated and drawn for a few frames.
#include "fuzz/FuzzHost.h"

#include "libs/vantogl/vantogl.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/memory/AssetMemory.h"

#include <vector>

namespace
{
const char kFile[] = "animesh/HUD/bp1_in.tas";

void Play(TrilFXAnimeshScene& scene, eAnimeshPlayModes mode)
{
    static std::vector<uint8_t> list(768000);
    scene.SetCenter(vantoMath::vector3(853.0f, 480.0f, 0.0f));
    scene.Reset(mode);
    for (float dt : {0.0f, 0.4f, 1.7f, 1000.0f, -3.0f})
    {
        for (LayerList* node = scene.m_Layers; node != nullptr; node = node->m_Next)
            node->m_Layer->Update(dt, 0);
        scene.EventTriggered(0);
        vantoGlStart(list.data(), static_cast<int>(list.size()));
        for (LayerList* node = scene.m_Layers; node != nullptr; node = node->m_Next)
            node->m_Layer->Render(0);
        // Replayed as a frame is: the textures the list drew are freed only once it has been.
        vantoGlCallList(list.data(), vantoGlEnd());
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartHost();
    fuzz::WriteDiscFile(kFile, data, size);
    const uint32_t mark = PlaceAssetMemoryWaterMark();
    if (TrilFXAnimeshScene* scene = LoadAnimeshSceneFile("animesh/HUD/bp1_in.ams", "animesh/HUD/bp1_in.ams"))
    {
        for (eAnimeshPlayModes mode : {ANIMESH_MODE_PLAYANDEND, ANIMESH_MODE_PLAYANDSTICK, ANIMESH_MODE_LOOP})
            Play(*scene, mode);
        delete scene;
    }
    RestoreAssetMemoryWaterMark(mark);
    fuzz::RestoreDiscFile(kFile);
    return 0;
}
