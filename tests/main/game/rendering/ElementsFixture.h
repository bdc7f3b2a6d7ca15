/*
 * Prepares the surroundings in which song view elements can be drawn and inspected by a test.
 * SetUp starts the test renderer, installs a texture manager, moves the skin's plates to known
 * places and gives the note bars their textures. Record then runs a drawing callback and hands
 * back the quads it produced. The skin and the bar textures outlive a single test, so TearDown
 * restores or clears them before it takes down the texture manager and the renderer.
 */
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include <memory>

#include "main/game/rendering/LozengeManager.h"
#include "main/game/skin/GameSkin.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/memory/AssetMemory.h"
#include "support/host/SceneDraws.h"
#include "support/main/TestRenderer.h"
#include "support/tools/SingingSong.h"

// The song view's elements over the null replayer and the sample disc's textures, with the note-bar textures as distinct plain textures
// and the three plates laid out as the sample skin has them.
class ElementsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testrenderer::Start(testrenderer::Options());
        InitAssetMemory();
        m_textures.reset(new TextureManager());
        m_textures->Init(1 << 20);
        TRIL_SetTextureManager(m_textures.get());
        for (unsigned int i = 0; i < GameSkin::kNumPlates; ++i)
        {
            // Saved before the plate is overwritten, because TearDown puts this copy back into the
            // shared skin.
            m_savedPlates[i] = InGameSkin().m_player[i].m_backplate;
            GameSkin::BackplateComponents& plate = InGameSkin().m_player[i].m_backplate;
            plate.m_mainX = 853.5f;
            plate.m_mainY = kPlateY[i];
            plate.m_mainW = 1100.0f;
            plate.m_mainH = 220.0f;
        }
        LozengeManager::m_defaultTex = scenedraws::WhiteTexture();
        LozengeManager::m_endTex = scenedraws::WhiteTexture();
        LozengeManager::m_rapTexBack = scenedraws::WhiteTexture();
        for (int c = 0; c < LozengeManager::kNumColours; ++c)
        {
            LozengeManager::m_fillTex[c] = scenedraws::WhiteTexture();
            LozengeManager::m_endFillTex[c] = scenedraws::WhiteTexture();
            LozengeManager::m_rapTexFill[c] = scenedraws::WhiteTexture();
        }
        m_setUp.m_store.maingame.m_renderLozenges = true;
    }

    void TearDown() override
    {
        for (unsigned int i = 0; i < GameSkin::kNumPlates; ++i)
            InGameSkin().m_player[i].m_backplate = m_savedPlates[i];
        LozengeManager::m_defaultTex = LozengeManager::m_endTex = LozengeManager::m_rapTexBack = 0;
        for (int c = 0; c < LozengeManager::kNumColours; ++c)
            LozengeManager::m_fillTex[c] = LozengeManager::m_endFillTex[c] = LozengeManager::m_rapTexFill[c] = 0;
        // The global pointer is cleared before the manager it refers to is destroyed, so it never
        // dangles.
        TRIL_SetTextureManager(nullptr);
        m_textures.reset();
        testrenderer::Stop();
    }

    template <typename Draw>
    std::vector<scenedraws::Quad> Record(Draw draw)
    {
        testrenderer::DrawList(draw);
        return scenedraws::LastQuads();
    }

    static constexpr float kPlateY[GameSkin::kNumPlates] = {330.0f, 690.0f, 510.0f};

    std::unique_ptr<TextureManager> m_textures;
    // Must stay declared before m_song, which is built from it: members are constructed in this
    // order and destroyed in reverse.
    testcharts::SongSetUp m_setUp;
    singing::SingingSong m_song{m_setUp};
    GameSkin::BackplateComponents m_savedPlates[GameSkin::kNumPlates];
};
