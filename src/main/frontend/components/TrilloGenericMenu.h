#pragma once

#include "main/frontend/FrontEndSounds.h"

#include <string>
#include <vector>

namespace glScene
{
class Text;
class World;
}

namespace Frontend
{
class MenuItem;
class glSceneButtonMenuItem;
class TrilloGenericMenuScreen;

// A radio-button group of items: entering it by the cross pad lands on its focused member.
struct TrilloGenericSubMenu
{
    enum SubMenuType
    {
        kActiveSelection = 0,
        kDefaultSelection = 1,
        kNoSelection = 2,
        kSubMenuTypes = 3
    };

    SubMenuType m_subMenuType = kActiveSelection;
    int m_currentSelection = -1;
};

// The button list of a menu screen. It binds its items to nodes of the screen's scene world by name, keeps one
// selected, moves the selection by the cross pad (neighbours, groups, disabled items skipped, held repeat) or by the
// pointer (hit test, settle delay, hover rumble) and plays the navigation sounds. The screen turns selection changes
// into button scripts.
class TrilloGenericMenu
{
public:
    enum LinkingMethods
    {
        kHorizontalLinking = 0,
        kVerticalLinking = 1,
        kUniqueLinking = 2,
        kNumLinkTypes = 3
    };
    enum Direction
    {
        kDirUp = 0,
        kDirRight = 1,
        kDirDown = 2,
        kDirLeft = 3,
        kNumDirections = 4
    };
    // Held this long, a direction steps again.
    static constexpr float kRepeatAfter = 0.35f;
    static constexpr int kRumbleFrames = 4;

    explicit TrilloGenericMenu(const std::string& name);
    virtual ~TrilloGenericMenu();
    TrilloGenericMenu(const TrilloGenericMenu&) = delete;
    TrilloGenericMenu& operator=(const TrilloGenericMenu&) = delete;

    // The menu owns the item from now on.
    void AddItem(MenuItem* item);
    int AddItemGroup(TrilloGenericSubMenu group);
    void SetButtonName(int i, const char* name);
    void SetInfoLayerName(int i, const char* name);
    void SetButtonNavigation(int i, int up, int right, int down, int left);
    void RemoveAllItems();

    int GetNumItems() const { return static_cast<int>(m_items.size()); }
    MenuItem* GetMenuItem(int i) const;
    bool IsButtonDisabled(int i) const;
    int GetSelectedItemNum() const;
    void SetSelectedItemNum(int i);
    void SetGreyedOutSelectedItemNum(int i);
    int GetSubMenuFocus(int g) const;
    void SetSubMenuFocus(int g, int i);
    void DisableItem(int i);
    void EnableItem(int i);

    void OnEnter(bool selectDefault);
    void OnActive();
    void OnDeactive() { m_Activated = false; }
    void OnExit() { m_prevSelectedItem = nullptr; }
    void LinkButtons();
    void Update(float dt);
    void SetIgnoringHover(bool ignore);
    void MenuNavigation(int direction);
    bool IsPointerInsideControl();
    void PlayNaviSound();
    void PlaySelectSound();
    void PlayGreyedOutSelectSound();
    void SetLastHoveredItem(int i);
    int LastHoveredItem() const { return m_lastHoveredItem; }

    float m_held_Up_ButtonFor = 0.0f;
    float m_held_Right_ButtonFor = 0.0f;
    float m_held_Down_ButtonFor = 0.0f;
    float m_held_Left_ButtonFor = 0.0f;
    TrilloGenericMenuScreen* m_parent = nullptr;
    std::string m_name;
    glScene::World* m_world = nullptr;
    glScene::Text* m_SelectText = nullptr;
    LinkingMethods m_menuLinkType = kVerticalLinking;
    std::vector<MenuItem*> m_items;
    std::vector<std::string> m_itemNames;
    std::vector<TrilloGenericSubMenu> m_itemGroups;
    MenuItem* m_selected = nullptr;
    MenuItem* m_greyedOutSelectedItem = nullptr;
    bool m_bEnableControls = true;
    bool m_bHandleControls = true;
    bool m_isIgnoringHover = false;
    bool m_transitioningBack = false;
    bool m_focus = true;
    bool m_backSoundEnabled = false;
    bool m_forwardSoundEnabled = true;
    bool m_exitSoundEnabled = true;
    FrontEndSounds m_RolloverSound = kSoundRollover;
    FrontEndSounds m_SelectSound = kSoundSelect;
    FrontEndSounds m_ErrorSound = kSoundArrowDown;
    FrontEndSounds m_GreyedOutSelectSound = kSoundDisabledArrowOrButton;
    bool m_forceCursorUpdate = false;
    bool m_hoveredOnMenuitem = false;
    bool m_Activated = false;
    int m_frameCounterToRumble = kRumbleFrames;
    int m_numFramesHovered = 0;
    glSceneButtonMenuItem* m_prevSelectedItem = nullptr;
    int m_lastHoveredItem = -1;
    int m_lastDpadSelectedItem = 0;
    float m_timeTillPointerReactivate = 0.0f;
    // An Enter of the keyboard, made with the pointer off every item, holds the keys' item until it is let go.
    bool m_enterTakesKeyboardItem = false;

private:
    void UpdateControls(float dt);
    // The cross pad leaves pointer mode; the selection comes back where the pad or the pointer left it.
    void LeavePointerMode();
    // The item the keys light first after the pointer: the one it rested on last, else the one selected when it
    // left the items (on entry the screen's first choice); an arrow stands for its control. -1 for none.
    int KeyboardItem() const;
    void SelectKeyboardItem();
    void UpdatePadNavigation(float dt);
    void UpdateHoverRumble();
    bool IsValidIndex(int i) const { return i >= 0 && i < GetNumItems(); }
    // Neither negative nor the item last hovered; an index past the end is reported with `missing`.
    bool IsNewSelection(int i, const char* missing) const;
};
}
