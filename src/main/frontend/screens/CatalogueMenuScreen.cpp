/*
 * Runs a paged grid of tiles that shares its menu with two page arrows and a button below.
 * m_hovered indexes the tiles across the pages, while m_currentPage and m_worldTarget say which
 * page is in view. MoveItems changes either the index or the page in one call, so a page turn is
 * followed by steps that bring the index onto the new page. Activation reads the layout, links the
 * tiles to their neighbours and jumps to the hovered tile's page. While active, pad or pointer
 * picks a tile and springs slide the grid. Tiles are created on entry and deleted on exit.
 */
#include "main/frontend/screens/CatalogueMenuScreen.h"

#include "base/vantoAssert.h"
#include "libs/vantoFormats/Crc32.h"
#include "libs/vantoPad/Pad.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/CatalogueItem.h"
#include "main/io/FileHelpers.h"
#include "main/utils/DampedSpring.h"
#include "main/utils/Language.h"

#include <cstdio>

using vantoMath::vector3;

namespace Frontend
{
namespace
{
// A direction repeats once it has been held longer than this. MoveInGrid sets the held time back
// to zero after a repeated step inside the grid, so the next repeat takes as long again.
const float kHoldRepeat = 0.35f;
const float kScrollOmega = 20.0f;
const float kTextFadeOmega = 10.0f;
// The grid counts as still once its scroll is slower than this.
const float kScrollSettled = 0.01f;
const int kRumbleFrames = 4;
const float kRumbleSeconds = 0.03f;
const float kRearrangeX = 680.0f;
const float kRearrangeY = 300.0f;
const unsigned int kSelectPrompt = 0xC71DEAAB;
const char* const kPageOnTexture = "frontend/skins/shared/textures/common/PageTabs/PageInd_On.tex";
const char* const kPageOffTexture = "frontend/skins/shared/textures/common/PageTabs/PageInd_Off.tex";

// Indexed by Direction, so the order must stay up, right, down, left. HeldTime and each tile's
// m_neighbors rely on the same order.
const vantoPad::Pad::ButtonId kDirectionButtons[] = {vantoPad::Pad::kUp, vantoPad::Pad::kRight, vantoPad::Pad::kDown,
                                                     vantoPad::Pad::kLeft};

// Gives a reference into the menu rather than a copy, so that MoveInGrid can restart the menu's
// own timer through it.
float& HeldTime(TrilloGenericMenu& menu, int direction)
{
    float* held[] = {&menu.m_held_Up_ButtonFor, &menu.m_held_Right_ButtonFor, &menu.m_held_Down_ButtonFor,
                     &menu.m_held_Left_ButtonFor};
    return *held[direction];
}
}

CatalogueMenuScreen::CatalogueMenuScreen(const std::string& name, const std::string& scriptName)
    : TrilloGenericMenuScreen(name, scriptName)
{
    // An item's number is its place in this loop and has to agree with the Items enum. The numbers
    // left to the derived screen get a button here too.
    for (int i = 0; i < kNumItems; ++i)
        m_menu.AddItem(new glSceneButtonMenuItem());
    for (int i = 1; i <= kMaxPageIndicators; ++i)
    {
        char layer[32];
        char node[32];
        // For i = 2 the layer Page_Icon_2 carries the text node 2 and the image nodes Icon2 and
        // Icon2On, so all three follow one layer.
        std::snprintf(layer, sizeof layer, "Page_Icon_%d", i);
        std::snprintf(node, sizeof node, "%d", i);
        linkTextNodeToAnimeshLayer(node, layer);
        std::snprintf(node, sizeof node, "Icon%d", i);
        linkImageNodeToAnimeshLayer(node, layer);
        std::snprintf(node, sizeof node, "Icon%dOn", i);
        linkImageNodeToAnimeshLayer(node, layer);
    }
}

// In a destructor the call reaches this class's Empty, even if a derived screen overrides it.
// After OnExit the list is normally empty already and nothing is deleted twice.
CatalogueMenuScreen::~CatalogueMenuScreen() { Empty(); }

// Derived from the item and page counts. A page count of zero is taken as one and the result is at
// least 1, because GetRow divides by it.
int CatalogueMenuScreen::TilesPerPage() const
{
    const int perPage = m_NUMITEMS / (m_numberOfPages > 0 ? m_numberOfPages : 1);
    return perPage > 0 ? perPage : 1;
}

// The index runs across pages, yet the remainder holds because a page is made of whole rows: with
// 2 rows of 3, tile 7 gives 7 % 3 = 1, the second column of the second page.
int CatalogueMenuScreen::GetColumn() const { return m_hovered % m_COLS; }

// With 12 items on 2 pages of 2 rows by 3, tile 10 is 10 % 6 = 4 within its page, and 4 / 3 = 1 is
// the second row.
int CatalogueMenuScreen::GetRow() const { return (m_hovered % TilesPerPage()) / m_COLS; }

// Puts the counter at zero, from which UpdateRumble counts up to a single pulse.
void CatalogueMenuScreen::StartRumble()
{
    m_frameCounterToRumble = 0;
    m_hoveredOnMenuitem = true;
}

// The counter goes to its end value so that no pulse is pending, and the cleared flag makes
// UpdateRumble stop the pad on its next run.
void CatalogueMenuScreen::StopRumble()
{
    m_frameCounterToRumble = kRumbleFrames;
    m_hoveredOnMenuitem = false;
}

void CatalogueMenuScreen::RestartScript(const char* script)
{
    // A script that is still running is stopped first, so the run below is a fresh start.
    if (m_worldHelper.IsRunningScript(script))
        m_worldHelper.StopGlSceneScript(script);
    m_worldHelper.RunGlSceneScript(script);
}

// Makes one page of tiles; a derived screen that needs more overrides this. QuickRearrange later
// counts the pages from the tiles found here.
void CatalogueMenuScreen::Populate()
{
    for (int i = 0; i < m_ROWS * m_COLS; ++i)
        m_screenItems.push_back(new CatalogueItem());
}

// The screen owns its tiles and frees them here. m_hovered keeps its value, but IsHoveredValid
// checks it against the list size, so HoveredTile gives null until tiles exist again. The
// positions go as well, since GetLayout appends to them.
void CatalogueMenuScreen::Empty()
{
    for (CatalogueItem* tile : m_screenItems)
        delete tile;
    m_screenItems.clear();
    m_item_pos.clear();
}

void CatalogueMenuScreen::LoadAssets()
{
    m_page_item_on = LoadTexture(kPageOnTexture);
    m_page_item_off = LoadTexture(kPageOffTexture);
}

void CatalogueMenuScreen::UnloadAssets()
{
    for (unsigned int* texture : {&m_page_item_on, &m_page_item_off})
    {
        // Zero means no texture is held. Setting the handle back to zero makes a second unload
        // harmless.
        if (*texture)
            DeleteTexture(*texture);
        *texture = 0;
    }
}

// Reads tile positions and size from the layout scene's layers Item_1, Item_2 and so on, one for
// each place on a page. The page count is set even if the scene is not found.
void CatalogueMenuScreen::GetLayout()
{
    TrilFXManager* fx = TRIL_TrilFXManager();
    if (fx == nullptr)
        return;
    // The layers' corners are read below, so the scenes are brought up to date first.
    fx->forceUpdateAnimesh();
    const int perPage = m_COLS * m_ROWS;
    // Rounds up, so a part-filled page counts: 13 items at 6 a page give (13 + 5) / 6 = 3. Rows
    // and columns must be at least 1.
    m_numberOfPages = (m_NUMITEMS + perPage - 1) / perPage;
    TrilFXAnimeshScene* layout = fx->GetAnimesh(GetAnimeshName(kLayout));
    if (layout == nullptr)
        return;
    for (int slot = 1; slot <= perPage; ++slot)
    {
        char name[32];
        std::snprintf(name, sizeof name, "Item_%d", slot);
        const auto layer = layout->m_pathMap.find(Crc32StringA(name));
        // A missing layer leaves no gap: without Item_2, the corner of Item_3 becomes
        // m_item_pos[1].
        if (layer == layout->m_pathMap.end() || layer->second == nullptr)
            continue;
        // Corner 3 serves as the tile's position and corner 0 lies opposite it, so their
        // difference is the size. Only the first slot sets the size, which all tiles share.
        const float(&v)[4][2] = layer->second->m_vertexPos;
        m_item_pos.push_back(vector3(v[3][0], v[3][1], 0.0f));
        if (slot == 1)
            m_item_size = vector3(v[0][0] - v[3][0], v[0][1] - v[3][1], 0.0f);
    }
}

// Gives each tile its page, column, row and neighbour links from its index alone, and sends it to
// one common resting point. MoveItems walks these links, so they must be rebuilt whenever the
// number of tiles or the grid's shape changes.
void CatalogueMenuScreen::QuickRearrange()
{
    const int perPage = m_ROWS * m_COLS;
    const int count = static_cast<int>(m_screenItems.size());
    // Counted from the tiles that exist, replacing the figure GetLayout took from m_NUMITEMS.
    m_numberOfPages = (count + perPage - 1) / perPage;
    const vector3 rest(kRearrangeX, kRearrangeY, 0.0f);
    const vector3 origin;
    for (int i = 0; i < count; ++i)
    {
        CatalogueItem& tile = *m_screenItems[i];
        const int k = i % perPage;
        tile.m_page = (i - k) / perPage;
        const int col = k % m_COLS;
        const int row = ((k - col) / m_COLS) % m_ROWS;
        tile.m_column = col;
        tile.m_row = row;
        const bool atOrigin = tile.m_pos.GetX() == 0.0f && tile.m_pos.GetY() == 0.0f && tile.m_pos.GetZ() == 0.0f &&
                              tile.m_targetpos.GetX() == 0.0f && tile.m_targetpos.GetY() == 0.0f &&
                              tile.m_targetpos.GetZ() == 0.0f;
        // A tile with both position and target at zero has not been placed yet and is put at the
        // resting point at once. Others keep their position and glide there.
        if (atOrigin)
            tile.m_pos = rest;
        tile.m_targetpos = rest;
        tile.m_moveStateX = tile.m_moveStateY = 0.0f;
        for (int& neighbor : tile.m_neighbors)
            neighbor = -1;
        // Across a page edge a row continues on the neighbouring page.
        const int acrossPage = (m_ROWS - 1) * m_COLS + 1;
        if (row > 0)
            tile.m_neighbors[kUp] = i - m_COLS;
        // The last page may be short, so a row below exists only if the index stays under the tile
        // count.
        if (row < m_ROWS - 1 && i + m_COLS < count)
            tile.m_neighbors[kDown] = i + m_COLS;
        // With 2 rows of 3, acrossPage is 4: tile 6, which opens the second page, links left to
        // tile 2 at the end of the same row on the first page, and tile 2 links right to tile 6.
        if (col > 0)
            tile.m_neighbors[kLeft] = i - 1;
        else if (tile.m_page > 0)
            tile.m_neighbors[kLeft] = i - acrossPage;
        if (col < m_COLS - 1)
        {
            if (i + 1 < count)
                tile.m_neighbors[kRight] = i + 1;
        }
        else if (i + acrossPage < count)
        {
            tile.m_neighbors[kRight] = i + acrossPage;
        }
    }
    // Only the initial -1 is replaced, so an index chosen earlier survives a new arrangement.
    if (m_hovered == -1)
        m_hovered = 0;
    if (CatalogueItem* hovered = HoveredTile())
    {
        hovered->Hover();
        g_FE->PlaySound(kSoundSongSelectRollover);
    }
}

// Fades in the current page and fades out the others. Only active tiles can be picked by the
// pointer, so this has to follow each change of page; MoveItems ends with it.
void CatalogueMenuScreen::ShowActiveItems()
{
    for (CatalogueItem* tile : m_screenItems)
    {
        if (tile->m_page == m_currentPage)
        {
            tile->m_active = true;
            tile->AlphaTo(1.0f);
            if (tile->m_hovered)
                tile->Hover();
            continue;
        }
        // Also applies to the tile m_hovered points at, which is off the current page between a
        // page turn and the steps that follow it.
        tile->Unhover();
        StopRumble();
        tile->m_active = false;
        tile->AlphaTo(0.0f);
    }
}

// With a nonzero dpage this turns at most one page and leaves m_hovered alone, so the caller must
// then step the index across. With dpage 0 it follows neighbour links, columns before rows, and
// leaves the page alone. It does nothing without a valid hovered tile.
void CatalogueMenuScreen::MoveItems(int dx, int dy, int dpage)
{
    if (!IsHoveredValid())
        return;
    const int before = m_hovered;
    if (dpage > 0 && m_currentPage < m_numberOfPages - 1)
    {
        ++m_currentPage;
        // Only the target jumps; the spring in UpdateActive carries the grid there.
        m_worldTarget.SetX(m_worldTarget.GetX() + kPageWidth);
    }
    else if (dpage < 0 && m_currentPage > 0)
    {
        --m_currentPage;
        m_worldTarget.SetX(m_worldTarget.GetX() - kPageWidth);
    }
    else if (dpage == 0)
    {
        auto follow = [this](int steps, int direction) {
            for (int i = 0; i < steps; ++i)
            {
                // A missing neighbour leaves the index where it is, so surplus steps have no
                // effect.
                const int next = m_screenItems[m_hovered]->m_neighbors[direction];
                if (next >= 0)
                    m_hovered = next;
            }
        };
        follow(dx > 0 ? dx : -dx, dx > 0 ? kRight : kLeft);
        follow(dy > 0 ? dy : -dy, dy > 0 ? kDown : kUp);
    }
    // Highlight and sound follow the index only while the grid is the selected menu item. From an
    // arrow or the button below, just the index moves.
    if (m_menu.GetSelectedItemNum() == kGridItem && m_hovered != before)
    {
        m_screenItems[before]->Unhover();
        m_screenItems[m_hovered]->Hover();
        g_FE->PlaySound(kSoundSongSelectRollover);
    }
    ShowActiveItems();
}

// Pages count from 1 here, so the first page runs TurnOnPage1.
void CatalogueMenuScreen::UpdatePageNumber(int page)
{
    char command[32];
    std::snprintf(command, sizeof command, "TurnOnPage%d", page);
    m_worldHelper.RunGlSceneScript(command);
}

// Does nothing when the tile is already lit. UpdateItems calls it each frame without a pointer,
// and the check keeps the sound to once per lighting.
void CatalogueMenuScreen::LightHoveredTile()
{
    CatalogueItem* hovered = HoveredTile();
    if (hovered == nullptr || hovered->m_hovered)
        return;
    hovered->Hover();
    g_FE->PlaySound(kSoundSongSelectRollover);
}

// Keeps one tile lit. Without a pointer that is the tile at m_hovered; with one it is the active
// tile under the cursor, and m_hovered follows it.
void CatalogueMenuScreen::UpdateItems(vantoPad::Pad*)
{
    CatalogueItem* hovered = HoveredTile();
    if (hovered == nullptr)
        return;
    if (!m_pointerMode)
    {
        LightHoveredTile();
        return;
    }
    float x = 0.0f;
    float y = 0.0f;
    // A sliding grid is not pointed at: tiles would light as they pass under the cursor.
    if ((m_worldStateX < 0.0f ? -m_worldStateX : m_worldStateX) > kScrollSettled || !g_FE->GetCursorPos(x, y))
        return;
    const vector3 cursor(x, y, 0.0f);
    // Leaving the tile puts out its light but keeps m_hovered, so the pad can carry on from there.
    // UpdateInput checks the light as well, so a click beside the tiles does nothing.
    if (!hovered->Collision(cursor, m_worldPosition))
    {
        hovered->Unhover();
        StopRumble();
    }
    for (int i = 0; i < static_cast<int>(m_screenItems.size()); ++i)
    {
        CatalogueItem& tile = *m_screenItems[i];
        if (tile.m_active && !tile.m_hovered && tile.Collision(cursor, m_worldPosition))
        {
            // The old tile is put out before the index changes, while m_hovered still leads to it.
            m_screenItems[m_hovered]->Unhover();
            m_hovered = i;
            tile.Hover();
            g_FE->PlaySound(kSoundSongSelectRollover);
            StartRumble();
        }
        else if (i != m_hovered && tile.m_hovered && m_screenItems[m_hovered]->m_hovered)
        {
            tile.Unhover();
        }
    }
}

// For 2 rows of 3 and a turn to the second page, tile 1 steps right to 2 and then to 6, where the
// pages agree.
void CatalogueMenuScreen::StepOntoCurrentPage(int dx)
{
    // Each step crosses at most one tile; a row without tiles that way ends the walk.
    for (size_t guard = 0; guard < m_screenItems.size() && IsHoveredValid(); ++guard)
    {
        if (m_screenItems[m_hovered]->m_page == m_currentPage)
            return;
        const int before = m_hovered;
        MoveItems(dx, 0, 0);
        if (m_hovered == before)
            return;
    }
}

// The page turns first and one step follows. The hovered tile is in an edge column here, so its
// link that way leads to the neighbouring page.
void CatalogueMenuScreen::TurnPageFromGrid(vantoPad::Pad& pad, int direction, bool hold)
{
    const int arrow = direction == kLeft ? kPreviousPageItem : kNextPageItem;
    const bool enabled = !m_menu.IsButtonDisabled(arrow);
    if (enabled)
    {
        ButtonAction(kButtonClick, arrow);
        MoveItems(0, 0, direction == kLeft ? -1 : 1);
        MoveItems(direction == kLeft ? -1 : 1, 0, 0);
    }
    // Past the last column the grid keeps the press; past the first it lets the menu leave when there is no page.
    if (!hold && (direction == kRight || enabled))
        pad.ClearAllButtons();
}

// Inside the grid a direction moves one tile. In an edge column left or right turns the page, and
// in the top or bottom row the press is left uncleared for the menu.
void CatalogueMenuScreen::MoveInGrid(vantoPad::Pad& pad, int direction, bool hold)
{
    CatalogueItem* hovered = HoveredTile();
    const bool atEdge = (direction == kUp && GetRow() == 0) || (direction == kDown && GetRow() == m_ROWS - 1) ||
                        (direction == kLeft && GetColumn() == 0) || (direction == kRight && GetColumn() == m_COLS - 1);
    if (!atEdge)
    {
        pad.ClearAllButtons();
        MoveItems(direction == kLeft    ? -1
                  : direction == kRight ? 1
                                        : 0,
                  direction == kUp     ? -1
                  : direction == kDown ? 1
                                       : 0,
                  0);
        // Without this the held time would stay over the limit and the grid would step again on
        // the next frame.
        if (hold)
            HeldTime(m_menu, direction) = 0.0f;
        return;
    }
    if (direction == kLeft || direction == kRight)
    {
        TurnPageFromGrid(pad, direction, hold);
        return;
    }
    // Out of the top or bottom row: the menu takes over.
    if (hovered)
        hovered->Unhover();
}

// UpdateActive stops at the first direction that returns true, which includes a press that moves
// nothing, such as left or right on a disabled arrow.
bool CatalogueMenuScreen::HandleDirection(vantoPad::Pad& pad, int direction, bool hold)
{
    const vantoPad::Pad::ButtonId button = kDirectionButtons[direction];
    if (hold ? !(pad.IsHeld(button) && HeldTime(m_menu, direction) > kHoldRepeat) : !pad.IsPressed(button))
        return false;
    const int selected = m_menu.GetSelectedItemNum();
    if (selected == kGridItem)
    {
        MoveInGrid(pad, direction, hold);
        return true;
    }
    if (selected == kBelowGridItem && (direction == kUp || direction == kDown))
    {
        // Entering the grid from the button below lands on the remembered column's row nearest to it.
        MoveItems(0, direction == kUp ? m_ROWS - 1 : -(m_ROWS - 1), 0);
        // The button is still the selected item at this point, so MoveItems moved the index
        // without lighting the tile.
        LightHoveredTile();
        return true;
    }
    const int arrow = direction == kLeft ? kPreviousPageItem : kNextPageItem;
    if ((direction == kLeft || direction == kRight) && selected == arrow && !m_menu.IsButtonDisabled(arrow))
    {
        MoveItems(0, 0, direction == kLeft ? -1 : 1);
        // Enough steps to cross the page edge. With 3 columns and column 1, left takes 2 steps, as
        // in 7, 6, 2, and right takes 2, as in 1, 2, 6.
        const int steps = direction == kLeft ? GetColumn() + 1 : m_COLS - GetColumn();
        MoveItems(direction == kLeft ? -steps : steps, 0, 0);
        pad.ClearAllButtons();
    }
    return true;
}

// Delays the pulse: the calls after StartRumble count 0, 1, 2, 3, the fourth starts it, and at 4
// the count rests. A StopRumble before then cancels it.
void CatalogueMenuScreen::UpdateRumble(vantoPad::Pad& pad)
{
    if (!m_hoveredOnMenuitem)
    {
        m_frameCounterToRumble = kRumbleFrames;
        pad.StopRumble();
        return;
    }
    if (m_frameCounterToRumble < kRumbleFrames)
    {
        if (m_frameCounterToRumble == kRumbleFrames - 1)
            pad.Rumble_For(kRumbleSeconds);
        ++m_frameCounterToRumble;
    }
}

// The pad is handled before the base class's update, so presses cleared by the grid are gone when
// the base update runs. The springs come last, so a page turned here starts sliding in the same
// frame.
void CatalogueMenuScreen::UpdateActive(float elapsed)
{
    m_pointerMode = FEData().m_IsPointerOn;
    if (!m_pointerMode && IsHoveredValid())
        VANTO_ASSERT_MSG(m_screenItems[m_hovered]->m_page == m_currentPage, "(false)");
    if (vantoPad::Pad* pad = GetController())
    {
        if (m_menu.GetSelectedItemNum() != kGridItem)
        {
            // Once the selection leaves the grid no tile stays lit, though m_hovered remembers the
            // place.
            CatalogueItem* hovered = HoveredTile();
            if (hovered && hovered->m_hovered)
            {
                hovered->Unhover();
                StopRumble();
            }
        }
        else
        {
            UpdateItems(pad);
        }
        // Over a menu button the pointer rules; otherwise one direction a frame, presses before holds.
        if (!(m_pointerMode && m_menu.IsPointerInsideControl()))
        {
            for (int direction : {kUp, kDown, kLeft, kRight})
            {
                if (HandleDirection(*pad, direction, false) || HandleDirection(*pad, direction, true))
                    break;
            }
        }
        UpdateRumble(*pad);
    }
    TrilloGenericMenuScreen::UpdateActive(elapsed);
    float x = m_worldPosition.GetX();
    float y = m_worldPosition.GetY();
    DampedSpringStep(x, m_worldStateX, m_worldTarget.GetX(), kScrollOmega, elapsed);
    DampedSpringStep(y, m_worldStateY, m_worldTarget.GetY(), kScrollOmega, elapsed);
    m_worldPosition.SetX(x);
    m_worldPosition.SetY(y);
    UpdatePageNumber(m_currentPage + 1);
}

// Keeps the arrows in step with the page, then acts on a release of kGo. The selected item is read
// once at the top, so moving off a disabled arrow does not turn this release into a click on
// another item.
void CatalogueMenuScreen::UpdateInput()
{
    const int selected = m_menu.GetSelectedItemNum();
    if (m_currentPage == 0)
    {
        if (!m_menu.IsButtonDisabled(kPreviousPageItem))
        {
            DisableItem(kPreviousPageItem);
            // The selection must not rest on a disabled arrow, so it moves inward.
            if (selected == kPreviousPageItem)
                m_menu.MenuNavigation(kRight);
        }
    }
    else if (m_menu.IsButtonDisabled(kPreviousPageItem))
    {
        EnableItem(kPreviousPageItem);
    }
    // With a single page this holds together with the test for page 0, and both arrows are off.
    if (m_currentPage >= m_numberOfPages - 1)
    {
        if (!m_menu.IsButtonDisabled(kNextPageItem))
        {
            DisableItem(kNextPageItem);
            if (selected == kNextPageItem)
                m_menu.MenuNavigation(kLeft);
        }
    }
    else if (m_menu.IsButtonDisabled(kNextPageItem))
    {
        EnableItem(kNextPageItem);
    }

    vantoPad::Pad* pad = GetController();
    if (pad == nullptr || !pad->IsReleased(vantoPad::Pad::kGo))
        return;
    if (selected == kPreviousPageItem && m_currentPage > 0)
    {
        MoveItems(0, 0, -1);
        StepOntoCurrentPage(-1);
    }
    else if (selected == kGridItem && HoveredTile() && HoveredTile()->m_hovered)
    {
        g_FE->PlaySound(kSoundSelect);
        ClickItem(m_hovered);
    }
    else if (selected == kNextPageItem && m_currentPage < m_numberOfPages)
    {
        MoveItems(0, 0, 1);
        StepOntoCurrentPage(1);
    }
}

void CatalogueMenuScreen::Update(float elapsed)
{
    TrilloGenericMenuScreen::Update(elapsed);
    const int selected = m_menu.GetSelectedItemNum();
    const Screen* active = g_FE->m_screens.GetActiveScreen();
    if (FEData().m_IsPointerOn && active && active->GetName() == "AwardMenu" &&
        (selected == kPreviousPageItem || selected == kNextPageItem || selected == kBelowGridItem))
        StartRumble();
    DampedSpringStep(m_textAlpha, m_textAlphaState, m_targetAlpha, kTextFadeOmega, elapsed);
    for (CatalogueItem* tile : m_screenItems)
        tile->Update();
}

// The scene is drawn first so that the tiles lie over it. The scroll and the grid's own fade are
// handed to each tile.
void CatalogueMenuScreen::Draw()
{
    glScene_Screen::Draw();
    for (CatalogueItem* tile : m_screenItems)
        tile->Render(m_worldPosition, m_textAlpha);
}

// Creates the tiles and starts the grid's fade from zero. Placing them waits for OnActive, which
// reads the layout.
void CatalogueMenuScreen::OnEnter()
{
    TrilloGenericMenuScreen::OnEnter();
    // The menu is given its world before it is entered.
    m_menu.m_world = m_worldHelper.m_world;
    m_menu.OnEnter(true);
    RestartScript("ShowArrows");
    RestartScript("TurnOnPage1");
    // Both arrows start enabled; UpdateInput then disables those that lead nowhere.
    m_menu.GetMenuItem(kPreviousPageItem)->Enable();
    m_menu.GetMenuItem(kNextPageItem)->Enable();
    Populate();
    m_hovered = 0;
    m_textAlpha = 0.0f;
    m_targetAlpha = 1.0f;
    m_textAlphaState = 0.0f;
    StopRumble();
}

// The order matters: the layout supplies positions, Rearrange gives the tiles their pages, and
// only then can the page of the hovered tile be read and shown.
void CatalogueMenuScreen::OnActive()
{
    TrilloGenericMenuScreen::OnActive();
    GetLayout();
    Rearrange();
    FEData().m_tlm_button[0] = Language::GetString(kSelectPrompt);
    m_currentPage = 0;
    if (CatalogueItem* hovered = HoveredTile())
        m_currentPage = hovered->m_page;
    // Coming back to a later page shows that page, not the first one under it.
    m_worldTarget = m_worldPosition = vector3(kPageWidth * static_cast<float>(m_currentPage), 0.0f, 0.0f);
    // Position equals target and the spring's speed is zero, so the grid starts at rest. For page
    // index 2 it stands at 1600.
    m_worldStateX = m_worldStateY = 0.0f;
    ShowActiveItems();
    if (CatalogueItem* hovered = HoveredTile())
        hovered->Hover();
}

// Starts the fades only. The tiles stay allocated until OnExit.
void CatalogueMenuScreen::OnDeactive()
{
    for (CatalogueItem* tile : m_screenItems)
    {
        tile->HoverAlphaTo(0.0f);
        tile->AlphaTo(0.0f);
    }
}

void CatalogueMenuScreen::OnExit()
{
    m_targetAlpha = 0.0f;
    m_textAlphaState = 0.0f;
    TrilloGenericMenuScreen::OnExit();
    Empty();
}
}
