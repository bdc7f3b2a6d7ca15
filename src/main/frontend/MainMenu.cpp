/*
 * Runs the layer of frame, title, prompts and top-level buttons around the screens. Each unpaused
 * Update picks the frame's target state from the data store, lets UpdateFrame start the opening or
 * closing scene, and gives the controller to the top-level menu while the store marks it active.
 * Choosing a button sends the active screen on its way and ends the menu's turn. Render fades
 * between the texts on show and those FrontendData asks for. Init requests the scene holds that
 * frame changes wait for, so it comes before the first useful Update.
 */
#include "main/frontend/MainMenu.h"

#include <algorithm>

#include "base/Edition.h"
#include "base/vantoPrintf.h"
#include "host/settings/Settings.h"
#include "libs/vantoPad/Pad.h"
#include "libs/vantoPad/PadManager.h"
#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/app/Trillo.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/Screen.h"
#include "main/frontend/components/AnimeshButton.h"
#include "main/frontend/screens/academy/VideoScreen.h"
#include "main/frontend/screens/intro/TitleScreen.h"
#include "main/game/data/DataStore.h"
#include "main/gfx/Font/Font.h"
#include "main/savegame/SaveGameManager.h"
#include "main/utils/DampedSpring.h"
#include "main/utils/Language.h"

#include <cstdio>

namespace
{
// Indexed by frame type, then by state: the closing scene stands under FRAME_OFF and the opening
// one under FRAME_ON. The rows and columns must keep the order of the two enums.
const char* const kFrameScenes[MainMenu::FRAME_TYPE_MAX][MainMenu::FRAME_STATE_MAX] = {
    {"animesh/FrontEnd/Frames/Frame_02_Out.ams", "animesh/FrontEnd/Frames/Frame_02_In.ams"},
    {"animesh/FrontEnd/Frames/Frame_03_Out.ams", "animesh/FrontEnd/Frames/Frame_03_In.ams"},
    {"animesh/FrontEnd/Frames/Frame_01_Out.ams", "animesh/FrontEnd/Frames/Frame_01_In.ams"}};

struct ButtonPlace
{
    // One x serves both kinds of set and only the height may differ: button 0 stands at 830 on a
    // wide set and 810 on a 4:3 one.
    float x, yWide, yStandard;
    unsigned int label;
};
const ButtonPlace kButtons[MainMenu::kNumButtons] = {{400, 830, 810, 0xCEC5E1E9},
                                                     {600, 820, 820, 0xE0B4FB73},
                                                     {853, 840, 840, 0x55942F6D},
                                                     {1106, 820, 820, 0x631E5AA2},
                                                     {1306, 825, 810, 0xD2D09D51}};
// An index into kButtons that must agree with the quick play case in ActOn.
const int kQuickPlayButton = 2;

const unsigned int kDefaultFace = 0xE35E00DF;
const int kLegendsX = 1001;
const int kLegendGap = 35;
const int kLegendEdgeMargin = 40;
const int kTitleSize = 42;
// Half of the 1707 columns. The 1280 columns of a 4:3 set lie around it, from 213.5 to 1493.5.
const float kScreenCentre = 853.5f;

// Front ends made by tests before any settings exist get the 16:9 set.
bool WideSet() { return !host::SettingsStarted() || IsWidescreenDisplay(); }

// The width of the virtual screen a set shows: all 1707 columns on a 16:9 set, the central 1280 on a 4:3 one.
float VisibleWidth() { return WideSet() ? 1707.0f : 1280.0f; }

const unsigned int kPromptSelect = 0xC71DEAAB;
const unsigned int kPromptBack = 0x12B24E13;
const unsigned int kPromptButtonOne = 0xD0BC61E0;
const float kAttractModeAfter = 20.0f;

// A frame scene the catalogue has and the layer holds.
bool SceneHeld(const char* name)
{
    TrilFXManager* fx = TRIL_TrilFXManager();
    TrilFXAnimeshScene* scene = fx ? fx->GetAnimesh(name) : nullptr;
    return scene != nullptr && scene->SceneHeld();
}

Frontend::Screen* ActiveScreen() { return Frontend::g_FE->m_screens.GetActiveScreen(); }

// Does nothing when no screen is active. The false sends the active screen off to the right.
void ActiveScreenTransitionTo(const char* screen)
{
    if (Frontend::Screen* active = ActiveScreen())
        active->TransitionTo(screen, false);
}

bool AllPromptsMatch(const std::string (&shown)[Frontend::FrontendData::kNumPrompts],
                     const std::string (&asked)[Frontend::FrontendData::kNumPrompts])
{
    // Compared slot by slot, so the same text moved to another slot counts as a change and fades
    // the row again.
    for (int i = 0; i < Frontend::FrontendData::kNumPrompts; ++i)
    {
        if (shown[i] != asked[i])
            return false;
    }
    return true;
}
}

