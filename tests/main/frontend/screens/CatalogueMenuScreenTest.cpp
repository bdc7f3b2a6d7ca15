// The catalogue grid: its tiles' neighbours across pages, paging by the cross pad and the arrows, and the tiles'
// hover growth, on a grid of song covers shaped like the award screen's (4 x 3 a page) and unlike it.
#include "../FrontendFixture.h"

#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/CatalogueItem.h"
#include "main/frontend/screens/CatalogueMenuScreen.h"
#include "main/gfx/ScreenEntity.h"
#include "main/ui/Cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Frontend::CatalogueItem;
using Frontend::CatalogueMenuScreen;
using vantoMath::vector3;

namespace
{
// A grid of `tiles` tiles, `cols` x `rows` a page, each 100 x 100.
class TileGrid : public CatalogueMenuScreen
{
public:
    TileGrid(int tiles, int cols, int rows) : CatalogueMenuScreen("Grid", "scripts/grid.lua")
    {
        m_NUMITEMS = tiles;
        m_COLS = cols;
        m_ROWS = rows;
        const char* names[kNumItems] = {"Tiles", "Previous", "Next", "Spare1", "Spare2", "Back", "Spare3"};
        for (int i = 0; i < kNumItems; ++i)
            m_menu.SetButtonName(i, names[i]);
        // The grid sits between the arrows, the back button below it.
        m_menu.SetButtonNavigation(kGridItem, -1, kNextPageItem, kBelowGridItem, kPreviousPageItem);
        m_menu.SetButtonNavigation(kPreviousPageItem, -1, kGridItem, -1, -1);
        m_menu.SetButtonNavigation(kNextPageItem, -1, -1, -1, kGridItem);
        m_menu.SetButtonNavigation(kBelowGridItem, kGridItem, -1, -1, -1);
        SetAnimeshTransitionTimes();
    }
    void Populate() override
    {
        for (int i = 0; i < m_NUMITEMS; ++i)
        {
            auto* tile = new CatalogueItem();
            tile->Init(vector3(100.0f, 100.0f, 0.0f));
            m_screenItems.push_back(tile);
        }
    }
    void ClickItem(int item) override { m_clicked.push_back(item); }
    std::vector<int> m_clicked;
};

std::string GridScript()
{
    std::string script;
    for (const char* name : {"Tiles", "Previous", "Next", "Spare1", "Spare2", "Back", "Spare3"})
        script += std::string("CreateSprite{ name = '") + name +
                  "', size = { x = 10, y = 10 } }\nConnectChild{ parent = 'root', child = '" + name + "' }\n";
    return script;
}

class CatalogueMenuScreenTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        InstallScripts({{"scripts/grid.lua", GridScript()}});
    }
    void TearDown() override
    {
        delete SkinsOf().m_cursor;
        SkinsOf().m_cursor = nullptr;
        FrontendFixture::TearDown();
    }
    // The pointer on, resting at (x, y).
    void PointAt(float x, float y)
    {
        if (SkinsOf().m_cursor == nullptr)
        {
            SkinsOf().m_cursor = new Cursor(new TextureRenderer(1), new TextureRenderer(2), 75.0f, 85.0f);
            SkinsOf().m_cursor->SetHidden(false, true);
        }
        SkinsOf().m_cursor->pos_lastFrame[0] = x;
        SkinsOf().m_cursor->pos_lastFrame[1] = y;
        m_fe->m_fedata.m_IsPointerOn = true;
    }
    TileGrid& Enter(int tiles, int cols, int rows)
    {
        m_grid = Add(new TileGrid(tiles, cols, rows));
        m_fe->m_screens.GoToScreen(m_grid);
        for (int frame = 0; frame < 300 && m_grid->GetScreenState() != Frontend::Screen::Screen_Active; ++frame)
            ScreenFrame();
        EXPECT_EQ(m_grid->GetScreenState(), Frontend::Screen::Screen_Active);
        ScreenFrame(); // the first active frame sets the arrows for the page
        return *m_grid;
    }
    void ScreenFrame(uint32_t hold = 0)
    {
        Push(0, Remote(hold));
        Frame();
        m_fe->m_screens.Update(1.0f / 60.0f);
    }
    void Tap(uint32_t button)
    {
        ScreenFrame(button);
        ScreenFrame();
    }
    TileGrid* m_grid = nullptr;
};

