#pragma once

#include "main/frontend/BackgroundVideo.h"
#include "main/frontend/FrontEndSounds.h"
#include "main/frontend/FrontendData.h"
#include "main/frontend/FrontendSkins.h"
#include "main/frontend/FrontendSoundEvents.h"
#include "main/frontend/PressesAcrossScreens.h"
#include "main/frontend/ScreenManager.h"
#include "main/frontend/messagebox/MessageBox.h"
#include "main/frontend/messagebox/PadRemovedScreen.h"
#include "main/frontend/screens/wii/WiiHomeMenuScreen.h"
#include "main/game/skin/GameSkin.h"
#include "main/savegame/FrontendSettingsHooks.h"

#include "libs/vantoThreads/vthread.h"

#include <string>

namespace vantoPad
{
class Pad;
}

class MainMenu;

namespace Audio
{
class NewMic;
}

namespace Data
{
class ContentPack;
}

namespace Frontend
{
class Screen;

static const int MAX_FRONTEND_PLAYERS = 1;

// The one object that runs the front end: the screens and their manager, the main menu layer, the overlays drawn on
// top (message box, pad-removed screen, HOME menu) and the shared record the screens pass to each other. It pauses
// the screens while an overlay that needs the player's attention is up.
class Frontend : public FrontendSettingsHooks
{
public:
    Frontend();
    ~Frontend() override;
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    void PreInit();
    void Init();
    void LoadScreenAssets(bool preLoad) override;
    void Update();
    void Draw();
    void Pause();
    void Resume();
    // Serialised: the disc-error handling calls it from the thread waiting on the disc.
    bool UpdateHomeMenu(bool forceHidden);
    bool DrawHomeMenu();
    void DrawPadRemovedScreen();
    void InitMainMenu();
    void PrepareGame();
    void UnloadGame();

    vantoPad::Pad* GetController(int);
    void SetController(int playerId, vantoPad::Pad* pad);
    void EnablePadRemovedScreen(bool enable);
    void EnableMicRemovedScreen(bool enable);
    // Microphone `which` while it is connected, else null.
    static Audio::NewMic* GetMic(unsigned int which);

    // The registry: every screen of the program, made once.
    void SetupScreens();
    // The debug program's -jumpToScreen: enter that screen in place of the first one. False, with a log line, when
    // no screen has the name.
    bool JumpToScreen(const std::string& name);

    // Sound events, skins, cursors and the background video: passed on to the pieces that keep them.
    void LoadSoundEvents() { m_sounds.LoadSoundEvents(); }
    void CreateSoundEvents() { m_sounds.CreateSoundEvents(); }
    void PlaySound(FrontEndSounds which) { m_sounds.PlaySound(which); }
    void StopSound(FrontEndSounds which) { m_sounds.StopSound(which); }
    void StopAllSoundEvents() { m_sounds.StopAllSoundEvents(); }
    void PauseAllSoundEvents() { m_sounds.PauseAllSoundEvents(); }
    void UnPauseAllSoundEvents() { m_sounds.UnPauseAllSoundEvents(); }
    void StopBGSoundLoop() { m_sounds.StopBGSoundLoop(); }
    void MuteBGSoundLoop() { m_sounds.MuteBGSoundLoop(); }
    void UnMuteBGSoundLoop() { m_sounds.UnMuteBGSoundLoop(); }
    // The singers' recorded voice, replayed by the encore.
    VantoSound::VantoSamplePlayer* GetSamplePlayer() const { return m_sounds.GetSamplePlayer(); }
    void StartSamplePlayback() { m_sounds.StartSamplePlayback(); }
    void StopSamplePlayback() { m_sounds.StopSamplePlayback(); }
    std::string GetSkinID() const { return m_skins.GetSkinID(); }
    // "frontend/" and the chosen skin's folder.
    std::string GetSkinRoot() const { return m_skins.GetSkinRoot(); }
    bool IsSkinLoaded() const { return m_skins.IsSkinLoaded(); }
    // What applying the saved settings asks of the front end: the skin the profile names, if the catalogue has it.
    bool HasFESkin(const std::string& id) const override;
    std::string GetSelectedFrontendSkinID() const override;
    void SetSkin(const std::string& id) override { m_skins.SetSkin(id); }
    void LoadSkin() override { m_skins.LoadSkin(); }
    void LoadSharedSkin() { m_skins.LoadSharedSkin(); }
    void SetBackgroundVideo(const char* mode) { m_background.SetBackgroundVideo(mode); }
    void SetDrawBackground(bool draw) { m_background.SetDrawBackground(draw); }
    void DrawBackground() { m_background.DrawBackground(); }
    void UpdateIdent() { m_background.UpdateIdent(); }
    void UpdateCursors(float dt);
    void DrawCursors() { m_skins.DrawCursors(m_fedata.m_IsPointerOn); }
    // The pointer cursor's place on the virtual screen; false while there is no cursor.
    bool GetCursorPos(float& x, float& y) const;
    void SetAllCursorsHidden(bool hidden) { m_skins.SetAllCursorsHidden(hidden); }

