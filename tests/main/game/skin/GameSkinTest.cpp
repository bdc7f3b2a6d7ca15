#include <gtest/gtest.h>

#include "main/game/skin/GameSkin.h"
#include "support/host/ScratchDisc.h"

namespace
{

TEST(GameSkinTest, TexturesSitBesideTheScriptAndMissingNumbersReadAsZero)
{
    ScratchDisc disc;
    disc.Write("a/b/skin.lua", "Skin = { Player2 = {"
                               " Caret = { ball = 'ball.tex', caret_width = 12 },"
                               " BackPlate = { main_x = 800, main_y = 300, main_w = 1000 } } }");
    GameSkin skin;
    skin.LoadSkin("a/b/skin.lua");
    EXPECT_EQ(skin.GetCaret(1).m_ball, "a/b/ball.tex");
    EXPECT_EQ(skin.GetCaret(1).m_caretWidth, 12.0f);
    EXPECT_EQ(skin.GetCaret(1).m_caretHeight, 0.0f);
    EXPECT_EQ(skin.GetBackPlate(1).m_mainW, 1000.0f);
    EXPECT_EQ(skin.GetBackPlate(1).m_mainH, 0.0f);
    // Plates the script leaves out keep their start, but every plate's fill colour is set.
    EXPECT_EQ(skin.GetCaret(0).m_ball, "");
    EXPECT_EQ(skin.GetLeadIn(1), "LeadIn");
    EXPECT_EQ(skin.GetLyricFillColor(0), 0xFFDE0000u);
    EXPECT_EQ(skin.GetLyricFillColor(1), 0x00BAFF00u);
    EXPECT_EQ(skin.GetLyricFillColor(2), 0x57FA4F00u);
    EXPECT_EQ(skin.m_letterbox_top, "LetterboxTop");
}

TEST(GameSkinTest, AScriptWithoutPlatesOrWithoutSkinChangesNothing)
{
    ScratchDisc disc;
    disc.Write("skin.lua", "Skin = { Borders = { top = 'top.tex' } }");
    disc.Write("empty.lua", "Other = {}");
    GameSkin skin;
    skin.LoadSkin("empty.lua");
    skin.LoadSkin("missing.lua");
    EXPECT_EQ(skin.m_letterbox_top, "LetterboxTop");
    skin.LoadSkin("skin.lua");
    EXPECT_EQ(skin.m_letterbox_top, "skin.lua/top.tex"); // a name without a folder is its own folder
    EXPECT_EQ(skin.m_letterbox_bottom, "LetterboxBottom");
    EXPECT_EQ(skin.GetLyricFillColor(0), 0u);
}

TEST(GameSkinTest, SampleDiscSkinGivesEveryPlateItsNoteArea)
{
    GameSkin skin;
    skin.LoadSkin("game/skins/Trillo/skin.lua");
    for (unsigned int plate = 0; plate < GameSkin::kNumPlates; ++plate)
    {
        const GameSkin::BackplateComponents& back = skin.GetBackPlate(plate);
        EXPECT_GT(back.m_mainW, 0.0f) << plate;
        EXPECT_GT(back.m_mainH, 0.0f) << plate;
        // Inside the 1707 x 960 song view.
        EXPECT_GE(back.m_mainX - back.m_mainW / 2, 0.0f) << plate;
        EXPECT_LE(back.m_mainX + back.m_mainW / 2, 1707.0f) << plate;
        EXPECT_GE(back.m_mainY - back.m_mainH / 2, 0.0f) << plate;
        EXPECT_LE(back.m_mainY + back.m_mainH / 2, 960.0f) << plate;
        EXPECT_EQ(skin.GetCaret(plate).m_caret.rfind("game/skins/Trillo/textures/", 0), 0u) << plate;
    }
    // Each singer's plate lies next to that singer's lyrics: the first singer's line at the bottom (from y 795),
    // the second singer's at the top (down to y 145); the shared plate takes the first plate's place.
    const GameSkin::BackplateComponents& first = skin.GetBackPlate(0);
    const GameSkin::BackplateComponents& second = skin.GetBackPlate(1);
    EXPECT_LE(first.m_mainY + first.m_mainH / 2, 795.0f);
    EXPECT_GT(first.m_mainY - first.m_mainH / 2, second.m_mainY + second.m_mainH / 2);
    EXPECT_GE(second.m_mainY - second.m_mainH / 2, 145.0f);
    EXPECT_EQ(skin.GetBackPlate(2).m_mainY, first.m_mainY);
    EXPECT_EQ(skin.m_singleMicIndicators[4], "game/skins/Trillo/textures/IndiBr_Duet_P1.tex");
}

} // namespace

#include "libs/vantoFormats/TplEncoder.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/memory/AssetMemory.h"
#include "support/host/TestDisc.h"
#include "support/main/TestRenderer.h"

namespace
{

// Every name the skin gives is asked for, missing ones as the default texture.
TEST(GameSkinTest, PreloadKeepsAHandleForEveryNamedTexture)
{
    testrenderer::Start(testrenderer::Options());
    {
        TestDisc disc("skinpreload");
        InitAssetMemory();
        tpl::Picture picture;
        picture.width = 4;
        picture.height = 4;
        picture.rgba.assign(4 * 4 * 4, 0x80);
        std::vector<uint8_t> file;
        std::string error;
        ASSERT_TRUE(tpl::Encode(picture, tpl::EncodeOptions(), &file, &error)) << error;
        disc.Write("frontend/common/textures/default.tex", std::string(file.begin(), file.end()));
        TextureManager manager;
        manager.Init(1 << 20);
        TRIL_SetTextureManager(&manager);

        GameSkin skin;
        skin.PreloadSkinTextures();
        EXPECT_TRUE(GameSkin::HasPreloadedTextures());
        EXPECT_EQ(GameSkin::PreloadedTextureCount(), 47u);
        skin.PreloadSkinTextures(); // each preload starts the list afresh
        EXPECT_EQ(GameSkin::PreloadedTextureCount(), 47u);
        TRIL_SetTextureManager(nullptr);
    }
    testrenderer::Stop();
}

} // namespace
