/*
 * Turns changes of a menu's selection into scene scripts on its buttons, and lines menu items and
 * scene nodes up with the layers of an animesh layout. Each active frame UpdateActive compares the
 * selected item with the last hovered one and sends the difference through ButtonAction, which
 * picks the scripts and runs them in the screen's world. ButtonActivate and CheckActiveInGroup
 * keep one focused item per button group, and DisableItem and EnableItem change an item's state
 * together with its look. OnActive places the items, so layers must be linked before it to take
 * effect then.
 */
#include "main/frontend/screens/TrilloGenericMenuScreen.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/vantoFormats/Crc32.h"
#include "libs/vantoGlScene/Node.h"
#include "libs/vantoGlScene/World.h"
#include "libs/vantoPad/Pad.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/utils/DampedSpring.h"

namespace Frontend
{
namespace
{
const float kTextFadeOmega = 20.0f;
const float kTextFadeStep = 1.0f / 60.0f;

// A world node placed at a layer's corners: vertex 2 the top left, vertex 1 the bottom right.
void PlaceAtLayer(glScene::World& world, TrilFXAnimeshScene& scene, const std::string& node, const std::string& layer)
{
    auto* target = dynamic_cast<glScene::Node*>(glScene::CmpListFindByName(world.m_components, node));
    // Layers are keyed by the CRC of their name. If the node or the layer cannot be found, the
    // node keeps the place it had.
    const auto path = scene.m_pathMap.find(Crc32StringA(layer.c_str()));
    if (target == nullptr || path == scene.m_pathMap.end() || path->second == nullptr)
        return;
    // With vertex 2 at (100, 50) and vertex 1 at (300, 90), the node goes to (100, 50) with size
    // (200, 40).
    const float(&v)[4][2] = path->second->m_vertexPos;
    target->SetPos(vantoMath::vector3(v[2][0], v[2][1], 0.0f));
    target->SetSize(vantoMath::vector3(v[1][0] - v[2][0], v[1][1] - v[2][1], 0.0f));
}
}

TrilloGenericMenuScreen::TrilloGenericMenuScreen(const std::string& name, const std::string& scriptName)
    : glScene_Screen(name, scriptName), m_menu(name)
{
    m_menu.m_parent = this;
}

void TrilloGenericMenuScreen::Update(float elapsed)
{
    // A fixed step: the fade takes as many frames at any frame time.
    DampedSpringStep(m_textAlpha, m_textAlphaState, m_targetAlpha, kTextFadeOmega, kTextFadeStep);
    glScene_Screen::Update(elapsed);
}

void TrilloGenericMenuScreen::UpdateActive(float elapsed)
{
    glScene_Screen::UpdateActive(elapsed);
    // The menu is updated first so that the selection read below is this frame's.
    m_menu.Update(elapsed);
    if (!m_menu.m_bEnableControls)
        return;
    const bool pointerOn = FEData().m_IsPointerOn;
    const int count = m_menu.GetNumItems();
    const int sel = m_menu.GetSelectedItemNum();
    const int last = m_menu.LastHoveredItem();
    const bool selValid = sel >= 0 && sel < count;
    if (last != sel)
    {
        if (last >= 0 && last < count)
        {
            // Disabled arrows are included, so none stays lit from before. The new selection is
            // left out: when the focus moves from a control onto one of its own arrows, that arrow
            // is about to be hovered.
            ActOnArrowsOf(last, kButtonUnhover, false, sel);
            // With the pad the arrow of the selected control stays lit.
            if (!(IsArrowOf(last, sel) && !pointerOn))
                ButtonAction(kButtonUnhover, last);
        }
        // Recorded even when nothing valid is selected, so each change plays its scripts once and
        // not on every frame.
        m_menu.SetLastHoveredItem(sel);
        if (selValid)
        {
            if (!pointerOn)
                ActOnArrowsOf(sel, kButtonHover, true);
            ButtonAction(kButtonHover, sel);
        }
    }
    else if (FEData().m_PointerChangedThisFrame && sel >= 0)
    {
        // With the pad a control's arrows light with it; with the pointer each arrow lights only under it.
        ActOnArrowsOf(sel, pointerOn ? kButtonUnhover : kButtonHover, true);
    }
    // Acts on release of the button, not on the press, and plays only the item's click script.
    vantoPad::Pad* pad = GetController();
    if (pad != nullptr && pad->IsReleased(vantoPad::Pad::kGo) && selValid)
        ButtonAction(kButtonClick, sel);
}

void TrilloGenericMenuScreen::OnEnter()
{
    // The text starts invisible at each entry; the fade towards 1 begins when OnActive sets the
    // target.
    m_textAlpha = 0.0f;
    glScene_Screen::OnEnter();
    m_menu.m_bEnableControls = true;
}

void TrilloGenericMenuScreen::OnExit()
{
    m_targetAlpha = 0.0f;
    m_textAlphaState = 0.0f;
    // A pop-up's world stays for its owner to show it again.
    if (m_PopUpScreen)
        return;
    glScene_Screen::OnExit();
    // Reached only by full screens, so a pop-up is never recorded as the last menu screen.
    if (g_FE)
        g_FE->m_lastMenuScreen = this;
}

void TrilloGenericMenuScreen::OnActive()
{
    m_targetAlpha = 1.0f;
    // The spring's carried state is cleared so that the new fade does not inherit anything from
    // the one before.
    m_textAlphaState = 0.0f;
    m_menu.OnActive();
    m_menu.m_bEnableControls = true;
    glScene_Screen::OnActive();
    PositionItemsBasedOnAnimeshLayer();
}

void TrilloGenericMenuScreen::OnDeactive()
{
    m_menu.OnDeactive();
    m_menu.m_bEnableControls = false;
    // The scene screen's deactivation also empties the frame title and the button prompts.
    glScene_Screen::OnDeactive();
}

// Stopping first matters because RunScript appends without looking for an existing entry, so a
// script still running would be listed twice. Needs a world; ButtonAction checks for one before
// coming here.
void TrilloGenericMenuScreen::RestartScript(const std::string& script)
{
    StopScriptIfRunning(script);
    m_worldHelper.RunGlSceneScript(script);
}

void TrilloGenericMenuScreen::StopScriptIfRunning(const std::string& script)
{
    if (m_worldHelper.IsRunningScript(script))
        m_worldHelper.StopGlSceneScript(script);
}

// Plays the scripts for one action on one item; items that are not scene buttons are ignored. Most
// actions have an opposite, whose script is stopped first so that the two do not work on the same
// button at once.
void TrilloGenericMenuScreen::ButtonAction(buttonAction action, int item)
{
    auto* button = dynamic_cast<glSceneButtonMenuItem*>(m_menu.GetMenuItem(item));
    if (button == nullptr || m_worldHelper.m_world == nullptr)
        return;
    using S = glSceneButtonMenuItem;
    const bool isSelected = m_menu.GetSelectedItemNum() == item;
    const int group = button->m_subButton;
    const bool inGroup = group >= 0;
    const bool isGroupFocus = inGroup && m_menu.GetSubMenuFocus(group) == item;
    // A disabled item may not remain its group's focus, so it is deactivated first and the group
    // is left at -1, meaning no focus. The nested call is a different action and goes no deeper.
    // CheckActiveInGroup can then choose a successor.
    if (action == kButtonDisable && isGroupFocus)
    {
        ButtonAction(kButtonDeactivate, item);
        m_menu.SetSubMenuFocus(group, -1);
    }
    switch (action)
    {
    case kButtonClick:
        RestartScript(button->GetScript(S::kClickScript));
        break;
    case kButtonEnable:
        StopScriptIfRunning(button->GetScript(S::kDisableScript));
        RestartScript(button->GetScript(S::kEnableScript));
        break;
    case kButtonDisable:
        StopScriptIfRunning(button->GetScript(S::kEnableScript));
        RestartScript(button->GetScript(S::kDisableScript));
        break;
    case kButtonHover:
        StopScriptIfRunning(button->GetScript(S::kUnhoverScript));
        RestartScript(button->GetScript(S::kHoverScript));
        // The focused item of a group has a hover look of its own, played on top of the plain one.
        if (isGroupFocus)
            RestartScript(button->GetScript(S::kHoverActivatedScript));
        break;
    case kButtonUnhover:
        StopScriptIfRunning(button->GetScript(S::kHoverScript));
        RestartScript(button->GetScript(S::kUnhoverScript));
        if (inGroup)
        {
            StopScriptIfRunning(button->GetScript(S::kHoverActivatedScript));
            RestartScript(button->GetScript(S::kUnhoverActivatedScript));
        }
        break;
    case kButtonActivate:
        StopScriptIfRunning(button->GetScript(S::kDeactivateScript));
        RestartScript(button->GetScript(S::kActivateScript));
        // The item is already under the selection, so no hover action will follow to give it the
        // activated hover look.
        if (isSelected)
            RestartScript(button->GetScript(S::kHoverActivatedScript));
        break;
    case kButtonDeactivate:
        StopScriptIfRunning(button->GetScript(S::kActivateScript));
        RestartScript(button->GetScript(S::kDeactivateScript));
        if (inGroup)
            RestartScript(button->GetScript(S::kUnhoverActivatedScript));
        break;
    default:
        vantoPrintf("Unrecognised button action.\n");
        VANTO_ASSERT(false);
        break;
    }
}

// Makes the item the only active one of its group, which it must belong to. With item 4 focused,
// activating 6 deactivates 4, activates 6 and stores 6 as the focus. Activating the focused item
// again replays its script without a deactivation.
void TrilloGenericMenuScreen::ButtonActivate(int item)
{
    if (item < 0)
        return;
    const MenuItem* menuItem = m_menu.GetMenuItem(item);
    if (menuItem == nullptr)
        return;
    const int group = menuItem->m_subButton;
    VANTO_ASSERT(group >= 0);
    const int focused = m_menu.GetSubMenuFocus(group);
    if (focused >= 0 && focused != item)
        ButtonAction(kButtonDeactivate, focused);
    ButtonAction(kButtonActivate, item);
    m_menu.SetSubMenuFocus(group, item);
}

// Gives a group without a focus its first enabled item in menu order, with both the click and
// activate scripts. With members 2, 3 and 4 and item 2 disabled, item 3 is chosen. If none is
// enabled the focus stays -1 and a message is printed.
void TrilloGenericMenuScreen::CheckActiveInGroup(int group)
{
    if (m_menu.GetSubMenuFocus(group) != -1)
        return;
    for (int i = 0; i < m_menu.GetNumItems(); ++i)
    {
        const MenuItem* item = m_menu.GetMenuItem(i);
        if (item->m_subButton != group || !item->IsEnabled())
            continue;
        ButtonAction(kButtonClick, i);
        ButtonAction(kButtonActivate, i);
        m_menu.SetSubMenuFocus(group, i);
        return;
    }
    vantoPrintf("Not good, you just disabled a whole submenu. (QZ)\n");
}

void TrilloGenericMenuScreen::DisableItem(int item)
{
    if (m_menu.GetMenuItem(item) == nullptr || m_menu.IsButtonDisabled(item))
        return;
    // With the pad the arrows of the selected control are lit, so this one is put out before its
    // disable script plays.
    if (IsArrowOf(item, m_menu.GetSelectedItemNum()) && !FEData().m_IsPointerOn)
        ButtonAction(kButtonUnhover, item);
    m_menu.DisableItem(item);
    ButtonAction(kButtonDisable, item);
}

void TrilloGenericMenuScreen::EnableItem(int item)
{
    if (m_menu.GetMenuItem(item) == nullptr || !m_menu.IsButtonDisabled(item))
        return;
    // UpdateActive lights arrows only when the selection or the input device changes, so an arrow
    // enabled while its control is already selected has to be lit here.
    if (IsArrowOf(item, m_menu.GetSelectedItemNum()) && !FEData().m_IsPointerOn)
        ButtonAction(kButtonHover, item);
    m_menu.EnableItem(item);
    ButtonAction(kButtonEnable, item);
}

void TrilloGenericMenuScreen::TransitionTo(const std::string& screen, bool left)
{
    // Scripts still going are brought to their end before the screen changes. The check is needed
    // because StopAllSceneScripts uses the world directly.
    if (m_worldHelper.m_world)
        m_worldHelper.StopAllSceneScripts();
    Screen::TransitionTo(screen, left);
}

void TrilloGenericMenuScreen::linkTextNodeToAnimeshLayer(const std::string& node, const std::string& layer)
{
    // The two lists are parallel: entry i of one belongs to entry i of the other, so they must
    // grow together. Linking a node twice leaves it at the later layer, which is applied last.
    m_textNodeList.push_back(node);
    m_textLayerList.push_back(layer);
}

void TrilloGenericMenuScreen::linkImageNodeToAnimeshLayer(const std::string& node, const std::string& layer)
{
    m_imageNodeList.push_back(node);
    m_imageLayerList.push_back(layer);
}

void TrilloGenericMenuScreen::PositionItemsBasedOnAnimeshLayer()
{
    TrilFXManager* fx = TRIL_TrilFXManager();
    // Without the effects manager or the layout scene, everything keeps its current position.
    TrilFXAnimeshScene* scene = fx ? fx->GetAnimesh(GetAnimeshName(kLayout)) : nullptr;
    if (scene == nullptr)
        return;
    for (MenuItem* item : m_menu.m_items)
    {
        // A button the screen's script never made was reported when the menu was linked; it has nothing to place.
        auto* button = dynamic_cast<glSceneButtonMenuItem*>(item);
        if (button == nullptr || button->m_node != nullptr)
            item->SetPositionItemsBasedOnAnimeshLayer(scene);
    }
    glScene::World* world = m_worldHelper.m_world;
    if (world == nullptr)
        return;
    for (size_t i = 0; i < m_textNodeList.size(); ++i)
        PlaceAtLayer(*world, *scene, m_textNodeList[i], m_textLayerList[i]);
    for (size_t i = 0; i < m_imageNodeList.size(); ++i)
        PlaceAtLayer(*world, *scene, m_imageNodeList[i], m_imageLayerList[i]);
}

void TrilloGenericMenuScreen::PlayEffectAtCenterOfAnimeshLayer(const std::string& layer, const std::string& effect)
{
    TrilFXManager* fx = TRIL_TrilFXManager();
    TrilFXAnimeshScene* scene = fx ? fx->GetAnimesh(GetAnimeshName(kLayout)) : nullptr;
    if (scene == nullptr)
        return;
    const auto path = scene->m_pathMap.find(Crc32StringA(layer.c_str()));
    if (path == scene->m_pathMap.end() || path->second == nullptr)
        return;
    // Corners 1 and 2 lie across the layer from each other.
    const float(&corner)[4][2] = path->second->m_vertexPos;
    // Halfway between the two corners: with corner 1 at (300, 90) and corner 2 at (100, 50), the
    // centre is (200, 70).
    const vantoMath::vector3 centre(corner[1][0] - (corner[1][0] - corner[2][0]) * 0.5f,
                                    corner[1][1] - (corner[1][1] - corner[2][1]) * 0.5f, 0.0f);
    fx->CreateParticleEffect(effect.c_str(), centre);
}

bool TrilloGenericMenuScreen::IsArrowOf(int item, int control) const
{
    // Callers pass the selected item as `control`, which may be negative; that matches no arrow.
    if (item < 0 || item >= m_menu.GetNumItems() || control < 0)
        return false;
    const MenuItem* menuItem = m_menu.m_items[static_cast<size_t>(item)];
    return menuItem->IsArrowButton() && menuItem->GetArrowControl() == control;
}

// Searches the whole menu, so a control's arrows may stand anywhere in the item order.
// `enabledOnly` passes over disabled arrows, and `except` spares one item.
void TrilloGenericMenuScreen::ActOnArrowsOf(int control, buttonAction action, bool enabledOnly, int except)
{
    for (int i = 0; i < m_menu.GetNumItems(); ++i)
    {
        if (i == except || !IsArrowOf(i, control))
            continue;
        if (enabledOnly && m_menu.IsButtonDisabled(i))
            continue;
        ButtonAction(action, i);
    }
}
}
