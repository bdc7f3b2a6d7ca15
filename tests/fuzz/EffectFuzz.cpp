// Effect files and the effect catalogue: the same text read as an effect file, which is then spawned and run for a
// few frames, and as the catalogue itself.
#include "fuzz/FuzzHost.h"

#include "main/TrilFX/TrilFXBase.h"
#include "main/TrilFX/TrilFXManager.h"

namespace
{
const char kEffect[] = "fx/game/notesparkp1.vfx";
const char kCatalogue[] = "fx/fxcatalogue.fxc";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartHost();
    static TrilFXManager* s_fx = nullptr;
    if (!s_fx)
    {
        s_fx = new TrilFXManager();
        s_fx->Init();
        g_TrilFXManager = s_fx;
        s_fx->Load();
    }
    fuzz::WriteDiscFile(kEffect, data, size);
    TrilFXParticleEffect* effect = s_fx->loadEffectFromFile(kEffect);
    s_fx->CreateParticleEffect(effect, vantoMath::vector3(400.0f, 300.0f, 0.0f), vantoMath::vector3(5.0f, 0.0f, 0.0f));
    for (int frame = 0; frame < 4; ++frame)
    {
        s_fx->Update(1.0f / 60.0f);
        s_fx->PostRender();
    }
    // Live emitters keep copies of their template's values, so the effect may go now; the next input starts clear.
    delete effect;
    for (TrilFXBase* live = s_fx->m_EffectList; live; live = live->m_Next)
        s_fx->EndEffect(live);
    s_fx->Update(1.0f / 60.0f);
    s_fx->clearOutParticles();
    fuzz::RestoreDiscFile(kEffect);

    // Only the particle catalogue reads the input; the scene catalogue loaded with the manager stays.
    fuzz::WriteDiscFile(kCatalogue, data, size);
    for (TrilFXParticleEffect*& listed : s_fx->m_ParticleEffectCatalogue)
    {
        delete listed;
        listed = nullptr;
    }
    s_fx->m_EffectCatalogueCursor = 0;
    s_fx->LoadParticleCatalogue();
    fuzz::RestoreDiscFile(kCatalogue);
    return 0;
}
