#pragma once

#include "libs/vantoMath/vantoMath.h"
#include "main/frontend/Screen.h"

#include <cstdint>
#include <string>

class Cursor;

namespace Frontend
{
// The Nordic program's first screen: four flags, one per language, chosen by the pointer or the cross pad. It shows
// no text and plays no sound, as no language is chosen yet. The choice sets the language, makes the awards in it and
// gives the profiles their default names in it; it is not saved, so every start asks again.
class LanguageSelectScreen : public Screen
{
public:
    static const int kNumCells = 4;

    explicit LanguageSelectScreen(const std::string& name);
    ~LanguageSelectScreen() override;

    void UpdateInput() override;
    void UpdateActive(float elapsed) override;
    void Draw() override;
    // The flags and the cursor belong to the screen's time on: loaded on entry, released on exit.
    void OnEnter() override;
    void OnExit() override;

    // Confirms the highlighted flag, or the last one highlighted while the pointer rests between flags.
    void Exit();

    int m_selected = 0; // -1 while the pointer is over no flag
    int m_last = 0;     // never -1
    uint32_t m_flagTextures[kNumCells] = {};
    vantoMath::AABBox m_cells[kNumCells];
    std::string m_nextScreen;

    static Cursor* m_cursor;
    static uint32_t m_cursorTexture;

private:
    static void LoadCursor();
    static void UnloadCursor();
    static void UpdateCursor();
    static void DrawCursor();

    void PointAtCells();
    // The first direction press only brings the cross pad back from the pointer.
    void LeavePointerMode();
    void MoveTo(int row, int column);
};
}
