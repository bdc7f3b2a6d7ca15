/*
 * Forwards scene and particle requests to the effects manager, which is fetched anew on each call
 * and may be absent. Lookups then report null, false or zeros, and commands do nothing, so callers
 * need no check of their own. The queries about one scene go through `GetAnimesh`, which turns a
 * name into a scene pointer.
 */
#include "main/game/rendering/SongViewScenes.h"

#include "libs/vantoFormats/Crc32.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/gfx/Animesh/AnimeshPath.h"

namespace songviewscenes
{
TrilFXAnimeshScene* GetAnimesh(const char* name)
{
    TrilFXManager* fx = TRIL_TrilFXManager();
    return fx ? fx->GetAnimesh(name) : nullptr;
}

bool IsAnimeshPlaying(const char* name)
{
    TrilFXAnimeshScene* scene = GetAnimesh(name);
    // The manager needs no second null check: a scene can only have come from one.
    return scene && TRIL_TrilFXManager()->IsAnimeshPlaying(scene);
}

bool AnimeshHolds(const char* name)
{
    TrilFXAnimeshScene* scene = GetAnimesh(name);
    return scene && scene->SceneHeld();
}

// The mode is cast by value, so AnimeshMode has to keep the same numbers as eAnimeshPlayModes.
void PlayAnimesh(const char* name, float x, float y, float z, AnimeshMode mode)
{
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->PlayAnimesh(name, vantoMath::vector3(x, y, z), static_cast<eAnimeshPlayModes>(mode));
}

void StopAnimesh(const char* name)
{
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->StopAnimesh(name);
}

bool FindSceneLayer(const char* scene, const char* layer, float corners[8])
{
    TrilFXAnimeshScene* found = GetAnimesh(scene);
    if (!found)
        return false;
    // Layers are keyed by the CRC of their name, and an entry may hold a null path. On either
    // failure `corners` is left unwritten.
    const auto path = found->m_pathMap.find(Crc32StringA(layer));
    if (path == found->m_pathMap.end() || !path->second)
        return false;
    for (int c = 0; c < 4; ++c)
    {
        // Corner c fills slots 2c and 2c+1, so corner 3 lands in slots 6 and 7.
        corners[2 * c] = path->second->m_vertexPos[c][0];
        corners[2 * c + 1] = path->second->m_vertexPos[c][1];
    }
    return true;
}

void AnchorPoints(const char* scene, float anchors[4])
{
    TrilFXAnimeshScene* found = GetAnimesh(scene);
    for (int i = 0; i < 2; ++i)
    {
        anchors[2 * i] = found ? found->m_AnchorPoints[i].GetX() : 0.0f;
        anchors[2 * i + 1] = found ? found->m_AnchorPoints[i].GetY() : 0.0f;
    }
}

void SetFlairUp(int player, int level)
{
    TrilFXManager* fx = TRIL_TrilFXManager();
    // Only players 0 and 1 are accepted, which keeps the flairLevel index in bounds.
    if (!fx || player < 0 || player > 1)
        return;
    fx->SetFlairUp(player);
    fx->flairLevel[player] = level;
}

void CreateParticleEffect(const char* name, float x, float y, float z)
{
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->CreateParticleEffect(name, vantoMath::vector3(x, y, z));
}
} // namespace songviewscenes
