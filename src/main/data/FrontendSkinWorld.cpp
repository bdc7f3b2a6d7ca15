/*
 * Builds a skin's scene in three steps: run its world script, adjust the fonts it created, then
 * load the resources its components need. The same root folder serves the script and the
 * resources. The font step has to follow the script, because the component list is filled by it.
 */
#include "main/data/FrontendSkinWorld.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/vantoDisk/Loader.h"
#include "libs/vantoGlScene/Resource.h"
#include "libs/vantoGlScene/World.h"
#include "main/data/ContentPack.h"
#include "main/io/FileHelpers.h"
#include "main/scene/Factory.h"
#include "main/scene/WorldLoading.h"

#include <vector>

namespace Data
{
void LoadFrontendSkinWorld(const FrontendSkin& skin, glScene::World& world)
{
    LoadFrontendSkinWorld(skin.GetRoot(), world);
}

void LoadFrontendSkinWorld(const std::string& root, glScene::World& world)
{
    LoadScript(root, world);
    PostLoadScript(world);
    vantoPrintf("Loaded Script OK.  Loading resources\n");
    glScene::LoadWorldResources(world, root);
}

void LoadScript(const std::string& root, glScene::World& world)
{
    const std::string path = root + "/world.lua";
    vantoDisk::Loader loader(path);
    if (!loader.IsOpen())
    {
        // The world stays empty; the screens that name its components say so themselves.
        vantoPrintf("ERROR: Can't open the skin world %s\n", path.c_str());
        return;
    }
    const unsigned size = loader.Source().Remaining();
    vantoPrintf("%d bytes\n", static_cast<int>(size));
    // One byte more, zero: the factory runs the script as a terminated chunk.
    std::vector<char> buffer(size + 1, 0);
    // Only the bytes really read are passed on to the factory; the assertion reports a read that
    // came up short.
    const unsigned read = loader.Read(buffer.data(), size);
    VANTO_ASSERT_MSG(size == read, "size == read");
    glScene::Factory factory(world);
    // The path goes along with the script text, whose buffer lives only until this function
    // returns.
    factory.Load(buffer.data(), read, path.c_str());
}

void PostLoadScript(glScene::World& world)
{
    if (ThisPlatformHalvesTextures())
        ShrinkFonts(world.m_components);
}

void ShrinkFonts(glScene::ComponentList& components)
{
    for (glScene::Component* component : components)
    {
        // The cast gives null for components that are not fonts, which leaves them untouched. The
        // scale is assigned rather than multiplied, so a second pass still ends at 0.5.
        if (glScene::Font* font = dynamic_cast<glScene::Font*>(component))
        {
            font->m_textureScale = 0.5f;
            vantoPrintf("setting texture scale on '%s'\n", font->m_name.c_str());
        }
    }
}
}