TEST_F(CatalogueMenuScreenTest, RowsContinueAcrossPageEdges)
{
    struct Case
    {
        int tiles, cols, rows, tile;
        int up, right, down, left, page;
    } cases[] = {
        // 48 tiles, 4 x 3: four pages; a row's last tile leads to the same row on the next page and back.
        {48, 4, 3, 3, -1, 12, 7, 2, 0},
        {48, 4, 3, 12, -1, 13, 16, 3, 1},
        {48, 4, 3, 11, 7, 20, -1, 10, 0},
        {48, 4, 3, 47, 43, -1, -1, 46, 3},
        // A short last page: no neighbour where its tiles end.
        {14, 4, 3, 7, 3, -1, 11, 6, 0},
        {14, 4, 3, 13, -1, -1, -1, 12, 1},
        // One row: only left and right.
        {5, 5, 1, 4, -1, -1, -1, 3, 0},
    };
    for (const Case& c : cases)
    {
        TileGrid grid(c.tiles, c.cols, c.rows);
        grid.Populate();
        grid.QuickRearrange();
        const CatalogueItem& tile = *grid.m_screenItems[c.tile];
        EXPECT_EQ((std::vector<int>(tile.m_neighbors, tile.m_neighbors + 4)),
                  (std::vector<int>{c.up, c.right, c.down, c.left}))
            << c.tiles << " tiles, tile " << c.tile;
        EXPECT_EQ(tile.m_page, c.page);
        EXPECT_EQ(grid.m_numberOfPages, (c.tiles + c.cols * c.rows - 1) / (c.cols * c.rows));
        EXPECT_EQ(grid.GetCurrentItemNum(), 0); // nothing hovered: the first tile is
    }
}

TEST_F(CatalogueMenuScreenTest, TheCrossPadTurnsPagesAtTheGridsEdges)
{
    TileGrid& grid = Enter(48, 4, 3);
    ASSERT_EQ(grid.m_menu.GetSelectedItemNum(), CatalogueMenuScreen::kGridItem);
    EXPECT_TRUE(grid.m_menu.IsButtonDisabled(CatalogueMenuScreen::kPreviousPageItem)); // first page
    for (int i = 0; i < 3; ++i)
        Tap(host::kRemoteRight);
    EXPECT_EQ(grid.GetCurrentItemNum(), 3);
    EXPECT_EQ(grid.m_currentPage, 0);
    Tap(host::kRemoteRight);
    EXPECT_EQ(grid.GetCurrentItemNum(), 12);
    EXPECT_EQ(grid.m_currentPage, 1);
    EXPECT_FLOAT_EQ(grid.m_worldTarget.GetX(), CatalogueMenuScreen::kPageWidth);
    EXPECT_TRUE(grid.m_screenItems[12]->m_active);
    EXPECT_FALSE(grid.m_screenItems[3]->m_active);
    EXPECT_FALSE(grid.m_menu.IsButtonDisabled(CatalogueMenuScreen::kPreviousPageItem));
    EXPECT_EQ(grid.m_menu.GetSelectedItemNum(), CatalogueMenuScreen::kGridItem); // the grid kept the press
    Tap(host::kRemoteLeft);
    EXPECT_EQ(grid.GetCurrentItemNum(), 3);
    EXPECT_EQ(grid.m_currentPage, 0);
    EXPECT_FLOAT_EQ(grid.m_worldTarget.GetX(), 0.0f);

    // Down through the rows, then out of the bottom row to the button below; up from there enters the bottom row.
    Tap(host::kRemoteDown);
    Tap(host::kRemoteDown);
    EXPECT_EQ(grid.GetCurrentItemNum(), 11);
    Tap(host::kRemoteDown);
    EXPECT_EQ(grid.m_menu.GetSelectedItemNum(), CatalogueMenuScreen::kBelowGridItem);
    EXPECT_FALSE(grid.m_screenItems[11]->m_hovered);
    Tap(host::kRemoteUp);
    EXPECT_EQ(grid.m_menu.GetSelectedItemNum(), CatalogueMenuScreen::kGridItem);
    EXPECT_EQ(grid.GetCurrentItemNum(), 11);
    EXPECT_TRUE(grid.m_screenItems[11]->m_hovered);

    // A on a lit tile clicks it.
    Tap(host::kRemoteA);
    EXPECT_EQ(grid.m_clicked, (std::vector<int>{11}));
}

