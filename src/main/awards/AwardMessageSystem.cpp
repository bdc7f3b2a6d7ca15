/*
 * Shows won awards as a banner that fades in and out. AddAward checks an award and puts it in a
 * ring buffer, Update moves waiting awards to the displayed set and steps the opacity, and Draw
 * only reads that state. The awards are plain pointers that are not owned here, and the banner
 * text reads the award's name, so ForgetAwards has to run before displayed or queued awards are
 * destroyed.
 */
#include "main/awards/AwardMessageSystem.h"

#include <cstdio>

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/vantoPad/PadManager.h"
#include "libs/vantogl/vantogl.h"
#include "main/awards/Award.h"
#include "main/awards/AwardTable.h"
#include "main/awards/AwardsDb.h"
#include "main/awards/SaferPrintf.h"
#include "main/gfx/Font/Font.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/io/FileHelpers.h"
#include "main/savegame/SaveGameManager.h"
#include "main/utils/Language.h"

namespace
{
const unsigned int kDefaultFace = 0xE35E00DF;
const int kFontSize = 35;
const unsigned int kCountTextId = 0x20DE8E10;
const unsigned int kCaptionId = 0x27368894;
const float kGlobalScale = 1.2f;
const float kYPadding = 0.0f;
const float kTile = 128.0f;
// Half of kScreenWidth; the two must change together.
const float kScreenCentre = 853.5f;
const float kTextTop = 610.0f;
const float kBannerTop = kTextTop - 55.0f;
const float kScreenWidth = 1707.0f;
} // namespace

AwardMessageSystem* AwardMessageSystem::ms_Awardstance = nullptr;

void AwardMessageSystem::Create()
{
    VANTO_ASSERT_MSG(ms_Awardstance == nullptr, "!\"AwardMessageSystem already instantiated!\"");
    // Keeps the first instance and its queue if execution carries on past the assertion.
    if (ms_Awardstance == nullptr)
    {
        ms_Awardstance = new AwardMessageSystem();
    }
}

void AwardMessageSystem::Destroy()
{
    delete ms_Awardstance;
    // Clearing the pointer lets Create build a new instance later.
    ms_Awardstance = nullptr;
}

AwardMessageSystem::AwardMessageSystem()
    : m_awardQueue(), m_headIndex(0), m_queueDepth(0), m_displayAwards(), m_displayCount(0), m_displayTime(0.0f),
      m_alpha(0.0f), m_enabled(true)
{
    for (unsigned int i = 0; i < 3; ++i)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "frontend/common/textures/awards/Award_Popup_%u.tex", i + 1);
        // File numbers start at 1 and slots at 0, so Award_Popup_1 lands in slot 0. Without a
        // texture manager the slots are marked as having no texture.
        m_textures[i] = TRIL_TextureManager() ? LoadTexture(name) : TextureManager::kNoTexture;
    }
}

void AwardMessageSystem::AddAward(Award* award)
{
    // The null test must come first, as the id is read from the award; a null award is logged as
    // -1.
    if (award == nullptr || award->GetID() < 0 || award->GetID() >= static_cast<int>(AwardTable::kNumAwards))
    {
        vantoPrintf("Award messages: award %d is not one of the game's awards, not shown\n",
                    award ? award->GetID() : -1);
        return;
    }
    Push(award);
}

void AwardMessageSystem::Push(Award* award)
{
    // One slot always stays free: if kQueueSize were 8, seven awards could wait and the next would
    // be dropped.
    if (m_queueDepth + 1 >= kQueueSize)
    {
        VANTO_ASSERT_MSG(false, "!\"Award queue out of bounds!\"");
        return;
    }
    m_awardQueue[GetIndex(m_queueDepth)] = award;
    ++m_queueDepth;
}

// Hides the banner at once, without a fade. The old pointers stay in the arrays, but with both
// counts at 0 they are not read.
void AwardMessageSystem::ForgetAwards()
{
    m_headIndex = 0;
    m_queueDepth = 0;
    m_displayCount = 0;
    m_displayTime = 0.0f;
    m_alpha = 0.0f;
}

Award* AwardMessageSystem::Pop()
{
    if (m_queueDepth == 0)
    {
        return nullptr;
    }
    Award* award = m_awardQueue[m_headIndex];
    // Wraps from the last slot to the first, which keeps the head inside the array.
    m_headIndex = (m_headIndex + 1) % kQueueSize;
    --m_queueDepth;
    return award;
}

