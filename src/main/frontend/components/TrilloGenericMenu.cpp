/*
 * Runs a menu of items that it owns, with selection by keys or by pointer. On entry the items are
 * linked to each other and to their scene nodes, activation refreshes the hit boxes and enables
 * the rollover sound, and each update then takes either the pointer path or the key path. Both
 * paths change the selection through SetSelectedItemNum, which moves the focus. The last hovered
 * index is recorded separately by SetLastHoveredItem, and it decides whether a selection counts as
 * new. Front end data shared beyond this menu says which of the two paths is in use.
 */
#include "main/frontend/components/TrilloGenericMenu.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/vantoGlScene/Node.h"
#include "libs/vantoGlScene/Text.h"
#include "libs/vantoGlScene/World.h"
#include "libs/vantoPad/Pad.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"

#include <cstdio>

namespace Frontend
{
namespace
{
glScene::Node* FindNode(glScene::World* world, const std::string& name)
{
    if (world == nullptr)
        return nullptr;
    return dynamic_cast<glScene::Node*>(glScene::CmpListFindByName(world->m_components, name));
}

// The hit box of a bound item, recomputed from where its node is now; an item whose node the screen's script never
// made (reported when the buttons were linked) has none.
void RefreshHitBox(glSceneButtonMenuItem& item)
{
    if (item.m_node)
        item.CalculateButtonExtents(*item.m_node, 1.0f, 1.0f);
}
}

TrilloGenericMenu::TrilloGenericMenu(const std::string& name) : m_name(name) {}

TrilloGenericMenu::~TrilloGenericMenu() { RemoveAllItems(); }

// Takes ownership: RemoveAllItems deletes the item. The default node name counts from one, so in a
// menu named Main the first item gets Main_button01 and the tenth Main_button10.
void TrilloGenericMenu::AddItem(MenuItem* item)
{
    m_items.push_back(item);
    const int n = GetNumItems();
    char name[256];
    std::snprintf(name, sizeof(name), n < 10 ? "%s_button0%d" : "%s_button%d", m_name.c_str(), n);
    m_itemNames.push_back(name);
}

// Stores a copy with no selection yet. The returned index is what an item's m_subButton refers to.
int TrilloGenericMenu::AddItemGroup(TrilloGenericSubMenu group)
{
    group.m_currentSelection = -1;
    m_itemGroups.push_back(group);
    return static_cast<int>(m_itemGroups.size()) - 1;
}

// Call this before OnEnter, because LinkButtons uses the name there to find the node and to build
// the script names.
void TrilloGenericMenu::SetButtonName(int i, const char* name)
{
    VANTO_ASSERT_MSG(IsValidIndex(i), "index < GetNumItems ()");
    if (IsValidIndex(i))
        m_itemNames[static_cast<size_t>(i)] = name;
}

void TrilloGenericMenu::SetInfoLayerName(int i, const char* name)
{
    if (MenuItem* item = GetMenuItem(i))
        item->SetInfoLayerName(name);
}

// Switches the whole menu to unique linking, not just this item. Otherwise LinkButtons would write
// its ring of neighbours over the ones set here.
void TrilloGenericMenu::SetButtonNavigation(int i, int up, int right, int down, int left)
{
    m_menuLinkType = kUniqueLinking;
    if (MenuItem* item = GetMenuItem(i))
        item->SetNeighborButtons(up, right, down, left);
}

void TrilloGenericMenu::RemoveAllItems()
{
    for (MenuItem* item : m_items)
        delete item;
    m_items.clear();
    // These point into the deleted items and must not outlive them.
    m_selected = nullptr;
    m_greyedOutSelectedItem = nullptr;
    m_prevSelectedItem = nullptr;
}

MenuItem* TrilloGenericMenu::GetMenuItem(int i) const
{
    VANTO_ASSERT_MSG(IsValidIndex(i), "index < GetNumItems ()");
    return IsValidIndex(i) ? m_items[static_cast<size_t>(i)] : nullptr;
}

bool TrilloGenericMenu::IsButtonDisabled(int i) const
{
    const MenuItem* item = GetMenuItem(i);
    return item != nullptr && !item->IsEnabled();
}

int TrilloGenericMenu::GetSelectedItemNum() const
{
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        if (m_items[i] == m_selected)
            return static_cast<int>(i);
    }
    return -1;
}

