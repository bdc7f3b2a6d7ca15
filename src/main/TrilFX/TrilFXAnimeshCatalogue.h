#pragma once
// The effects manager's catalogue of animated-mesh scenes and their play state: up to 400 scenes listed by
// animesh/animesh.amc, played, stopped, updated and drawn by catalogue name or by pointer. The manager owns one
// and answers its scene calls through it.

#include "libs/vantoMath/vantoMath.h"
#include "main/gfx/Animesh/AnimeshPath.h"

#include <string>
#include <vector>

class LuaWrapper;
class TrilFXAnimeshScene;

class TrilFXAnimeshCatalogue
{
public:
    static const int kMaxScenes = 400;
    static const char* const kCatalogueFile;

    TrilFXAnimeshCatalogue();
    ~TrilFXAnimeshCatalogue();
    TrilFXAnimeshCatalogue(const TrilFXAnimeshCatalogue&) = delete;
    TrilFXAnimeshCatalogue& operator=(const TrilFXAnimeshCatalogue&) = delete;

    TrilFXAnimeshScene* GetAnimesh(const char* name);
    bool PlayAnimesh(const char* name, vantoMath::vector3 centre, eAnimeshPlayModes mode);
    bool PlayAnimesh(TrilFXAnimeshScene* scene, vantoMath::vector3 centre, eAnimeshPlayModes mode);
    bool PlayAnimesh(const char* name, eAnimeshPlayModes mode);
    bool PlayAnimesh(TrilFXAnimeshScene* scene, eAnimeshPlayModes mode);
    bool PlayPauseAnimesh(const char* name, eAnimeshPlayModes mode);
    bool StopAnimesh(const char* name);
    bool StopAnimesh(TrilFXAnimeshScene* scene);
    bool IsAnimeshPlaying(TrilFXAnimeshScene* scene);
    // A scene the disc should have given but could not: the catalogue file could not be read, or it lists the scene
    // and the scene's file was refused. A name a readable catalogue does not list is merely absent.
    bool CannotLoad(const char* name) const;
    void forceUpdateAnimesh();

    // The manager's frame calls: all active scenes, or (while it is paused) those that play through pauses.
    void updateAnimesh(float dt);
    void updatePauseAnimesh(float dt);
    void renderAnimesh(bool post);

    // Reads the `animeshcatalogue` table of a wrapper that ran the catalogue file and loads its scenes.
    void loadAnimeshCatalogue(LuaWrapper* wrapper);
    bool IsLoaded() const { return m_AnimeshCatalogue[0] != nullptr; }
    // Destroys every scene and stops every slot; the play-through-pause flags stay.
    void Clear();

    TrilFXAnimeshScene* m_AnimeshCatalogue[kMaxScenes];
    int m_AnimeshCatalogueCursor;
    bool m_ActiveAnimesh[kMaxScenes];
    bool m_PauseAnimesh[kMaxScenes];

private:
    bool m_catalogueUnreadable = false;
    std::vector<std::string> m_refusedScenes;

    int getAnimeshIndex(const char* name);
    int getAnimeshIndex(TrilFXAnimeshScene* scene);
    void updateAnimesh(float dt, int slot);
    bool playSlot(int slot, vantoMath::vector3 centre, eAnimeshPlayModes mode);
    bool stopSlot(int slot);
    TrilFXAnimeshScene* loadAnimeshFromFile(const char* path, const char* name);
    static bool IsSkinActive();
    static bool GetSkinPath(const char* path, char* out, int size);
};
