/*
 * Runs the song selection: a carousel with an arrow on each side, buttons for back, confirm and
 * remove, and a row of the picks so far. UpdateActive works out hover and focus from the pointer
 * or the keys, UpdateInput acts on presses and steers the carousel, and Update animates and brings
 * the button states into line. m_lastHovered holds the key focus while each button's state decides
 * its picture, so the two have to change together. A pick goes into the playlist, and a complete
 * list leads through the mode ident screen to the song summary or the part choice.
 */
#include "main/frontend/screens/menus/SongSelect/SongSelectScreen.h"

#include "base/Edition.h"
#include "base/vantoPrintf.h"
#include "libs/vantoPad/Pad.h"
#include "libs/vantogl/vantogl.h"
#include "main/data/ContentPack.h"
#include "main/data/ContentPackLoader.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/Carosel.h"
#include "main/frontend/screens/game/IdentScreen.h"
#include "main/frontend/screens/menus/SongSelect/MenuBarPrompts.h"
#include "main/game/data/DataStore.h"
#include "main/gfx/Font/Font.h"
#include "main/io/FileHelpers.h"
#include "main/utils/DampedSpring.h"
#include "main/utils/Language.h"

#include <algorithm>

namespace Frontend
{
// The carousel position carried from one visit to the next: OnExit writes it and PopulateSongs
// reads it.
int g_CaroselLastSelect = 0;

namespace
{
typedef vantoPad::Pad P;
typedef SongSelectScreen S;

const float kFrameStep = 1.0f / 60.0f;
// Seconds the carousel must rest before the song's video starts: the first after entering, the
// second after a spin.
const float kFirstPreviewDelay = 1.0f;
const float kPreviewDelay = 1.5f;
const float kTextFadeOmega = 10.0f;
const float kFlashOnTime = 0.05f;
const float kFlashOffTime = 0.1f;
// The idle value lies past the rumble frame, so a counter at rest does not reach it by counting
// up.
const int kRumbleIdle = 4;
const int kRumbleFrame = 3;
const float kRumbleSeconds = 0.03f;
const float kButtonScaleSpeed = 74.8f;
const float kArrowSize = 128.0f;
const unsigned int kFontFace = 0xE35E00DF;
const unsigned int kSeveralSongsTitle = 0x8C0C9FC4;
const unsigned int kOneSongTitle = 0x268D48E3;
const unsigned int kOkButton = 0x6AA1BDF0;
const char kSongListUnreadable[] = "FE_SongList_Unreadable";
const char kSharedRoot[] = "frontend/skins/shared";
const char kDefaultRoot[] = "frontend/skins/0";

const char* const kStateSuffixes[S::kNumButtonStates] = {"", "_over", "_click", "_off"};

// The position is the top left corner, unlike that of the arrows, which are placed by their
// centres. The button grows from its size to 1.1 times that: from 128 to 140.8, which takes about
// 0.17 seconds at 74.8 units a second.
S::Button MakeButton(float x, float y, float size, int state)
{
    S::Button button;
    std::fill(std::begin(button.textButton), std::end(button.textButton), 0u);
    button.buttonPosition = vantoMath::vector3(x, y, 0.0f);
    button.buttonSize = vantoMath::vector3(size, size, size);
    button.button_State = state;
    button.buttonScaleSpeed = kButtonScaleSpeed;
    button.buttonMinSize = size;
    button.buttonMaxSize = 1.1f * size;
    return button;
}

bool IsFocused(const S::Button& button) { return button.button_State == S::kStateOver; }
bool IsOff(const S::Button& button) { return button.button_State == S::kStateOff; }

std::string Text(unsigned int id) { return Language::GetString(static_cast<int>(id)); }

MultiMatchData& Matches() { return g_pDataStore->matches; }
}

SongSelectScreen::SongSelectScreen()
    : TrilloGenericMenuScreen("SongSelect"), m_ConfirmButton(MakeButton(1328.05f, 660.512f, 128.0f, kStateOff)),
      m_BackButton(MakeButton(263.207f, 664.778f, 128.0f, kStateNormal)),
      m_MinusButton(MakeButton(1285.0f, 97.0f, 96.0f, kStateOff)), m_arrowButtonMaxSize(1.1f * kArrowSize),
      m_arrowButtonMinSize(kArrowSize)
{
    // Owned by the screen and deleted in its destructor.
    m_Carosel = new Carosel();
    m_buttonPos[kRightArrow] = vantoMath::vector3(1400.0f, 540.0f, 0.0f);
    m_buttonPos[kLeftArrow] = vantoMath::vector3(325.0f, 540.0f, 0.0f);
    for (vantoMath::vector3& size : m_buttonSize)
        size = vantoMath::vector3(kArrowSize, kArrowSize, 0.0f);
}

SongSelectScreen::~SongSelectScreen() { delete m_Carosel; }

void SongSelectScreen::LoadAssets()
{
    if (g_contentPack != nullptr)
        Data::LoadSongTextures(*g_contentPack);
    // These two are not touched by DeleteButtonTextures; only the skin's buttons and arrows are
    // loaded anew on each visit.
    m_PLSongSlot = LoadTexture("frontend/skins/shared/textures/SS/PLIco_slot.tex");
    m_PLSongSlotH = LoadTexture("frontend/skins/shared/textures/SS/PLIco_OL.tex");
}

void SongSelectScreen::LoadButtonTextures()
{
    std::string root = g_FE->GetSkinRoot();
    // The default skin takes its buttons and arrows from the shared folder, any other skin from
    // its own.
    if (root == kDefaultRoot)
        root = kSharedRoot;
    const std::string buttons = root + "/textures/common/navigationbuttons/";
    for (int state = 0; state < kNumButtonStates; ++state)
    {
        const std::string suffix = std::string(kStateSuffixes[state]) + ".tex";
        m_ConfirmButton.textButton[state] = LoadTexture(buttons + "confirm" + suffix);
        m_MinusButton.textButton[state] = LoadTexture(buttons + "remove" + suffix);
        // Drawn on the confirm button in place of its own pictures when a single song is to be
        // picked.
        m_ContinueButton[state] = LoadTexture(buttons + "continue" + suffix);
        m_BackButton.textButton[state] = LoadTexture(buttons + "back" + suffix);
    }
    const std::string arrows = root + "/textures/common/arrows/";
    const char* const sides[kNumArrows] = {"Arrow_Right", "Arrow_Left"};
    for (int arrow = 0; arrow < kNumArrows; ++arrow)
    {
        const std::string name = arrows + sides[arrow];
        m_arrowTex[arrow] = LoadTexture(name + ".tex");
        m_arrowHoverTex[arrow] = LoadTexture(name + "_over.tex");
        m_arrowGreyTex[arrow] = LoadTexture(name + "_off.tex");
        m_arrowFlashTex[arrow] = LoadTexture(name + "_click.tex");
    }
}

// Each handle is set to 0 as it is deleted, so that no stale one is kept between visits; OnEnter
// loads them all again.
void SongSelectScreen::DeleteButtonTextures()
{
    for (Button* button : {&m_ConfirmButton, &m_BackButton, &m_MinusButton})
        for (unsigned int& texture : button->textButton)
            DeleteTexture(std::exchange(texture, 0u));
    for (unsigned int& texture : m_ContinueButton)
        DeleteTexture(std::exchange(texture, 0u));
    for (unsigned int* textures : {m_arrowTex, m_arrowHoverTex, m_arrowGreyTex, m_arrowFlashTex})
        for (int arrow = 0; arrow < kNumArrows; ++arrow)
            DeleteTexture(std::exchange(textures[arrow], 0u));
}

void SongSelectScreen::OnEnter()
{
    StopRumble();
    LoadButtonTextures();
    // Arrows, buttons and song texts start invisible and fade in as Update moves this towards the
    // target.
    m_textAlpha = 0.0f;
    m_targetAlpha = 1.0f;
    m_textAlphaState = 0.0f;
    g_pDataStore->ClearMatchScoringData();
    g_pDataStore->m_activeFrame = 0;
    g_pDataStore->m_showFEFrame = true;

    m_ConfirmButton.button_State = kStateOff;
    m_BackButton.button_State = kStateNormal;
    m_MinusButton.button_State = kStateNormal;
    m_playlist.Start(Matches());
    // Must follow Start, which sets the number of songs. With one song confirm works at once,
    // because TransitionIfValid then picks the carousel's song itself.
    if (m_playlist.IsSingleSong())
        m_ConfirmButton.button_State = kStateNormal;
    for (int arrow = 0; arrow < kNumArrows; ++arrow)
    {
        const vantoMath::Float3& centre = m_buttonPos[arrow].mImpl;
        const vantoMath::Float3& size = m_buttonSize[arrow].mImpl;
        // The box reaches one full size from the centre to each side: for the right arrow at 1400,
        // 540 and size 128 that is x from 1272 to 1528 and y from 412 to 668.
        m_buttonBox[arrow] =
            vantoMath::AABBox(centre.x - size.x, centre.y - size.y, 0.0f, centre.x + size.x, centre.y + size.y, 0.0f);
    }
    m_timeTilVidChange = kFirstPreviewDelay;
    m_noSongsTold = false;
    PopulateSongs();
    m_changedVideo = false;

    TrilloGenericMenuScreen::OnEnter();
    SetSelectBackPrompts();
    m_nextScreen[0] = "SongSummary";
    m_nextScreen[1] = "PartSelect";
    // With the cursor hidden, this notes whether the remote already points at the screen, which
    // UpdatePointer needs to know.
    if (GetController() != nullptr && !g_FE->m_ShowCursor)
        InitPointerVariables();
    // The carousel has the focus first, whatever held it at the end of the last visit.
    m_lastHovered = kFocusCarousel;
}

// Switches the buttons off so that UpdateButtonStates decides each one afresh: back comes on at
// once, confirm when the list is complete or takes a single song, and remove, in a longer list,
// when there is a pick.
void SongSelectScreen::OnActive()
{
    TrilloGenericMenuScreen::OnActive();
    m_ConfirmButton.button_State = kStateOff;
    m_BackButton.button_State = kStateOff;
    m_MinusButton.button_State = kStateOff;
}

void SongSelectScreen::OnExit()
{
    g_CaroselLastSelect = m_Carosel->GetSongIndex();
    DeleteButtonTextures();
    m_targetAlpha = 0.0f;
    m_textAlphaState = 0.0f;
    TrilloGenericMenuScreen::OnExit();
}

void SongSelectScreen::PopulateSongs()
{
    m_Carosel->Init(g_CaroselLastSelect);
    m_Carosel->OverrideSounds(kSoundCarouselNavigate, kSoundCarouselNavigate);
}

// Changes the flag and the cursors together so that they stay in step.
void SongSelectScreen::SetCursorShown(bool shown)
{
    g_FE->m_ShowCursor = shown;
    g_FE->SetAllCursorsHidden(!shown);
}

void SongSelectScreen::InitPointerVariables()
{
    SetCursorShown(false);
    vantoPad::Pad* pad = GetController();
    m_wasPointerPointingAtTV = pad != nullptr && pad->IsPointingAtTV();
    m_pointerMustGoOutsideScreen = false;
}

// Shows the hidden cursor once the remote points at the screen. If it did so on entry and still
// does, the first call only sets m_pointerMustGoOutsideScreen; pointing away clears both flags,
// and the next time it points at the screen the cursor appears.
void SongSelectScreen::UpdatePointer()
{
    vantoPad::Pad* pad = GetController();
    const bool pointing = pad != nullptr && pad->IsPointingAtTV();
    if (pointing && !g_FE->m_ShowCursor && !m_pointerMustGoOutsideScreen)
    {
        // A remote that already pointed at the screen on entry must leave it once before the cursor shows.
        if (m_wasPointerPointingAtTV)
            m_pointerMustGoOutsideScreen = true;
        else
            SetCursorShown(true);
    }
    if (m_pointerMustGoOutsideScreen && !g_FE->m_ShowCursor && !pointing)
    {
        m_pointerMustGoOutsideScreen = false;
        m_wasPointerPointingAtTV = false;
    }
}

// Without the pointer the focus id decides. With it, the cursor must lie in the button's square,
// taken at its current, perhaps grown, size: back at 263.207 and 128 wide covers x up to 391.207.
// When there is no cursor position nothing is selected.
bool SongSelectScreen::IsButtonSelected(const Button& button, int id) const
{
    if (!FEData().m_IsPointerOn)
        return id == m_lastHovered;
    float x = 0.0f, y = 0.0f;
    if (!g_FE->GetCursorPos(x, y))
        return false;
    const vantoMath::Float3& tl = button.buttonPosition.mImpl;
    const float size = button.buttonSize.mImpl.x;
    return x >= tl.x && x <= tl.x + size && y >= tl.y && y <= tl.y + size;
}

// Sets the state and the focus id together, since the drawing reads the one and the key handling
// the other. A button that had the focus before is left as it was, so releasing it is up to the
// caller.
void SongSelectScreen::MoveOnButton(Button& button, int id, bool withSound)
{
    button.button_State = kStateOver;
    m_lastHovered = id;
    if (withSound)
        g_FE->PlaySound(kSoundRollover);
}

void SongSelectScreen::StartRumble()
{
    m_hoveredOnMenuitem = true;
    m_frameCounterToRumble = 0;
}

void SongSelectScreen::StopRumble()
{
    m_hoveredOnMenuitem = false;
    m_frameCounterToRumble = kRumbleIdle;
    if (vantoPad::Pad* pad = GetController())
        pad->StopRumble();
}

bool SongSelectScreen::AnyButtonIn(int state) const
{
    return m_ConfirmButton.button_State == state || m_BackButton.button_State == state ||
           m_MinusButton.button_State == state;
}

bool SongSelectScreen::AnyButtonFocusedOrClicked() const { return AnyButtonIn(kStateOver) || AnyButtonIn(kStateClick); }

void SongSelectScreen::HoverArrows(bool hovered)
{
    for (bool& arrow : m_buttonHovered)
        arrow = hovered;
}

// Turns the flash towards full from wherever its alpha stands. UpdateInput repeats this each frame
// while a direction is held, which renews the flash before it can fade away.
void SongSelectScreen::FlashArrow(int arrow)
{
    m_buttonHoverTarget[arrow] = 1.0f;
    m_buttonHoverState[arrow] = 0.0f;
}

void SongSelectScreen::UpdateArrowFlash(int arrow, float dt)
{
    const float target = m_buttonHoverTarget[arrow];
    // Gives 40 on the way up and 20 on the way down, so the flash appears twice as fast as it
    // fades.
    const float omega = 2.0f / (target > 0.0f ? kFlashOnTime : kFlashOffTime);
    DampedSpringStep(m_buttonAlpha[arrow], m_buttonHoverState[arrow], target, omega, dt);
    // The spring comes ever more slowly to its target, so 0.98 counts as full; from there the
    // target drops to 0 and the flash fades by itself.
    if (target > 0.0f && m_buttonAlpha[arrow] >= 0.98f)
    {
        m_buttonHoverTarget[arrow] = 0.0f;
        m_buttonHoverState[arrow] = 0.0f;
    }
}

// Starts the song's video once the carousel has rested long enough. Each spinning frame sets the
// wait back to 1.5 seconds, so songs passing by start nothing, and m_changedVideo then keeps the
// same video from being started again on every later frame.
void SongSelectScreen::UpdatePreviewVideo(float dt)
{
    if (!m_Carosel->StoppedSpinning())
    {
        m_timeTilVidChange = kPreviewDelay;
        m_changedVideo = false;
        return;
    }
    m_timeTilVidChange -= dt;
    if (m_timeTilVidChange > 0.0f || m_changedVideo)
        return;
    const Data::AudioVisual* video = m_Carosel->GetSongVideo();
    // The flag is still clear here, so a video that is missing now is asked for again on the next
    // frame.
    if (video == nullptr)
        return;
    m_changedVideo = true;
    // The later release spares the wipe when the song's video is already behind the screen.
    if (!CurrentEdition().laterCodeState || g_FE->m_background.m_bkgVideoFilenamePlaying != video->m_video_filename)
        g_FE->PlaySound(ThemeSound(kSoundVideoWipeSongSelectTrilloSkin));
    g_FE->SetBackgroundVideo(video->m_video_filename.c_str());
    g_FE->SetDrawBackground(true);
}

void SongSelectScreen::UpdateActive(float elapsed)
{
    TrilloGenericMenuScreen::UpdateActive(elapsed);
    m_Carosel->Update(elapsed);
    // Gathered afresh each time: UpdateMoveButtons sets them for the pointer, then UpdateInput
    // adds the keys and passes them to the carousel.
    isLeftHeld = false;
    isRightHeld = false;
    UpdatePreviewVideo(elapsed);
    if (GetController() != nullptr)
    {
        UpdateMoveButtons();
        UpdateButtonHovers();
    }
    UpdateFocusMoves();
    UpdateHoverRumble();
}

// Gives each button that is on the hovered or the normal state. Sound and rumble come only with
// the change to hovered, not on each frame the focus rests there. With a single song to pick, the
// remove button's entry is null and is passed over.
void SongSelectScreen::UpdateButtonHovers()
{
    struct Hoverable
    {
        Button* button;
        int id;
    };
    const Hoverable buttons[] = {{&m_ConfirmButton, kFocusConfirm},
                                 {&m_BackButton, kFocusBack},
                                 {m_playlist.IsSingleSong() ? nullptr : &m_MinusButton, kFocusRemove}};
    for (const Hoverable& h : buttons)
    {
        if (h.button == nullptr || IsOff(*h.button))
            continue;
        if (!IsButtonSelected(*h.button, h.id))
        {
            h.button->button_State = kStateNormal;
        }
        else if (h.button->button_State != kStateOver)
        {
            MoveOnButton(*h.button, h.id, true);
            StartRumble();
        }
    }
}

// Moves the key focus between three levels: remove at the top, the carousel in the middle, confirm
// and back below. The carousel counts as focused when no button is. Moves between back and confirm
// are made in UpdateInput.
void SongSelectScreen::UpdateFocusMoves()
{
    vantoPad::Pad* pad = GetController();
    if (pad == nullptr)
        return;
    const bool noneFocused = !IsFocused(m_ConfirmButton) && !IsFocused(m_BackButton) && !IsFocused(m_MinusButton);
    if (pad->IsPressed(P::kUp))
    {
        if (!IsFocused(m_BackButton) && !IsOff(m_BackButton) && !IsFocused(m_MinusButton) && !IsOff(m_MinusButton) &&
            !IsFocused(m_ConfirmButton) && m_playlist.GetNumberToPick() > 1)
        {
            // From the carousel up to remove. The button is off until there is a pick, so an empty
            // list does not get here.
            HoverArrows(false);
            MoveOnButton(m_MinusButton, kFocusRemove, true);
        }
        else if (IsFocused(m_BackButton) || IsFocused(m_ConfirmButton))
        {
            // From the lower row back to the carousel. With no button focused and the id set to
            // the carousel, UpdateMoveButtons lights it again.
            MoveOffButton(IsFocused(m_BackButton) ? m_BackButton : m_ConfirmButton);
            m_lastHovered = kFocusCarousel;
        }
        else if (noneFocused && !IsOff(m_BackButton) && IsOff(m_MinusButton) && Matches().m_numMatches > 1)
        {
            // Up from the carousel while the remove button is still off, in a game of several
            // matches: the move is refused with a sound.
            g_FE->PlaySound(kSoundDisabledArrowOrButton);
        }
    }
    else if (pad->IsPressed(P::kDown))
    {
        if (noneFocused)
        {
            HoverArrows(false);
            // Confirm is preferred; while it is off, as in an incomplete list, back takes the
            // focus.
            if (!IsOff(m_ConfirmButton))
                MoveOnButton(m_ConfirmButton, kFocusConfirm, true);
            else if (!IsOff(m_BackButton))
                MoveOnButton(m_BackButton, kFocusBack, true);
        }
        else if (IsFocused(m_MinusButton))
        {
            MoveOffButton(m_MinusButton);
            m_lastHovered = kFocusCarousel;
        }
    }
    else if (pad->IsPressed(P::kRight) && IsFocused(m_BackButton) && IsOff(m_ConfirmButton))
    {
        // Right from back cannot reach a confirm button that is still off.
        g_FE->PlaySound(kSoundDisabledArrowOrButton);
    }
}

void SongSelectScreen::UpdateHoverRumble()
{
    vantoPad::Pad* pad = GetController();
    if (!m_hoveredOnMenuitem)
    {
        m_frameCounterToRumble = kRumbleIdle;
        if (pad != nullptr)
            pad->StopRumble();
        return;
    }
    // The test for equality gives one rumble for each StartRumble: the counter goes 1, 2, 3 and
    // then runs on without another.
    if (++m_frameCounterToRumble == kRumbleFrame && pad != nullptr)
        pad->Rumble_For(kRumbleSeconds);
}

// Takes one of three ways. An arrow already pressed is followed until it is let go; the keys light
// the carousel and both arrows as one; the pointer lights the carousel and each arrow separately.
// It uses the pad unchecked, so the caller must have made sure there is one.
void SongSelectScreen::UpdateMoveButtons()
{
    vantoPad::Pad* pad = GetController();
    float x = 0.0f, y = 0.0f;
    const bool cursor = g_FE->m_ShowCursor && g_FE->GetCursorPos(x, y);
    const vantoMath::vector3 point(x, y, 0.0f);
    if (m_pressed >= 0)
    {
        // An arrow held down with the pointer on it steers as the held key does: one step for a click, the
        // carousel's own repeat for a longer hold. Let go, or off the arrow, it is no longer pressed.
        if (pad->IsHeld(P::kGo) && cursor && m_buttonBox[m_pressed].Contains(point))
            (m_pressed == kRightArrow ? isRightHeld : isLeftHeld) = true;
        else
            m_pressed = -1;
    }
    else if (!FEData().m_IsPointerOn)
    {
        // A focused or clicked button takes the light from the carousel and the arrows.
        if (AnyButtonFocusedOrClicked())
        {
            m_Carosel->SetHighlight(false);
            HoverArrows(false);
        }
        else if (m_lastHovered == kFocusCarousel &&
                 (!m_Carosel->GetHighlight() || !m_buttonHovered[kRightArrow] || !m_buttonHovered[kLeftArrow]))
        {
            // Reached only while one of them is still unlit, so the rollover sounds once on
            // arriving and not on every frame.
            HoverArrows(true);
            m_Carosel->SetHighlight(true);
            g_FE->PlaySound(kSoundRollover);
        }
    }
    else
    {
        const bool onCarousel = cursor && m_Carosel->CheckCollision(x, y);
        // Compared before the highlight is set below; setting it first would hide the change, and
        // with it the sound and the rumble.
        if (onCarousel && !m_Carosel->GetHighlight())
        {
            m_lastHovered = kFocusCarousel;
            StartRumble();
            g_FE->PlaySound(kSoundRollover);
        }
        m_Carosel->SetHighlight(onCarousel);
        for (int arrow = 0; arrow < kNumArrows; ++arrow)
        {
            const bool inside = cursor && m_buttonBox[arrow].Contains(point);
            if (inside && !m_buttonHovered[arrow])
            {
                m_buttonHovered[arrow] = true;
                StartRumble();
                for (Button* button : {&m_ConfirmButton, &m_BackButton, &m_MinusButton})
                    if (IsFocused(*button))
                        MoveOffButton(*button);
                g_FE->PlaySound(kSoundRollover);
            }
            else if (!inside)
            {
                m_buttonHovered[arrow] = false;
            }
            if (m_buttonHovered[arrow] && pad->IsHeld(P::kGo))
            {
                FlashArrow(arrow);
                // Hands the arrow to the first branch from the next frame on, and that branch ends
                // the press.
                m_pressed = arrow;
                // The step comes with the press: a quick click may be let go by the next frame.
                (arrow == kRightArrow ? isRightHeld : isLeftHeld) = true;
            }
        }
    }
}

// The message goes up once a visit, as OnEnter clears m_noSongsTold. Later calls still answer
// true, so UpdateInput goes on taking nothing but Back. Without a message box the flag stays clear
// and only Back is left.
bool SongSelectScreen::TellIfNoSongs()
{
    if (m_Carosel->GetNumSongs() > 1)
        return false;
    if (!m_noSongsTold && g_FE->m_pMessageBox != nullptr)
    {
        m_noSongsTold = true;
        vantoPrintf("SongSelect: no song to choose, the song list could not be read\n");
        g_FE->m_pMessageBox->Activate(Language::GetString(Language::GetStringId(kSongListUnreadable)),
                                      static_cast<int>(kOkButton), NoSongsAnswered, this, false);
    }
    return true;
}

// The screen that asked comes back through param, and whatever the answer, it leaves.
void SongSelectScreen::NoSongsAnswered(void* param, int) { static_cast<SongSelectScreen*>(param)->LeaveBackwards(); }

// Looks at the presses in a fixed order: A, Back, the moves between back and confirm, then the
// flash of the arrows. The first that fits is the only one taken in a frame. The held directions
// reach the carousel at the end, unless TellIfNoSongs has ended the call early.
void SongSelectScreen::UpdateInput()
{
    vantoPad::Pad* pad = GetController();
    FrontendData& fe = FEData();
    if (TellIfNoSongs())
    {
        if (pad != nullptr && pad->IsReleased(P::kBack))
            LeaveBackwards();
        return;
    }
    // A direction key takes over from the pointer, and from here on the focus id decides what is
    // selected.
    if (pad != nullptr && fe.m_IsPointerOn &&
        (pad->IsPressed(P::kUp) || pad->IsPressed(P::kDown) || pad->IsPressed(P::kLeft) || pad->IsPressed(P::kRight)))
    {
        fe.m_IsPointerOn = false;
        fe.m_PointerTimeAway = 0.0f;
        fe.m_HasPointerBeenMovedAway = false;
    }
    // The keys turn the carousel only while it has the focus; on a button they move the focus
    // instead.
    if (pad != nullptr && m_lastHovered == kFocusCarousel && !AnyButtonIn(kStateOver))
    {
        isLeftHeld = isLeftHeld || pad->IsHeld(P::kLeft);
        isRightHeld = isRightHeld || pad->IsHeld(P::kRight);
    }
    if (pad != nullptr)
    {
        UpdatePointer();
        if (pad->IsReleased(P::kGo))
        {
            float x = 0.0f, y = 0.0f;
            const bool pointerOnCarousel =
                fe.m_IsPointerOn && g_FE->GetCursorPos(x, y) && m_Carosel->CheckCollision(x, y);
            // Enter with the mouse resting off everything takes what the keys have: the focus they would move.
            const bool keysTake = fe.m_IsPointerOn && pad->WasGoPressedByKey() && !pointerOnCarousel &&
                                  !AnyButtonFocusedOrClicked() && !m_buttonHovered[kRightArrow] &&
                                  !m_buttonHovered[kLeftArrow];
            // When the keys take the press, the focus id alone counts even though the pointer is
            // on; otherwise the usual test does.
            const auto chosen = [&](const Button& button, int id) {
                return keysTake ? m_lastHovered == id : IsButtonSelected(button, id);
            };
            if (!IsOff(m_ConfirmButton) && chosen(m_ConfirmButton, kFocusConfirm))
            {
                // The click state must be set before TransitionIfValid, which lets a longer list
                // go on only from a clicked confirm button.
                m_ConfirmButton.button_State = kStateClick;
                PlaySelectSound();
                TransitionIfValid();
                // Drops the press so that nothing else acts on the same release.
                pad->ClearAllButtons();
            }
            else if (!IsOff(m_BackButton) && chosen(m_BackButton, kFocusBack))
            {
                m_BackButton.button_State = kStateClick;
                PlaySelectSound();
                LeaveBackwards();
                pad->ClearAllButtons();
            }
            else if (!m_playlist.IsSingleSong() && !IsOff(m_MinusButton) && chosen(m_MinusButton, kFocusRemove))
            {
                m_MinusButton.button_State = kStateClick;
                PlaySelectSound();
                // The button's state follows the playlist only in UpdateButtonStates, so the count
                // is tested here too and an index of -1 cannot arise.
                if (m_playlist.GetSongNum() > 0)
                    SongRemove(m_playlist.GetSongNum() - 1);
                pad->ClearAllButtons();
            }
            else if (pointerOnCarousel || (keysTake && m_lastHovered == kFocusCarousel) ||
                     (!fe.m_IsPointerOn && !AnyButtonFocusedOrClicked()))
            {
                // A pick from the carousel. With a single song it goes straight on: the list is
                // full after this, so the second save inside TransitionIfValid is refused and the
                // pick stays.
                if (SaveSongChoice())
                {
                    // Must come after the save, which reads the song the carousel stands on.
                    m_Carosel->RandomiseSong();
                    if (m_playlist.IsSingleSong())
                    {
                        TransitionIfValid();
                        pad->ClearAllButtons();
                    }
                }
            }
        }
        else if (pad->IsReleased(P::kBack))
        {
            LeaveBackwards();
        }
        else if (pad->IsPressed(P::kLeft) && m_lastHovered == kFocusConfirm)
        {
            // Off makes UpdateButtonStates decide again: the focus is on back by then, so confirm
            // returns as normal and not as hovered.
            m_ConfirmButton.button_State = kStateOff;
            MoveOnButton(m_BackButton, kFocusBack, true);
        }
        else if (pad->IsPressed(P::kRight) && m_lastHovered == kFocusBack &&
                 m_ConfirmButton.button_State == kStateNormal)
        {
            m_BackButton.button_State = kStateOff;
            MoveOnButton(m_ConfirmButton, kFocusConfirm, true);
        }
        else
        {
            // Keeps the arrows from flashing for a direction that belongs to a button: either one
            // on remove, left on back and right on confirm.
            const bool sideFocus = m_lastHovered == kFocusRemove;
            if ((pad->IsPressed(P::kLeft) || pad->IsHeld(P::kLeft)) && m_lastHovered != kFocusBack && !sideFocus)
                FlashArrow(kLeftArrow);
            else if ((pad->IsPressed(P::kRight) || pad->IsHeld(P::kRight)) && m_lastHovered != kFocusConfirm &&
                     !sideFocus)
                FlashArrow(kRightArrow);
        }
    }
    m_Carosel->SetInput(isLeftHeld, isRightHeld);
}

// Goes back to the player selection, or to the title screen if that came before this screen or
// quick play is on. Quick play ends on that second way, so its flag is cleared only after it has
// been read.
void SongSelectScreen::LeaveBackwards()
{
    MainGameData& game = g_pDataStore->maingame;
    if (FEData().m_LastScreen != "TitleScreen" && !game.m_isInQuickPlay)
    {
        TransitionTo("PlayerSelect", true);
        return;
    }
    TransitionTo("TitleScreen", true);
    game.m_isInQuickPlay = false;
}

// Puts the carousel's song into the next free place and answers whether it was taken. A full list
// refuses it, and the sound is kept for longer lists: with a single song, TransitionIfValid comes
// here again after the pick and must stay quiet.
bool SongSelectScreen::SaveSongChoice()
{
    if (m_playlist.IsComplete())
    {
        if (!m_playlist.IsSingleSong())
            g_FE->PlaySound(kSoundCarouselFull);
        return false;
    }
    if (!m_playlist.SaveSongChoice(m_Carosel->GetSong(), Matches()))
        return false;
    m_Carosel->AddToPlaylistEffect(0.0f, 0.0f);
    // The playlist counted the pick; the sounds and the focus follow it.
    IncreaseSongNum();
    return true;
}

void SongSelectScreen::IncreaseSongNum()
{
    if (!m_playlist.IsComplete())
    {
        g_FE->PlaySound(kSoundCarouselSelect);
        return;
    }
    // The list is now full, so confirm gets the focus; its rollover sound is left out because the
    // completion sound plays.
    MoveOnButton(m_ConfirmButton, kFocusConfirm, false);
    g_FE->PlaySound(kSoundCarouselSelectComplete);
}

// Only the latest pick can go: with 3 picks, index 2 removes one and any other index leaves the
// list alone. Confirm goes off in either case, and UpdateButtonStates turns it on again if the
// list is still complete.
void SongSelectScreen::SongRemove(int index)
{
    if (index == m_playlist.GetSongNum() - 1)
        m_playlist.RemoveLatest();
    m_ConfirmButton.button_State = kStateOff;
}

// Leaves once the list is complete. A longer list also needs a clicked confirm button. A single
// song needs no earlier pick, because pressing confirm takes the song the carousel stands on.
void SongSelectScreen::TransitionIfValid()
{
    if (m_playlist.IsSingleSong())
    {
        if (SaveSongChoice())
            m_Carosel->RandomiseSong();
    }
    if (!m_playlist.IsComplete() || !(m_ConfirmButton.button_State == kStateClick || m_playlist.IsSingleSong()))
        return;
    m_targetAlpha = 0.0f;
    const GameInitData::GameMode mode = Matches().GetCurrentMatch()->m_gameMode;
    // The mode ident screen is shown in between and must know where to go afterwards: to the part
    // choice for duets, to the song summary otherwise.
    if (auto* ident = dynamic_cast<IdentScreen*>(g_FE->m_screens.FindScreen("ModeIdentScreen")))
        ident->m_nextScreen = m_nextScreen[SingsInParts(mode) ? 1 : 0];
    TransitionTo("ModeIdentScreen", false);
    // Draw writes the title each frame but stops while the screen is transitioning off, so the
    // title stays empty once cleared here.
    FEData().m_tlm_title.clear();
}

// Changes the size at a steady speed and stops exactly at the limit. At 60 frames a second a step
// is about 1.25 units, so 128 reaches 140.8 on the eleventh frame.
void SongSelectScreen::ScaleButton(Button& button, bool focused, float dt) const
{
    const float step = button.buttonScaleSpeed * dt;
    const float target = focused ? button.buttonMaxSize : button.buttonMinSize;
    for (float* c : {&button.buttonSize.mImpl.x, &button.buttonSize.mImpl.y, &button.buttonSize.mImpl.z})
        *c = focused ? std::min(target, *c + step) : std::max(target, *c - step);
}

void SongSelectScreen::Update(float elapsed)
{
    TrilloGenericMenuScreen::Update(elapsed);
    // Takes a fixed sixtieth of a second and not the elapsed time, so the length of the fade
    // depends on the number of frames.
    DampedSpringStep(m_textAlpha, m_textAlphaState, m_targetAlpha, kTextFadeOmega, kFrameStep);
    for (int arrow = 0; arrow < kNumArrows; ++arrow)
        UpdateArrowFlash(arrow, elapsed);
    if (!IsOff(m_ConfirmButton))
        ScaleButton(m_ConfirmButton, IsFocused(m_ConfirmButton), elapsed);
    if (!IsOff(m_BackButton))
        ScaleButton(m_BackButton, IsFocused(m_BackButton), elapsed);
    if (!m_playlist.IsSingleSong() && !IsOff(m_MinusButton))
        ScaleButton(m_MinusButton, IsFocused(m_MinusButton), elapsed);
    for (int arrow = 0; arrow < kNumArrows; ++arrow)
    {
        // The arrows borrow the confirm button's speed. Only the width is worked out, and the
        // height copies it to keep them square.
        const float step = m_ConfirmButton.buttonScaleSpeed * elapsed;
        float& size = m_buttonSize[arrow].mImpl.x;
        size = m_buttonHovered[arrow] ? std::min(m_arrowButtonMaxSize, size + step)
                                      : std::max(m_arrowButtonMinSize, size - step);
        m_buttonSize[arrow].mImpl.y = size;
    }
    UpdateButtonStates();
}

// Brings the states into line with the playlist. Off means undecided here: a button that may be
// used comes back as hovered if it is selected, or else as normal, and confirm and back do not
// take the hover from each other. Buttons that are already on are left to UpdateButtonHovers.
void SongSelectScreen::UpdateButtonStates()
{
    if (!m_playlist.IsComplete() && !m_playlist.IsSingleSong())
    {
        m_ConfirmButton.button_State = kStateOff;
    }
    else if (IsOff(m_ConfirmButton))
    {
        if (IsButtonSelected(m_ConfirmButton, kFocusConfirm) && !IsFocused(m_BackButton))
            MoveOnButton(m_ConfirmButton, kFocusConfirm, true);
        else
            m_ConfirmButton.button_State = kStateNormal;
    }
    if (IsOff(m_BackButton))
    {
        if (IsButtonSelected(m_BackButton, kFocusBack) && !IsFocused(m_ConfirmButton))
            MoveOnButton(m_BackButton, kFocusBack, true);
        else
            m_BackButton.button_State = kStateNormal;
    }
    if (m_playlist.IsSingleSong())
        return;
    if (m_playlist.GetSongNum() == 0)
    {
        // Without picks the remove button cannot keep the focus, so the carousel gets it. The test
        // for off makes this happen once, not on every frame.
        if (!IsOff(m_MinusButton))
        {
            m_MinusButton.button_State = kStateOff;
            m_Carosel->SetHighlight(true);
            m_lastHovered = kFocusCarousel;
        }
    }
    else if (IsOff(m_MinusButton))
    {
        if (IsButtonSelected(m_MinusButton, kFocusRemove))
            MoveOnButton(m_MinusButton, kFocusRemove, true);
        else
            m_MinusButton.button_State = kStateNormal;
    }
}

void SongSelectScreen::Draw()
{
    m_Carosel->Render();
    glScene_Screen::Draw();
    // The drawing below changes the current colour, so it is kept here and put back at the end.
    const u32 colour = vantoGlGetColor();
    DrawArrows();
    if (!IsTransitioningOff())
        FEData().m_tlm_title = Text(m_playlist.GetNumberToPick() > 1 ? kSeveralSongsTitle : kOneSongTitle);
    DrawButtons();
    DrawSongTexts();
    if (!m_playlist.IsSingleSong())
        DrawPlaylist();
    vantoGlColor(colour);
}

void SongSelectScreen::DrawArrows() const
{
    for (int arrow = 0; arrow < kNumArrows; ++arrow)
    {
        const vantoMath::Float3& centre = m_buttonPos[arrow].mImpl;
        const float w = m_buttonSize[arrow].mImpl.x;
        const float h = m_buttonSize[arrow].mImpl.y;
        vantoGlColor4f(1.0f, 1.0f, 1.0f, m_textAlpha);
        vantoGlSetTexture(m_buttonHovered[arrow] ? m_arrowHoverTex[arrow] : m_arrowTex[arrow]);
        vantoGlDrawNonRotatableSpriteC(centre.x, centre.y, 0.0f, w, h);
        // The flash lies over the arrow with an alpha of its own, so it can fade while the arrow
        // beneath stays.
        if (m_buttonAlpha[arrow] > 0.0f)
        {
            vantoGlColor4f(1.0f, 1.0f, 1.0f, m_buttonAlpha[arrow]);
            vantoGlSetTexture(m_arrowFlashTex[arrow]);
            vantoGlDrawNonRotatableSpriteC(centre.x, centre.y, 0.0f, w, h);
        }
    }
}

void SongSelectScreen::DrawButtons() const
{
    auto draw = [this](const Button& button, const unsigned int* textures) {
        // The state indexes the textures, so it is held in range: -1 would become 0 and 4 would
        // become 3.
        const int state = std::min(std::max(button.button_State, 0), kNumButtonStates - 1);
        vantoGlColor4f(1.0f, 1.0f, 1.0f, m_textAlpha);
        vantoGlSetTexture(textures[state]);
        vantoGlDrawNonRotatableSpriteTL(button.buttonPosition.mImpl.x, button.buttonPosition.mImpl.y, 0.0f,
                                        button.buttonSize.mImpl.x, button.buttonSize.mImpl.x);
    };
    draw(m_ConfirmButton, m_playlist.IsSingleSong() ? m_ContinueButton : m_ConfirmButton.textButton);
    draw(m_BackButton, m_BackButton.textButton);
    if (!m_playlist.IsSingleSong())
        draw(m_MinusButton, m_MinusButton.textButton);
}

void SongSelectScreen::DrawSongTexts() const
{
    // The alpha fills the lowest byte of the colours below, so it is clamped first: 0.5 gives 127,
    // but 1.2 would give 306 and spill into the blue byte.
    const unsigned int alpha = static_cast<unsigned int>(255.0f * std::min(std::max(m_textAlpha, 0.0f), 1.0f));
    CFont artist(kFontFace, 46);
    artist.m_colour = 0xEED24300u | alpha; // (0.933, 0.824, 0.263)
    Print(artist, kPrintCentreX | kPrintCentreY, 382, 678, 960, 40, m_Carosel->GetSongArtistName().c_str());
    int size = 42;
    const Data::Song* song = m_Carosel->GetSong();
    // The solo part's data decides on the small size; a song without that data keeps 42.
    const Data::SongData* solo = song != nullptr ? song->m_data[Data::Song::kSolo] : nullptr;
    if (solo != nullptr && solo->m_requiresSmallText)
        size = static_cast<int>(g_pDataStore->maingame.m_smallFontSize);
    CFont name(kFontFace, size);
    name.m_colour = 0xFFFFFF00u | alpha;
    Print(name, kPrintCentreX | kPrintCentreY, 382, 732, 960, 40, m_Carosel->GetSongName().c_str());
}

void SongSelectScreen::DrawPlaylist() const
{
    const float kSlotX = 1206.0f, kSlotStep = 74.0f, kSlotY = 118.0f, kSlotSize = 70.0f;
    vantoGlColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    vantoGlSetTexture(m_PLSongSlot);
    const int slots = static_cast<int>(m_playlist.GetNumberToPick());
    // The slots run from right to left in steps of 74: slot 0 lies at x 1206 and slot 2 at 1058.
    for (int i = 0; i < slots; ++i)
        vantoGlDrawNonRotatableSpriteTL(kSlotX - kSlotStep * i, kSlotY, 0.0f, kSlotSize, kSlotSize);
    // The latest pick sits in the rightmost slot, each earlier one a slot further left.
    const int picks = m_playlist.GetSongNum();
    for (int i = 0; i < picks; ++i)
    {
        // With 3 picks, i = 0 takes pick 2 and i = 2 takes pick 0.
        const Data::Song* song = m_playlist.GetPick(picks - 1 - i);
        if (song == nullptr)
            continue;
        vantoGlSetTexture(static_cast<u32>(song->m_texture_tb));
        vantoGlDrawNonRotatableSpriteTL(kSlotX - kSlotStep * i, kSlotY, 0.0f, kSlotSize, kSlotSize);
    }
    // Drawn in a pass of its own after the pictures, so that it lies over them.
    vantoGlSetTexture(m_PLSongSlotH);
    for (int i = 0; i < picks; ++i)
        vantoGlDrawNonRotatableSpriteTL(kSlotX - kSlotStep * i, kSlotY, 0.0f, kSlotSize, kSlotSize);
}
}
