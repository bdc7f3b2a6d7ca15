#pragma once

#include "libs/vantoMath/vantoMath.h"
#include "main/frontend/screens/TrilloGenericMenuScreen.h"
#include "main/frontend/screens/menus/SongSelect/SongPlaylist.h"

#include <string>

class Carosel;

namespace Frontend
{
// The carousel slot the song selection was left on, where it starts next time.
extern int g_CaroselLastSelect;

// Where a party picks its songs: a carousel of covers turned by the arrows, the cross pad or the pointer, a playlist
// row filling up with the picks, and confirm, back and remove buttons the screen draws itself. A complete playlist
// leads through the mode ident to the part choice or the song summary. While the carousel rests on a song its video
// plays behind the screen.
class SongSelectScreen : public TrilloGenericMenuScreen
{
public:
    enum ButtonState
    {
        kStateNormal,
        kStateOver,
        kStateClick,
        kStateOff,
        kNumButtonStates
    };
    // Which control the cross pad is on.
    enum Focus
    {
        kFocusConfirm,
        kFocusBack,
        kFocusCarousel,
        kFocusRemove
    };
    enum Arrow
    {
        kRightArrow,
        kLeftArrow,
        kNumArrows
    };

    struct Button
    {
        unsigned int textButton[kNumButtonStates];
        vantoMath::vector3 buttonPosition; // top-left corner
        vantoMath::vector3 buttonSize;     // x is both width and height
        int button_State;
        float buttonScaleSpeed;
        float buttonMaxSize;
        float buttonMinSize;
    };

    SongSelectScreen();
    ~SongSelectScreen() override;

    void Update(float elapsed) override;
    void UpdateInput() override;
    void UpdateActive(float elapsed) override;
    void Draw() override;
    void OnEnter() override;
    void OnExit() override;
    void OnActive() override;
    void OnDeactive() override {}
    void LoadAssets() override;

    bool SaveSongChoice();
    void SongRemove(int index);
    void IncreaseSongNum();
    void TransitionIfValid();
    void PopulateSongs();
    void UpdateMoveButtons();
    void UpdatePointer();
    void InitPointerVariables();
    bool IsButtonSelected(const Button& button, int id) const;
    void MoveOnButton(Button& button, int id, bool withSound);
    void MoveOffButton(Button& button) { button.button_State = kStateOff; }
    void StartRumble();
    void StopRumble();

    Carosel* m_Carosel = nullptr;
    SongPlaylist m_playlist;
    std::string m_nextScreen[2];
    Button m_ConfirmButton;
    Button m_BackButton;
    Button m_MinusButton;
    unsigned int m_ContinueButton[kNumButtonStates] = {};
    int m_lastHovered = kFocusCarousel;

    vantoMath::vector3 m_buttonPos[kNumArrows];
    vantoMath::vector3 m_buttonSize[kNumArrows];
    vantoMath::AABBox m_buttonBox[kNumArrows] = {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}};
    bool m_buttonHovered[kNumArrows] = {};
    float m_buttonAlpha[kNumArrows] = {};
    float m_buttonHoverTarget[kNumArrows] = {};
    float m_buttonHoverState[kNumArrows] = {};
    unsigned int m_arrowTex[kNumArrows] = {};
    unsigned int m_arrowHoverTex[kNumArrows] = {};
    unsigned int m_arrowGreyTex[kNumArrows] = {};
    unsigned int m_arrowFlashTex[kNumArrows] = {};
    float m_arrowButtonMaxSize;
    float m_arrowButtonMinSize;
    int m_pressed = -1;

    bool isLeftHeld = false;
    bool isRightHeld = false;
    float m_timeTilVidChange = 0.0f;
    bool m_changedVideo = false;
    unsigned int m_PLSongSlot = 0;
    unsigned int m_PLSongSlotH = 0;
    bool m_hoveredOnMenuitem = false;
    int m_frameCounterToRumble = 0;
    bool m_wasPointerPointingAtTV = false;
    bool m_pointerMustGoOutsideScreen = false;
    bool m_noSongsTold = false;

private:
    bool AnyButtonIn(int state) const;
    bool AnyButtonFocusedOrClicked() const;
    void HoverArrows(bool hovered);
    void FlashArrow(int arrow);
    void UpdateArrowFlash(int arrow, float dt);
    void UpdateButtonHovers();
    void UpdateFocusMoves();
    void UpdateHoverRumble();
    void UpdatePreviewVideo(float dt);
    void LeaveBackwards();
    // Without a catalogue the carousel holds only the random slot, which stands for no song: the player is told and
    // goes back.
    bool TellIfNoSongs();
    static void NoSongsAnswered(void* param, int choice);
    void ScaleButton(Button& button, bool focused, float dt) const;
    void UpdateButtonStates();
    void DrawArrows() const;
    void DrawButtons() const;
    void DrawSongTexts() const;
    void DrawPlaylist() const;
    void LoadButtonTextures();
    void DeleteButtonTextures();
    static void SetCursorShown(bool shown);
};
}