TEST_F(CatalogueMenuScreenTest, TheLastPagesNextArrowIsOffAndTheGridScrollsThere)
{
    TileGrid& grid = Enter(14, 4, 3);
    for (int i = 0; i < 4; ++i)
        Tap(host::kRemoteRight);
    EXPECT_EQ(grid.GetCurrentItemNum(), 12);
    EXPECT_EQ(grid.m_currentPage, 1);
    EXPECT_TRUE(grid.m_menu.IsButtonDisabled(CatalogueMenuScreen::kNextPageItem));
    for (int frame = 0; frame < 60; ++frame)
        ScreenFrame();
    EXPECT_NEAR(grid.m_worldPosition.GetX(), CatalogueMenuScreen::kPageWidth, 1.0f);
    // Right from the last tile goes nowhere and stays in the grid.
    Tap(host::kRemoteRight);
    Tap(host::kRemoteRight);
    EXPECT_EQ(grid.GetCurrentItemNum(), 13);
    Tap(host::kRemoteRight);
    EXPECT_EQ(grid.GetCurrentItemNum(), 13);
    EXPECT_EQ(grid.m_menu.GetSelectedItemNum(), CatalogueMenuScreen::kGridItem);
}

TEST_F(CatalogueMenuScreenTest, ThePointerLightsATileOnlyOnceTheGridStandsStill)
{
    TileGrid grid(8, 4, 1);
    grid.Populate();
    grid.QuickRearrange();
    grid.ShowActiveItems();
    // Tiles side by side from (100, 100), 150 apart; the second page 800 further on.
    for (int i = 0; i < 8; ++i)
    {
        const float x = 100.0f + 150.0f * static_cast<float>(i % 4) + 800.0f * static_cast<float>(i / 4);
        grid.m_screenItems[i]->m_pos = grid.m_screenItems[i]->m_targetpos = vector3(x, 100.0f, 0.0f);
    }
    grid.m_pointerMode = true;
    PointAt(420.0f, 150.0f); // over tile 2
    grid.m_worldStateX = 5.0f;
    grid.UpdateItems(nullptr);
    EXPECT_EQ(grid.GetCurrentItemNum(), 0);
    grid.m_worldStateX = 0.0f;
    grid.UpdateItems(nullptr);
    EXPECT_EQ(grid.GetCurrentItemNum(), 2);
    EXPECT_TRUE(grid.m_screenItems[2]->m_hovered);
    EXPECT_FALSE(grid.m_screenItems[0]->m_hovered);
    EXPECT_TRUE(grid.m_hoveredOnMenuitem); // the hover rumble starts
    // Tiles of another page are not pointed at, even where they would lie.
    PointAt(100.0f + 800.0f + 50.0f, 150.0f);
    grid.UpdateItems(nullptr);
    EXPECT_EQ(grid.GetCurrentItemNum(), 2);
    EXPECT_FALSE(grid.m_screenItems[2]->m_hovered); // the pointer left it
}

TEST_F(CatalogueMenuScreenTest, AGrownTileStaysCentredUnderThePointer)
{
    CatalogueItem tile;
    tile.Init(vector3(100.0f, 80.0f, 0.0f));
    tile.m_pos = vector3(200.0f, 100.0f, 0.0f);
    tile.m_active = true;
    tile.Hover();
    EXPECT_FLOAT_EQ(tile.m_targetsize.GetX(), 110.0f);
    EXPECT_FLOAT_EQ(tile.m_targetsize.GetY(), 88.0f);
    tile.m_size = vector3(110.0f, 88.0f, 0.0f);
    const vector3 none;
    const vector3 scrolled(800.0f, 0.0f, 0.0f);
    struct Case
    {
        float x, y;
        const vector3& offset;
        bool inside;
    } cases[] = {
        {195.0f, 96.0f, none, true},
        {305.0f, 184.0f, none, true},
        {194.0f, 120.0f, none, false},
        {306.0f, 120.0f, none, false},
        {250.0f, 95.0f, none, false},
        {250.0f, 140.0f, scrolled, false},
        {-600.0f + 50.0f, 140.0f, scrolled, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tile.Collision(vector3(c.x, c.y, 0.0f), c.offset), c.inside) << c.x << "," << c.y;
    tile.Unhover();
    EXPECT_FALSE(tile.m_hovered);
    EXPECT_FLOAT_EQ(tile.m_targetsize.GetX(), 100.0f);
    // An inactive tile does not light.
    tile.m_active = false;
    tile.Hover();
    EXPECT_FALSE(tile.m_hovered);
}
}
