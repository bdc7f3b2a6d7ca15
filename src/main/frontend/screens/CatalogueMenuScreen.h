#pragma once

#include "libs/vantoMath/vantoMath.h"
#include "main/frontend/screens/TrilloGenericMenuScreen.h"

#include <string>
#include <vector>

namespace vantoPad
{
class Pad;
}

namespace Frontend
{
class CatalogueItem;

// A menu screen with a paged grid of tiles beside a previous-page arrow, a next-page arrow and a button below the
// grid. The grid is menu item 0: inside it the cross pad or the pointer moves a hovered tile, and pages turn by
// sliding the whole grid 800 units sideways. Derived screens fill the tiles, place them and act on a click.
class CatalogueMenuScreen : public TrilloGenericMenuScreen
{
public:
    // The menu's items; 3, 4 and 6 belong to the derived screen.
    enum Items
    {
        kGridItem = 0,
        kPreviousPageItem = 1,
        kNextPageItem = 2,
        kBelowGridItem = 5,
        kNumItems = 7
    };
    static const int kMaxPageIndicators = 4;
    static constexpr float kPageWidth = 800.0f;

    explicit CatalogueMenuScreen(const std::string& name, const std::string& scriptName = std::string());
    ~CatalogueMenuScreen() override;

    void Update(float elapsed) override;
    void UpdateInput() override;
    void UpdateActive(float elapsed) override;
    void Draw() override;
    void OnEnter() override;
    void OnExit() override;
    void OnActive() override;
    void OnDeactive() override;
    void LoadAssets() override;
    void UnloadAssets() override;

    virtual void GetLayout();
    virtual void UpdateItems(vantoPad::Pad* pad);
    virtual void UpdatePageNumber(int page);
    virtual void ShowActiveItems();
    virtual void ClickItem(int) {}
    virtual void Rearrange() { QuickRearrange(); }
    virtual void QuickRearrange();
    virtual void Populate();
    virtual void Empty();

    int GetCurrentItemNum() const { return m_hovered; }
    int GetColumn() const;
    int GetRow() const;
    void MoveItems(int dx, int dy, int dpage);
    void StartRumble();
    void StopRumble();

    float m_ITEM_SELECTED_SCALE = 0.0f;
    int m_ROWS = 1;
    int m_COLS = 1;
    int m_NUMITEMS = 1;
    bool m_pointerMode = false;
    vantoMath::vector3 m_item_size;
    std::vector<vantoMath::vector3> m_item_pos;
    int m_hovered = -1;
    std::string m_nextScreen[2];
    std::vector<CatalogueItem*> m_screenItems;
    vantoMath::vector3 m_worldPosition;
    vantoMath::vector3 m_worldTarget;
    float m_worldStateX = 0.0f;
    float m_worldStateY = 0.0f;
    bool m_hoveredOnMenuitem = false;
    int m_frameCounterToRumble = 4;
    // The grid's own fade, apart from the menu's.
    float m_textAlpha = 0.0f;
    float m_targetAlpha = 0.0f;
    float m_textAlphaState = 0.0f;
    unsigned int m_page_item_on = 0;
    unsigned int m_page_item_off = 0;
    int m_currentPage = 0;
    int m_numberOfPages = 1;

private:
    enum Direction
    {
        kUp,
        kRight,
        kDown,
        kLeft
    };
    bool IsHoveredValid() const { return m_hovered >= 0 && m_hovered < static_cast<int>(m_screenItems.size()); }
    CatalogueItem* HoveredTile() const { return IsHoveredValid() ? m_screenItems[m_hovered] : nullptr; }
    int TilesPerPage() const;
    void LightHoveredTile();
    // The cross pad in and around the grid: true when a direction was pressed (or held long enough) this frame.
    bool HandleDirection(vantoPad::Pad& pad, int direction, bool hold);
    void MoveInGrid(vantoPad::Pad& pad, int direction, bool hold);
    // Turns the page with an arrow as if it had been clicked, then steps onto that page.
    void TurnPageFromGrid(vantoPad::Pad& pad, int direction, bool hold);
    void UpdateRumble(vantoPad::Pad& pad);
    // After a page turn by an arrow, steps the hovered tile onto the current page.
    void StepOntoCurrentPage(int dx);
    void RestartScript(const char* script);
};
}
