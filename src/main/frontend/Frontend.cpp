/*
 * Runs the menu front end for each frame and ties together its screens, main menu, message box,
 * HOME menu, removed-controller screen, skins and background video. Update deals with the overlays
 * first, because they decide whether the screens beneath are paused; Draw paints from the back to
 * the front. The free functions at the end keep the single instance and the content pack in
 * globals. PreInit makes the instance and the HOME menu, Init makes the screens and the
 * removed-controller screen, and the frame calls rely on both having run, in that order.
 */
#include "main/frontend/Frontend.h"
#include "main/frontend/screens/game/SongRoadJump.h"
#include "main/frontend/screens/menus/personal/HighScoreTableScreen.h"
#include "main/frontend/screens/menus/personal/HighScoresJump.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/vantoPad/PadManager.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/audio/MixerSource.h"
#include "main/audio/SoundInterface.h"
#include "main/awards/AwardMessageSystem.h"
#include "main/config/CMDLineHelper.h"
#include "main/data/ContentPack.h"
#include "main/data/ContentPackLoader.h"
#include "main/frontend/MainMenu.h"
#include "main/frontend/Screen.h"
#include "main/game/data/DataStore.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/io/DiscPresenceCheck.h"
#include "main/io/FileHelpers.h"
#include "main/memory/AssetMemory.h"
#include "main/microphone/NewMic.h"
#include "main/savegame/SaveGameManager.h"
#include "main/ui/AutoPad.h"
#include "main/ui/Cursor.h"
#include "main/video/VideoSystem.h"

#include <cstdio>

