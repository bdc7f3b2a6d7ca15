#pragma once

#include "libs/vantoGlScene/Component.h"

#include <string>

namespace glScene
{
class World;
}

namespace Data
{
struct FrontendSkin;

// Builds a front-end skin's scene world from the folder's world.lua, then reads the files its components ask for
// from the same folder.
void LoadFrontendSkinWorld(const FrontendSkin& skin, glScene::World& world);
void LoadFrontendSkinWorld(const std::string& root, glScene::World& world);

void LoadScript(const std::string& root, glScene::World& world);
void PostLoadScript(glScene::World& world);
// Fonts draw their pages at half scale where the platform halves its textures.
void ShrinkFonts(glScene::ComponentList& components);
}
