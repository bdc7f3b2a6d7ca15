/*
 * Steps the picture size and shows it while the choice is still open. m_screenSize holds the
 * unsaved step: UpdateInput changes it through IncreaseSizeVar or DecreaseSizeVar, and if that
 * succeeds ShowStep brings the number, picture and arrows into line. The saved property stays
 * untouched until SaveSetting, which is what lets CancelSetting undo a visit by reading it again.
 * Confirm, Back and B each call one of these two before Leave.
 */
#include "main/frontend/screens/menus/options/ScreenScale.h"

#include "libs/vantoGlScene/Text.h"
#include "libs/vantoPad/Pad.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/screens/menus/SongSelect/SceneText.h"
#include "main/frontend/screens/menus/options/OptionSettings.h"
#include "main/frontend/screens/menus/options/ValueControlPage.h"
#include "main/gfx/vgl_interface.h"
#include "main/savegame/MemCard.h"
#include "main/utils/Language.h"

#include <algorithm>
#include <string>

namespace Frontend
{
namespace
{
const int kTitle = static_cast<int>(0xe51b147e);
const int kConfirmPrompt = 0x553ff494;
const int kBackPrompt = 0x12b24e13;
const char kSizeText[] = "ScreenSize1_Text";
const float kSizeTextSize = 100.0f;

// Clamped here so that the rest of the page can count on 1 to 5: a saved 0 becomes 1, a saved 9
// becomes 5, and with no save data the fallback gives full size.
int SavedSize()
{
    return std::min(
        std::max(SavedSetting(SaveGameManager::kScreenSizeEnum, ScreenScale::kFullSize), ScreenScale::kSmallest),
        ScreenScale::kFullSize);
}
}

ScreenScale::ScreenScale() : TrilloGenericMenuScreen("ScreenScale", "scripts/ScreenScale.lua")
{
    AddValueControlItems(m_menu, "ScreenSizeSelect");
    linkTextNodeToAnimeshLayer(kSizeText, kSizeText);
}

void ScreenScale::OnEnter()
{
    TrilloGenericMenuScreen::OnEnter();
    m_menu.m_world = m_worldHelper.m_world;
    m_menu.OnEnter(true);
    g_FE->SetDrawBackground(true);
    g_FE->PlaySound(kSoundOptionsBlueBoxAppear);
    // Read before the number and the arrow limits below, which are both worked out from it. The
    // picture itself isn't set here; ShowStep and CancelSetting do that.
    m_screenSize = SavedSize();
    FrontendData& fe = FEData();
    fe.m_tlm_title = Language::GetString(kTitle);
    fe.m_tlm_button[0] = Language::GetString(kConfirmPrompt);
    fe.m_tlm_button[1] = Language::GetString(kBackPrompt);
    SetScreenSizeNumText(m_screenSize);
    m_menu.SetSelectedItemNum(kBack);
    ShowArrowLimits(*this, kLeftArrow, kRightArrow, m_screenSize == kSmallest, m_screenSize == kFullSize, true);
}

void ScreenScale::OnDeactive()
{
    g_FE->PlaySound(kSoundOptionsBlueBoxVanish);
    TrilloGenericMenuScreen::OnDeactive();
}

void ScreenScale::OnExit()
{
    TrilloGenericMenuScreen::OnExit();
    m_menu.OnExit();
    g_FE->SetDrawBackground(true);
}

// From 4 this gives 5 and true; from 5 it gives false. Testing with >= instead of == also pulls a
// value beyond the end back to 5.
bool ScreenScale::IncreaseSizeVar()
{
    if (m_screenSize >= kFullSize)
    {
        m_screenSize = kFullSize;
        return false;
    }
    ++m_screenSize;
    return true;
}

bool ScreenScale::DecreaseSizeVar()
{
    if (m_screenSize <= kSmallest)
    {
        m_screenSize = kSmallest;
        return false;
    }
    --m_screenSize;
    return true;
}

void ScreenScale::UpdateArrowButtons()
{
    ShowArrowLimits(*this, kLeftArrow, kRightArrow, m_screenSize == kSmallest, m_screenSize == kFullSize, false);
}

void ScreenScale::SaveSetting()
{
    // The property has to be updated first, or the auto-save would write the old step.
    StoreSetting(SaveGameManager::kScreenSizeEnum, m_screenSize);
    AutoSave::Save();
}

void ScreenScale::CancelSetting()
{
    m_screenSize = SavedSize();
    // Steps count from 1 but SetScreenSizeGL is given them from 0, so step 5 goes in as 4.
    SetScreenSizeGL(m_screenSize - 1);
}

void ScreenScale::SetScreenSizeNumText(int n)
{
    glScene::Text* text = FindSceneText(m_worldHelper.m_world, kSizeText);
    if (text == nullptr)
        return;
    text->m_text = std::to_string(n);
    text->m_fontSize = kSizeTextSize;
}

void ScreenScale::Leave() { TransitionTo("OptionsMenu", true); }

// Call it after m_screenSize has changed; the argument only picks the sound.
void ScreenScale::ShowStep(bool up)
{
    SetScreenSizeNumText(m_screenSize);
    SetScreenSizeGL(m_screenSize - 1);
    // The step's own sound again as it lands (a step down used to end on the rising one).
    g_FE->PlaySound(up ? kSoundArrowUp : kSoundArrowDown);
    UpdateArrowButtons();
}

void ScreenScale::UpdateInput()
{
    vantoPad::Pad* pad = GetController();
    if (pad == nullptr)
        return;
    using P = vantoPad::Pad;
    const int selected = m_menu.GetSelectedItemNum();
    // Both stay false when a step fails at an end, so ShowStep is skipped and the number, picture
    // and landing sound are left alone.
    bool changed = false;
    bool up = false;
    if (pad->IsPressed(P::kGo))
    {
        switch (selected)
        {
        case kConfirm:
            g_FE->PlaySound(kSoundSelect);
            SaveSetting();
            Leave();
            return;
        case kBack:
            g_FE->PlaySound(kSoundGoBack);
            CancelSetting();
            Leave();
            return;
        case kLeftArrow:
            g_FE->PlaySound(kSoundArrowDown);
            ButtonAction(kButtonClick, kLeftArrow);
            changed = DecreaseSizeVar();
            break;
        case kRightArrow:
            g_FE->PlaySound(kSoundArrowUp);
            ButtonAction(kButtonClick, kRightArrow);
            changed = up = IncreaseSizeVar();
            break;
        default:
            break;
        }
    }
    else if (pad->IsPressed(P::kLeft))
    {
        // The cross pad steps only from the size control; an arrow greyed at its end answers with
        // the disabled sound and no step.
        if (selected == kSizeControl && m_menu.IsButtonDisabled(kLeftArrow))
        {
            g_FE->PlaySound(kSoundDisabledArrowOrButton);
        }
        else if (selected == kSizeControl)
        {
            changed = DecreaseSizeVar();
            g_FE->PlaySound(kSoundArrowDown);
            ButtonAction(kButtonClick, kLeftArrow);
        }
    }
    else if (pad->IsPressed(P::kRight))
    {
        if (selected == kSizeControl && m_menu.IsButtonDisabled(kRightArrow))
        {
            g_FE->PlaySound(kSoundDisabledArrowOrButton);
        }
        else if (selected == kSizeControl)
        {
            ButtonAction(kButtonClick, kRightArrow);
            g_FE->PlaySound(kSoundArrowUp);
            changed = up = IncreaseSizeVar();
        }
    }
    else if (pad->IsReleased(P::kBack))
    {
        CancelSetting();
        Leave();
        return;
    }
    if (changed)
        ShowStep(up);
}
}
