/*
 * Plays one video between entering and leaving a page. OnEnter marks the asset memory and restarts
 * the clock, Update opens the video once the short delay is over, and UpdateActive waits for its
 * end. A finished video, a failed one and the skip button all go through ExitScreen, which drops
 * the video and starts the transition to m_nextScreen. CleanupVideo can run several times on the
 * way out, so m_video is null whenever no video is held.
 */
#include "main/frontend/screens/academy/VideoScreen.h"

#include "base/vantoPrintf.h"
#include "libs/vantoPad/Pad.h"
#include "libs/vantogl/vantogl.h"
#include "main/app/Trillo.h"
#include "main/data/ContentPack.h"
#include "main/frontend/Frontend.h"
#include "main/game/skin/GameSkin.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/io/DiskError.h"
#include "main/memory/AssetMemory.h"
#include "main/utils/Language.h"
#include "main/video/VideoSystem.h"

namespace Frontend
{
namespace
{
// Streamed from the disc, its frames decoded on the video's own thread.
const int kVideoFlags = kVideoStream | kVideoDecodeInThread;
const float kSubtitleInset = 60.0f;

// A 16:9 picture: the whole screen on a wide set, the middle 1280 columns between letterbox bands on a 4:3 one.
const float kWideWidth = 1707.0f;
const float kWideHeight = 960.0f;
// Half of what is left over on each axis centres the picture: (1707 - 1280) / 2 = 213.5 and (960 -
// 720) / 2 = 120.
const float kBoxedX = 213.5f;
const float kBoxedY = 120.0f;
const float kBoxedWidth = 1280.0f;
const float kBoxedHeight = 720.0f;
// The bands reach a little into the picture, which spans 120 to 840: the upper one covers 0 to 134
// and the lower one 826 to 960, an overlap of 14 at each edge.
const float kBandHeight = 134.0f;
const float kLowerBandTop = 826.0f;
}

VideoScreen::VideoScreen(const std::string& name, const std::string& videoFilename, bool isLocalised)
    : TrilloGenericMenuScreen(name, "scripts/vidpause.lua"), m_videoFilename(videoFilename), m_isLocalised(isLocalised)
{
    SetAnimeshSet("Page");
}

void VideoScreen::OnEnter()
{
    // The mark comes before the base class and the video take any memory, so that OnExit can hand
    // back all of it.
    m_waterMark = PlaceAssetMemoryWaterMark();
    g_FE->SetDrawBackground(false);
    g_FE->SetAllCursorsHidden(true);
    m_videoTime = 0.0f;
    m_videoTried = false;
    TrilloGenericMenuScreen::OnEnter();
    m_menu.m_world = m_worldHelper.m_world;
    m_menu.OnEnter(false);
    m_entered = true;
}

void VideoScreen::Update(float elapsed)
{
    m_videoTime += elapsed;
    // At 60 updates a second the clock first passes 0.06 on the fourth one (0.067). The transition
    // test matters when the page is skipped before that: without it a video would open after
    // ExitScreen had already cleaned up.
    if (!IsTransitioningOff() && m_video == nullptr && !m_videoTried && m_videoTime > kOpenAfter)
        LoadVideo();
    TrilloGenericMenuScreen::Update(elapsed);
}

void VideoScreen::LoadVideo()
{
    // Set before the attempt, so that a failure counts as tried and UpdateActive can leave the
    // page.
    m_videoTried = true;
    const std::string file = m_videoFilename + ".vid";
    // A localised video uses the language number as its track number; the others use track 0.
    const unsigned int track = m_isLocalised ? static_cast<unsigned int>(Language::GetLanguage()) : 0u;
    m_video = g_videoSystem ? g_videoSystem->CreateVideo(file, kVideoFlags, track) : nullptr;
    if (m_video == nullptr)
    {
        vantoPrintf("Video '%s' could not be created; leaving for \"%s\"\n", file.c_str(), m_nextScreen.c_str());
        return;
    }
    m_video->Play();
    m_video->SetTracksVolume(kVolume);
}

void VideoScreen::UpdateActive(float elapsed)
{
    TrilloGenericMenuScreen::UpdateActive(elapsed);
    // Until the first attempt neither branch applies and the page simply waits.
    if (m_video != nullptr)
    {
        DiskErrorRestoreSound();
        if (m_video->m_finishedPlaying)
            ExitScreen();
    }
    else if (m_videoTried)
    {
        ExitScreen();
    }
}

void VideoScreen::UpdateInput()
{
    vantoPad::Pad* pad = GetController();
    if (pad == nullptr)
        return;
    // The screen has no pause of its own: + is taken and does nothing.
    if (pad->IsReleased(vantoPad::Pad::kStart))
        pad->ClearPressedFlag(vantoPad::Pad::kStart);
    if (pad->IsReleased(vantoPad::Pad::kGo))
        ExitScreen();
}

void VideoScreen::ExitScreen()
{
    // This also works before the video has opened, as CleanupVideo accepts a null m_video.
    CleanupVideo();
    TransitionTo(m_nextScreen, true);
}

void VideoScreen::CleanupVideo()
{
    vantoPrintf("Reached CleanupVideo()\n");
    if (g_videoSystem == nullptr)
        return;
    // Done even when this screen holds no video. The pointer is cleared at the end, so the later
    // calls from OnDeactive and OnExit stop at the null test.
    g_videoSystem->ForceFinishVideoLoading();
    if (m_video == nullptr)
        return;
    m_video->Stop();
    g_videoSystem->RemoveVideo(m_video);
    m_video = nullptr;
}

void VideoScreen::Draw()
{
    // Both values are changed below and put back at the end, so what is drawn next finds them as
    // they were.
    const int blendMode = vantoGetBlendmode();
    const u32 colour = vantoGlGetColor();
    vantoGlColor(0xFFFFFFFF);
    vantoSetBlendmode(1);
    const bool wide = IsWidescreenDisplay();
    if (m_video != nullptr)
    {
        if (wide)
            m_video->Render(0.0f, 0.0f, 0.0f, kWideWidth, kWideHeight, kSubtitleInset);
        else
            m_video->Render(kBoxedX, kBoxedY, 0.0f, kBoxedWidth, kBoxedHeight, kSubtitleInset);
    }
    if (!wide)
        DrawLetterbox();
    vantoGlColor(0xFFFFFFFF);
    glScene_Screen::Draw();
    // Comes after the picture, the bands and the page, so the fade covers them all while the
    // screen comes on or goes off.
    if (m_screenState != Screen_Active && m_screenState != Screen_Hidden)
        g_FE->m_screens.FadeBackBufferToColour(GetTransitionAlpha(), 255);
    vantoSetBlendmode(blendMode);
    vantoGlColor(colour);
}

void VideoScreen::DrawLetterbox() const
{
    // The upper band is drawn upwards from the picture's top edge, so its texture comes out flipped.
    if (m_letterboxTop != 0)
    {
        vantoGlSetTexture(m_letterboxTop);
        vantoGlDrawNonRotatableSpriteTL(0.0f, kBandHeight, 0.0f, kWideWidth, -kBandHeight);
    }
    if (m_letterboxBottom != 0)
    {
        vantoGlSetTexture(m_letterboxBottom);
        vantoGlDrawNonRotatableSpriteTL(0.0f, kLowerBandTop, 0.0f, kWideWidth, kBandHeight);
    }
}

void VideoScreen::OnDeactive()
{
    CleanupVideo();
    TrilloGenericMenuScreen::OnDeactive();
}

void VideoScreen::OnExit()
{
    m_entered = false;
    TrilloGenericMenuScreen::OnExit();
    if (g_FE->m_wiiHomeMenu)
        g_FE->m_wiiHomeMenu->SetEnable(true);
    g_FE->SetAllCursorsHidden(false);
    // The video goes before the asset memory it may still be using is handed back.
    CleanupVideo();
    RestoreAssetMemoryWaterMark(m_waterMark);
}

void VideoScreen::LoadAssets()
{
    TextureManager* textures = TRIL_TextureManager();
    if (textures == nullptr)
        return;
    // Without preloaded textures a temporary skin supplies the two names, from the selected pack
    // if there is one. Only the texture handles outlive it.
    if (GameSkin::HasPreloadedTextures())
    {
        m_letterboxTop = textures->LoadTexture(g_FE->m_gameSkin.m_letterbox_top);
        m_letterboxBottom = textures->LoadTexture(g_FE->m_gameSkin.m_letterbox_bottom);
        return;
    }
    GameSkin skin;
    if (g_contentPack)
        skin.LoadSkin(g_contentPack->m_selectedGameSkinID);
    m_letterboxTop = textures->LoadTexture(skin.m_letterbox_top);
    m_letterboxBottom = textures->LoadTexture(skin.m_letterbox_bottom);
}

void VideoScreen::UnloadAssets()
{
    TextureManager* textures = TRIL_TextureManager();
    // The handles are zeroed even when there is no texture manager, so DrawLetterbox skips them
    // and a second unload deletes nothing.
    for (uint32_t* texture : {&m_letterboxTop, &m_letterboxBottom})
    {
        if (*texture != 0 && textures != nullptr)
            textures->DeleteTexture(*texture);
        *texture = 0;
    }
}
}
