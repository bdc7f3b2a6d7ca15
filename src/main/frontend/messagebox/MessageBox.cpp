/*
 * Shows a message box with up to two buttons, takes the player's answer and reports it through a
 * callback. Load fills the textures, panel pieces and cursor that all boxes share, and must come
 * before Draw. Activate sets up one question; UpdateInput then moves the highlight and, once
 * Deactivate has marked the box as closing, ends it and calls back. Rows count from the top while
 * options count from the bottom, so the code converts between them with m_nOptions - 1 - row.
 * GetAABBox places the buttons for both the hit test and the drawing.
 */
#include "main/frontend/messagebox/MessageBox.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "libs/vantoPad/PadManager.h"
#include "libs/vantogl/vantogl.h"
#include "main/audio/LiveMicMonitor.h"
#include "main/frontend/Frontend.h"
#include "main/gfx/Font/Font.h"
#include "main/gfx/Font/TextFit.h"
#include "main/gfx/ScreenEntity.h"
#include "main/io/DiscPresenceCheck.h"
#include "main/io/FileHelpers.h"
#include "main/ui/Cursor.h"
#include "main/utils/Language.h"

#include <cstdio>
#include <cstring>

namespace Frontend
{
std::vector<uint32_t> MessageBox::m_textures;
std::vector<MessageBox::BoxParts> MessageBox::m_mainBox;
Cursor* MessageBox::m_cursor = nullptr;
uint32_t MessageBox::m_cursorTexture = 0;
void (*MessageBox::ms_vantoMCCallback)(int choice) = nullptr;
bool MessageBox::m_bWii_Loaded = false;
bool MessageBox::m_preventDeactivate = false;

namespace
{
const unsigned int kDefaultFace = 0xE35E00DF; // "default"
const int kTextSize = 32;
const int kLabelSize = 28;

const float kScreenWidth = 1707.0f;
const float kScreenHeight = 960.0f;
const float kPieceSize = 192.0f;
const int kPanelColumns = 4;
// Four rows, so the panel holds the text and both button rows (the lowest ends at 856) with a margin.
const int kPanelRows = 4;
// Panel, text and buttons share one centre line: 471 + 768 / 2, 521 + 668 / 2 and 605 + 500 / 2
// all give 855. Moving one of them alone puts the box out of line.
const float kPanelLeft = 471.0f;
const float kPanelTop = 118.0f;
// The text area normally ends at 155 + 384 = 539. Lowered, it ends at 639, just above the upper of
// two normal buttons, which starts at 641.
const float kLoweredBy = 100.0f;

const float kTextLeft = 521.0f;
const float kTextTop = 155.0f;
const float kTextWidth = 668.0f;
const float kTextHeight = 384.0f;

const float kButtonLeft = 605.0f;
const float kButtonsBottom = 891.0f;
const float kButtonPitch = 125.0f;
const float kButtonWidth = 500.0f;
const float kButtonHeight = 90.0f;
const float kLabelInsetX = 35.0f;
const float kLabelInsetY = 32.0f;
// Wide enough that no label wraps.
const int kOneLineWidth = 100000;
const int kLabelMargin = 40;
// The system-menu button carries a two-line label.
const int kSystemMenuLabelId = static_cast<int>(0xD7EE8306);
const float kTallButtonScale = 2.25f;
const float kTallButtonRaise = 0.625f;

const float kOverlayX = 535.0f;
const float kOverlayY = 123.0f;

// Panel textures after the ten pieces.
const int kBackplateTexture = 10;
// These indexes depend on the order in which Load pushes the files into m_textures.
const int kButtonFaceTexture = 11;
const int kButtonHighlightTexture = 12;

const int kRumbleUpdates = 4;
const float kRumbleSeconds = 0.03f;

bool g_drawBackplate = true;
bool g_drawCursor = true;
int g_loadedMessageboxTextures = 0;
// Below zero, a disc check is due at the next UpdateActive.
int g_discCheckCountdown = -1;

void PlayBoxSound(FrontEndSounds sound)
{
    if (g_FE)
        g_FE->PlaySound(sound);
}

// The largest label size at which the label stays on one line that the box holds. The measure leaves a margin:
// measured away from the box, a small label comes out a few pixels narrower than the printer lays it out in the
// box, which then wraps a line that seemed to fill it.
int OneLineSize(const char* label, int width, int height)
{
    // Tries sizes from kLabelSize downwards and stops at the first that fits; if none does, the
    // result is 1. A normal button passes a width of 430, so the measured text may take up to 390.
    CFont font(kDefaultFace, kLabelSize);
    for (; font.m_size > 1; --font.m_size)
    {
        int w = 0, h = 0;
        font.StringSize(label, w, h, kOneLineWidth);
        if (w <= width - kLabelMargin && h <= height)
            break;
    }
    return font.m_size;
}

void DrawTextureTL(uint32_t texture, float x, float y, float width, float height)
{
    vantoGlSetTexture(texture);
    vantoGlDrawNonRotatableSpriteTL(x, y, 0.0f, width, height);
}
}

void TextOption::SetLabel(int id)
{
    m_labelId = id;
    const char* label = Language::GetString(id);
    VANTO_ASSERT_MSG((int)std::strlen(label) + 1 < kLabelMaxSize, "The label for the text option is too big.");
    // The text is copied, so a later change of language does not reach a label already set. An
    // overlong text is cut here if the assertion lets it through.
    std::snprintf(m_label, sizeof(m_label), "%s", label);
}

MessageBox::MessageBox() : m_options(new TextOption[3]) {}

MessageBox::~MessageBox() { delete[] m_options; }

void MessageBox::Load()
{
    // Only the first call loads; later calls just raise the count. UnloadShared puts it back to
    // zero whatever its value, so the next Load starts afresh.
    if (g_loadedMessageboxTextures++ > 0)
        return;
    char path[96];
    for (int k = 1; k <= 10; ++k)
    {
        std::snprintf(path, sizeof(path), "frontend/skins/shared/textures/MessageBox/System_menu_%02d.tex", k);
        m_textures.push_back(LoadTexture(path));
    }
    m_textures.push_back(LoadTexture("frontend/common/textures/sysbox/overlay.tex"));
    m_textures.push_back(LoadTexture("frontend/common/textures/sysbox/SysLzLN.tex"));
    m_textures.push_back(LoadTexture("frontend/common/textures/sysbox/SysLzLS1.tex"));
    // The middle columns and rows repeat one piece so the panel stretches without a seam.
    static const int kPieceFiles[kPanelRows][kPanelColumns] = {{1, 2, 3, 4}, {5, 6, 6, 7}, {5, 6, 6, 7}, {8, 9, 9, 10}};
    for (int row = 0; row < kPanelRows; ++row)
    {
        // The table holds file numbers starting at 1 while m_textures starts at 0, so file 6 is
        // m_textures[5].
        for (int column = 0; column < kPanelColumns; ++column)
            m_mainBox.push_back(BoxParts{column, row, m_textures[kPieceFiles[row][column] - 1]});
    }
    LoadCursor();
}

void MessageBox::UnloadShared()
{
    delete m_cursor;
    m_cursor = nullptr;
    m_cursorTexture = 0;
    m_textures.clear();
    m_mainBox.clear();
    g_loadedMessageboxTextures = 0;
    g_drawBackplate = true;
    g_drawCursor = true;
    g_discCheckCountdown = -1;
    ms_vantoMCCallback = nullptr;
    m_bWii_Loaded = false;
    m_preventDeactivate = false;
}

bool MessageBox::IsDecliningAnswer(int labelId)
{
    static const unsigned int kDeclining[] = {0x6B84E00E /* No */, 0x74D748A8 /* the save boxes' No */,
                                              0x804B3E14 /* Cancel */, 0x61A7DFCF /* Quit to menu */};
    for (unsigned int id : kDeclining)
    {
        // Label ids are stored as int, and those from 0x80000000 up are negative there, so both
        // sides are compared as unsigned.
        if (static_cast<unsigned int>(labelId) == id)
            return true;
    }
    return false;
}

void MessageBox::LoadCursor()
{
    m_cursorTexture = LoadTexture("frontend/common/textures/sysbox/cursor.tex");
    m_cursor = NewSystemCursor(m_cursorTexture);
}

void MessageBox::Activate(const char* text, int id1, int id2, Callback callback, void* param, bool forceNotPause)
{
    std::snprintf(m_MsgText, sizeof(m_MsgText), "%s", text ? text : "");
    m_forceNotPause = forceNotPause;
    m_backOption = -1;
    // The left stick steers the highlight while the box shows.
    vantoPad::Pad* pad = vantoPad::PadManager::GetPad(0);
    // This must be read before the mapping below changes it, because Deactivate gives this value
    // back to the pad.
    m_isStickDigital = pad->IsStickDigital(vantoPad::Pad::kLeftStick);
    pad->MapStickAsDigital(vantoPad::Pad::kLeftStick, vantoPad::Pad::kDirectionPad);
    m_Callback = callback;
    m_cbParam = param;
    m_bActive = true;
    m_bDeactivating = false;
    m_controller = 0;
    m_nOptions = 0;
    if (id1 != -1)
    {
        m_options[0].SetLabel(id1);
        m_nOptions = 1;
    }
    if (id2 != -1)
    {
        m_options[1].SetLabel(id2);
        m_nOptions = 2;
    }
    // Esc answers a box's "No", "Cancel" or "Quit to menu", as a player at a keyboard expects; a box without such
    // an answer ignores it.
    for (int option = 0; option < m_nOptions; ++option)
    {
        // m_backOption holds a row, not an option. If id1 is a "No" and id2 is not a declining
        // answer, option 0 matches and gives row 2 - 1 - 0 = 1, the lower button. If both decline,
        // id2 wins because it is tested last.
        if (IsDecliningAnswer(m_options[option].m_labelId))
            m_backOption = m_nOptions - 1 - option;
    }
    // Row 0 is the default answer: id2 when the box has two buttons, id1 when it has one.
    m_Selected = 0;
    m_lastSelected = 0;
    // The overlay is cleared for each question, so it has to be set after Activate.
    m_overlayTexture = 0;
    m_overlayWidth = 0.0f;
    m_overlayHeight = 0.0f;
}

void MessageBox::Deactivate()
{
    // Only an active box has a stick mapping to give back. The rest of the closing is left to
    // UpdateInput, which sees m_bDeactivating and makes the callback, so a call from outside takes
    // effect at the next update.
    if (m_bActive)
        vantoPad::PadManager::GetPad(0)->MapStickAsDigital(vantoPad::Pad::kLeftStick, m_isStickDigital);
    m_bDeactivating = true;
    // The backplate comes back with every close, so a caller that hides it must do so again for
    // the next box.
    g_drawBackplate = true;
    m_preventDeactivate = false;
}

void MessageBox::DrawBackplate(bool draw) { g_drawBackplate = draw; }

void MessageBox::DrawCursor(bool draw)
{
    if (m_cursor)
        m_cursor->SetHidden(!draw, false);
    g_drawCursor = draw;
}

void MessageBox::UpdateActive(float)
{
    if (m_DiscCheckEnabled)
    {
        // The check runs when the count is below zero. From 30 it takes 31 updates to reach -1, so
        // checks come 32 updates apart.
        if (g_discCheckCountdown < 0)
        {
            ArbitraryDiscStatusCheck();
            g_discCheckCountdown = 30;
        }
        else
        {
            --g_discCheckCountdown;
        }
    }
    // The game underneath must not hear the player answer.
    Audio::MuteMics();
}

void MessageBox::UpdateInput()
{
    if (!m_bActive)
        return;
    // The flag is used up here, and the box closes within this same update, answering with the
    // highlighted row.
    if (m_bWii_Loaded)
    {
        m_bWii_Loaded = false;
        Deactivate();
    }
    vantoPad::Pad& pad = *vantoPad::PadManager::GetPad(0);
    FrontendData& data = FEData();
    // A box without buttons swallows the pad's input and makes no callback; it stays until
    // Deactivate is called. Handling it first also keeps StepSelection from dividing by zero.
    if (m_nOptions == 0)
    {
        pad.ClearAllButtons();
    }
    else if (pad.IsReleased(vantoPad::Pad::kGo))
    {
        if (data.m_IsPointerOn && !IsPointerInsideControl())
        {
            // A click beside the buttons chooses nothing; Enter with the mouse resting off them takes the highlight
            // the keys would bring back, which until another row was highlighted is the box's default.
            if (!pad.WasGoPressedByKey())
                return;
            m_Selected = m_lastSelected;
        }
        Deactivate();
        PlayBoxSound(kSoundSelect);
        pad.ClearPressedFlag(vantoPad::Pad::kGo);
    }
    else if (pad.IsPressed(vantoPad::Pad::kUp) || pad.GetWheelDelta() > 0.0f)
    {
        StepSelection(-1);
    }
    else if (pad.IsPressed(vantoPad::Pad::kDown) || pad.GetWheelDelta() < 0.0f)
    {
        StepSelection(1);
    }
    else if (pad.IsReleased(vantoPad::Pad::kBack))
    {
        // Without a declining answer nothing happens and the box stays open.
        if (m_backOption != -1)
        {
            Deactivate();
            m_Selected = m_lastSelected = m_backOption;
            m_backOption = -1;
            pad.ClearPressedFlag(vantoPad::Pad::kBack);
            PlayBoxSound(kSoundGoBack);
        }
    }
    else
    {
        UpdateCursorPointer(pad);
    }

    if (!m_bDeactivating)
        return;
    // Both flags are cleared before the callback runs, so the callback may activate this box again
    // for a follow-up question without having it closed here.
    m_bDeactivating = false;
    m_bActive = false;
    if (m_Callback != nullptr && m_nOptions > 0)
    {
        // Closed from outside with the pointer off every row: the last highlighted row still names a real button.
        const int row = m_Selected >= 0 ? m_Selected : m_lastSelected;
        // The caller gets an option number, 0 for id1 and 1 for id2. With two buttons the top row
        // gives 2 - 1 - 0 = 1.
        m_Callback(m_cbParam, m_nOptions - 1 - row);
    }
}

void MessageBox::StepSelection(int step)
{
    FrontendData& data = FEData();
    // The first step after using the pointer only leaves pointer mode. The highlight does not move
    // until the next one.
    if (data.m_IsPointerOn)
    {
        data.m_IsPointerOn = false;
        data.m_HasPointerBeenMovedAway = false;
        return;
    }
    const int from = m_Selected >= 0 ? m_Selected : m_lastSelected;
    // Adding m_nOptions keeps the sum from going negative: a step up from row 0 of two gives (0 -
    // 1 + 2) % 2 = 1, so the highlight wraps. A single button stays selected, without a sound.
    m_Selected = (from + step + m_nOptions) % m_nOptions;
    if (m_nOptions == 2)
        PlayBoxSound(kSoundRollover);
    m_lastSelected = m_Selected;
}

int MessageBox::RowAtCursor() const
{
    if (m_cursor == nullptr)
        return -1;
    const float cx = m_cursor->GetX();
    const float cy = m_cursor->GetY();
    for (int row = 0; row < m_nOptions; ++row)
    {
        float x, y, width, height;
        GetAABBox(row, x, y, width, height);
        if (cx >= x && cx <= x + width && cy >= y && cy <= y + height)
            return row;
    }
    return -1;
}

bool MessageBox::IsPointerInsideControl()
{
    const int row = RowAtCursor();
    if (row < 0)
        return false;
    // The test also selects the row it finds, so a click answers with the button under the cursor
    // at that moment, even if no earlier update had highlighted it.
    m_Selected = row;
    m_backOption = row;
    return true;
}

void MessageBox::UpdateCursorPointer(vantoPad::Pad& pad)
{
    if (!FEData().m_IsPointerOn)
    {
        // The pointer may have left no row highlighted; the keys take up again at the last one.
        if (m_Selected == -1)
            m_Selected = m_lastSelected;
        return;
    }
    // m_forceCursorUpdate lets the cursor count even when the pad is not pointing at the screen,
    // and stays set until a row is hit.
    const int row = (pad.IsPointingAtTV() || m_forceCursorUpdate) ? RowAtCursor() : -1;
    if (row < 0)
    {
        // m_lastSelected is kept, so Enter or the keys can still return to that row.
        m_Selected = -1;
        // A full counter means that no buzz is pending, so leaving the button early cancels it.
        m_rumbleCounter = kRumbleUpdates;
        pad.StopRumble();
        return;
    }
    m_forceCursorUpdate = false;
    if (row != m_Selected)
    {
        m_Selected = m_lastSelected = row;
        m_rumbleCounter = 0;
        PlayBoxSound(kSoundRollover);
    }
    // One short buzz a few updates after the pointer comes onto a new button.
    if (m_rumbleCounter < kRumbleUpdates)
    {
        // The counter starts at 0 in the update that finds the new row and is 3 in the fourth
        // update, which is when the buzz comes.
        if (m_rumbleCounter == kRumbleUpdates - 1)
            pad.Rumble_For(kRumbleSeconds);
        ++m_rumbleCounter;
    }
}

void MessageBox::GetPanelPositionInfo(float& pieceWidth, float& pieceHeight, int& columns, int& rows, float& left,
                                      float& top, float& bottom)
{
    pieceWidth = kPieceSize;
    pieceHeight = kPieceSize;
    columns = kPanelColumns;
    rows = kPanelRows;
    left = kPanelLeft;
    top = kPanelTop;
    bottom = kPanelTop + kPanelRows * kPieceSize;
}

void MessageBox::GetAABBox(int row, float& x, float& y, float& width, float& height) const
{
    x = kButtonLeft;
    // Rows are stacked upwards from the bottom edge. With two buttons row 0 starts at 891 - 250 =
    // 641 and row 1 at 766; a single button also takes 766.
    y = kButtonsBottom - kButtonPitch * static_cast<float>(m_nOptions - row);
    width = kButtonWidth;
    height = kButtonHeight;
    const int option = m_nOptions - 1 - row;
    if (option >= 0 && option < kMaxOptions && m_options[option].m_labelId == kSystemMenuLabelId)
    {
        // The raise is a share of the height already enlarged, so the order matters. A single
        // button grows to 202.5 and moves up by about 126.6, from 766 to 639.4, and ends near 842.
        height *= kTallButtonScale;
        y -= kTallButtonRaise * height;
    }
}

void MessageBox::UpdateCursor()
{
    if (m_cursor)
        m_cursor->Update();
}

void MessageBox::DrawBoxCursor()
{
    if (m_cursor && g_drawCursor)
        m_cursor->Render();
}

void MessageBox::Draw(bool lowered)
{
    if (!m_bActive)
        return;
    VANTO_ASSERT_MSG(m_mainBox.size() > 1, "m_mainBox.size() > 1");
    // If the assertion lets execution go on, this return keeps a box that was not loaded from
    // indexing an empty m_textures.
    if (m_mainBox.size() <= 1)
        return;
    // The cursor advances as part of drawing, and RowAtCursor later reads the position it has
    // reached.
    UpdateCursor();
    const uint32_t colour = vantoGlGetColor();
    const int blendMode = vantoGetBlendmode();
    const int matrixMode = vantoGlGetMatrixMode();
    vantoGlColor(0xFFFFFFFF);
    vantoSetBlendmode(1);
    vantoGlMatrixMode(3);
    vantoGlPushMatrix();
    vantoGlLoadIdentity();
    vantoGlUpdateMatrix();

    if (g_drawBackplate)
        DrawTextureTL(m_textures[kBackplateTexture], 0.0f, 0.0f, kScreenWidth, kScreenHeight);
    textfit::CoverScreen();
    float pieceWidth, pieceHeight, left, top, bottom;
    int columns, rows;
    GetPanelPositionInfo(pieceWidth, pieceHeight, columns, rows, left, top, bottom);
    // Lowered, the panel and its text make room above them (for the save icon); the buttons keep their places.
    const float drop = lowered ? kLoweredBy : 0.0f;
    // Only local copies move. GetAABBox knows nothing of the drop, so shifting the buttons as well
    // would separate them from their hit areas.
    top += drop;
    const float textTop = kTextTop + drop;
    for (const BoxParts& part : m_mainBox)
        DrawTextureTL(part.m_texRef, left + pieceWidth * static_cast<float>(part.m_posX),
                      top + pieceHeight * static_cast<float>(part.m_posY), pieceWidth, pieceHeight);
    if (m_overlayTexture != 0)
        DrawTextureTL(m_overlayTexture, kOverlayX, kOverlayY, m_overlayWidth, m_overlayHeight);
    vantoGlSetTexture(0);
    const CFont font(kDefaultFace, kTextSize);
    Print(font, kPrintCentreX | kPrintCentreY, static_cast<int>(kTextLeft), static_cast<int>(textTop),
          static_cast<int>(kTextWidth), static_cast<int>(kTextHeight), m_MsgText);
    DrawButtons();
    if (g_FE && !g_FE->IsSkinLoaded() && FEData().m_IsPointerOn)
        DrawBoxCursor();

    // The pop has to come while the matrix mode used for the push is still set; the caller's mode,
    // blending and colour follow.
    vantoGlPopMatrix();
    vantoGlMatrixMode(matrixMode);
    vantoSetBlendmode(blendMode);
    vantoGlColor(colour);
}

void MessageBox::DrawButtons() const
{
    for (int row = 0; row < m_nOptions; ++row)
    {
        const TextOption& option = m_options[m_nOptions - 1 - row];
        float x, y, width, height;
        GetAABBox(row, x, y, width, height);
        vantoGlColor(0xFFFFFFFF);
        DrawTextureTL(m_textures[kButtonFaceTexture], x, y, width, height);
        if (row == m_Selected)
            DrawTextureTL(m_textures[kButtonHighlightTexture], x, y, width, height);
        vantoGlSetTexture(0);
        // The inset is taken from both sides: a normal button leaves 500 - 70 = 430 by 90 - 64 =
        // 26 for its label, a tall one 430 by 138.
        const int labelWidth = static_cast<int>(width - 2.0f * kLabelInsetX);
        const int labelHeight = static_cast<int>(height - 2.0f * kLabelInsetY);
        CFont font(kDefaultFace, kLabelSize);
        // Only a tall button has the room for a second line; on the others a long label gets smaller, not wrapped
        // into two lines too small to read and too many for the row.
        if (height > kButtonHeight)
            font.m_size = font.GetLargestFittingSize(kLabelSize, option.m_label, labelWidth, labelHeight, true);
        else
            font.m_size = OneLineSize(option.m_label, labelWidth, labelHeight);
        Print(font, kPrintCentreX | kPrintCentreY, static_cast<int>(x + kLabelInsetX),
              static_cast<int>(y + kLabelInsetY), labelWidth, labelHeight, option.m_label);
    }
}
}
