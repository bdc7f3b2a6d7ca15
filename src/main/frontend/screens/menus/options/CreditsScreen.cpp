/*
 * Scrolls the credits past as one endless column, at a speed that the pad or the page itself sets.
 * FillinCredits turns the texts of the credits files into groups, and OnEnter lays them out for a
 * first pass. UpdateInput picks m_speed; UpdateActive hands it to the groups and takes the same
 * distance off m_height, which is what is left of the pass. When m_height leaves the range 0 to
 * m_MaxHeight, the groups are laid out again at the other end.
 */
#include "main/frontend/screens/menus/options/CreditsScreen.h"

#include "libs/vantoPad/Pad.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/menus/options/CreditsFile.h"
#include "main/utils/Language.h"

namespace Frontend
{
namespace
{
// Groups start below the window and leave above it; a whole pass also scrolls this far past the last group.
const float kStartY = 770.0f;
const float kGroupGap = 60.0f;
// A stick pushed past this leads the manual speed; the d-pad alone gives the full speed.
const float kStickDeadZone = 0.3f;
// At full tilt the push is 1 - 0.3 = 0.7, and 0.7² times this is 1. It follows from
// kStickDeadZone, so the two change together.
const float kStickScale = 2.0408163f; // 1 / 0.7²: the stick's travel past the dead zone, squared, to 0..1
const int kSelectPrompt = static_cast<int>(0xc71deaabu);
const int kBackPrompt = 0x12b24e13;
}

CreditsScreen::CreditsScreen() : TrilloGenericMenuScreen("Credits", "scripts/credits.lua")
{
    m_menu.AddItem(new glSceneButtonMenuItem());
    m_menu.SetButtonName(0, "Back");
    m_menu.SetInfoLayerName(0, "Back_Button");
    m_menu.SetSelectedItemNum(0);
    SetAnimeshSet("Page");
    m_transitionOnTime = 0.0f;
    m_transitionOffTime = 0.4f;
}

CreditsScreen::~CreditsScreen() { EmptyCredits(); }

void CreditsScreen::SetAnimeshTransitionTimes()
{
    m_transitionOnTime = 0.0f;
    m_transitionOffTime = 0.4f;
}

// Leaves the groups without the spacing of a pass: OnEnter gives them that through RestartCredits,
// so the texts can be filled in well before.
void CreditsScreen::FillinCredits()
{
    std::vector<CreditGroupText> groups;
    for (const char* file : kCreditsFiles)
        LoadLuaCredits(file, groups);
    for (const CreditGroupText& group : groups)
        AddCreditGroupHeading(group.heading, group.lines);
}

void CreditsScreen::AddCreditGroupHeading(const std::string& heading, const std::vector<std::string>& lines)
{
    auto group = std::make_unique<CreditGroupHeadingText>();
    group->SetHeading(heading);
    for (const std::string& line : lines)
        group->AddTextDescription(line);
    // A provisional place without kGroupGap: RestartCredits sets the groups of m_type 0 anew. It
    // has to be set before the move below, which leaves `group` null.
    group->m_position = m_position;
    m_position.SetY(m_position.GetY() + group->m_height);
    m_credits.push_back(std::move(group));
}

void CreditsScreen::EmptyCredits() { m_credits.clear(); }

// Stacks the groups of m_type 0 from kStartY on and adds up the length of a pass. Two groups 100
// and 200 high land at 770 and 930, and m_height becomes 160 + 260 + 770 = 1190.
void CreditsScreen::RestartCredits()
{
    m_height = 0.0f;
    m_position = vantoMath::vector3(0.0f, kStartY, 0.0f);
    for (const std::unique_ptr<ICreditGroup>& group : m_credits)
    {
        if (group->m_type != 0)
            continue;
        group->m_position = m_position;
        m_position.SetY(m_position.GetY() + kGroupGap + group->m_height);
        m_height += kGroupGap + group->m_height;
    }
    m_height += kStartY;
    m_MaxHeight = m_height;
}

// Lifts the fresh layout by a whole pass: groups 100 and 200 high go from 770 and 930 to -420 and
// -260. m_height is 0 as nothing is left to scroll forwards; scrolling back makes it grow.
void CreditsScreen::RestartCreditsAtEnd()
{
    RestartCredits();
    for (const std::unique_ptr<ICreditGroup>& group : m_credits)
    {
        if (group->m_type == 0)
            group->m_position.SetY(group->m_position.GetY() - m_MaxHeight);
    }
    m_height = 0.0f;
}

void CreditsScreen::OnEnter()
{
    TrilloGenericMenuScreen::OnEnter();
    m_state = Mode_Auto_Scrolling;
    m_noInputFor = 10.0f;
    m_speed = 0.0f;
    m_menu.m_world = m_worldHelper.m_world;
    m_menu.OnEnter(true);
    g_FE->m_bRender30FPS = true;
    g_FE->m_background.EnableVideoThreadDecode(false);
    FEData().m_tlm_button[0] = Language::GetString(kSelectPrompt);
    FEData().m_tlm_button[1] = Language::GetString(kBackPrompt);
    RestartCredits();
}

void CreditsScreen::OnExit()
{
    g_FE->SetAllCursorsHidden(false);
    TrilloGenericMenuScreen::OnExit();
    m_menu.OnExit();
    g_FE->m_bRender30FPS = false;
    // The background video plays on as it was; naming no video here would only have it look for a file called "".
    g_FE->m_background.EnableVideoThreadDecode(true);
}

void CreditsScreen::UpdateInput()
{
    vantoPad::Pad* pad = GetController();
    if (pad == nullptr)
        return;
    using P = vantoPad::Pad;
    if ((pad->IsReleased(P::kGo) && m_menu.GetSelectedItemNum() == 0) || pad->IsReleased(P::kBack))
    {
        g_FE->PlaySound(kSoundGoBack);
        TransitionTo("OptionsMenu", true);
        return;
    }
    const bool up = pad->IsPressed(P::kUp) || pad->IsHeld(P::kUp);
    const bool down = !up && (pad->IsPressed(P::kDown) || pad->IsHeld(P::kDown));
    if (up || down)
    {
        m_state = Mode_Manual_Scrolling;
        m_noInputFor = 0.0f;
        m_speed =
            CreditsManualSpeed(up, pad->GetAxisValue(P::kLeftStick, P::kYAxis), m_autoSpeed * m_scrollSpeedIncrease);
    }
    else
    {
        // After a manual scroll the credits stand still until UpdateActive has counted
        // m_creditsPause and set the mode back to automatic.
        m_speed = m_state == Mode_Manual_Scrolling ? 0.0f : m_autoSpeed;
    }
}

// A stick short of the dead zone's edge gives the full speed. Past it the push is squared for fine
// control: at 0.65 with a fastest of 400, 0.35² * 2.0408 * 400 is about 100. Backwards mirrors
// this with negative speeds.
float CreditsManualSpeed(bool backwards, float stick, float fastest)
{
    if (backwards)
    {
        const float push = stick + kStickDeadZone;
        return stick < -kStickDeadZone ? -(push * push * kStickScale * fastest) : -fastest;
    }
    const float push = stick - kStickDeadZone;
    return stick > kStickDeadZone ? push * push * kStickScale * fastest : fastest;
}

void CreditsScreen::UpdateActive(float elapsed)
{
    TrilloGenericMenuScreen::UpdateActive(elapsed);
    for (const std::unique_ptr<ICreditGroup>& group : m_credits)
        group->Update(elapsed, m_speed);
    // A backward speed is negative and so lengthens what is left. RestartCredits leaves m_height
    // equal to m_MaxHeight, which the strict test below does not catch, so one wrap cannot set off
    // the other.
    m_height -= m_speed * elapsed;
    if (m_height < 0.0f)
        RestartCredits();
    if (m_height > m_MaxHeight)
        RestartCreditsAtEnd();
    if (m_state != Mode_Manual_Scrolling)
        return;
    if (m_noInputFor < m_creditsPause)
        m_noInputFor += elapsed;
    else
        m_state = Mode_Auto_Scrolling;
}

void CreditsScreen::Draw()
{
    g_FE->m_screens.FadeBackBufferToColour(static_cast<unsigned int>(GetTransitionPos() * 255.0f * 0.25f), 255);
    const float textAlpha =
        IsTransitioningOff() ? CreditSmoothStep(1.0f - static_cast<float>(GetTransitionAlpha()) / 255.0f) : 1.0f;
    for (const std::unique_ptr<ICreditGroup>& group : m_credits)
        group->Render(textAlpha);
    glScene_Screen::Draw();
}
}