// The theme's variant of a sound family; families list their themes as Trillo, Bexo, Omra, Tavi, Rudo, Quen.
Frontend::FrontEndSounds ThemeSound(Frontend::FrontEndSounds trilloVariant)
{
    // Theme 0 stands when there is no save manager or the skin property is not an integer one.
    int theme = 0;
    if (SaveGameManager* save = SaveGameManager::m_pInstance)
    {
        if (SaveGamePropertyInt* skin = dynamic_cast<SaveGamePropertyInt*>(save->GetProperty(SaveGameManager::kSkinID)))
            theme = skin->m_value;
    }
    static const int kOffsetByTheme[] = {0 /*Trillo*/, 5 /*Quen*/, 3 /*Tavi*/, 1 /*Bexo*/, 2 /*Omra*/};
    // The saved theme number and the order within a sound family differ, hence the table: theme 1
    // picks the sixth sound of the family, at offset 5. A number outside 0 to 4 takes offset 4
    // rather than reading past the table.
    const int offset = theme >= 0 && theme < 5 ? kOffsetByTheme[theme] : 4 /*Rudo*/;
    return static_cast<Frontend::FrontEndSounds>(trilloVariant + offset);
}

void MenuTextFade(float& opacity, float& velocity, float target)
{
    const float step = 0.01666667f;
    // Text goes faster than it comes: the spring's rate is 2 / 0.15, about 13.3, on the way up and
    // 2 / 0.05 = 40 on the way down.
    const float smoothing = opacity <= target ? 0.15f : 0.05f;
    DampedSpringStep(opacity, velocity, target, 2.0f / smoothing, step);
}

// The indexes are not checked, so callers must pass a type below FRAME_TYPE_MAX and a state below
// FRAME_STATE_MAX.
const char* MainMenu::FrameSceneName(int frameType, int state) { return kFrameScenes[frameType][state]; }

MainMenu::MainMenu()
{
    // The kind of set is read once here, so the buttons keep these heights for the life of the
    // menu.
    const bool wide = WideSet();
    for (int i = 0; i < kNumButtons; ++i)
    {
        char root[64];
        std::snprintf(root, sizeof(root), "animesh/FrontEnd/Buttons%d/", i);
        const ButtonPlace& place = kButtons[i];
        m_buttons[i] = new Frontend::AnimeshButton(place.x, wide ? place.yWide : place.yStandard, root, i, place.label);
    }
}

MainMenu::~MainMenu()
{
    for (Frontend::AnimeshButton* button : m_buttons)
        delete button;
}

void MainMenu::Init()
{
    m_currentFrameType = FRAME_TYPE_MENU;
    if (TrilFXManager* fx = TRIL_TrilFXManager())
    {
        for (int type = 0; type < FRAME_TYPE_MAX; ++type)
        {
            for (int state = 0; state < FRAME_STATE_MAX; ++state)
            {
                // Both scenes of every type are held from the start, because UpdateFrame will not
                // change the frame until the pair it checks is held.
                if (TrilFXAnimeshScene* scene = fx->GetAnimesh(FrameSceneName(type, state)))
                    scene->HoldScene();
            }
        }
    }
    for (Frontend::AnimeshButton* button : m_buttons)
        button->Init();
    // Lets the very first button pointed at rumble.
    m_canRumble = true;
}