// Compares with m_lastHoveredItem rather than m_selected, so an item counts as new until
// SetLastHoveredItem records it. A negative index or the recorded one is turned down quietly; an
// index past the end is reported.
bool TrilloGenericMenu::IsNewSelection(int i, const char* missing) const
{
    if (i < 0 || i == m_lastHoveredItem)
        return false;
    if (i >= GetNumItems())
    {
        vantoPrintf("%s\n", missing);
        VANTO_ASSERT_MSG(false, "num < GetNumItems ()");
        return false;
    }
    return true;
}

void TrilloGenericMenu::SetSelectedItemNum(int i)
{
    if (!IsNewSelection(i, "Tried to select button which doesn't exist. Contact QZ!"))
        return;
    m_selected = m_items[static_cast<size_t>(i)];
    // Every other item is defocused, so at most one item keeps the focus whatever was lit before.
    for (MenuItem* item : m_items)
    {
        if (item == m_selected)
            item->Focus();
        else
            item->Defocus();
    }
    PlayNaviSound();
}

// Records a disabled item under the pointer without focus or sound. UpdateControls uses it to
// answer a released Go with the refusal sound.
void TrilloGenericMenu::SetGreyedOutSelectedItemNum(int i)
{
    if (!IsNewSelection(i, "Tried to selecta greyed out button which doesn't exist. Contact QZ!"))
        return;
    m_greyedOutSelectedItem = m_items[static_cast<size_t>(i)];
}

// Returns -1 both for an unknown group and for a group without a selection.
int TrilloGenericMenu::GetSubMenuFocus(int g) const
{
    if (g < 0 || g >= static_cast<int>(m_itemGroups.size()))
        return -1;
    return m_itemGroups[static_cast<size_t>(g)].m_currentSelection;
}

void TrilloGenericMenu::SetSubMenuFocus(int g, int i)
{
    VANTO_ASSERT(g >= 0 && g < static_cast<int>(m_itemGroups.size()));
    if (g >= 0 && g < static_cast<int>(m_itemGroups.size()))
        m_itemGroups[static_cast<size_t>(g)].m_currentSelection = i;
}

void TrilloGenericMenu::DisableItem(int i)
{
    if (MenuItem* item = GetMenuItem(i))
        item->Disable();
}

void TrilloGenericMenu::EnableItem(int i)
{
    if (MenuItem* item = GetMenuItem(i))
        item->Enable();
}

void TrilloGenericMenu::OnEnter(bool)
{
    m_held_Up_ButtonFor = m_held_Right_ButtonFor = m_held_Down_ButtonFor = m_held_Left_ButtonFor = 0.0f;
    if (!FEData().m_IsPointerOn && !m_items.empty())
    {
        // Set directly rather than through SetSelectedItemNum, so entering the menu plays no
        // rollover sound.
        m_selected = m_items[0];
        VANTO_ASSERT_MSG(m_selected, "(m_selected)");
        m_selected->Focus();
    }
    // With the pointer on, nothing is lit; the keys' first choice is still the first item (or whichever the screen
    // selects after this, which the pointer's first miss records).
    m_lastDpadSelectedItem = 0;
    m_enterTakesKeyboardItem = false;
    // With -1 here, the first selection of any item counts as new.
    m_lastHoveredItem = -1;
    m_backSoundEnabled = m_forwardSoundEnabled = m_exitSoundEnabled = true;
    m_transitioningBack = false;
    FEData().ClearMenuTexts();
    LinkButtons();
}

// The boxes taken in LinkButtons may be out of date if nodes have moved since entry, so they are
// computed again. From here on PlayNaviSound can be heard.
void TrilloGenericMenu::OnActive()
{
    for (MenuItem* item : m_items)
    {
        if (auto* button = dynamic_cast<glSceneButtonMenuItem*>(item))
            RefreshHitBox(*button);
    }
    m_Activated = true;
}

