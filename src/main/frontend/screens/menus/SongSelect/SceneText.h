#pragma once

#include <string>

namespace glScene
{
class Text;
class World;
}

namespace Frontend
{
// The text node of that name in a screen's world; null without a world or node.
glScene::Text* FindSceneText(glScene::World* world, const std::string& name);
void SetSceneText(glScene::Text* text, const std::string& value);
}
