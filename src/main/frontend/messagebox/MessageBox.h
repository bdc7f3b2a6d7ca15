#pragma once

#include "libs/vantoMC/vantoMC.h"
#include "libs/vantoPad/Pad.h"
#include "main/frontend/Screen.h"

#include <cstdint>
#include <vector>

class Cursor;

namespace Frontend
{
// One button of a message box: the label's string id and its text.
class TextOption
{
public:
    static const int kLabelMaxSize = 256;

    void SetLabel(int id);

    char m_label[kLabelMaxSize] = {};
    int m_labelId = -1;
};

// The modal prompt of the front end: a panel in the middle of the screen with a text and up to two buttons, closed
// by the player or by the program, reporting the chosen button to a callback. The front end owns one shared box; the
// pad-removed screen and the boot save-data screen are boxes themselves.
class MessageBox : public Screen
{
public:
    typedef void (*Callback)(void* param, int choice);

    static const int kMaxTextSize = 330;
    static const int kMaxOptions = 2;

    struct BoxParts
    {
        int m_posX;
        int m_posY;
        uint32_t m_texRef;
    };

    MessageBox();
    ~MessageBox() override;

    // The panel pictures and the box's own cursor, loaded once for every box.
    static void Load();
    // Drops what Load made (the front end's shutdown), so a new front end starts clean.
    static void UnloadShared();

    // id1 and id2 are string ids of the buttons, -1 for none. The callback gets 0 for id1 and 1 for id2; a box
    // without buttons never calls it.
    void Activate(const char* text, int id1, int id2, Callback callback, void* param, bool forceNotPause);
    void Activate(const char* text, int id1, Callback callback, void* param, bool forceNotPause)
    {
        Activate(text, id1, -1, callback, param, forceNotPause);
    }
    void Activate(const char* text, Callback callback, void* param, bool forceNotPause)
    {
        Activate(text, -1, -1, callback, param, forceNotPause);
    }
    // The save library's message callback: the box to use is the parameters' user parameter.
    static void Activate(vantoMC::MsgCallbackParams params);
    static void VantoMCCallbackWrapper(void* param, int choice);
    // The box goes at once; its callback runs at the next input update.
    void Deactivate();

    void UpdateInput() override;
    void UpdateActive(float dt) override;
    void Draw() override { Draw(false); }
    // Lowered (the save-data screen, under its save icon): the panel and its text 100 units further down; the
    // buttons, the backplate, the overlay picture and the cursor stay where they are.
    void Draw(bool lowered);

    // The labels of a refusal (No, Cancel, Quit to menu), which Esc chooses.
    static bool IsDecliningAnswer(int labelId);
    static void DrawBackplate(bool draw);
    static void DrawCursor(bool draw);
    void SetController(int controller) { m_controller = controller; }
    bool IsActive() const { return m_bActive; }

    static void GetPanelPositionInfo(float& pieceWidth, float& pieceHeight, int& columns, int& rows, float& left,
                                     float& top, float& bottom);
    // The rectangle of a button row, 0 the top row.
    void GetAABBox(int row, float& x, float& y, float& width, float& height) const;
    bool IsPointerInsideControl();

    static void InitialiseMsgToStringMap();
    // A save message with no box to show it on stays open in the NTSC release while set; Deactivate clears it.
    static void SetPreventDeactivate() { m_preventDeactivate = true; }

    bool m_DiscCheckEnabled = true;
    bool m_bActive = false;
    bool m_bDeactivating = false;
    Callback m_Callback = nullptr;
    void* m_cbParam = nullptr;
    char m_MsgText[kMaxTextSize] = {};
    vantoPad::Pad::DigitalPadId m_isStickDigital = vantoPad::Pad::kNoPad;
    int m_nOptions = 0;
    int m_Selected = -1;
    int m_lastSelected = 0;
    int m_backOption = -1;
    TextOption* m_options;
    bool m_forceCursorUpdate = false;
    bool m_forceNotPause = false;
    uint32_t m_overlayTexture = 0;
    float m_overlayWidth = 0.0f;
    float m_overlayHeight = 0.0f;

    static std::vector<uint32_t> m_textures;
    static std::vector<BoxParts> m_mainBox;
    static Cursor* m_cursor;
    static uint32_t m_cursorTexture;
    static int m_pMessageToStringMap[vantoMC::kNumMCMsg];
    static void (*ms_vantoMCCallback)(int choice);
    static bool m_bWii_Loaded;
    static bool m_preventDeactivate;

private:
    static void LoadCursor();
    static void UpdateCursor();
    static void DrawBoxCursor();
    void UpdateCursorPointer(vantoPad::Pad& pad);
    // Moves the highlight one row (-1 up, +1 down), wrapping, or only leaves pointer mode.
    void StepSelection(int step);
    void DrawButtons() const;
    int RowAtCursor() const;

    int m_controller = 0;
    int m_rumbleCounter = 4;
};
}
