/*
 * Looks up a named scene in the effects manager and wraps it, so that play and status calls reach
 * the scene the manager holds.
 */
#include "main/frontend/IdentScene.h"

#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/TrilFX/TrilFXManager.h"

namespace Frontend
{
std::unique_ptr<EffectsIdentScene> EffectsIdentScene::Find(const char* name)
{
    TrilFXManager* fx = TRIL_TrilFXManager();
    TrilFXAnimeshScene* scene = fx ? fx->GetAnimesh(name) : nullptr;
    if (scene == nullptr)
        return nullptr;
    return std::unique_ptr<EffectsIdentScene>(new EffectsIdentScene(scene));
}

void EffectsIdentScene::Play(float x, float y, float z, eAnimeshPlayModes mode)
{
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->PlayAnimesh(m_scene, vantoMath::vector3(x, y, z), mode);
}

bool EffectsIdentScene::IsPlaying() const
{
    // Without a manager the ident counts as not playing, so a caller waiting for its end is not
    // held up.
    TrilFXManager* fx = TRIL_TrilFXManager();
    return fx != nullptr && fx->IsAnimeshPlaying(m_scene);
}

bool EffectsIdentScene::EventTriggered(int event) const { return m_scene->EventTriggered(event); }
}
