#pragma once

#include "main/TrilFX/TrilFXBase.h"

class TrilFXAnimeshScene;

// The song view spawns one at a sung harmony note; it lives one update, in which it may start one of the ten
// note-dust scenes there. The more of them already play, the likelier a dust tries.
class TrilFXNoteDustTemplate : public TrilFXBaseTemplate
{
public:
    TrilFXBase* spawnEffect() override;
};

class TrilFXNoteDust : public TrilFXBase
{
public:
    static constexpr int kScenes = 10;

    explicit TrilFXNoteDust(TrilFXBaseTemplate* t);
    void Update(float dt) override;
};

// Shared by all note dust; filled by the first dust built while entry 0 is empty.
extern TrilFXAnimeshScene* g_AnimeshNotes[TrilFXNoteDust::kScenes];