namespace Frontend
{
Frontend* g_FE = nullptr;
Data::ContentPack* g_contentPack = nullptr;

Frontend::Frontend() : m_skins(m_background)
{
    // The background video made its worker's attributes when it was constructed.
    LoadAvatarTextures();
    vantoPrintf("Frontend Instantiated\n");
    m_mainMenu = new MainMenu();
}

Frontend::~Frontend()
{
    delete m_mainMenu;
    // PreInit raises this flag, so a front end that never ran it deletes no overlays and destroys
    // no mutex that was not set up.
    if (m_ownsOverlays)
        delete m_pMessageBox;
    for (int i = 0; i < m_numOwnedScreens; ++i)
        delete m_ownedScreens[i];
    if (m_ownsOverlays)
    {
        delete m_padRemoved;
        delete m_wiiHomeMenu;
        vthread_mutex_destroy(&m_HMUpdateMutex);
        // Comes after the box and the owned screens are gone, since a screen may itself be a
        // message box.
        MessageBox::UnloadShared();
    }
}

void Frontend::LoadAvatarTextures()
{
    // Tests make front ends without a texture manager; their pictures stay empty.
    if (TRIL_TextureManager() == nullptr)
        return;
    const char* const kAvatars = "frontend/common/textures/Avatars/";
    char path[256];
    // File names count from 1 with two digits, the arrays from 0: n = 9 loads Avatars09_Normal.tex
    // into slot 8, and n = 10 loads Avatars10_Normal.tex into slot 9.
    for (int n = 1; n <= FrontendData::kNumAvatars; ++n)
    {
        std::snprintf(path, sizeof(path), n >= 10 ? "%sAvatars%i_Normal.tex" : "%sAvatars0%i_Normal.tex", kAvatars, n);
        m_fedata.m_avatarNormalTextures[n - 1] = LoadTexture(path);
        std::snprintf(path, sizeof(path), n >= 10 ? "%sAvatars%i_Happy.tex" : "%sAvatars0%i_Happy.tex", kAvatars, n);
        m_fedata.m_avatarHappyTextures[n - 1] = LoadTexture(path);
    }
    const std::string root(kAvatars);
    m_fedata.m_avatarFamilyNormalTexture = LoadTexture(root + "AvatarsFamily_Normal.tex");
    m_fedata.m_avatarFamilyHappyTexture = LoadTexture(root + "AvatarsFamily_Happy.tex");
    m_fedata.m_avatarFamilySadTexture = LoadTexture(root + "AvatarsFamily_Sad.tex");
    m_fedata.m_avatarLockedTexture = LoadTexture(root + "AvatarsLock.tex");
}

void Frontend::PreInit()
{
    m_wiiHomeMenu = new WiiHomeMenuScreen();
    m_ownsOverlays = true;
    InitHMUpdateMutex();
}

void Frontend::InitHMUpdateMutex()
{
    vthread_mutexattr_init(&m_HMUpdateMutexAttr);
    vthread_mutex_init(&m_HMUpdateMutex, &m_HMUpdateMutexAttr);
}

void Frontend::Init()
{
    vantoPrintf("Screens\n");
    m_screens.Init();
    SetupScreens();
    // Its own load already ran with every screen's; the flag it keeps makes this one load nothing.
    if (Screen* safety = m_screens.FindScreen("WiiSafetyScreen"))
        safety->LoadAssets();
    Audio::MixerSource::MixerBufferInit();
    m_padRemoved = new PadRemovedScreen("PadRemoved");
    // The hook uses m_padRemoved directly, so it is set only once that screen exists.
    m_skins.m_onSkinLoaded = [this] { m_padRemoved->ResetGracePeriod(); };
    m_background.SetupVideoBackground();
    vantoPrintf("Frontend::Init ends\n");
    // Until this is set, Pause returns at once.
    m_initialised = true;
    EnablePadRemovedScreen(true);
}

bool Frontend::HasFESkin(const std::string& id) const
{
    return g_contentPack != nullptr && g_contentPack->GetFESkin(id) != nullptr;
}

std::string Frontend::GetSelectedFrontendSkinID() const
{
    return g_contentPack != nullptr ? g_contentPack->m_selectedFrontendSkinID : std::string();
}

void Frontend::UpdateCursors(float dt)
{
    m_skins.UpdateCursors(dt, m_fedata.m_IsPointerOn, m_fedata.m_PointerChangedThisFrame,
                          m_fedata.m_HasPointerBeenMovedAway);
}

bool Frontend::GetCursorPos(float& x, float& y) const
{
    // Without a cursor x and y are left as they were.
    if (m_skins.m_cursor == nullptr)
        return false;
    x = m_skins.m_cursor->GetX();
    y = m_skins.m_cursor->GetY();
    return true;
}

// Does one of two jobs. With preLoad true it makes the message box, loads the selected game skin
// and then the screens' assets; with false it only preloads the game skin's textures.
void Frontend::LoadScreenAssets(bool preLoad)
{
    if (!preLoad)
    {
        m_gameSkin.PreloadSkinTextures();
        return;
    }
    // The box is made once; a later preload reuses it and leaves the save callback as it stands.
    if (m_pMessageBox == nullptr)
    {
        m_pMessageBox = new MessageBox();
        MessageBox::Load();
        // Save messages show on the shared box until a screen takes them over for itself.
        vantoMC::SetMsgCallback(MessageBox::Activate, m_pMessageBox);
    }
    if (g_contentPack)
        m_gameSkin.LoadSkin(g_contentPack->m_selectedGameSkinID);
    m_screens.LoadAssets();
}

void Frontend::Update()
{
    const float dt = GetPrevFrameTime();
    // The flag describes a single frame, so it is lowered before UpdateCursors is handed it.
    m_fedata.m_PointerChangedThisFrame = false;
    UpdateCursors(dt);
    // Comes before the HOME menu, the box and the screens are updated, so that they run under this
    // frame's mask.
    MaskPadsForMessageBox();
    // While the HOME menu shows, neither the removal check nor the message box runs. Resume is not
    // reached either, so the pause made when the menu opened lasts until it is hidden.
    const bool homeShown = UpdateHomeMenu(false);
    bool boxRead = false;
    if (!homeShown)
    {
        m_padRemoved->CheckForPeripheralRemoval(dt);
        if (m_padRemoved->IsActive())
            CountDownDiscCheck(m_padRemovedDiscCheckCounter);
        const bool boxActive = m_pMessageBox != nullptr && m_pMessageBox->IsActive();
        // Noted before the box reads its input, because a press may close it in the calls below;
        // for this frame the pad still counts as read by the box.
        boxRead = boxActive;
        if (boxActive)
        {
            m_pMessageBox->UpdateActive(dt);
            m_pMessageBox->UpdateInput();
        }
        // m_forceNotPause marks a box that stands over screens which go on running.
        const bool boxPauses = boxActive && !m_pMessageBox->m_forceNotPause;
        // Both calls return at once when the state already fits, so making one of them in each
        // frame costs nothing.
        if (m_padRemoved->IsActive() || boxPauses)
            Pause();
        else
            Resume();
    }
    m_mainMenu->Update(dt);
    if (!m_pausedFrontend)
    {
        m_screens.Update(dt);
        // The main menu reads the pad over the title whatever the title's state; a box over a page reads it too.
        const bool readElsewhere = boxRead || (g_pDataStore != nullptr && g_pDataStore->m_mainMenuActive);
        m_pressesAcrossScreens.Update(m_screens.GetActiveScreen(), vantoPad::PadManager::GetPad(0), readElsewhere);
        UpdateIdent();
    }
    else if (!m_wiiHomeMenu->IsEnabled())
    {
        CountDownDiscCheck(m_pausedDiscCheckCounter);
    }
}

void Frontend::MaskPadsForMessageBox()
{
    // The test is on the active screen, so a box that merely stands over another screen does not
    // mask the pads.
    const MessageBox* box = dynamic_cast<const MessageBox*>(m_screens.GetActiveScreen());
    if (box == nullptr || !box->IsActive())
    {
        // Nothing else would ever lift a mask left by a box that has gone.
        if (m_padsMaskedForBox)
            vantoPad::PadManager::MaskAllPads(0);
        m_padsMaskedForBox = false;
        return;
    }
    // A box without options waits for the program; only the HOME button stays live.
    vantoPad::PadManager::MaskAllPads(box->m_nOptions > 0 ? 0 : ~static_cast<int>(vantoPad::Pad::kHome));
    m_padsMaskedForBox = true;
}

void Frontend::CountDownDiscCheck(int& counter)
{
    // A check sets the counter to 30, and 31 further calls bring it down to -1, so the disc is
    // looked at once in 32 calls. Each caller passes its own counter, which moves only in the
    // frames where that caller is waiting.
    if (counter < 0)
    {
        counter = 30;
        ArbitraryDiscStatusCheck();
    }
    else
    {
        --counter;
    }
}

bool Frontend::UpdateHomeMenu(bool forceHidden)
{
    VMutexLock lock(&m_HMUpdateMutex);
    if (m_wiiHomeMenu->IsHidden() && vantoPad::PadManager::GetNextActivePadId(0) >= 0)
    {
        for (int i = 0; i < vantoPad::PadManager::GetMaxControllers(); ++i)
        {
            // Any pad may open the menu, not only the first.
            if (!vantoPad::PadManager::GetPad(i)->IsPressed(vantoPad::Pad::kHome))
                continue;
            m_wiiHomeMenu->Show();
            // Show may leave the menu hidden, so the front end is paused only if it really came
            // up.
            if (!m_wiiHomeMenu->IsHidden())
                Pause();
        }
    }
    m_wiiHomeMenu->Update(GetPrevFrameTime(), forceHidden);
    return !m_wiiHomeMenu->IsHidden();
}

void Frontend::Pause()
{
    // The flag pairs each pause with one resume however many overlays ask for it, which keeps the
    // nested video calls in balance.
    if (m_pausedFrontend || !m_initialised)
        return;
    if (g_videoSystem)
        g_videoSystem->NestedPauseAllVideos();
    vantoPrintf("Frontend ");
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->Pause();
    Audio::SoundInterface::Instance().PauseSound();
    m_screens.OnLostDevice();
    m_pausedFrontend = true;
}

void Frontend::Resume()
{
    // Without a pause before it there is nothing to undo, so the frames that call this while
    // running leave video and sound alone.
    if (!m_pausedFrontend)
        return;
    if (g_videoSystem)
        g_videoSystem->NestedResumeAllVideos();
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->Resume();
    Audio::SoundInterface::Instance().ResumeSound();
    m_screens.OnRestoreDevice();
    m_pausedFrontend = false;
}

void Frontend::Draw()
{
    // The order of the calls below decides what covers what. The message box lies over the screens
    // and awards, the removed-controller screen over the box, and the HOME menu over both, with
    // the cursors last.
    if (IsSkinLoaded())
        DrawBackground();
    m_screens.PreDraw();
    TrilFXManager* fx = TRIL_TrilFXManager();
    if (!m_inGame && fx)
        fx->PreRender();
    m_mainMenu->Render();
    m_screens.Draw();
    if (fx)
        fx->PostRender();
    m_screens.PostEffectDraw();
    if (AwardMessageSystem::ms_Awardstance)
        AwardMessageSystem::ms_Awardstance->Draw();
    if (m_pMessageBox)
        m_pMessageBox->Draw();
    if (IsSkinLoaded())
        m_background.DrawCoverWords();
    DrawPadRemovedScreen();
    const bool hidden = DrawHomeMenu();
    // An active message box brings the cursors out even when m_ShowCursor is off, since its
    // options may need pointing at. They stay away while the HOME menu is up.
    if (IsSkinLoaded() && hidden && (m_ShowCursor || (m_pMessageBox && m_pMessageBox->IsActive())))
        DrawCursors();
}

bool Frontend::DrawHomeMenu()
{
    // Read before drawing, so the answer tells how the menu stood when this frame's drawing
    // reached it.
    const bool hidden = m_wiiHomeMenu->IsHidden();
    m_wiiHomeMenu->Draw();
    return hidden;
}

void Frontend::DrawPadRemovedScreen() { m_padRemoved->Draw(); }

void Frontend::InitMainMenu() { m_mainMenu->Init(); }

// UnloadGame goes back to this mark, so it must be called after PrepareGame.
void Frontend::PrepareGame() { m_waterMarkerGame = PlaceAssetMemoryWaterMark(); }

void Frontend::UnloadGame() { RestoreAssetMemoryWaterMark(m_waterMarkerGame); }

// Every index gives pad 0; the pads stored by SetController play no part here.
vantoPad::Pad* Frontend::GetController(int) { return vantoPad::PadManager::GetPad(0); }

void Frontend::SetController(int playerId, vantoPad::Pad* pad)
{
    VANTO_ASSERT(playerId >= 0 && playerId < (int)MAX_FRONTEND_PLAYERS);
    // A player outside the range stores nothing.
    if (playerId >= 0 && playerId < MAX_FRONTEND_PLAYERS)
        m_pPads[playerId] = pad;
}

void Frontend::EnablePadRemovedScreen(bool enable)
{
    // Unattended scripted runs keep the check as it was when they began, unless their script asks for it.
    if (AutoPad::IsActive() && !AutoPad::KeepsControllerCheck())
        return;
    if (m_padRemoved)
        m_padRemoved->SetPadCheckEnabled(enable);
}

void Frontend::EnableMicRemovedScreen(bool enable)
{
    if (m_padRemoved)
        m_padRemoved->SetMicCheckEnabled(enable);
}

// Null covers three cases: no factory, an index past the last microphone, and a microphone that is
// not connected.
Audio::NewMic* Frontend::GetMic(unsigned int which)
{
    Audio::NewMicFactory* factory = Audio::GetNewMicFactory();
    if (factory == nullptr || which >= factory->GetNum())
        return nullptr;
    Audio::NewMic* mic = factory->GetMic(which);
    return mic != nullptr && mic->IsConnected() ? mic : nullptr;
}

bool Frontend::JumpToScreen(const std::string& name)
{
    Screen* screen = m_screens.FindScreen(name);
    // An unknown name is refused before anything is prepared, so the current screen stays as it
    // is.
    if (screen == nullptr)
    {
        vantoPrintf("-jumpToScreen: no screen is registered as \"%s\"\n", name.c_str());
        return false;
    }
    // The preparations come before GoToScreen, so they are in place when the target takes over.
    PrepareSongRoadJump(name);
    if (auto* table = dynamic_cast<HighScoreTableScreen*>(screen))
        PrepareHighScoresJump(*table);
    screen->SetAnimeshTransitionTimes();
    m_screens.GoToScreen(screen);
    return true;
}

void LoadContentPacks()
{
    g_contentPack = new Data::ContentPack();
    Data::ContentPack& pack = *g_contentPack;
    // The reserves are a head start and not a limit: a 51st song still goes in, at the cost of a
    // regrowth.
    pack.m_artists.reserve(50);
    pack.m_songData.reserve(150);
    pack.m_audioVisual.reserve(50);
    pack.m_songs.reserve(50);
    pack.m_feSkins.reserve(10);
    pack.m_gameSkins.reserve(10);
    Data::LoadAllContentPacks(pack);
}

void PreInit()
{
    vantoPrintf("Frontend PreInit begin\n");
    g_FE = new Frontend();
    g_FE->PreInit();
}

void Init()
{
    VANTO_ASSERT(g_FE != NULL);
    g_FE->Init();
    g_FE->SetController(0, vantoPad::PadManager::GetPad(-1));
    if (CurrentEdition().hasCommandLine && CMDLineHelper::isCMDSet(CMDLineHelper::kCMDJumpToScreen))
    {
        // A jump passes by the save-data screen, which would have applied the settings; a refused one leaves the boot
        // road to do it.
        const std::string target = CMDLineHelper::getCMDValue(CMDLineHelper::kCMDJumpToScreen);
        if (g_FE->m_screens.FindScreen(target) != nullptr)
            SaveGameManager::GetInstance()->ApplySettings();
        // Called even for an unknown name, because JumpToScreen logs it and changes nothing.
        g_FE->JumpToScreen(target);
    }
    vantoPrintf("Frontend Init done\n");
}

void Update()
{
    if (g_FE)
        g_FE->Update();
}

void Render() { g_FE->Draw(); }

void Shutdown()
{
    // The front end goes first, as its methods read the pack through g_contentPack. Nulling the
    // pointers makes a late Update do nothing and a late GetController answer null.
    delete g_FE;
    g_FE = nullptr;
    delete g_contentPack;
    g_contentPack = nullptr;
}

vantoPad::Pad* GetController(int index) { return g_FE ? g_FE->GetController(index) : nullptr; }
}
