/*
 * Follows a world's textures, fonts and user data from their file names to the loaded result, for
 * good, missing, empty and wrong files. Each test gets a disc of its own, filled with copies of
 * sample files under new names. Add puts resources on the world, and Load runs LoadWorldResources
 * on the "skin" root and returns what it printed, so both the resource fields and the log can be
 * checked. A font needs two files, its descriptor and a page texture, and has a typeface only once
 * both have arrived.
 */
#include "main/scene/WorldLoading.h"

#include "libs/vantoFont/vantoFont.h"
#include "libs/vantoGlScene/World.h"
#include "main/gfx/textures/TextureFileReader.h"
#include "main/memory/AssetMemory.h"
#include "support/host/TestDisc.h"
#include "support/host/TestEdition.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using namespace glScene;

namespace
{
// Reads in binary so that sizes and bytes match the disc's. A file that cannot be opened gives an
// empty string, not a failure.
std::string SampleFile(const std::string& path)
{
    std::ifstream in(std::string(TRILLO_DISC_DIR) + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SceneWorldLoadingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testrenderer::Start({});
        m_disc = std::make_unique<TestDisc>("scene-loading");
        InstallTextureFileReader();
        InitAssetMemory();
        m_mark = PlaceAssetMemoryWaterMark();
        // The page's name is made from the descriptor's: menu.fnt goes with menu_00.tex.
        m_disc->Write("skin/fonts/menu.fnt", SampleFile("fonts/score.fnt"));
        m_disc->Write("skin/fonts/menu_00.tex", SampleFile("fonts/score.tex"));
        m_disc->Write("skin/textures/a.tex", SampleFile("frontend/common/textures/default.tex"));
        m_disc->Write("skin/scripts/data.lua", std::string(500, '-'));
        // This one lies outside "skin" because the fallback texture is read from the disc's common
        // folder.
        m_disc->Write("frontend/common/textures/default.tex", SampleFile("frontend/common/textures/default.tex"));
    }
    void TearDown() override
    {
        // The world goes first, while the renderer and the asset memory its resources use are
        // still there.
        m_world.reset();
        RestoreAssetMemoryWaterMark(m_mark);
        m_disc.reset();
        testrenderer::Stop();
    }

    // The world takes the raw pointer, so the returned reference is good only until m_world is
    // reset or replaced.
    template <class T>
    T& Add(const std::string& name, const std::string& file)
    {
        T* t = new T(name);
        t->m_filename = file;
        m_world->m_components.push_back(t);
        return *t;
    }

    std::string Load()
    {
        ::testing::internal::CaptureStdout();
        LoadWorldResources(*m_world, "skin");
        const std::string log = ::testing::internal::GetCapturedStdout();
        return log;
    }

    std::unique_ptr<TestDisc> m_disc;
    std::unique_ptr<World> m_world = std::make_unique<World>();
    uint32_t m_mark = 0;
};
}

TEST_F(SceneWorldLoadingTest, RequestsAreReadInFileNameOrder)
{
    Texture& texture = Add<Texture>("tex", "textures/a.tex");
    Font& font = Add<Font>("menu", "fonts/menu.fnt");
    UserDataResource& data = Add<UserDataResource>("data", "scripts/data.lua");
    font.m_textureScale = 0.5f;

    // Built apart from the real load, just to look at the order. The three resources give four
    // requests, as the font asks for two files.
    Resource::LoadRequestList requests;
    PopulateList(m_world->m_components, requests);
    SortList(requests);
    std::vector<std::string> order;
    for (const Resource::LoadRequest& r : requests)
        order.push_back(r.m_filename);
    // In a plain byte comparison '.' sorts before '_', so the descriptor comes ahead of its page.
    EXPECT_EQ(order,
              (std::vector<std::string>{"fonts/menu.fnt", "fonts/menu_00.tex", "scripts/data.lua", "textures/a.tex"}));

    const std::string log = Load();
    EXPECT_NE(log.find("Loading 4 resources\n"), std::string::npos) << log;
    // The 500 is the length of data.lua as SetUp wrote it; the other sizes come from the sample
    // files.
    const std::string total =
        std::to_string(SampleFile("fonts/score.fnt").size() + SampleFile("fonts/score.tex").size() + 500 +
                       SampleFile("frontend/common/textures/default.tex").size());
    EXPECT_NE(log.find("Total Resource Loading: " + total + " bytes\n"), std::string::npos) << log;
    EXPECT_NE(texture.m_tex, 0u);
    EXPECT_TRUE(texture.m_ownsTexture);
    ASSERT_NE(font.m_typeface, nullptr) << "built once the page, the second of the pair, arrived";
    ASSERT_NE(font.m_typeface->m_pages, nullptr);
    EXPECT_EQ(font.m_typeface->m_pages->m_textureScale, 0.5f);
    // The copy of the page is let go once the typeface exists.
    EXPECT_EQ(font.m_textureMem, nullptr);
    ASSERT_EQ(data.m_size, 500u);
    EXPECT_EQ(data.m_data[499], '-');

    // A second load asks only the fonts again, and keeps the face it has.
    vantoFont::Typeface* face = font.m_typeface;
    // The texture and the user data are already loaded, which leaves the font's two files.
    EXPECT_NE(Load().find("Loading 2 resources\n"), std::string::npos);
    EXPECT_EQ(font.m_typeface, face);

    // Copied because the texture object dies with the world on the next line.
    const uint32_t handle = texture.m_tex;
    m_world.reset();
    EXPECT_FALSE(host::Gfx().Textures().Exists(handle)) << "the world unloads its textures";
}