void MainMenu::Update(float dtime)
{
    if (Frontend::g_FE->IsPaused())
        return;
    DataStore& store = *g_pDataStore;
    // A frame opens under a new type only from the closed state. If it is open as FRAME_TYPE_MENU
    // and the store asks for FRAME_TYPE_MAINMENU, the target turns to off; once it has closed, the
    // next Update follows m_showFEFrame again and opens it under the new type.
    if (m_currentFrameType == store.m_activeFrame || m_currentState == FRAME_OFF)
        m_targetState = store.m_showFEFrame ? FRAME_ON : FRAME_OFF;
    else
        m_targetState = FRAME_OFF; // close first, reopen as the new type
    UpdateFrame();

    if (store.maingame.m_attractModeTimer > kAttractModeAfter)
    {
        ActiveScreenTransitionTo("AttractMode");
        Frontend::g_FE->EnablePadRemovedScreen(false);
        // Cleared before the test further down, so the buttons are told to go in this same frame
        // and the menu reads no input.
        store.m_mainMenuActive = false;
        Frontend::StopTitleScreenMeshes();
    }
    for (Frontend::AnimeshButton* button : m_buttons)
        button->Update(dtime);
    if (!store.m_mainMenuActive)
    {
        // The zero also re-arms the sound that UpdateTopLevelMenu plays when the buttons next
        // appear.
        for (Frontend::AnimeshButton* button : m_buttons)
            button->m_activationStateTarget = 0;
        return;
    }
    UpdateTopLevelMenu(dtime);
}

void MainMenu::UpdateTopLevelMenu(float dtime)
{
    Frontend::FrontendData& data = Frontend::FEData();
    data.m_tlm_button[0] = Language::GetString(static_cast<int>(kPromptSelect));
    data.m_tlm_button[1] = Language::GetString(static_cast<int>(kPromptBack));
    g_pDataStore->m_activeFrame = FRAME_TYPE_MAINMENU;
    // Button 0 speaks for all five, as their targets are set together. The test must come before
    // the loop that sets them to 1, or the sound would not play.
    if (m_buttons[0]->m_activationStateTarget == 0)
        Frontend::g_FE->PlaySound(Frontend::ThemeSound(Frontend::kSoundMenuButtonsfallingTrilloSkin));
    for (Frontend::AnimeshButton* button : m_buttons)
        button->m_activationStateTarget = 1;

    vantoPad::Pad* pad = vantoPad::PadManager::GetPad(0);
    using P = vantoPad::Pad;
    // A held direction restarts the timer every frame, so the count towards leaving pad navigation
    // begins once the directions are let go.
    if (pad->IsPressed(P::kUp) || pad->IsPressed(P::kRight) || pad->IsPressed(P::kDown) || pad->IsPressed(P::kLeft))
    {
        m_padNavigation = true;
        m_padModeInactiveTimer = 0.0f;
    }
    data.m_tlm_title.clear();

    int highlight = m_padNavigation ? PadHighlight(dtime) : PointerHighlight();
    // With the pointer off the picture and nothing highlighted, the middle button is lit, and a Go
    // released in this same frame already takes it.
    if (!pad->IsPointingAtTV() && m_lastHighlighted == -1)
    {
        m_lastHighlighted = kQuickPlayButton;
        highlight = kQuickPlayButton;
        SetHighlightTargets(highlight);
    }
    vantoPad::Pad* controller = Frontend::GetController();
    // Acts on the release of Go, from the pad GetController gives, while highlighting reads pad 0.
    if (controller == nullptr || !controller->IsReleased(P::kGo))
        return;
    // The later NTSC release acts on the button still named when this frame found none.
    if (highlight < 0 && CurrentEdition().laterCodeState)
        highlight = m_lastHighlighted;
    // Enter with the mouse resting off the buttons takes the middle one, which the keys light first.
    if (highlight < 0 && controller->WasGoPressedByKey())
        highlight = kQuickPlayButton;
    if (highlight >= 0)
        ActOn(highlight);
}

