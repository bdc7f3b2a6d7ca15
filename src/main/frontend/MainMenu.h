#pragma once

#include "main/frontend/FrontEndSounds.h"
#include "main/frontend/FrontendData.h"

#include <string>

class CFont;

// The layer the front end draws over and between the screens: the animated frame with its title and button
// prompts, and the five buttons of the top-level menu, which take the controller while the menu is up.
namespace Frontend
{
class AnimeshButton;
}

class MainMenu
{
public:
    enum FRAME_STATE
    {
        FRAME_OFF = 0,
        FRAME_ON = 1,
        FRAME_STATE_MAX = 2
    };
    enum FRAME_TYPE
    {
        FRAME_TYPE_MENU = 0,
        FRAME_TYPE_POSTGAME = 1,
        FRAME_TYPE_MAINMENU = 2,
        FRAME_TYPE_MAX = 3
    };
    static const int kNumButtons = 5;

    MainMenu();
    ~MainMenu();
    MainMenu(const MainMenu&) = delete;
    MainMenu& operator=(const MainMenu&) = delete;

    void Init();
    void Update(float dtime);
    void Render();
    void UpdateFrame();

    static const char* FrameSceneName(int frameType, int state);

    FRAME_STATE m_currentState = FRAME_OFF;
    FRAME_STATE m_targetState = FRAME_OFF;
    FRAME_TYPE m_currentFrameType = FRAME_TYPE_MENU;
    std::string m_FrameTitle;
    float m_FrameTitleFade = 0.0f;
    float m_FrameTitleFadeVel = 0.0f;
    bool m_FrameFadedIn = false;
    std::string m_FrameNaviButton[Frontend::FrontendData::kNumPrompts];
    float m_FrameNaviFade = 0.0f;
    float m_FrameNaviFadeVel = 0.0f;
    bool m_padNavigation = false;
    bool m_cursorMovedAway = false;
    bool m_canRumble = false;
    int m_lastHighlighted = -1;
    float m_padModeInactiveTimer = 0.0f;
    Frontend::AnimeshButton* m_buttons[kNumButtons] = {};

private:
    void UpdateTopLevelMenu(float dtime);
    int PadHighlight(float dtime);
    int PointerHighlight();
    void ActOn(int button);
    void SetHighlightTargets(int highlight);
    void RenderTexts();
    int LegendsStart(const CFont& prompt) const;
    // The debug program's log names the legends the menu bar shows as they change.
    void LogLegends(const std::string& shown);

    std::string m_loggedLegends;
};

// Steps an opacity toward its target by the critically damped spring, by a fixed 1/60 s.
void MenuTextFade(float& opacity, float& velocity, float target);

// The saved theme's variant of a sound family, given the family's Trillo sound.
Frontend::FrontEndSounds ThemeSound(Frontend::FrontEndSounds trilloVariant);
