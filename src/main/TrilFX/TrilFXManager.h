#pragma once

#include <memory>

#include "libs/vantoMath/vantoMath.h"
#include "main/TrilFX/TrilFXAnimeshCatalogue.h"
#include "main/TrilFX/TrilFXTypes.h"

class AnimeshManager;
class LuaWrapper;
class TrilFXAnimeshScene;
class TrilFXBase;
class TrilFXEmitterTemplate;
class TrilFXParticle;
struct TrilFXParticleEffect;

// Owns every visual effect outside the screens' scene graphs: the particle pool, the catalogue of particle
// effects, the live effects spawned from them and the catalogue of animated-mesh scenes with their play state.
// Callers ask for effects and scenes by name.
class TrilFXManager
{
public:
    static constexpr int kParticles = 600;
    static constexpr int kEffectSlots = 400;
    static constexpr const char* kEffectCatalogue = "fx/fxcatalogue.fxc";
    static constexpr const char* kParticleTexture = "fx/fxtextures.tex";

    TrilFXManager();
    // Start-up creates one manager for the program's life; tests make and drop their own.
    ~TrilFXManager();
    TrilFXManager(const TrilFXManager&) = delete;
    TrilFXManager& operator=(const TrilFXManager&) = delete;

    void Init();
    void Load();
    // Gives back what Load took, live effects included: it lies in the asset memory a skin's unloading releases.
    void Unload();
    void Update(float dt);
    void PreRender();
    void PostRender();
    void Pause() { ++m_paused; }
    void Resume() { --m_paused; }
    bool IsPaused() const { return m_paused != 0; }

    bool CreateParticleEffect(const char* name, vantoMath::vector3 position);
    // Spawns the effect that shows a note's spark flying to its plate. The score keeper counts the spark itself when
    // its flight left runs out, and the drawn spark lands on the plate on that update; a missing effect is passed
    // over without a word.
    void LaunchSpark(const char* name, vantoMath::vector3 position, std::shared_ptr<const float> flightLeft);
    void CreateParticleEffect(TrilFXParticleEffect* effect, vantoMath::vector3 position, vantoMath::vector3 velocity);
    TrilFXParticleEffect* GetParticleEffect(const char* name);
    // As GetParticleEffect, without a log line for a name the catalogue lacks.
    TrilFXParticleEffect* FindParticleEffect(const char* name);
    void SetFlairUp(int player);
    void AddEffect(TrilFXBase* effect);
    bool EndEffect(TrilFXBase* effect);
    bool VerifyEffect(TrilFXBase* effect);
    TrilFXParticle* GetParticle();
    void clearOutParticles();

    // The scene calls, answered by the scene catalogue.
    TrilFXAnimeshScene* GetAnimesh(const char* name) { return m_Animesh.GetAnimesh(name); }
    bool PlayAnimesh(const char* name, vantoMath::vector3 centre, eAnimeshPlayModes mode)
    {
        return m_Animesh.PlayAnimesh(name, centre, mode);
    }
    bool PlayAnimesh(TrilFXAnimeshScene* scene, vantoMath::vector3 centre, eAnimeshPlayModes mode)
    {
        return m_Animesh.PlayAnimesh(scene, centre, mode);
    }
    bool PlayAnimesh(const char* name, eAnimeshPlayModes mode) { return m_Animesh.PlayAnimesh(name, mode); }
    bool PlayAnimesh(TrilFXAnimeshScene* scene, eAnimeshPlayModes mode) { return m_Animesh.PlayAnimesh(scene, mode); }
    bool PlayPauseAnimesh(const char* name, eAnimeshPlayModes mode) { return m_Animesh.PlayPauseAnimesh(name, mode); }
    bool StopAnimesh(const char* name) { return m_Animesh.StopAnimesh(name); }
    bool StopAnimesh(TrilFXAnimeshScene* scene) { return m_Animesh.StopAnimesh(scene); }
    bool IsAnimeshPlaying(TrilFXAnimeshScene* scene) { return m_Animesh.IsAnimeshPlaying(scene); }
    bool CannotLoadAnimesh(const char* name) const { return m_Animesh.CannotLoad(name); }
    void forceUpdateAnimesh() { m_Animesh.forceUpdateAnimesh(); }

    // Both catalogues, replacing what an earlier load left.
    void LoadEffectCatalogues();
    // The particle effects alone, into an empty catalogue: enough for sparks that fly while nothing is drawn.
    void LoadParticleCatalogue();
    // Effect files and their elements; public for the catalogue load and the tools that check effect files.
    TrilFXParticleEffect* loadEffectFromFile(const char* path);
    TrilFXEmitterTemplate* createEmitterFromLua(LuaWrapper* lua);
    static bool loadLuaIfExists(LuaWrapper* lua, float* out, const char* key);
    static bool loadLuaIfExists(LuaWrapper* lua, int* out, const char* key);
    static bool loadLuaIfExists(LuaWrapper* lua, vantoMath::vector3* out, const char* key, bool envelope);

    int flairLevel[2];
    bool gainedSpark[2];
    bool renderFlair;

    AnimeshManager* m_AnimeshManager;
    TrilFXBase* m_EffectList;
    float m_Time;
    int m_paused;
    TrilFXParticle* m_Particles[kParticles];
    int m_PreAllocParticleCursor;
    bool m_ActiveParticles[kParticles];
    TrilFXParticleEffect* m_ParticleEffectCatalogue[kEffectSlots];
    int m_EffectCatalogueCursor;
    // The scene catalogue and its play state.
    TrilFXAnimeshCatalogue m_Animesh;
    int m_CurrentlyActivedParticles;
    unsigned int m_ParticleTexture;
    unsigned int m_AnimeshIconTexture = 0;

private:
    struct PlateCentre
    {
        bool known;
        float x;
        float y;
    };

    void initialise();
    void initParticles();
    void clearEffectCatalogues();
    void loadParticleCatalogue(LuaWrapper* lua);
    void updateEffects(float dt);
    void updateParticles(float dt);
    void renderEffects();
    void renderParticles();
    void ComputePlateCentres(PlateCentre (&centres)[2]);
    void RemoveEffect(TrilFXBase* effect);
};

extern TrilFXManager* g_TrilFXManager;
TrilFXManager* TRIL_TrilFXManager();
