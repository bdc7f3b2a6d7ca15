/*
 * Finds text nodes by name in a scene world and sets their text, passing over a missing world, a
 * missing node or a node of another type.
 */
#include "main/frontend/screens/menus/SongSelect/SceneText.h"

#include "libs/vantoGlScene/Text.h"
#include "libs/vantoGlScene/World.h"

namespace Frontend
{
glScene::Text* FindSceneText(glScene::World* world, const std::string& name)
{
    if (world == nullptr)
        return nullptr;
    return dynamic_cast<glScene::Text*>(glScene::CmpListFindByName(world->m_components, name));
}

void SetSceneText(glScene::Text* text, const std::string& value)
{
    if (text != nullptr)
        text->m_text = value;
}
}