int MainMenu::PadHighlight(float dtime)
{
    Frontend::g_FE->m_ShowCursor = false;
    vantoPad::Pad* pad = vantoPad::PadManager::GetPad(0);
    // The keys start from the middle button, the one lit while the pointer is away, not from before the first.
    const bool step = pad->IsReleased(vantoPad::Pad::kLeft) || pad->IsReleased(vantoPad::Pad::kRight);
    if (step && m_lastHighlighted < 0)
        m_lastHighlighted = kQuickPlayButton;
    int move = 0;
    // The row does not wrap: left on button 0 or right on button 4 leaves move at 0, with no sound
    // and no reset of the attract mode timer.
    if (pad->IsReleased(vantoPad::Pad::kLeft) && m_lastHighlighted > 0)
        move = -1;
    else if (pad->IsReleased(vantoPad::Pad::kRight) && m_lastHighlighted < kNumButtons - 1)
        move = +1;
    if (move != 0)
    {
        m_lastHighlighted += move;
        g_pDataStore->maingame.m_attractModeTimer = 0.0f;
        Frontend::g_FE->PlaySound(Frontend::kSoundRollover);
    }
    SetHighlightTargets(m_lastHighlighted);
    m_padModeInactiveTimer += dtime;
    // Both are needed to return to the pointer: the timer past 1.0 and a pad aimed at the picture.
    // Aim alone would take the highlight away between two key presses.
    if (m_padModeInactiveTimer > 1.0f && pad->IsPointingAtTV())
        m_padNavigation = false;
    return m_lastHighlighted;
}

int MainMenu::PointerHighlight()
{
    Frontend::g_FE->m_ShowCursor = true;
    vantoPad::Pad* pad = vantoPad::PadManager::GetPad(0);
    float x = 0.0f, y = 0.0f;
    int highlight = -1;
    // GetCursorPos fills x and y, and a failure counts as not pointing, so the hit tests do not
    // run on the initial 0, 0.
    const bool pointing = pad->IsPointingAtTV() && Frontend::g_FE->GetCursorPos(x, y);
    if (pointing)
        Frontend::g_FE->SetAllCursorsHidden(false);
    for (int i = 0; pointing && i < kNumButtons; ++i)
    {
        if (!m_buttons[i]->GetCollision(vantoMath::vector3(x, y, 0.0f)))
        {
            m_buttons[i]->m_highlightStateTarget = 0;
            continue;
        }
        // Resting on the same button neither repeats the sound nor holds off attract mode; only
        // moving to another one does.
        if (i != m_lastHighlighted)
        {
            g_pDataStore->maingame.m_attractModeTimer = 0.0f;
            Frontend::g_FE->PlaySound(Frontend::kSoundRollover);
        }
        if (m_canRumble)
            pad->Rumble_For(0.03f);
        highlight = i;
        m_lastHighlighted = i;
        m_buttons[i]->m_highlightStateTarget = 1;
    }
    // The rumble fires on the first frame of a hit after a frame without one. Pointing at the picture away from the
    // buttons forgets the highlight. Pointing off the picture, the later release keeps it and acts on it; the
    // earlier programs forget it too, so the middle button is offered again rather than a highlight that Go
    // would pass over.
    if (pointing || !CurrentEdition().laterCodeState)
    {
        m_canRumble = highlight < 0;
        if (highlight < 0)
            m_lastHighlighted = -1;
    }
    return highlight;
}

// An index matching no button, such as -1, turns all the highlights off.
void MainMenu::SetHighlightTargets(int highlight)
{
    for (int i = 0; i < kNumButtons; ++i)
        m_buttons[i]->m_highlightStateTarget = i == highlight ? 1 : 0;
}

