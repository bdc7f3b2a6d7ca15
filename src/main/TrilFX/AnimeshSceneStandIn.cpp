/*
 * Makes a scene that carries nothing but its name, cut to 127 characters, when the layer file
 * opens, otherwise null.
 */
#include "main/TrilFX/AnimeshSceneStandIn.h"

#include <cstdio>

#include "libs/vantoDisk/Loader.h"

TrilFXAnimeshScene::TrilFXAnimeshScene(const char* name) { std::snprintf(m_SceneName, sizeof m_SceneName, "%s", name); }

TrilFXAnimeshScene* LoadAnimeshSceneFile(const char* layerFile, const char* name)
{
    vantoDisk::Loader loader(layerFile);
    return loader.IsOpen() ? new TrilFXAnimeshScene(name) : nullptr;
}