    bool IsPaused() const { return m_pausedFrontend; }
    // Makes the screen known by its name; the front end owns it from then on.
    void Register(Screen* screen);

    vantoPad::Pad* m_pPads[MAX_FRONTEND_PLAYERS] = {};
    BackgroundVideo m_background;
    FrontendSkins m_skins;
    FrontendSoundEvents m_sounds;
    // The song view's skin, loaded by the boot load.
    GameSkin m_gameSkin;
    FrontendData m_fedata;
    bool m_ShowCursor = true;
    ScreenManager m_screens;
    MainMenu* m_mainMenu = nullptr;
    PressesAcrossScreens m_pressesAcrossScreens;
    // The menu screen left last; pop-ups never count.
    Screen* m_lastMenuScreen = nullptr;
    bool m_inGame = false;
    bool m_pausedFrontend = false;
    unsigned int m_waterMarkerFrontend = 0;
    unsigned int m_waterMarkerGame = 0;
    MessageBox* m_pMessageBox = nullptr;
    PadRemovedScreen* m_padRemoved = nullptr;
    WiiHomeMenuScreen* m_wiiHomeMenu = nullptr;
    bool m_bRender30FPS = false;
    bool m_initialised = false;
    vthread_mutex_attr m_HMUpdateMutexAttr;
    vthread_mutex m_HMUpdateMutex;

private:
    void LoadAvatarTextures();
    void InitHMUpdateMutex();
    // The periodic disc check while the screens stand still; each caller keeps its own counter.
    static void CountDownDiscCheck(int& counter);
    void MaskPadsForMessageBox();

    void SetupIntroScreens();
    void SetupMainScreens();
    void SetupSinglePlayerScreens();
    void SetupOptionsScreens();
    void SetupPersonaliseScreens();
    void SetupDLCScreens() {}
    void SetupGameScreens();
    void SetupAcademyScreens();
    void SetupWiiScreens();

    // Screens the registry made; they live as long as the front end.
    Screen* m_ownedScreens[ScreenManager::MAX_NUM_SCREENS] = {};
    int m_numOwnedScreens = 0;
    int m_padRemovedDiscCheckCounter = -1;
    int m_pausedDiscCheckCounter = -1;
    bool m_ownsOverlays = false;
    // The pads were masked for a message box; unmasked once no box is up.
    bool m_padsMaskedForBox = false;
};

extern Frontend* g_FE;
extern Data::ContentPack* g_contentPack;

// Called by start-up and the frame loop.
void PreInit();
// The catalogue of every song, video and skin; run by the boot load.
void LoadContentPacks();
void Init();
void Update();
void Render();
// Takes the front end down (the reset path and tests): nothing of it is left behind.
void Shutdown();
vantoPad::Pad* GetController(int index = 0);
}