void MainMenu::ActOn(int button)
{
    Frontend::g_FE->PlaySound(Frontend::kSoundSelect);
    switch (button)
    {
    case 0:
        // The next screen is set before the transition starts, so the intro already knows where to
        // lead when it comes on.
        if (auto* intro = dynamic_cast<Frontend::VideoScreen*>(Frontend::g_FE->m_screens.FindScreen("AcademyIntro")))
            intro->SetNextScreen("AcademyMenu");
        ActiveScreenTransitionTo("AcademyIntro");
        break;
    case 1:
        ActiveScreenTransitionTo("GameSelect");
        break;
    case 2:
    {
        Frontend::FEData().m_gameType = Frontend::kQuickPlay;
        // Quick play is set up as a run of one match for one player. The index, team flag and
        // first score are reset so that nothing from an earlier run carries over.
        MultiMatchData& run = g_pDataStore->matches;
        run.m_numPlayers = 1;
        run.m_numMatches = 1;
        run.m_currentMatchIdx = 0;
        run.m_isTeamGame = false;
        run.m_cumulativeScores[0] = 0.0f;
        GameInitData& match = run.m_matches[0];
        match.m_numPlayers = 1;
        match.m_gameMode = GameInitData::kSingle;
        match.m_playerNumber[0] = 0;
        g_pDataStore->maingame.m_isInQuickPlay = true;
        ActiveScreenTransitionTo("SongSelect");
        break;
    }
    case 3:
        ActiveScreenTransitionTo("AchievementsMenu");
        break;
    default:
        ActiveScreenTransitionTo("OptionsMenu");
        break;
    }
    // Pad users find the same button lit when they come back; pointer users start with none.
    if (!m_padNavigation)
        m_lastHighlighted = -1;
    // Asking for the plain menu type makes the next Update close the main menu's frame before
    // opening the other one.
    g_pDataStore->m_activeFrame = FRAME_TYPE_MENU;
    g_pDataStore->m_mainMenuActive = false;
    Frontend::StopTitleScreenMeshes();
}

void MainMenu::UpdateFrame()
{
    if (m_currentState != m_targetState)
    {
        // Until both scenes are held the state stays as it is, and the change is tried again on
        // the next Update.
        const bool held = SceneHeld(FrameSceneName(m_currentFrameType, FRAME_OFF)) &&
                          SceneHeld(FrameSceneName(m_currentFrameType, FRAME_ON));
        if (held)
        {
            TrilFXManager* fx = TRIL_TrilFXManager();
            // Stopped before the type may change below, because the scene's name is built from the
            // type and state that are still showing.
            fx->StopAnimesh(FrameSceneName(m_currentFrameType, m_currentState));
            // The type is taken over only while closed, so a closing frame plays the closing scene
            // of the type it was opened with.
            if (m_currentState == FRAME_OFF && m_currentFrameType != g_pDataStore->m_activeFrame)
                m_currentFrameType = static_cast<FRAME_TYPE>(g_pDataStore->m_activeFrame);
            m_currentState = m_targetState;
            fx->PlayAnimesh(FrameSceneName(m_currentFrameType, m_currentState), vantoMath::vector3(0.0f, 960.0f, 0.0f),
                            ANIMESH_MODE_PLAYANDSTICK);
        }
    }
    // m_FrameFadedIn records which sound came last, so each plays once per opening or closing
    // although this runs every frame.
    if (m_currentState == FRAME_ON && !m_FrameFadedIn)
    {
        Frontend::g_FE->PlaySound(Frontend::ThemeSound(Frontend::kSoundMarginAppearTrilloSkin));
        m_FrameFadedIn = true;
        g_pDataStore->maingame.m_academyMode = AcademyMode_Off;
    }
    else if (m_currentState == FRAME_OFF && m_FrameFadedIn)
    {
        Frontend::g_FE->PlaySound(Frontend::ThemeSound(Frontend::kSoundMarginDisappearTrilloSkin));
        m_FrameFadedIn = false;
    }
}

void MainMenu::Render()
{
    for (Frontend::AnimeshButton* button : m_buttons)
        button->Render();
    const Frontend::FrontendData& data = Frontend::FEData();
    // A new text shows only once the old one has faded out.
    MenuTextFade(m_FrameTitleFade, m_FrameTitleFadeVel, m_FrameTitle == data.m_tlm_title ? 1.0f : 0.0f);
    // Below 0.1 the opacity is put back to 0 while its velocity carries on, so a new text appears
    // only once a single step gains at least 0.1. This limit, the fixed step and the fade-in
    // smoothing therefore depend on one another.
    if (m_FrameTitleFade < 0.1f)
    {
        m_FrameTitleFade = 0.0f;
        m_FrameTitle = data.m_tlm_title;
    }
    MenuTextFade(m_FrameNaviFade, m_FrameNaviFadeVel,
                 AllPromptsMatch(m_FrameNaviButton, data.m_tlm_button) ? 1.0f : 0.0f);
    if (m_FrameNaviFade < 0.1f)
    {
        m_FrameNaviFade = 0.0f;
        for (int i = 0; i < Frontend::FrontendData::kNumPrompts; ++i)
            m_FrameNaviButton[i] = data.m_tlm_button[i];
    }
    // The software keyboard hides the frame's title and prompts while it is open.
    if (m_currentState == FRAME_ON && data.m_tlm_draw)
        RenderTexts();
}

