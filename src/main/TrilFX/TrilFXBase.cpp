/*
 * Carries spawn data from a template to a live effect: spawnEffectAt stores position and velocity
 * in the template, and the effect's constructor copies them and adds the effect to the manager's
 * list.
 */
#include "main/TrilFX/TrilFXBase.h"

#include "main/TrilFX/TrilFXManager.h"

TrilFXBase* TrilFXBaseTemplate::spawnEffectAt(float x, float y, float vx, float vy)
{
    m_Position = vantoMath::vector3(x, y, 0.0f);
    m_Velocity = vantoMath::vector3(vx, vy, 0.0f);
    return spawnEffect();
}

// Leaves the velocity as the template or an earlier spawn set it.
TrilFXBase* TrilFXBaseTemplate::spawnEffectAt(vantoMath::vector3 position)
{
    m_Position = position;
    return spawnEffect();
}

TrilFXBase::TrilFXBase(TrilFXBaseTemplate* t)
    : m_DeathTime(t->m_LifeTime), m_Position(t->m_Position), m_Velocity(t->m_Velocity), m_LifeTime(t->m_LifeTime)
{
    TrilFXManager* fx = TRIL_TrilFXManager();
    // A lifetime of 2 spawned at manager time 10 gives a death time of 12; -1 stays -1.
    if (m_LifeTime != -1.0f && fx)
        m_DeathTime = m_LifeTime + fx->m_Time;
    if (fx)
        fx->AddEffect(this);
}

EffectList::~EffectList()
{
    delete m_Next;
    delete m_Effect;
}
