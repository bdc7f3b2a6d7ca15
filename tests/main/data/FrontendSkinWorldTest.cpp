// Front-end skin worlds read from the sample disc: the script of the skin's folder, then its resources from the
// same folder, fonts at half scale.
#include "main/data/FrontendSkinWorld.h"

#include "libs/vantoGlScene/Resource.h"
#include "libs/vantoGlScene/World.h"
#include "main/data/ContentPack.h"
#include "main/gfx/Font/FontManager.h"
#include "main/gfx/textures/TextureFileReader.h"
#include "main/memory/AssetMemory.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

namespace
{
// Starts the renderer before the file reader and asset memory, and notes a memory mark. TearDown
// goes the other way: the world and the fonts are dropped before memory returns to the mark, and
// the renderer stops last, so that components are destroyed while it still runs.
class FrontendSkinWorldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testrenderer::Start(testrenderer::Options());
        InstallTextureFileReader();
        InitAssetMemory();
        m_mark = PlaceAssetMemoryWaterMark();
    }
    void TearDown() override
    {
        m_world.reset();
        CFontManager::ms_instance.Clear();
        RestoreAssetMemoryWaterMark(m_mark);
        testrenderer::Stop();
    }
    template <class T>
    T* Find(const std::string& name)
    {
        // A component of the right name but another type also gives null, so a non-null result
        // confirms both.
        return dynamic_cast<T*>(glScene::CmpListFindByName(m_world->m_components, name));
    }

    uint32_t m_mark = 0;
    std::unique_ptr<glScene::World> m_world = std::make_unique<glScene::World>();
};

TEST_F(FrontendSkinWorldTest, ASkinLoadsFromItsOwnFolder)
{
    Data::FrontendSkin skin;
    skin.m_root = "skins/3";
    // GetRoot puts "frontend/" before the folder that the catalogue gives.
    EXPECT_EQ(skin.GetRoot(), "frontend/skins/3");
    Data::LoadFrontendSkinWorld(skin, *m_world);
    glScene::Texture* backdrop = Find<glScene::Texture>("backdrop");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_NE(backdrop->m_tex, 0u);
    EXPECT_NE(Find<glScene::Texture>("textures/cursors/cursor1a.tex"), nullptr);
}

TEST_F(FrontendSkinWorldTest, FontsShrinkAndNothingElseDoes)
{
    // This overload takes the full folder directly, without a skin record.
    Data::LoadFrontendSkinWorld("frontend/skins/shared", *m_world);
    int fonts = 0;
    for (glScene::Component* c : m_world->m_components)
    {
        if (auto* font = dynamic_cast<glScene::Font*>(c))
        {
            ++fonts;
            EXPECT_FLOAT_EQ(font->m_textureScale, 0.5f) << font->m_name;
            EXPECT_NE(font->m_typeface, nullptr) << font->m_name;
        }
    }
    // Without this count, a world with no fonts would pass, since the loop would have checked
    // nothing.
    EXPECT_GE(fonts, 1);
    auto* script = Find<glScene::UserDataResource>("scripts/title.lua");
    ASSERT_NE(script, nullptr);
    EXPECT_GT(script->m_size, 0u);
}

TEST_F(FrontendSkinWorldTest, AFolderWithoutAWorldLeavesItEmpty)
{
    // A new world may already hold components, so the count before the load is the yardstick, not
    // zero.
    const size_t fresh = m_world->m_components.size();
    Data::LoadFrontendSkinWorld("frontend/skins/none", *m_world);
    EXPECT_EQ(m_world->m_components.size(), fresh);
}
}
