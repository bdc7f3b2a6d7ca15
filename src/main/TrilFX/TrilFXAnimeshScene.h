#pragma once
// A named group of animated-mesh layers read from one scene file: the screens' transitions, frames and buttons,
// the players' plates, the title and ident animations and note dust all play as these.

#include "libs/vantoMath/vantoMath.h"
#include "main/gfx/Animesh/AnimeshPath.h"

#include <map>

struct LayerList
{
    LayerList(AnimeshPath* layer, LayerList* next) : m_Layer(layer), m_Next(next) {}
    // The rest of the chain goes first, then this node's layer.
    virtual ~LayerList();
    LayerList(const LayerList&) = delete;
    LayerList& operator=(const LayerList&) = delete;

    AnimeshPath* m_Layer;
    LayerList* m_Next;
};

class TrilFXAnimeshScene
{
public:
    TrilFXAnimeshScene();
    ~TrilFXAnimeshScene();
    TrilFXAnimeshScene(const TrilFXAnimeshScene&) = delete;
    TrilFXAnimeshScene& operator=(const TrilFXAnimeshScene&) = delete;

    // Every layer unless the first layer (the head: the file's last layer) is named.
    void SetPlayHead(float seconds);
    void SetPostRender(bool post);
    float GetPlayHead();
    void Reset(eAnimeshPlayModes mode);
    void SetCenter(vantoMath::vector3 centre);
    bool EventTriggered(int n);
    bool SceneHeld();
    bool HoldScene();
    float GetSceneLength();
    void InitPathMap();

    // Puts a layer at the head of the list; the scene owns it from now on.
    void PrependLayer(AnimeshPath* layer);

    vantoMath::vector3 m_AnchorPoints[4];
    char m_SceneName[128];
    LayerList* m_Layers;
    std::map<unsigned int, AnimeshPath*> m_pathMap;
};

// Reads the scene file for catalogue name `name` at `path` (the path up to its first ".ams", then ".tas"). Null
// when the file is missing, or malformed (one log line says why).
TrilFXAnimeshScene* LoadAnimeshSceneFile(const char* path, const char* name);
