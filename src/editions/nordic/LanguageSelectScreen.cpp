/*
 * Shows four language flags in a grid and applies the chosen language. A maker registered during
 * static initialisation hands the screen to the frontend. While it is on, UpdateInput turns
 * pointer or pad input into m_selected and m_last, Draw highlights m_selected, and Exit applies
 * the language before anything that depends on its texts. Textures and the cursor exist between
 * OnEnter and OnExit.
 */
#include "editions/nordic/LanguageSelectScreen.h"

#include "base/Edition.h"
#include "libs/vantoPad/Pad.h"
#include "libs/vantogl/vantogl.h"
#include "main/frontend/EditionScreens.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/FrontendData.h"
#include "main/io/FileHelpers.h"
#include "main/savegame/SaveGameManager.h"
#include "main/savegame/StringList.h"
#include "main/ui/Cursor.h"
#include "main/utils/Language.h"

namespace Frontend
{
// Static, so all instances share one cursor; null outside the time between LoadCursor and
// UnloadCursor.
Cursor* LanguageSelectScreen::m_cursor = nullptr;
uint32_t LanguageSelectScreen::m_cursorTexture = 0;

namespace
{
using P = vantoPad::Pad;

// The two-by-two grid stands in the middle of the screen (853.5, 480), inside the part a 4:3 set shows.
const float kCellLeft = 321.5f;
// Half the grid's height is (296 + 256) / 2 = 276, and 204 + 276 = 480; across, 321.5 + (552 +
// 512) / 2 = 853.5.
const float kCellTop = 204.0f;
const float kCellWidth = 512.0f;
const float kCellHeight = 256.0f;
// 40 units between the flags across and down.
const float kCellPitchX = 552.0f;
const float kCellPitchY = 296.0f;
const float kUnselectedAlpha = 0.7f;

// Indexed by cell, row by row: Danish top left, English top right, Norwegian bottom left, Swedish
// bottom right. Reordering the entries moves the flags, and texture and language must stay paired.
const struct
{
    const char* texture;
    E_Language language;
} kFlags[LanguageSelectScreen::kNumCells] = {
    {"frontend/common/textures/flags/danish.tex", LANGUAGE_DANISH},
    {"frontend/common/textures/flags/english.tex", LANGUAGE_ENGLISH},
    {"frontend/common/textures/flags/norwegian.tex", LANGUAGE_NORWEGIAN},
    {"frontend/common/textures/flags/swedish.tex", LANGUAGE_SWEDISH},
};

// Cell 3 is column 1, row 1, so its box runs from (873.5, 500) to (1385.5, 756).
vantoMath::AABBox CellBox(int cell)
{
    const float x = kCellLeft + kCellPitchX * static_cast<float>(cell % 2);
    const float y = kCellTop + kCellPitchY * static_cast<float>(cell / 2);
    return vantoMath::AABBox(x, y, 0.0f, x + kCellWidth, y + kCellHeight, 0.0f);
}

// Null tells the caller that this edition has no such screen.
Screen* MakeLanguageSelectScreen()
{
    return CurrentEdition().languageSelectScreen ? new LanguageSelectScreen("LanguageSelect") : nullptr;
}

// The initialiser is there for its side effect: it registers the maker before any screen is asked
// for by name.
const bool g_madeByTheFrontend = AddEditionScreenMaker(MakeLanguageSelectScreen);
}

LanguageSelectScreen::LanguageSelectScreen(const std::string& name)
    : m_cells{CellBox(0), CellBox(1), CellBox(2), CellBox(3)}, m_nextScreen("VantoModeLogo")
{
    SetScreenName(name);
    m_transitionOnTime = 0.0f;
    m_transitionOffTime = 0.0f;
}

LanguageSelectScreen::~LanguageSelectScreen() = default;

void LanguageSelectScreen::OnEnter()
{
    Screen::OnEnter();
    for (int cell = 0; cell < kNumCells; ++cell)
        m_flagTextures[cell] = LoadTexture(kFlags[cell].texture);
    LoadCursor();
}

void LanguageSelectScreen::OnExit()
{
    Screen::OnExit();
    // Zeroing the handles leaves no stale texture number behind after the screen has gone.
    for (uint32_t& texture : m_flagTextures)
    {
        DeleteTexture(texture);
        texture = 0;
    }
    UnloadCursor();
}

// In pointer mode the flag under the cursor is worked out first, then the buttons act on it;
// otherwise m_last is the selection. Directions are tested before Go, so a move wins when both
// arrive in the same frame.
void LanguageSelectScreen::UpdateInput()
{
    P* pad = GetController(0);
    if (pad == nullptr)
        return;
    FrontendData& data = FEData();
    if (data.m_IsPointerOn)
    {
        PointAtCells();
        // The keys take over from the flag they had, and the press that brings them back moves on from it; Enter
        // with the mouse resting off the flags takes that flag too.
        if (pad->IsPressed(P::kUp | P::kDown | P::kLeft | P::kRight))
        {
            LeavePointerMode();
            m_selected = m_last;
        }
        else if (m_selected == -1 && pad->IsReleased(P::kGo) && pad->WasGoPressedByKey())
        {
            m_selected = m_last;
        }
    }
    else
    {
        m_selected = m_last;
    }

    // With m_selected at -1 these come out as row 0 and column -1, which is no cell; the direction
    // keys put m_last back above, and the Go branch tests for -1 itself.
    const int row = m_selected / 2;
    const int column = m_selected % 2;
    // Two by two: left and right both swap the column, up and down both swap the row.
    if (pad->IsPressed(P::kLeft) || pad->IsPressed(P::kRight))
    {
        MoveTo(row, 1 - column);
    }
    else if (pad->IsPressed(P::kUp) || pad->IsPressed(P::kDown))
    {
        MoveTo(1 - row, column);
    }
    else if (pad->IsReleased(P::kGo) && m_selected != -1)
    {
        pad->ClearAllButtons();
        Exit();
    }
}

// Clears m_selected before testing the boxes, so resting between flags leaves it at -1 while
// m_last keeps the flag last pointed at. Without a cursor both stay as they were.
void LanguageSelectScreen::PointAtCells()
{
    if (m_cursor == nullptr)
        return;
    const vantoMath::vector3 point = m_cursor->GetPos();
    m_selected = -1;
    for (int cell = 0; cell < kNumCells; ++cell)
    {
        if (m_cells[cell].Contains(point))
        {
            m_selected = cell;
            m_last = cell;
        }
    }
}

// The pointer state lives in the shared FrontendData, so the change reaches beyond this screen.
void LanguageSelectScreen::LeavePointerMode()
{
    FrontendData& data = FEData();
    data.m_IsPointerOn = false;
    data.m_PointerChangedThisFrame = true;
    data.m_PointerTimeAway = 0.0f;
    data.m_HasPointerBeenMovedAway = false;
}

// The inverse of the split in UpdateInput: row 1, column 0 gives cell 2.
void LanguageSelectScreen::MoveTo(int row, int column)
{
    m_selected = row * 2 + column;
    m_last = m_selected;
}

void LanguageSelectScreen::UpdateActive(float elapsed)
{
    Screen::UpdateActive(elapsed);
    UpdateCursor();
}

void LanguageSelectScreen::Draw()
{
    Screen::Draw();
    for (int cell = 0; cell < kNumCells; ++cell)
    {
        vantoGlColor4f(1.0f, 1.0f, 1.0f, cell == m_selected ? 1.0f : kUnselectedAlpha);
        vantoGlSetTexture(m_flagTextures[cell]);
        vantoGlDrawNonRotatableSpriteTL(m_cells[cell].TL.GetX(), m_cells[cell].TL.GetY(), 0.0f, kCellWidth,
                                        kCellHeight);
    }
    // Drawn after the flags so that the cursor lies on top of them.
    if (FEData().m_IsPointerOn)
        DrawCursor();
}

void LanguageSelectScreen::Exit()
{
    if (m_selected == -1)
        m_selected = m_last;
    // Must come before the awards are registered and the names reset, as both take their texts
    // from the current language.
    Language::SetLanguage(kFlags[m_selected].language);
    SaveGameManager* saves = SaveGameManager::GetInstance();
    saves->RegisterAwards();
    TransitionTo(m_nextScreen, false);
    // The profiles' default names come from the language's texts.
    if (SaveGameProperty* names = saves->GetProperty(SaveGameManager::kPlayerNames))
        names->ResetToDefault();
}

void LanguageSelectScreen::LoadCursor()
{
    m_cursorTexture = LoadTexture("frontend/common/textures/sysbox/cursor.tex");
    m_cursor = NewSystemCursor(m_cursorTexture);
}

// The cursor was built with this texture, so it is deleted before the texture is.
void LanguageSelectScreen::UnloadCursor()
{
    delete m_cursor;
    m_cursor = nullptr;
    DeleteTexture(m_cursorTexture);
    m_cursorTexture = 0;
}

void LanguageSelectScreen::UpdateCursor()
{
    if (m_cursor)
        m_cursor->Update();
}

void LanguageSelectScreen::DrawCursor()
{
    if (m_cursor)
        m_cursor->Render();
}
}
