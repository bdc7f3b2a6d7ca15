#pragma once

#include "libs/vantoMath/vantoMath.h"
#include "main/TrilFX/TrilFXTypes.h"

// Stand-in for the animated-mesh layers and scenes until their reader and player land: a scene is known by name
// when its layer file is on the disc, but has no layers, so it shows nothing and stops at its first update.
class AnimeshManager
{
public:
    void Initialise() {}
    void Update(float) {}
    void Render() {}
};

class TrilFXAnimeshScene
{
public:
    explicit TrilFXAnimeshScene(const char* name);

    void SetCenter(vantoMath::vector3) {}
    void Reset(eAnimeshPlayModes) {}
    // Advances every layer; true when every layer had already finished before this update.
    bool UpdateLayers(float) { return true; }
    void RenderLayers(bool) {}
    // The centre of the four corners of the layer filed under that name hash; false without such a layer.
    bool LayerCentre(unsigned int, float&, float&) const { return false; }

    char m_SceneName[128];
};

// Null when the layer file is not on the disc.
TrilFXAnimeshScene* LoadAnimeshSceneFile(const char* layerFile, const char* name);