// The legends start at x 1001; a row that would run past the right edge of the picture starts early enough to end
// inside it.
int MainMenu::LegendsStart(const CFont& prompt) const
{
    // The limit is 1707 - 40 = 1667 on a wide set and 1493 - 40 = 1453 on a 4:3 one.
    const int right = static_cast<int>(kScreenCentre + 0.5f * VisibleWidth()) - kLegendEdgeMargin;
    // Starting one gap below zero cancels the gap after the last legend: two legends 250 wide give
    // -35 + 285 + 285 = 535. On a 4:3 set the row then starts at 1453 - 535 = 918 instead of 1001.
    int row = -kLegendGap;
    for (const std::string& text : m_FrameNaviButton)
        if (!text.empty())
            row += prompt.StringWidth(text.c_str()) + kLegendGap;
    return std::min(kLegendsX, right - row);
}

void MainMenu::RenderTexts()
{
    if (m_FrameTitleFade > 0.0f && !m_FrameTitle.empty())
    {
        CFont title(kDefaultFace, kTitleSize);
        // The low byte of the colour is its alpha: a fade of 0.5 gives 127.
        title.m_colour = 0xFFFFFF00u | static_cast<unsigned int>(255.0f * m_FrameTitleFade);
        // A title too long for the picture's width takes a smaller size, so that it stays on one line and on the
        // screen (a 4:3 set shows 1280 of the 1707 columns).
        const int room = static_cast<int>(VisibleWidth()) - 2 * kLegendEdgeMargin;
        const int width = title.StringWidth(m_FrameTitle.c_str());
        // On a 4:3 set the room is 1280 - 80 = 1200, so a title measuring 1500 gets size 42 * 1200
        // / 1500 = 33, rounded down. The max keeps the size from reaching 0.
        if (width > room)
            title.m_size = std::max(1, kTitleSize * room / width);
        Print(title, kPrintCentreX, 0, 30, 1707, 34, m_FrameTitle.c_str());
    }
    if (m_FrameNaviFade <= 0.0f)
    {
        // Logging an empty row here lets the same legends be logged again when they fade back in.
        LogLegends("");
        return;
    }
    CFont prompt(kDefaultFace, 36);
    prompt.m_colour = 0xFFFFFF00u | static_cast<unsigned int>(255.0f * m_FrameNaviFade);
    std::string shown;
    if (g_pDataStore->maingame.m_drawButtonOnePrompt)
    {
        const char* text = Language::GetString(static_cast<int>(kPromptButtonOne));
        Print(prompt, kPrintCentreY, 240, 870, prompt.StringWidth(text) + 10, 34, text);
        shown = text;
    }
    int x = LegendsStart(prompt);
    for (const std::string& text : m_FrameNaviButton)
    {
        // Empty slots take no room, just as in LegendsStart; the two loops must skip alike or the
        // row would miss its right edge.
        if (text.empty())
            continue;
        const int width = prompt.StringWidth(text.c_str());
        Print(prompt, kPrintCentreY, x, 870, width + 10, 34, text.c_str());
        x += width + kLegendGap;
        shown += (shown.empty() ? "" : " | ") + text;
    }
    LogLegends(shown);
}

void MainMenu::LogLegends(const std::string& shown)
{
    // This is reached on every frame that draws texts, so only a change is written.
    if (shown == m_loggedLegends)
        return;
    m_loggedLegends = shown;
    vantoPrintf("Menu bar shows: %s\n", shown.empty() ? "no legends" : shown.c_str());
}