void TrilloGenericMenu::LinkButtons()
{
    m_SelectText = m_world
                       ? dynamic_cast<glScene::Text*>(glScene::CmpListFindByName(m_world->m_components, "SelectText"))
                       : nullptr;
    const int count = GetNumItems();
    // A single item would become its own neighbour, and unique linking must keep the table the
    // screen has set.
    if (count > 1 && m_menuLinkType != kUniqueLinking)
    {
        for (int i = 0; i < count; ++i)
        {
            // Adding count keeps the remainder from going negative. With four items, item 0 gets
            // previous 3 and next 1, and item 3 gets previous 2 and next 0, which closes the ring.
            const int previous = (i + count - 1) % count;
            const int next = (i + 1) % count;
            if (m_menuLinkType == kVerticalLinking)
                m_items[static_cast<size_t>(i)]->SetNeighborButtons(previous, -1, next, -1);
            else
                m_items[static_cast<size_t>(i)]->SetNeighborButtons(-1, next, -1, previous);
        }
    }
    // Items that are not scene buttons keep their neighbours but need no node. A button whose node
    // is missing still gets its script names and can be reached by keys, but has no box for the
    // pointer.
    for (int i = 0; i < count; ++i)
    {
        auto* button = dynamic_cast<glSceneButtonMenuItem*>(m_items[static_cast<size_t>(i)]);
        if (button == nullptr)
            continue;
        const std::string& name = m_itemNames[static_cast<size_t>(i)];
        glScene::Node* node = FindNode(m_world, name);
        // A damaged screen script leaves its buttons out: disc data, refused in every program, not a stop.
        if (node == nullptr)
            std::printf("scene: the menu's button '%s' is missing from its screen\n", name.c_str());
        button->SetName(name.c_str());
        button->m_node = node;
        if (node)
            button->CalculateButtonExtents(*node, 1.0f, 1.0f);
    }
}

void TrilloGenericMenu::Update(float dt)
{
    if (m_bEnableControls && m_focus)
        UpdateControls(dt);
}

// The cursor is hidden while hover is ignored, so key navigation hides it and a pointer hit on a
// new item brings it back.
void TrilloGenericMenu::SetIgnoringHover(bool ignore)
{
    m_isIgnoringHover = ignore;
    if (g_FE)
        g_FE->m_ShowCursor = !ignore;
}

// Follows the neighbour links in one direction to the next enabled item. In a vertical ring of
// four with item 1 disabled, down from item 0 tries 1, moves on to 2 and selects it.
void TrilloGenericMenu::MenuNavigation(int direction)
{
    const int current = GetSelectedItemNum();
    if (current < 0)
        return;
    const int currentGroup = m_selected->m_subButton;
    int next = m_selected->GetNeighborButton(direction);
    // The bound ends the walk when disabled items link to each other in a circle that does not
    // pass through the current item.
    for (int step = 0; step < GetNumItems(); ++step)
    {
        if (next < 0 || next == current)
            return;
        if (next >= GetNumItems())
            break;
        const int group = m_items[static_cast<size_t>(next)]->m_subButton;
        // Entering another group lands on that group's remembered selection instead of the
        // neighbour itself. If the group has none, the index is -1 and the move ends without a
        // change.
        if (group >= 0 && group != currentGroup && group < static_cast<int>(m_itemGroups.size()) &&
            m_itemGroups[static_cast<size_t>(group)].m_subMenuType != TrilloGenericSubMenu::kNoSelection)
            next = m_itemGroups[static_cast<size_t>(group)].m_currentSelection;
        if (!IsValidIndex(next))
            break;
        MenuItem* item = m_items[static_cast<size_t>(next)];
        if (item->IsEnabled())
        {
            SetSelectedItemNum(next);
            return;
        }
        // A disabled item is passed over by its own link in the same direction, not by the link of
        // the starting item.
        next = item->GetNeighborButton(direction);
    }
    // Only a neighbour table or a group focus that points nowhere gets here.
    VANTO_ASSERT_MSG(next < 0 || next == current, "(nextItemNum >= 0 && nextItemNum < (int) m_items.size())");
}