// Developer keys on the front end's controller: Start with Two wins the first award not yet complete (quietly),
// Start with One resets them all. Not in the NTSC release program.
void AwardMessageSystem::DeveloperControls()
{
    if (CurrentEdition().laterCodeState)
    {
        return;
    }
    vantoPad::Pad* pad = vantoPad::PadManager::GetPad(0);
    if (pad == nullptr || !pad->IsHeld(vantoPad::Pad::kStart) || SaveGameManager::m_pInstance == nullptr)
    {
        return;
    }
    AwardsDb* db = static_cast<AwardsDb*>(SaveGameManager::m_pInstance->GetProperty(SaveGameManager::kAwardsDb));
    if (db == nullptr)
    {
        return;
    }
    if (pad->IsPressed(vantoPad::Pad::kTwo))
    {
        for (unsigned int i = 0; i < db->GetAwardCount(); ++i)
        {
            Award* award = db->GetAwardFromIndex(i);
            if (award != nullptr && !award->IsComplete())
            {
                award->Unlock();
                // Stops after one award, so each press wins a single one.
                break;
            }
        }
    }
    if (pad->IsPressed(vantoPad::Pad::kOne))
    {
        db->ResetToDefault();
    }
}

void AwardMessageSystem::Update(float seconds)
{
    // Runs ahead of the enabled test, so the keys work while messages are switched off.
    DeveloperControls();
    if (!m_enabled)
    {
        return;
    }
    // Awards that arrive while there is room join the current banner and renew its time. Those
    // beyond kMaxDisplayed stay queued until the displayed count returns to 0.
    while (m_queueDepth > 0 && m_displayCount < kMaxDisplayed)
    {
        m_displayAwards[m_displayCount++] = Pop();
        m_displayTime = kShowTime;
    }
    if (m_displayTime > 0.0f)
    {
        // Scaling by the elapsed time makes the fade independent of the frame rate: at a rate of
        // 2, a step of 0.1 seconds adds 0.2.
        m_alpha += kFadeRate * seconds;
        m_alpha = m_alpha > 1.0f ? 1.0f : m_alpha;
    }
    else
    {
        m_alpha -= kFadeRate * seconds;
        if (m_alpha < 0.0f)
        {
            m_alpha = 0.0f;
            // The displayed awards are dropped only once the fade has run out, because the text is
            // still drawn from them until then.
            m_displayCount = 0;
        }
    }
}

std::string AwardMessageSystem::BannerText() const
{
    char text[64];
    if (m_displayCount > 1)
    {
        // The count's format comes from the language file: checked before it is used.
        SaferPrintf(text, sizeof(text), "%d", Language::GetString(static_cast<int>(kCountTextId)), m_displayCount);
    }
    else if (m_displayCount == 1)
    {
        // The caption and name are passed as arguments, so a percent sign in them is harmless;
        // text beyond 63 characters is cut.
        std::snprintf(text, sizeof(text), "%s %s", Language::GetString(static_cast<int>(kCaptionId)),
                      m_displayAwards[0]->GetName().c_str());
    }
    else
    {
        text[0] = '\0';
    }
    return text;
}

void AwardMessageSystem::Draw() const
{
    // An exact comparison works because Update clamps the opacity to 0.
    if (m_alpha == 0.0f)
    {
        return;
    }
    CFont font(kDefaultFace, kFontSize);
    font.m_colour = 0xFFFFFFFF;
    const std::string text = BannerText();
    const float width = static_cast<float>(font.StringWidth(text.c_str()));
    // Left edge of the middle piece, which is as wide as the text: a width of 400 gives 853.5 -
    // 200 - 20 = 633.5. The left piece ends here and the right one starts at x + width.
    const float x = kScreenCentre - 0.5f * width - 20.0f;
    const float height = kTile * kGlobalScale;

    // The drawing colour is shared state, so it is saved here and put back after the banner.
    const unsigned int previous = vantoGlGetColor();
    vantoGlColor4f(1.0f, 1.0f, 1.0f, m_alpha);
    vantoGlSetTexture(m_textures[0]);
    vantoGlDrawNonRotatableSpriteTL(x - kTile * kGlobalScale, kBannerTop, 0.0f, kTile * kGlobalScale, height);
    vantoGlSetTexture(m_textures[1]);
    vantoGlDrawNonRotatableSpriteTL(x, kBannerTop, 0.0f, width, height);
    vantoGlSetTexture(m_textures[2]);
    vantoGlDrawNonRotatableSpriteTL(x + width, kBannerTop, 0.0f, 1.3f * kTile, height);
    // Printed after the three pieces so that the text lies on top of them.
    Print(font, kPrintCentreX, 0, static_cast<int>(kTextTop + kYPadding * kGlobalScale), static_cast<int>(kScreenWidth),
          static_cast<int>(height), text.c_str());
    vantoGlColor(previous);
}