TEST_F(SceneWorldLoadingTest, OnlyTheExactTexExtensionIsATexture)
{
    struct Case
    {
        const char* name;
        bool texture;
    };
    const Case kCases[] = {{"a.tex", true},      {"dir/b_00.tex", true}, {"a.TEX", false},
                           {"a.tex.bak", false}, {"tex", false},         {"dir.tex/file", false}};
    // Only the name matters here, so the request's other two fields stay null. The match is
    // case-sensitive and must be at the very end, dot included.
    for (const Case& c : kCases)
        EXPECT_EQ(IsTextureResource({c.name, nullptr, nullptr}), c.texture) << c.name;
}

TEST_F(SceneWorldLoadingTest, MissingFilesFallBackToTheDefaultTextureInTheDebugProgramOnly)
{
    struct Case
    {
        const Edition& edition;
        bool defaultTexture;
    };
    const Case kCases[] = {{kDebugEdition, true}, {kNtscEdition, false}};
    for (const Case& c : kCases)
    {
        // Applies to this pass of the loop only; a new world is built under it for each edition.
        ScopedEdition edition(c.edition);
        m_world = std::make_unique<World>();
        Texture& texture = Add<Texture>("tex", "textures/missing.tex");
        Font& font = Add<Font>("font", "fonts/missing.fnt");
        UserDataResource& data = Add<UserDataResource>("data", "scripts/missing.lua");
        // The file exists but has no bytes. Unlike a missing one, it gets no default texture even
        // in the debug program.
        m_disc->Write("skin/empty.tex", "");
        Texture& empty = Add<Texture>("empty", "empty.tex");
        Font& unnamed = Add<Font>("unnamed", "");
        const std::string log = Load();
        EXPECT_EQ(texture.m_tex != 0, c.defaultTexture);
        EXPECT_EQ(empty.m_tex, 0u) << "an empty file is never handed over";
        EXPECT_EQ(font.m_typeface, nullptr);
        EXPECT_EQ(unnamed.m_typeface, nullptr) << "a font without a file name asks for nothing";
        EXPECT_EQ(data.m_data, nullptr);
        if (c.defaultTexture)
        {
            EXPECT_NE(log.find("WARNING: Failed to load the glScene resource file = skin/textures/missing.tex"),
                      std::string::npos)
                << log;
            EXPECT_NE(log.find("WARNING: Instead loaded the default texture"), std::string::npos);
        }
    }
}

TEST_F(SceneWorldLoadingTest, AFontWhoseDescriptorIsNoFontIsRefusedInEveryProgram)
{
    // The bytes of a texture under a font's name. The page beside it is a good one, so the refusal
    // can only come from the descriptor.
    m_disc->Write("skin/fonts/bad.fnt", SampleFile("frontend/common/textures/default.tex"));
    m_disc->Write("skin/fonts/bad_00.tex", SampleFile("fonts/score.tex"));
    for (const Edition* edition : {&kDebugEdition, &kNtscEdition})
    {
        ScopedEdition scoped(*edition);
        m_world = std::make_unique<World>();
        Font& font = Add<Font>("bad", "fonts/bad.fnt");
        // The debug program also fills a missing page with the default texture: the same refusal follows.
        Font& noPage = Add<Font>("noPage", "textures/a.tex");
        const std::string log = Load();
        EXPECT_EQ(font.m_typeface, nullptr);
        EXPECT_EQ(font.m_dataMem, nullptr) << "the copies are freed";
        EXPECT_EQ(noPage.m_typeface, nullptr);
        EXPECT_NE(log.find("glScene: font 'bad': 'fonts/bad.fnt' is no font descriptor"), std::string::npos) << log;
    }
}