void TrilloGenericMenu::UpdateControls(float dt)
{
    vantoPad::Pad* pad = GetController();
    if (pad == nullptr)
        return;
    using P = vantoPad::Pad;
    FrontendData& data = FEData();
    // This has to come before the pointer test: it turns the pointer off, so the same press
    // continues into the key branch of this frame.
    if (data.m_IsPointerOn && pad->IsPressed(P::kUp | P::kDown | P::kLeft | P::kRight))
        LeavePointerMode();

    if (data.m_IsPointerOn)
    {
        // The flag lasts through the frame of the release and is dropped on a later frame, when Go
        // is neither held nor released.
        if (!pad->IsHeld(P::kGo) && !pad->IsReleased(P::kGo))
            m_enterTakesKeyboardItem = false;
        // Uses the selection left by the previous frame, since the pointer test comes afterwards.
        // A selected item takes precedence over a disabled one under the pointer.
        if (pad->IsReleased(P::kGo) && m_selected)
            PlaySelectSound();
        else if (pad->IsReleased(P::kGo) && m_greyedOutSelectedItem)
            PlayGreyedOutSelectSound();
        const bool onItem = IsPointerInsideControl();
        // Enter with the mouse resting off every item (or Go with the pointer off the screen) takes what the keys
        // would light first, and keeps it until the press is over, so that screens acting on the release see it.
        if (!onItem && m_greyedOutSelectedItem == nullptr && pad->IsPressed(P::kGo) &&
            (pad->WasGoPressedByKey() || !pad->IsPointingAtTV()))
        {
            m_enterTakesKeyboardItem = true;
            if (m_selected == nullptr)
                SelectKeyboardItem();
        }
        if (!onItem && m_selected && !m_enterTakesKeyboardItem)
        {
            // Remembers the item before the selection is cleared, so that KeyboardItem can return
            // to it when the keys are used next.
            m_lastDpadSelectedItem = GetSelectedItemNum();
            m_selected->Defocus();
            m_selected = nullptr;
        }
    }
    else if (m_bHandleControls)
    {
        UpdatePadNavigation(dt);
    }

    if (m_bHandleControls)
    {
        float* heldFor[kNumDirections] = {&m_held_Up_ButtonFor, &m_held_Right_ButtonFor, &m_held_Down_ButtonFor,
                                          &m_held_Left_ButtonFor};
        const int buttons[kNumDirections] = {P::kUp, P::kRight, P::kDown, P::kLeft};
        // A direction that is let go starts its repeat delay from zero next time. This runs in
        // pointer mode too, so no old time carries over into key navigation.
        for (int direction = 0; direction < kNumDirections; ++direction)
        {
            if (!pad->IsHeld(buttons[direction]))
                *heldFor[direction] = 0.0f;
        }
    }
    UpdateHoverRumble();
}

void TrilloGenericMenu::LeavePointerMode()
{
    FrontendData& data = FEData();
    data.m_IsPointerOn = false;
    data.m_PointerChangedThisFrame = true;
    data.m_PointerTimeAway = 0.0f;
    data.m_HasPointerBeenMovedAway = false;
    // The press that brings the keys back also moves on from there, as a player at a keyboard expects.
    SelectKeyboardItem();
}

// Prefers the last hovered item, then the last one left by the pointer if it is still enabled. An
// arrow gives way to the control it belongs to: if item 5 is an arrow for control 3, the result is
// 3. Without a usable item it returns -1.
int TrilloGenericMenu::KeyboardItem() const
{
    int index = m_lastHoveredItem;
    if (index == -1 && IsValidIndex(m_lastDpadSelectedItem) &&
        m_items[static_cast<size_t>(m_lastDpadSelectedItem)]->IsEnabled())
        index = m_lastDpadSelectedItem;
    if (!IsValidIndex(index))
        return -1;
    const MenuItem* item = m_items[static_cast<size_t>(index)];
    if (item->IsArrowButton() && IsValidIndex(item->GetArrowControl()))
        return item->GetArrowControl();
    return index;
}

// Sets m_selected alone, with no focus and no sound. After LeavePointerMode it serves as the
// starting point for MenuNavigation, which focuses the item it reaches; with no candidate the old
// selection stays.
void TrilloGenericMenu::SelectKeyboardItem()
{
    const int index = KeyboardItem();
    if (index >= 0)
        m_selected = m_items[static_cast<size_t>(index)];
}

// The caller has already checked that there is a controller. The entries refer to the menu's own
// held times, so changes to them last beyond this frame.
void TrilloGenericMenu::UpdatePadNavigation(float dt)
{
    using P = vantoPad::Pad;
    vantoPad::Pad* pad = GetController();
    struct Way
    {
        int button;
        int direction;
        float& heldFor;
    };
    // Up before down before right before left: one direction a frame.
    Way ways[kNumDirections] = {{P::kUp, kDirUp, m_held_Up_ButtonFor},
                                {P::kDown, kDirDown, m_held_Down_ButtonFor},
                                {P::kRight, kDirRight, m_held_Right_ButtonFor},
                                {P::kLeft, kDirLeft, m_held_Left_ButtonFor}};
    for (Way& way : ways)
    {
        // A fresh press moves at once and adds no held time; the wait for the first repeat begins
        // on the next frame.
        if (pad->IsPressed(way.button))
        {
            SetIgnoringHover(true);
            MenuNavigation(way.direction);
            return;
        }
        if (!pad->IsHeld(way.button))
            continue;
        // The time returns to zero after each repeat, so kRepeatAfter is the delay before the
        // first repeat and also the gap between later ones.
        if (way.heldFor > kRepeatAfter)
        {
            way.heldFor = 0.0f;
            SetIgnoringHover(true);
            MenuNavigation(way.direction);
        }
        else
        {
            way.heldFor += dt;
        }
        // A held direction ends the loop even when it did not move, so directions further down the
        // list wait until it is released.
        return;
    }
}

