#include "SparkFlights.h"

#include "libs/vantogl/vantogl.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/game/skin/GameSkin.h"

namespace scorer
{

SparkFlights::SparkFlights()
{
    // A spark starts at its note's place on the song view, which the game skin lays out.
    InGameSkin().LoadSkin("game/skins/Trillo/skin.lua");
    if (g_TrilFXManager)
        return;
    // The particles take their quads from the renderer's vertex pool; no frame is drawn from it here.
    vantoGlInitVertexPool();
    m_own.reset(new TrilFXManager());
    m_own->Init();
    m_own->LoadParticleCatalogue();
    g_TrilFXManager = m_own.get();
}

SparkFlights::~SparkFlights()
{
    if (g_TrilFXManager == m_own.get())
        g_TrilFXManager = nullptr;
}

void SparkFlights::Update(float seconds)
{
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->Update(seconds);
}

} // namespace scorer
