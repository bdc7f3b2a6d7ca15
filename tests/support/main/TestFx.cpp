#include "support/main/TestFx.h"

#include "main/TrilFX/TrilFXAnimeshScene.h"

#include "host/gfx/Gfx.h"
#include "main/TrilFX/TrilFXBase.h"
#include "support/main/TestRenderer.h"
#include <cstdio>

TestFx::TestFx() : fx(*new TrilFXManager), m_ownRenderer(!host::GfxStarted())
{
    // A fixture that stages disc files runs the renderer already; its textures outlive this manager.
    if (m_ownRenderer)
        testrenderer::Start({});
    fx.Init();
    g_TrilFXManager = &fx;
}

TestFx::~TestFx()
{
    g_TrilFXManager = nullptr;
    // Before the renderer stops: the particles give their vertex buffers back.
    delete &fx;
    if (m_ownRenderer)
        testrenderer::Stop();
}

void TestFx::AddEffect(const std::string& path)
{
    fx.m_ParticleEffectCatalogue[fx.m_EffectCatalogueCursor++] = fx.loadEffectFromFile(path.c_str());
}

TrilFXAnimeshScene* TestFx::AddScene(const std::string& name)
{
    TrilFXAnimeshScene* scene = new TrilFXAnimeshScene();
    std::snprintf(scene->m_SceneName, sizeof scene->m_SceneName, "%s", name.c_str());
    fx.m_Animesh.m_AnimeshCatalogue[fx.m_Animesh.m_AnimeshCatalogueCursor++] = scene;
    return scene;
}

int TestFx::LiveEffects() const
{
    int n = 0;
    for (TrilFXBase* e = fx.m_EffectList; e; e = e->m_Next)
        ++n;
    return n;
}

int TestFx::LiveParticles() const
{
    int n = 0;
    for (bool alive : fx.m_ActiveParticles)
        n += alive ? 1 : 0;
    return n;
}
