#include "support/main/SkinLoadingStage.h"

#include "libs/vantoDisk/WiiFileInputSource.h"
#include "main/app/Reset.h"
#include "main/app/Trillo.h"
#include "main/gfx/textures/TextureFileReader.h"
#include "main/io/FileHelpers.h"
#include "main/io/LoadingScreen.h"
#include "main/memory/AssetMemory.h"
#include "support/main/TestRenderer.h"

SkinLoadingStage::SkinLoadingStage()
{
    testrenderer::Start(testrenderer::Options());
    InstallTextureFileReader();
    if (!g_renderMutex.handle)
        WiiInit();
    if (!g_resetMutex.handle)
        InitResetMutex();
    InitAssetMemory();
    m_mark = PlaceAssetMemoryWaterMark();
    m_textures = std::make_unique<TextureManager>();
    m_textures->Init(2 << 20);
    TRIL_SetTextureManager(m_textures.get());
    // No front end of the stage's own pre-initialised, so the disc-error handling could not update a HOME menu on
    // the polls of the loading screen's reads; skins are loaded here, not disc errors.
    getGlobalInput()->SetErrorCallback(nullptr);
    LoadingScreen::GetInstance()->Init();
}

SkinLoadingStage::~SkinLoadingStage()
{
    LoadingScreen::GetInstance()->Done();
    TRIL_SetTextureManager(nullptr);
    m_textures.reset();
    RestoreAssetMemoryWaterMark(m_mark);
    testrenderer::Stop();
}
