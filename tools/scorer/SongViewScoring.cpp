#include "SongViewScoring.h"

#include "libs/vantogl/vantogl.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/game/data/DataStore.h"
#include "main/game/skin/GameSkin.h"

namespace scorer
{

SongViewScoring::SongViewScoring()
{
    InGameSkin().LoadSkin("game/skins/Trillo/skin.lua");
    // The curved bars and the particles take their quads from the renderer's vertex pool; no frame is drawn from it.
    // A program's renderer has its own.
    if (!g_TrilFXManager)
        vantoGlInitVertexPool();
    for (unsigned int i = 0; i < 2; ++i)
    {
        m_noteBars[i].reset(new LozengeManager(static_cast<int>(i)));
        m_noteBars[i]->Init(i);
    }
    if (g_TrilFXManager)
        return;
    m_ownEffects.reset(new TrilFXManager());
    m_ownEffects->Init();
    m_ownEffects->LoadParticleCatalogue();
    g_TrilFXManager = m_ownEffects.get();
}

SongViewScoring::~SongViewScoring()
{
    if (g_TrilFXManager == m_ownEffects.get())
        g_TrilFXManager = nullptr;
}

void SongViewScoring::Update(float seconds)
{
    const unsigned int players = g_pDataStore->maingame.m_activePlayers;
    for (unsigned int i = 0; i < players && i < 2; ++i)
        m_noteBars[i]->Update();
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->Update(seconds);
}

} // namespace scorer
