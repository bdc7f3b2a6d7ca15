#pragma once

#include "libs/vantoMath/vantoMath.h"

class TrilFXBase;

// What a live effect is spawned from. Catalogue templates are shared: each spawn leaves its position (and, through
// the four-float form, its velocity) in the template.
class TrilFXBaseTemplate
{
public:
    TrilFXBaseTemplate() = default;
    virtual ~TrilFXBaseTemplate() = default;
    TrilFXBaseTemplate(const TrilFXBaseTemplate&) = delete;
    TrilFXBaseTemplate& operator=(const TrilFXBaseTemplate&) = delete;

    virtual TrilFXBase* spawnEffect() = 0;
    virtual TrilFXBase* spawnEffectAt(float x, float y, float vx, float vy);
    virtual TrilFXBase* spawnEffectAt(vantoMath::vector3 position);

    vantoMath::vector3 m_Position;
    vantoMath::vector3 m_Velocity;
    // -1: the live effect lives until it ends itself.
    float m_LifeTime = -1.0f;
};

// A live effect in the manager's list; the manager updates, draws and finally destroys it.
class TrilFXBase
{
public:
    explicit TrilFXBase(TrilFXBaseTemplate* t);
    virtual ~TrilFXBase() = default;
    TrilFXBase(const TrilFXBase&) = delete;
    TrilFXBase& operator=(const TrilFXBase&) = delete;

    virtual void Update(float dt) { m_LocalTime += dt; }
    virtual void Draw() {}
    virtual void Hide() { m_Show = false; }
    virtual void Show() { m_Show = true; }
    virtual void Cleanup() {}

    TrilFXBase* m_Next = nullptr;
    TrilFXBase* m_Previous = nullptr;
    float m_DeathTime;
    vantoMath::vector3 m_Position;
    vantoMath::vector3 m_Velocity;
    float m_LocalTime = 0.0f;
    float m_LifeTime;
    bool m_Show = true;
};

// One node of an effect's template list; destroying a node destroys the rest of the chain, then its template.
struct EffectList
{
    EffectList(TrilFXBaseTemplate* effect, EffectList* next) : m_Effect(effect), m_Next(next) {}
    ~EffectList();
    EffectList(const EffectList&) = delete;
    EffectList& operator=(const EffectList&) = delete;

    TrilFXBaseTemplate* m_Effect;
    EffectList* m_Next;
};

// A named list of templates read from one effect file; the head is the file's last emitter.
struct TrilFXParticleEffect
{
    TrilFXParticleEffect() = default;
    ~TrilFXParticleEffect() { delete m_Emitters; }
    TrilFXParticleEffect(const TrilFXParticleEffect&) = delete;
    TrilFXParticleEffect& operator=(const TrilFXParticleEffect&) = delete;

    char m_EffectName[128] = {};
    EffectList* m_Emitters = nullptr;
};