// A selection by pointer sets the counter to 0, and the short rumble comes on the kRumbleFrames-th
// call after that if the pointer has stayed on an enabled item. Leaving the items sets the counter
// to its end, which cancels a pending rumble.
void TrilloGenericMenu::UpdateHoverRumble()
{
    vantoPad::Pad* pad = GetController();
    if (!m_hoveredOnMenuitem)
    {
        m_frameCounterToRumble = kRumbleFrames;
        pad->StopRumble();
        return;
    }
    if (m_frameCounterToRumble < kRumbleFrames)
    {
        if (m_frameCounterToRumble == kRumbleFrames - 1)
            pad->Rumble_For(0.03f);
        ++m_frameCounterToRumble;
    }
    // Cleared each frame and set again by IsPointerInsideControl, so it holds only while the
    // pointer is found on an enabled item.
    m_hoveredOnMenuitem = false;
}

// Returns true for the first enabled button under the pointer, in item order. Besides testing, it
// updates the selection, the disabled item under the pointer, the hover count and the cursor, so
// it is meant to run once a frame.
bool TrilloGenericMenu::IsPointerInsideControl()
{
    if (GetController() == nullptr)
        return false;
    float x = 0.0f, y = 0.0f;
    const bool hasCursor = g_FE != nullptr && g_FE->GetCursorPos(x, y);
    const vantoMath::vector3 pointer(x, y, 0.0f);
    bool greyedOutUnderPointer = false;
    int missed = 0;
    for (int i = 0; i < GetNumItems(); ++i)
    {
        auto* button = dynamic_cast<glSceneButtonMenuItem*>(m_items[static_cast<size_t>(i)]);
        if (button == nullptr)
            continue;
        // The node may have moved since the last frame, and the box has to follow it before the
        // test.
        RefreshHitBox(*button);
        if (hasCursor && button->IsInside(pointer))
        {
            if (button->IsEnabled())
            {
                m_hoveredOnMenuitem = true;
                if (i == m_lastHoveredItem)
                {
                    m_numFramesHovered = 0;
                }
                else
                {
                    SetIgnoringHover(false);
                    if (button != m_selected)
                    {
                        // A new item must be hovered for a moment before it is selected: the first
                        // two frames raise the count to 1 and 2, and the third selects. A pointer
                        // that merely crosses an item therefore leaves the selection alone.
                        if (m_numFramesHovered < 2)
                        {
                            ++m_numFramesHovered;
                        }
                        else
                        {
                            SetSelectedItemNum(i);
                            m_frameCounterToRumble = 0;
                        }
                    }
                }
                // A disabled button found earlier in this pass stays recorded, even though an
                // enabled one is under the pointer as well.
                if (!greyedOutUnderPointer)
                    m_greyedOutSelectedItem = nullptr;
                return true;
            }
            // The search goes on after a disabled button, so an enabled one later in the list can
            // still be hit.
            SetGreyedOutSelectedItemNum(i);
            greyedOutUnderPointer = true;
        }
        ++missed;
    }
    if (!greyedOutUnderPointer)
        m_greyedOutSelectedItem = nullptr;
    // A disabled button under the pointer counts as missed too. With no enabled button hit, the
    // cursor is shown again and the hover count starts over.
    if (missed == GetNumItems() && m_lastHoveredItem != -1)
    {
        SetIgnoringHover(false);
        m_numFramesHovered = 0;
    }
    return false;
}

void TrilloGenericMenu::PlayNaviSound()
{
    // Selections made before OnActive, such as those a screen makes while it is being set up, stay
    // silent.
    if (m_Activated && g_FE)
        g_FE->PlaySound(m_RolloverSound);
}

void TrilloGenericMenu::PlaySelectSound()
{
    if (g_FE)
        g_FE->PlaySound(m_SelectSound);
}

void TrilloGenericMenu::PlayGreyedOutSelectSound()
{
    if (g_FE)
        g_FE->PlaySound(m_GreyedOutSelectSound);
}

// Only the selected item may be recorded. Once it is, IsNewSelection turns down further selections
// of it, and hovering over it resets the hover count.
void TrilloGenericMenu::SetLastHoveredItem(int i)
{
    VANTO_ASSERT(i == GetSelectedItemNum());
    m_lastHoveredItem = i;
}
}
