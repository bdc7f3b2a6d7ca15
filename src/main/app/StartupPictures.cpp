/*
 * Draws start-up's own frames: two black ones, then a picture that fades in, holds and fades out.
 * Every frame goes through ShowFrame, which records into the current display list, hands it over
 * and swaps the pair. The picture's loops tick the timer and poll for a reset on each pass
 * themselves, since the main frame loop is not running yet.
 */
#include "main/app/StartupPictures.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "host/os/Console.h"
#include "libs/vantoPad/PadManager.h"
#include "libs/vantoThreads/vtimer.h"
#include "libs/vantogl/vantogl.h"
#include "main/app/DisplayLists.h"
#include "main/app/Reset.h"
#include "main/config/CMDLineHelper.h"
#include "main/io/FileHelpers.h"

#include <algorithm>

namespace
{
constexpr float kScreenWidth = 1707.0f;
constexpr float kScreenHeight = 960.0f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kFadeRate = 2.0f; // brightness a second
constexpr float kHoldSeconds = 20.0f;
constexpr float kButtonsIgnoredSeconds = 1.0f;

// Records one frame into the current list, then shows it.
template <class Draw>
void ShowFrame(bool waitForRetrace, Draw draw)
{
    vantoGlStart(GetDisplayList(), static_cast<int>(GetDisplayListSize()));
    vantoGlClear(3);
    draw();
    const uint32_t size = vantoGlEnd();
    VANTO_ASSERT_MSG(size < GetDisplayListSize(), "size < GetDisplayListSize()");
    vantoGlSync();
    if (waitForRetrace)
        vantoGlDisplayWaitVSync();
    // The swap comes before the new list is called, so what a frame draws is seen at the following
    // swap, not at its own.
    vantoGlDisplaySwapBuffers();
    vantoGlCallList(GetDisplayList(), size);
    SwapDisplayList();
}

void DrawPictureFrame(uint32_t texture, int veilAlpha)
{
    ShowFrame(true, [&] {
        const int oldBlend = vantoGetBlendmode();
        vantoSetBlendmode(1);
        vantoGlColor(0xFFFFFFFF);
        vantoGlSetTexture(texture);
        vantoGlDrawSpriteTL(0.0f, 0.0f, 0.0f, kScreenWidth, kScreenHeight);
        vantoGlSetTexture(0);
        // The colour word carries alpha in its low byte, so a bare alpha is black at that
        // strength: 0 leaves the picture clear and 255 hides it.
        vantoGlColor(static_cast<uint32_t>(veilAlpha));
        vantoGlDrawQuadTL(0.0f, 0.0f, 0.0f, kScreenWidth, kScreenHeight);
        vantoSetBlendmode(oldBlend);
        vantoGlColor(0xFFFFFFFF);
    });
}

void PollReset() { TRIL_Reset(g_ResetState); }

// The hold: true once a button other than HOME was taken.
bool ButtonTaken(float held)
{
    vantoPad::Pad* pad = vantoPad::PadManager::GetPad(0);
    if (pad == nullptr || held <= kButtonsIgnoredSeconds)
        return false;
    // The mask keeps HOME out of the test below and is cleared straight after it, so that later
    // readers see the button again.
    pad->SetButtonMask(vantoPad::Pad::kHome);
    const bool taken = pad->IsAnyButtonPressed();
    pad->ClearButtonMask();
    return taken;
}
}

// A level of 0.25 gives 255 - 63 = 192. The cast drops the fraction, so within 0 to 1 just a full
// 1.0 gives a veil of 0.
int SafetyVeilAlpha(float level) { return 255 - static_cast<int>(255.0f * level); }

std::string SafetyPictureName(unsigned char languageCode)
{
    // A program that asks for its language after the picture tells it in all of its languages.
    if (CurrentEdition().languageSelectScreen)
        return "Nordic";
    // The same code can mean another picture by region: 3 gives French_US here but French_EU
    // below, and 2, German below, falls back to English here.
    if (CurrentEdition().tvFamily == TvFamily::kNtsc)
    {
        switch (languageCode)
        {
        case 1:
            return "American";
        case 3:
            return "French_US";
        case 4:
            return "Spanish_US";
        default:
            return "English";
        }
    }
    switch (languageCode)
    {
    case 2:
        return "German";
    case 3:
        return "French_EU";
    case 4:
        return "Spanish_EU";
    case 5:
        return "Italian";
    case 6:
        return "Dutch";
    default:
        return "English";
    }
}

void DrawBlackFrame()
{
    // The first pass draws black; the second swaps it into view and draws black again behind it.
    for (int i = 0; i < 2; ++i)
    {
        ShowFrame(false, [] {
            const int oldBlend = vantoGetBlendmode();
            vantoSetBlendmode(1);
            vantoGlSetTexture(0);
            vantoGlColor(0x000000FF);
            vantoGlDrawQuadTL(0.0f, 0.0f, 0.0f, kScreenWidth, kScreenHeight);
            vantoSetBlendmode(oldBlend);
            vantoGlColor(0xFFFFFFFF);
        });
    }
}

void DrawWiiSafetyScreenFadeIn()
{
    if (CMDLineHelper::isCMDSet(CMDLineHelper::kCMDSkipSplash))
        return;
    const std::string name = SafetyPictureName(SCGetLanguage());
    VANTO_ASSERT_MSG(!name.empty(), "!langName.empty()");
    const uint32_t texture = LoadTexture("safety/" + name + ".tex");
    // The fade loop reads the frame time before it ticks, so one tick has to come first.
    TickTimer();

    float level = 0.0f;
    for (float t = 0.0f; t < kFadeSeconds;)
    {
        // 0.5 s at a rate of 2 a second covers the whole range of 1. At 1/60 s a frame, a pass
        // adds about 0.033, and the clamp absorbs the overshoot of a long frame.
        t += GetPrevFrameTime();
        level = std::min(level + kFadeRate * GetPrevFrameTime(), 1.0f);
        DrawPictureFrame(texture, SafetyVeilAlpha(level));
        TickTimer();
        PollReset();
    }

    // Pad updates are enabled just for the hold, where ButtonTaken needs fresh button states; the
    // fades never update the pads.
    vantoPad::PadManager::m_padUpdateEnable = true;
    for (float t = 0.0f; t < kHoldSeconds && !ButtonTaken(t);)
    {
        DrawPictureFrame(texture, 0);
        TickTimer();
        t += GetPrevFrameTime();
        vantoPad::PadManager::Update(GetPrevFrameTime());
        PollReset();
    }
    vantoPad::PadManager::m_padUpdateEnable = false;

    for (float t = 0.0f; t < kFadeSeconds;)
    {
        t += GetPrevFrameTime();
        level = std::max(level - kFadeRate * GetPrevFrameTime(), 0.0f);
        DrawPictureFrame(texture, SafetyVeilAlpha(level));
        TickTimer();
        PollReset();
    }

    // Draws nothing beyond the clear; its swap brings the last frame of the fade-out into view.
    ShowFrame(true, [] {});
}
