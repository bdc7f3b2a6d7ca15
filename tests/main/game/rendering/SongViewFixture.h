#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/gfx/Gfx.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/game/data/SongData.h"
#include "main/game/rendering/TrilloTwoRendererNew.h"
#include "main/game/skin/GameSkin.h"
#include "main/gfx/Font/FontManager.h"
#include "main/gfx/textures/TextureFileReader.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/memory/AssetMemory.h"
#include "support/main/TestRenderer.h"
#include "support/tools/TestCharts.h"

// A song view over the null replayer with the sample disc's skin, textures and the built-in face, and a
// small chart of its own: an opening page, three sung pages and a closing page.
class SongViewFixture : public ::testing::Test
{
protected:
    void TearDown() override { StopSong(); }

    void StopSong()
    {
        m_renderer.reset();
        m_setUp.reset();
        CFontManager::ms_instance.Clear();
        g_TrilFXManager = nullptr;
        m_fx.reset(); // its particles give their vertex buffers back before the renderer stops
        TRIL_SetTextureManager(nullptr);
        m_textures.reset();
        testrenderer::Stop();
    }

    void StartHost(bool wideScreen = true)
    {
        testrenderer::Options options;
        options.wideScreen = wideScreen;
        testrenderer::Start(options);
        InitAssetMemory();
        InstallTextureFileReader();
        m_textures.reset(new TextureManager());
        m_textures->Init(0x400000);
        TRIL_SetTextureManager(m_textures.get());
        CFontManager::ms_instance.Init();
        m_fx.reset(new TrilFXManager());
        m_fx->Init();
        g_TrilFXManager = m_fx.get();
        InGameSkin().LoadSkin("game/skins/Trillo/skin.lua");
    }

    // Page 1 "Hel lo world" (10.0 .. 13.0), page 2 follows 1 s later, page 3 only 9 s after that.
    static SongData::Song* Chart(Player::PlayerMicHolder holder)
    {
        using testcharts::MakePage;
        std::vector<SongData::Page> pages = {
            MakePage(0, {{60, 2.0f, 2.5f}}, 3.0f, holder),
            MakePage(1, {{60, 10.0f, 11.0f}, {62, 11.5f, 12.5f}, {64, 12.5f, 13.0f}}, 13.5f, holder),
            MakePage(2, {{65, 14.5f, 15.5f}}, 16.0f, holder),
            MakePage(3, {{60, 25.0f, 26.0f}}, 26.5f, holder),
            MakePage(4, {{60, 27.5f, 28.0f}}, 28.5f, holder),
        };
        const std::vector<std::vector<std::string>> words = {
            {"in"}, {"Hel", "lo", "world"}, {"next"}, {"far"}, {"end"}};
        SongData::Song* song = testcharts::MakeSong({});
        for (size_t p = 0; p < pages.size(); ++p)
        {
            for (const std::string& word : words[p])
                pages[p].m_syllables.emplace_back(word);
            pages[p].m_syllables.emplace_back(""); // the end marker's
            pages[p].CalculateNoteRange();
            song->m_pages.push_back(pages[p]);
        }
        song->UpdateRanges();
        return song;
    }

    // A running song in `mode` with its players on the same chart, the song view started.
    void StartSong(GameInitData::GameMode mode, unsigned int players, bool wideScreen = true,
                   Player::PlayerMicHolder holder = Player::PlayerMicHolder_Player1)
    {
        StartHost(wideScreen);
        m_setUp.reset(new testcharts::SongSetUp(mode, GameInitData::kMedium, players));
        MainGameData& game = m_setUp->m_store.maingame;
        game.m_renderBackplates = game.m_renderCaret = game.m_renderBonusDock = true;
        game.m_unifiedPageNormalisationLength = 3.5f;
        if (mode == GameInitData::kSingleMicDuet)
            game.m_duetMode = DuetMode_SingleMicrophone;
        if (mode == GameInitData::kAcademy)
            game.m_academyMode = AcademyMode_Player;
        for (unsigned int i = 0; i < players; ++i)
            m_setUp->AddPlayer(i, Chart(holder));
        m_setUp->m_store.m_gameIsActive = true;
        m_renderer.reset(new TrilloTwoRendererNew());
        m_renderer->Init();
        m_renderer->StartGame();
    }

    // Puts every player where the song logic would have it at time t.
    void At(float t, unsigned int page, unsigned int note)
    {
        m_setUp->m_store.video.m_videoTime = t;
        for (Player* player : m_setUp->m_store.maingame.m_players)
            if (player)
            {
                player->SetCurrentPage(page);
                player->SetCurrentNote(note);
            }
    }

    // One frame: update, then record the draw and replay it through the null replayer.
    const std::vector<host::gfx::DrawCall>& Frame()
    {
        m_renderer->UpdateRenderer(1.0f / 60.0f);
        testrenderer::DrawList([&] { m_renderer->RenderGame(); });
        return host::Gfx().NullReplays().Draws();
    }

    std::unique_ptr<TextureManager> m_textures;
    std::unique_ptr<TrilFXManager> m_fx;
    std::unique_ptr<testcharts::SongSetUp> m_setUp;
    std::unique_ptr<TrilloTwoRendererNew> m_renderer;
};
