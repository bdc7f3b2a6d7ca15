#include "main/frontend/screens/intro/LogoScreens.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "libs/vantoFormats/Crc32.h"
#include "libs/vantoPad/Pad.h"
#include "libs/vantogl/vantogl.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/screens/menus/options/CreditsScreen.h"
#include "main/gfx/Font/Font.h"
#include "main/video/VideoSystem.h"

#include <cstdio>

namespace
{
// Streamed from the disc, its frames decoded on the video's own thread.
const int kLogoVideoFlags = kVideoStream | kVideoDecodeInThread;
const float kSubtitleInset = 60.0f;
const char kBuildStamp[] = __DATE__ " " __TIME__;
}

namespace Frontend
{
LogoVideoScreen::LogoVideoScreen(const std::string& name, const char* videoFile, const char* nextScreen)
    : m_nextScreen(nextScreen), m_videoFile(videoFile)
{
    SetScreenName(name);
    m_transitionOnTime = 0.0f;
    m_transitionOffTime = 0.0f;
}

LogoVideoScreen::~LogoVideoScreen() = default;

void LogoVideoScreen::OnEnter()
{
    Screen::OnEnter();
    m_wantsToExit = false;
    m_ScreenDisplayForTime = 0.0f;
    m_video = g_videoSystem->CreateVideo(m_videoFile, kLogoVideoFlags, 0);
    VANTO_ASSERT(m_video);
    if (m_video)
        m_video->Play();
}

void LogoVideoScreen::OnExit()
{
    if (m_video)
        g_videoSystem->RemoveVideo(m_video);
    m_video = nullptr;
    Screen::OnExit();
}

void LogoVideoScreen::UpdateInput()
{
    // The NTSC release plays every logo to its end.
    if (CurrentEdition().laterCodeState)
        return;
    vantoPad::Pad* pad = g_FE->GetController(0);
    // Not on the first active frame: a press that entered the screen must not skip it too.
    if (pad == nullptr || m_ScreenDisplayForTime <= 0.0f)
        return;
    if (pad->IsReleased(vantoPad::Pad::kStart) || pad->IsReleased(vantoPad::Pad::kGo))
        m_wantsToExit = true;
}

void LogoVideoScreen::UpdateActive(float elapsed)
{
    Screen::UpdateActive(elapsed);
    m_ScreenDisplayForTime += elapsed;
    // A video that cannot be opened counts as finished.
    const bool finished = m_video == nullptr || m_video->m_finishedPlaying;
    // A skip waits while the video recovers from a read error, and goes ahead as soon as it has.
    if (!finished && (!m_wantsToExit || m_video->IsRecoveringFromError()))
        return;
    Leave();
}

void LogoVideoScreen::Draw()
{
    // The video takes the current colour; a logo shows at full brightness.
    vantoGlColor(0xFFFFFFFF);
    if (m_video)
        m_video->Render(0.0f, 0.0f, 0.0f, 1707.0f, 960.0f, kSubtitleInset);
    DrawOverVideo();
    Screen::Draw();
}

VantoModeLogoScreen::VantoModeLogoScreen(const std::string& name)
    : LogoVideoScreen(name, "frontend/common/videos/vantoLogo/vantoLogo.vid", "OrmondLogo")
{
}

void VantoModeLogoScreen::OnEnter()
{
    LogoVideoScreen::OnEnter();
    // The credits are ready long before anyone asks for them.
    if (auto* credits = dynamic_cast<CreditsScreen*>(g_FE->m_screens.FindScreen("Credits")))
        credits->FillinCredits();
}

void VantoModeLogoScreen::DrawOverVideo()
{
    if (CurrentEdition().debugChecks)
        RenderTimeStamp();
}

void VantoModeLogoScreen::Leave()
{
    m_wantsToExit = false;
    TransitionTo(m_nextScreen, false);
}

OrmondLogoScreen::OrmondLogoScreen(const std::string& name)
    : LogoVideoScreen(name, "frontend/common/videos/ormond/ormond.vid", "MemoryCard")
{
}

void RenderTimeStamp()
{
    static const unsigned int kDefaultFace = Crc32StringA("default");
    char text[64];
    std::snprintf(text, sizeof(text), "Version: %s", kBuildStamp);
    const CFont font(kDefaultFace, 48);
    vantoGlColor(0x000000FF);
    Print(font, kPrintCentreX, 0, 50, 1707, 1000, text);
    vantoGlColor(0xFFFFFFFF);
}
}
