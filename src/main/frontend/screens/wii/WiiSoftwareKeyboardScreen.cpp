/*
 * Opens the software keyboard over the front end and runs it until it has closed again. Show
 * remembers the remote pointers, quiets the rest of the front end and asks the keyboard to open;
 * Update then animates it, passes on the first remote's input and watches its state. Accepting or
 * cancelling reaches the event observer, which only raises global flags. Update turns the close
 * request into the closing animation and calls Hide once the keyboard reports closed. The text
 * stays in the keyboard manager, emptied after a cancel.
 */
#include "main/frontend/screens/wii/WiiSoftwareKeyboardScreen.h"

#include "host/keyboard/TypedText.h"
#include "host/os/Console.h"
#include "host/settings/Settings.h"
#include "libs/vantoPad/Pad.h"
#include "libs/vantoPad/PadManager.h"
#include "main/app/Trillo.h"
#include "main/audio/LiveMicMonitor.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/screens/wii/OverlayProjection.h"
#include "main/frontend/screens/wii/WiiSoftwareKeyboardSound.h"
#include "main/gfx/ScreenEntity.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/io/DiscPresenceCheck.h"
#include "main/io/DiskError.h"
#include "main/io/FileHelpers.h"
#include "main/ui/Cursor.h"

namespace Frontend
{
// Raised by the observer and taken by Update once the keyboard is fully open; Show clears it
// before a new opening.
bool g_softwareKeyboardCloseRequest = false;
// Stays raised through the closing animation, until Update empties the text.
bool g_softwareKeyboardCancelled = false;

namespace
{
const char kSoundArchive[] = "frontend/common/textures/SoftwareKeyboard/wiiSoftwareKeyboardSound.brsar";
const char kCursorTexture[] = "frontend/common/textures/SoftwareKeyboard/cursor.tex";
const float kHalfWidthWide = 418.0f;
const float kHalfWidth43 = 304.0f;
const float kHalfHeight = 228.0f;
const int kDiscCheckFrames = 30;

MyEventObserver g_SoftwareKeyboardEventObserver;
// Below zero means a disc check is due, so the first Update checks at once. Each check sets it to
// 30 and it counts down past 0 to -1, which makes one check every 32 frames.
int g_discCheckCounter = -1;

// The keyboard library's language codes for the console's languages; -1 leaves the library's own.
int KeyboardLanguage(unsigned char consoleLanguage, bool pal)
{
    switch (consoleLanguage)
    {
    case host::kLangEnglish:
        // The same PAL test picks the destination in LoadMenu, so English and the destination
        // agree: both 2 for PAL, both 1 otherwise.
        return pal ? 2 : 1;
    case host::kLangFrench:
        return 3;
    case host::kLangGerman:
        return 4;
    case host::kLangItalian:
        return 5;
    case host::kLangSpanish:
        return 6;
    case host::kLangDutch:
        return 7;
    default:
        return -1;
    }
}

vantoPad::Pad* Remote(int channel) { return vantoPad::PadManager::GetPad(channel); }
}

int KeyboardSoundFor(textinput::sound::SE se)
{
    using namespace textinput::sound;
    switch (se)
    {
    case SeTBChangeKeytop:
    case SePKChangeMode:
        return 15;
    case SePKKeyOnPoint:
        return 5;
    case SeIFMoveCursor:
        return 6;
    // SeIFSelectString has the same value, 6, so it gets this sound too; a case label of its own
    // would not compile.
    case SeIFCantPush:
        return 7;
    case SeIFBackSpace:
        return 8;
    case SeIFCantBackSpace:
        return 9;
    case SeIFInputChar:
        return 11;
    case SeIFCandidateInputing:
        return 10;
    case SeIFScroll:
        return 12;
    case SeSWOpen:
    case SeLWOpen:
        return 17;
    case SeSWChangePage:
        // Zero is a real sound number, so "no sound" has to be -1.
        return 0;
    case SeCBOn:
        return 13;
    case SeCBOff:
        return 14;
    case SeCPSetUpperCase:
        return 18;
    case SeCPSetLowerCase:
        return 19;
    case SeTBChangeKeytopToQwerty:
        return 4;
    case SeTBChangeKeytopToKeitai:
        return 16;
    case SeSKBStartToOpen:
        return 1;
    default:
        return -1;
    }
}

void MyEventObserver::onSE(textinput::sound::SE se)
{
    const int sound = KeyboardSoundFor(se);
    if (sound >= 0)
        WiiSoftwareKeyboardSound::GetInstance()->StartSE(static_cast<unsigned long>(sound));
}

// Only leaves a request: the keyboard is the caller here, and its state is changed later, from
// Update.
void MyEventObserver::onOK() { g_softwareKeyboardCloseRequest = true; }

void MyEventObserver::onCancel()
{
    g_softwareKeyboardCloseRequest = true;
    g_softwareKeyboardCancelled = true;
}

WiiSoftwareKeyboardScreen::WiiSoftwareKeyboardScreen()
{
    InitSound();
    InitControllers();
    LoadMenu();
    LoadPointer();
}

WiiSoftwareKeyboardScreen::~WiiSoftwareKeyboardScreen()
{
    DestroyPointer();
    delete m_pKeyboardManager;
}

float WiiSoftwareKeyboardScreen::HalfWidth() { return IsWidescreenDisplay() ? kHalfWidthWide : kHalfWidth43; }

void WiiSoftwareKeyboardScreen::InitSound() { WiiSoftwareKeyboardSound::GetInstance()->Initialize(kSoundArchive); }

void WiiSoftwareKeyboardScreen::LoadMenu()
{
    // Our keyboard draws its own keys with the game's fonts: it reads no layout archive and no bitmap font.
    m_pKeyboardManager = new textinput::extend::memo::Manager(&g_SoftwareKeyboardEventObserver);
    textinput::extend::memo::Manager& keyboard = *m_pKeyboardManager;
    // Any display type other than 0 counts as PAL here.
    const bool pal = GetTVDisplayType() != 0;
    keyboard.create();
    keyboard.setDestination(pal ? 2 : 1);
    // Another console language keeps the keyboard's own language rather than stopping the program.
    const int language = KeyboardLanguage(SCGetLanguage(), pal);
    if (language >= 0)
        keyboard.setLanguage(language);
    keyboard.setAnimationOn(true);
    keyboard.setSecretInputMode(false);
    // The keyboard expects true for 4:3, hence the negation.
    keyboard.setAspectRatio(!IsWidescreenDisplay());
    keyboard.limitRowNum(1);
    keyboard.limitStringLength(15);
    keyboard.setWCString(u"Default");
}

void WiiSoftwareKeyboardScreen::LoadPointer()
{
    // A second call keeps the existing cursor, which would otherwise be lost without being
    // deleted.
    if (m_cursor != nullptr)
        return;
    // Front ends made in tests have no texture manager; their pointer has no picture.
    if (TRIL_TextureManager() != nullptr)
        m_cursorTexture = LoadTexture(kCursorTexture);
    m_cursor = new Cursor(new TextureRenderer(m_cursorTexture), new TextureRenderer(m_cursorTexture), 105.0f, 112.0f);
    // The 4:3 picture is the middle 1280 units of the 1707 wide screen, so its zero lies at (1707
    // - 1280) / 2 = 213.5.
    if (IsWidescreenDisplay())
    {
        m_cursor->SetScreenDimensions(1707.0f, 960.0f);
    }
    else
    {
        m_cursor->SetScreenDimensions(1280.0f, 960.0f);
        m_cursor->SetScreenZeroOffset(213.5f);
    }
    m_cursor->SetOffsetX(0.32f);
    m_cursor->SetOffsetY(0.12f);
    m_cursor->SetActive(true);
    m_cursor->SetHidden(false, true);
    m_cursor->SetAutoPadMove(false);
}

void WiiSoftwareKeyboardScreen::DestroyPointer()
{
    delete m_cursor;
    m_cursor = nullptr;
    // The keyboard lives until the program ends, when the textures may already be gone.
    if (m_cursorTexture != 0 && TRIL_TextureManager() != nullptr)
        DeleteTexture(m_cursorTexture);
    // Zero marks the texture as gone, so calling this again deletes nothing twice.
    m_cursorTexture = 0;
}

void WiiSoftwareKeyboardScreen::UpdatePointer()
{
    if (m_cursor != nullptr)
        m_cursor->Update();
}

void WiiSoftwareKeyboardScreen::DrawPointer()
{
    const bool homeMenuOpen = g_FE != nullptr && g_FE->m_wiiHomeMenu != nullptr && !g_FE->m_wiiHomeMenu->IsHidden();
    // Only a remote pointing at the picture has a pointer to show.
    vantoPad::Pad* pad = Remote(0);
    if (m_cursor != nullptr && !homeMenuOpen && pad != nullptr && pad->IsPointingAtTV())
        m_cursor->Render();
}

void WiiSoftwareKeyboardScreen::Show()
{
    // A second call while open would save the pointers forced on below in place of the player's
    // own settings.
    if (!m_hidden)
        return;
    if (g_FE != nullptr)
    {
        g_FE->m_background.PauseVideoBackground();
        g_FE->m_fedata.m_tlm_draw = false;
    }
    // The pointers as the player had them, before hiding the message box's cursor switches the first one off.
    for (int i = 0; i < kNumRemotes; ++i)
    {
        if (vantoPad::Pad* pad = Remote(i))
            m_pointerEnabledOnShow[i] = pad->IsPointerEnabled();
    }
    Audio::MuteMics();
    DiskErrorRestoreSound();
    MessageBox::DrawCursor(false);
    // The same request closes a keyboard that is open, so it is sent only from the closed state.
    // Dropping an old close request keeps it from shutting the keyboard as soon as it has opened.
    if (m_pKeyboardManager->getState().type == textinput::State::kClosed)
    {
        m_pKeyboardManager->changeState(1);
        g_softwareKeyboardCloseRequest = false;
    }
    m_hidden = false;
    for (int i = 0; i < kNumRemotes; ++i)
    {
        vantoPad::Pad* pad = Remote(i);
        if (pad == nullptr)
            continue;
        pad->EnablePointer(true);
        pad->StopRumble();
    }
    if (g_FE != nullptr)
        g_FE->m_ShowCursor = false;
    // The PC's keyboard types into it from now on.
    if (host::TypedTextStarted())
        host::TypedText().BeginTyping();
}

void WiiSoftwareKeyboardScreen::Hide()
{
    WiiSoftwareKeyboardSound::GetInstance()->StopSEAll();
    Audio::UnMuteMics();
    m_hidden = true;
    MessageBox::DrawCursor(true);
    for (int i = 0; i < kNumRemotes; ++i)
    {
        // A remote that was absent at Show has no setting saved by that call and gets the value
        // already in the array.
        if (vantoPad::Pad* pad = Remote(i))
            pad->EnablePointer(m_pointerEnabledOnShow[i]);
    }
    vantoPad::PadManager::m_maxConnectedPads = 1;
    if (host::TypedTextStarted())
        host::TypedText().EndTyping();
    if (g_FE != nullptr)
    {
        g_FE->m_fedata.m_tlm_draw = true;
        g_FE->m_ShowCursor = true;
        g_FE->m_background.ResumeVideoBackground();
    }
}

void WiiSoftwareKeyboardScreen::PassRemoteInput()
{
    vantoPad::Pad* pad = Remote(0);
    if (pad == nullptr || !pad->IsConnected())
        return;
    host::KPADStatus status{};
    pad->GetPadData(&status);
    // When the remote loses sight of the screen the last position is kept, so the pointer does not
    // jump.
    if (status.dpd_valid_fg != 0)
    {
        // Scales the remote's position to the projection: 0.5 across becomes 209 in wide and 152
        // in 4:3. Y is turned over in the call below, because the keyboard counts it upwards.
        m_pointer[0] = HalfWidth() * status.pos.x;
        m_pointer[1] = kHalfHeight * status.pos.y;
    }
    // The keyboard takes remote presses as they start; the release of the press that opened it is not one.
    const uint32_t triggered = status.hold & ~m_previousHold;
    const uint32_t released = m_previousHold & ~status.hold;
    // Until the keyboard is open every button is recorded as held, so none can count as newly
    // pressed. A button held through the opening animation therefore does nothing until it is let
    // go and pressed again. On the first open frame all buttons not held are reported as released.
    m_previousHold = m_pKeyboardManager->getState().type == textinput::State::kOpen ? status.hold : ~0u;
    m_pKeyboardManager->updateInput(0, m_pointer[0], -m_pointer[1], triggered, status.hold, released);
}

void WiiSoftwareKeyboardScreen::Update(float)
{
    if (m_hidden)
        return;
    if (g_discCheckCounter < 0)
    {
        g_discCheckCounter = kDiscCheckFrames;
        ArbitraryDiscStatusCheck();
    }
    else
    {
        --g_discCheckCounter;
    }
    // Pushed for the whole update and popped at the end, so no return may be added in between.
    PushOrthographicMatrix(-HalfWidth(), HalfWidth(), -kHalfHeight, kHalfHeight, -1.0f, 1.0f);
    WiiSoftwareKeyboardSound::GetInstance()->Update();
    UpdatePointer();
    // The keyboard animates without a remote; only its input needs one.
    m_pKeyboardManager->calc();
    PassRemoteInput();
    // Read after the animation and the input, so a close request raised by either is acted on in
    // this same frame.
    const int state = m_pKeyboardManager->getState().type;
    if (state == textinput::State::kOpen && g_softwareKeyboardCloseRequest)
    {
        // From the open state this request starts the closing animation; Hide has to wait for a
        // later frame that finds the keyboard closed.
        m_pKeyboardManager->changeState(1);
        g_softwareKeyboardCloseRequest = false;
    }
    else if (state == textinput::State::kClosed)
    {
        if (g_softwareKeyboardCancelled)
        {
            // Emptied only now, so the typed text stays visible while the keyboard closes.
            m_pKeyboardManager->setWCString(u"");
            g_softwareKeyboardCancelled = false;
        }
        Hide();
    }
    PopProjectionMatrix();
}

void WiiSoftwareKeyboardScreen::Draw()
{
    if (m_hidden)
        return;
    {
        // The inner block ends the viewport object's life before the pointer is drawn, since the
        // pointer works in the screen dimensions set in LoadPointer and not in the keyboard's
        // projection.
        const WholeFrameViewport viewport;
        PushOrthographicMatrix(-HalfWidth(), HalfWidth(), -kHalfHeight, kHalfHeight, -1.0f, 1.0f);
        m_pKeyboardManager->draw();
        PopProjectionMatrix();
    }
    DrawPointer();
}
}
