/*
 * Starts dust scenes at a note's position, picking them at random from a shared table that is
 * looked up by name in the manager's catalogue, so the catalogue has to be loaded first.
 */
#include "main/TrilFX/TrilFXNoteDust.h"

#include <cstdio>

#include "main/TrilFX/TrilFXManager.h"

TrilFXAnimeshScene* g_AnimeshNotes[TrilFXNoteDust::kScenes] = {};

TrilFXBase* TrilFXNoteDustTemplate::spawnEffect() { return new TrilFXNoteDust(this); }

TrilFXNoteDust::TrilFXNoteDust(TrilFXBaseTemplate* t) : TrilFXBase(t)
{
    if (g_AnimeshNotes[0])
        return;
    for (int n = 0; n < kScenes; ++n)
    {
        char name[64];
        std::snprintf(name, sizeof name, "animesh/NoteDust/NoteDust0%d.ams", n);
        g_AnimeshNotes[n] = TRIL_TrilFXManager()->GetAnimesh(name);
    }
}

void TrilFXNoteDust::Update(float dt)
{
    m_LocalTime += dt;
    TrilFXManager* fx = TRIL_TrilFXManager();
    int playing = 0;
    for (TrilFXAnimeshScene* scene : g_AnimeshNotes)
    {
        if (fx->IsAnimeshPlaying(scene))
            ++playing;
    }
    // Two playing scenes give 0.45; from eight on the threshold exceeds 1 and the draw cannot
    // fail.
    const float threshold = 0.25f + static_cast<float>(playing) / 10.0f;
    if (FXRandom01() < threshold)
    {
        // 9.99 keeps a draw of exactly 1 at index 9.
        const int k = static_cast<int>(9.99f * FXRandom01());
        if (!fx->IsAnimeshPlaying(g_AnimeshNotes[k]))
            fx->PlayAnimesh(g_AnimeshNotes[k], m_Position, ANIMESH_MODE_PLAYANDEND);
    }
    fx->EndEffect(this);
}
