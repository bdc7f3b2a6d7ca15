/*
 * Lets a party set its players, rounds and mode, and turns the result into the match list. The
 * screen keeps one set of values per game type; Choice copies the current set into a PartyChoice,
 * which applies the counting rules, and Keep writes players and rounds back. UpdateInput makes the
 * changes and then has UpdateDisabledButtons bring the buttons into line, while Draw rebuilds the
 * texts from the same values. OnEnter must take over the game type before those values are read,
 * and Continue stores the mode and fills the data store before moving to player selection.
 */
#include "main/frontend/screens/menus/SongSelect/ModeMenuScreen.h"

#include "base/Edition.h"
#include "libs/vantoPad/Pad.h"
#include "main/awards/SaferPrintf.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/menus/SongSelect/MenuBarPrompts.h"
#include "main/frontend/screens/menus/SongSelect/SceneText.h"
#include "main/game/data/DataStore.h"
#include "main/utils/Language.h"

#include <cstdio>

namespace Frontend
{
namespace
{
typedef GameInitData G;
typedef ModeMenuScreen M;

struct ItemNames
{
    const char* button;
    const char* infoLayer;
};
// The row order fixes the item numbers, from 0 for the left players arrow to 15 for Back. The link
// tables below use these numbers directly, so a row inserted in the middle would shift their
// targets.
const ItemNames kItems[M::kNumItems] = {
    {"Players_Arrow_Left", "Players_LArrow_Button"},
    {"ModeSelect_Players", "Players_Button"},
    {"Players_Arrow_Right", "Players_RArrow_Button"},
    {"ModeSelect_Solo", "Solo_Button"},
    {"ModeSelect_YOYO", "YOYO_Button"},
    {"ModeSelect_Duet1Mic", "1MDuet_Button"},
    {"ModeSelect_Duet2Mic", "2MDuet_Button"},
    {"ModeSelect_Showdown1Mic", "Showdown1M_Button"},
    {"ModeSelect_Showdown2Mic", "Showdown2M_Button"},
    {"ModeSelect_Team", "Team_Button"},
    {"ModeSelect_Family", "Family_Button"},
    {"Rounds_Arrow_Left", "Songs_LArrow_Button"},
    {"ModeSelect_Rounds", "Songs_Button"},
    {"Rounds_Arrow_Right", "Songs_RArrow_Button"},
    {"ModeSelect_Continue", "Continue_Button"},
    {"ModeSelect_Back", "Back_Button"},
};

// The first column is the scene's text node, the second the animesh layer it is tied to. FindTexts
// pairs the rows with its list of pointers by position, so both must keep the same order.
const char* const kTextLinks[][2] = {
    {"ModeSelect_Players_Num", "Players_Button"}, {"ModeSelect_Players_Desc", "Players_Text"},
    {"ModeSelect_Mode_Desc", "Mode_Text"},        {"ModeSelect_Songs_Num", "Songs_Button"},
    {"ModeSelect_Songs_Desc", "Songs_Text"},      {"ModeSelect_Desc", "Description_Text"},
    {"ModeSelect_MicReq", "Mic_Require_Text"},
};

// Navigation as up, right, down, left; -1 leaves a direction to the value rows.
struct Link
{
    int item, up, right, down, left;
};
// For example, {3, 14, 4, 12, 4} reads: from the solo button, up goes to Continue, right and left
// both go to item 4, and down goes to the rounds row.
const Link kDefaultLinks[] = {
    {1, 14, -1, 3, -1}, {3, 14, 4, 12, 4},   {4, 1, 3, 12, 3},    {5, 1, 6, 12, 9},
    {6, 1, 10, 12, 5},  {7, 1, 8, 12, 4},    {8, 1, 9, 12, 7},    {9, 1, 5, 12, 10},
    {10, 1, 9, 12, 6},  {12, 3, -1, 14, -1}, {14, 12, 15, 1, 15}, {15, 12, 14, 1, 14},
};
// These tables are laid over the links already in place and change just the items they list. That
// is why this one repeats default rows: they undo what a versus or solo visit set for items 9, 4
// and 14.
const Link kCoopLinks[] = {{9, 1, 5, 12, 10}, {4, 1, 3, 12, 3}, {14, 12, 15, 1, 15}};
const Link kVersusLinks[] = {{9, 1, 4, 12, 8}, {4, 1, 7, 12, 9}, {14, 12, 15, 1, 15}};
// Solo has no player count to change, so item 4 goes up to Continue and Continue goes down to item
// 3, both passing over the players row.
const Link kSoloLinks[] = {{4, 14, 3, 12, 3}, {14, 12, 15, 3, 15}};
// A versus party whose rounds cannot change goes straight from the modes to Continue.
const Link kVersusRoundsLinks[] = {{7, 1, 8, 12, 4}, {8, 1, 9, 12, 7},    {9, 1, 4, 12, 8},
                                   {4, 1, 7, 12, 9}, {14, 12, 15, 1, 15}, {15, 12, 14, 1, 14}};

const unsigned int kTitle = 0xb55c44d5;
const unsigned int kPlayersText = 0x3692dfd1;
const unsigned int kOnePlayerText = 0x22379b1a;
const unsigned int kArrowsDescription = 0x4a999b7d;
const unsigned int kNeedsTwoMics = 0xd4b150eb;

// Names and descriptions of the mode buttons 3 to 10; the on-your-own button describes itself by the count.
const unsigned int kModeNames[] = {0x13202940, 0x156aed7f, 0xeb620977, 0x72806f76,
                                   0x4dad9017, 0xd44ff616, 0x361d3545, 0xad99470d};
const unsigned int kModeDescriptions[] = {0x65f20bde, 0xac759ca7, 0x44140a62, 0x6eb156c4,
                                          0x3c2ebc8c, 0x0398b98a, 0x9e21df7b, 0x3f261323};
const unsigned int kOnYourOwnAloneDescription = 0x1a9ad0ec;

// By players 1, 2 and more, and rounds 1, 2 and more.
const unsigned int kSongTexts[3][3] = {
    {0xfd436253, 0x644a33e9, 0x06972e36}, {0xff05dc0a, 0x660c8db0, 0x04d1906f}, {0x9aa30bde, 0x03aa5a64, 0x617747bb}};
const unsigned int kRoundsDescriptions[3][3] = {
    {0x38efb0b4, 0x51ae2580, 0xebdba025}, {0x0907aa29, 0xdf212263, 0x7239c624}, {0x968a5b64, 0xd7d392bf, 0xac9f5a33}};
const unsigned int kOneMatchDescription = 0xa1054a82;

struct Defaults
{
    int players, button, rounds;
};
// Indexed by game type. These are the values a type starts with, and ResetMode copies them into
// the per-type arrays.
const Defaults kDefaults[kNumGameTypes] = {
    {1, M::kSoloButton, 1}, {1, M::kSoloButton, 1}, {2, M::kDuet2MicButton, 1}, {2, M::kShowdown2MicButton, 1}};

bool IsModeButton(int item) { return item >= kFirstModeButton && item <= kLastModeButton; }

std::string Text(unsigned int id) { return Language::GetString(static_cast<int>(id)); }

// Maps a count to a table column: 1 gives 0, 2 gives 1, and 3 or more gives 2. The count must be
// at least 1, since 0 would give -1.
int CountColumn(int value) { return value >= 3 ? 2 : value - 1; }

// A language text with its number places filled; the texts come from the disc, so their places are checked first.
std::string Numbers(unsigned int id, int number)
{
    char out[256];
    SaferPrintf(out, sizeof(out), "%d", Language::GetString(static_cast<int>(id)), number);
    return out;
}

std::string Numbers(unsigned int id, int first, int second)
{
    char out[256];
    // The pattern lists the number places in order, so it has to change together with the
    // arguments that follow the text.
    SaferPrintf(out, sizeof(out), "%d%d", Language::GetString(static_cast<int>(id)), first, second);
    return out;
}
}

ModeMenuScreen::ModeMenuScreen() : TrilloGenericMenuScreen("ModeSelect", "scripts/modesel.lua")
{
    ResetMode();
    // The mode buttons share one group with a single active button. The group is made before the
    // items because its index is stored in each of those buttons.
    const int group = m_menu.AddItemGroup(TrilloGenericSubMenu{TrilloGenericSubMenu::kActiveSelection, -1});
    for (int i = 0; i < kNumItems; ++i)
    {
        auto* item = new glSceneButtonMenuItem();
        if (IsModeButton(i))
            item->m_subButton = group;
        m_menu.AddItem(item);
        m_menu.SetButtonName(i, kItems[i].button);
        m_menu.SetInfoLayerName(i, kItems[i].infoLayer);
    }
    m_menu.GetMenuItem(kPlayersLeft)->SetArrowButton(kPlayersRow);
    m_menu.GetMenuItem(kPlayersRight)->SetArrowButton(kPlayersRow);
    m_menu.GetMenuItem(kRoundsLeft)->SetArrowButton(kRoundsRow);
    m_menu.GetMenuItem(kRoundsRight)->SetArrowButton(kRoundsRow);
    for (const Link& link : kDefaultLinks)
        m_menu.SetButtonNavigation(link.item, link.up, link.right, link.down, link.left);
    for (const auto& text : kTextLinks)
        linkTextNodeToAnimeshLayer(text[0], text[1]);
}

void ModeMenuScreen::ResetMode()
{
    m_currentGameType = kSoloGame;
    for (int type = 0; type < kNumGameTypes; ++type)
    {
        m_currentPlayers[type] = kDefaults[type].players;
        m_currentMode[type] = kDefaults[type].button;
        m_currentRounds[type] = kDefaults[type].rounds;
    }
}

// The group's active button wins over the remembered one. The remembered button for this game type
// is used when the group does not report a mode button.
int ModeMenuScreen::ActiveModeButton() const
{
    const int active = m_menu.GetSubMenuFocus(kModeGroup);
    return IsModeButton(active) ? active : m_currentMode[m_currentGameType];
}

// Returns a copy, so changes made to it reach the screen through Keep. It carries both the
// remembered and the active mode button, which can differ until UpdateMode runs.
PartyChoice ModeMenuScreen::Choice() const
{
    const int type = m_currentGameType;
    return PartyChoice{type, m_currentPlayers[type], m_currentRounds[type], m_currentMode[type], ActiveModeButton()};
}

// The mode button is left out on purpose: it lives in the menu group and is stored by UpdateMode.
void ModeMenuScreen::Keep(const PartyChoice& choice)
{
    m_currentPlayers[m_currentGameType] = choice.players;
    m_currentRounds[m_currentGameType] = choice.rounds;
}

G::GameMode ModeMenuScreen::GetGameModeFromButton(int button) const
{
    // The full qualification reaches the free function; the bare name would find this member
    // instead.
    return ::Frontend::GetGameModeFromButton(button, m_currentPlayers[m_currentGameType]);
}

int ModeMenuScreen::CalculateNumMatches(int rounds, int players) const
{
    return ::Frontend::CalculateNumMatches(GetGameModeFromButton(ActiveModeButton()), rounds, players);
}

// UpdateInput passes force as true after the mode has changed, while a plain step of the round
// count passes false.
void ModeMenuScreen::UpdateNumberOfRounds(bool force)
{
    PartyChoice choice = Choice();
    choice.UpdateNumberOfRounds(force);
    Keep(choice);
}

// Follows a change of players. Choice reads the active button afresh, so the outcome of the group
// check in ChangePlayers is already taken into account.
void ModeMenuScreen::UpdateModeAndRounds()
{
    PartyChoice choice = Choice();
    choice.UpdateModeAndRounds();
    Keep(choice);
}

// Returns false and leaves the screen untouched when the choice refuses the step. On success the
// round count is not yet fitted to the new players, so callers follow up with UpdateModeAndRounds.
bool ModeMenuScreen::ChangePlayers(int direction)
{
    PartyChoice choice = Choice();
    if (!choice.ChangePlayers(direction))
        return false;
    for (int button = kFirstModeButton; button <= kLastModeButton; ++button)
    {
        if (choice.IsButtonOffered(button))
            EnableItem(button);
        else
            DisableItem(button);
    }
    // Comes after the loop, so that the group is checked with the buttons enabled or disabled for
    // the new player count.
    CheckActiveInGroup(kModeGroup);
    Keep(choice);
    return true;
}

void ModeMenuScreen::StepRounds(int direction)
{
    // The step size comes from the current choice. With a step of 2, for instance, 4 rounds become
    // 2 on the left and 6 on the right, before UpdateNumberOfRounds applies the rules to the
    // result.
    m_currentRounds[m_currentGameType] += direction * Choice().RoundStep();
    UpdateNumberOfRounds(false);
}

// Remembers the active button for this game type. Both ways out of the screen call it, so the mode
// is there on the next entry unless OnEnter resets it.
void ModeMenuScreen::UpdateMode() { m_currentMode[m_currentGameType] = ActiveModeButton(); }

void ModeMenuScreen::UpdateDisabledButtons()
{
    const PartyChoice choice = Choice();
    for (int button = kFirstModeButton; button <= kLastModeButton; ++button)
    {
        if (choice.IsButtonOffered(button))
            EnableItem(button);
        else
            DisableItem(button);
    }
    // Quick play matches neither branch, so its player arrows keep their state; OnEnter enables
    // them itself for that type.
    if (m_currentGameType == kSoloGame)
    {
        DisableItem(kPlayersLeft);
        DisableItem(kPlayersRight);
    }
    else if (m_currentGameType == kCooperativeGame || m_currentGameType == kVersusGame)
    {
        // Two players is the lower limit for together and versus, and kMaxPartyPlayers the upper
        // one. The arrow at a limit is switched off and comes back once the count moves away.
        if (choice.players == 2)
            DisableItem(kPlayersLeft);
        else
            EnableItem(kPlayersLeft);
        if (choice.players == kMaxPartyPlayers)
            DisableItem(kPlayersRight);
        else
            EnableItem(kPlayersRight);
    }
    if (choice.CanDecreaseRounds())
        EnableItem(kRoundsLeft);
    else
        DisableItem(kRoundsLeft);
    if (choice.CanIncreaseRounds())
        EnableItem(kRoundsRight);
    else
        DisableItem(kRoundsRight);
}

void ModeMenuScreen::FillDataStore(int players, int rounds, G::GameMode mode)
{
    FillMatchList(g_pDataStore->matches, players, rounds, mode);
}

void ModeMenuScreen::SetNavigationForGameType()
{
    // Solo links are the starting point, so quick play uses them too.
    const Link* links = kSoloLinks;
    size_t count = sizeof(kSoloLinks) / sizeof(kSoloLinks[0]);
    if (m_currentGameType == kCooperativeGame)
    {
        links = kCoopLinks;
        count = sizeof(kCoopLinks) / sizeof(kCoopLinks[0]);
    }
    else if (m_currentGameType == kVersusGame)
    {
        links = kVersusLinks;
        count = sizeof(kVersusLinks) / sizeof(kVersusLinks[0]);
    }
    for (size_t i = 0; i < count; ++i)
        m_menu.SetButtonNavigation(links[i].item, links[i].up, links[i].right, links[i].down, links[i].left);
}

void ModeMenuScreen::OnEnter()
{
    if (CurrentEdition().laterCodeState)
        ResetMode();
    // Has to precede the navigation, layout and Choice calls below, which all depend on the game
    // type.
    m_currentGameType = FEData().m_gameType;
    const char* buttonScript = "SoloButtons";
    const char* layoutSuffix = "_Solo";
    if (m_currentGameType == kCooperativeGame)
    {
        buttonScript = "CoopButtons";
        layoutSuffix = "_Coop";
    }
    else if (m_currentGameType == kVersusGame)
    {
        buttonScript = "VersusButtons";
        layoutSuffix = "_VS";
    }
    SetNavigationForGameType();
    char layout[256];
    std::snprintf(layout, sizeof(layout), "animesh/frontend/%s/%s%s_layout.ams", m_name.c_str(), m_name.c_str(),
                  layoutSuffix);
    // The layout differs by game type, so it is set before the base OnEnter. For versus and the
    // name ModeSelect the path is animesh/frontend/ModeSelect/ModeSelect_VS_layout.ams.
    SetAnimeshName(kLayout, layout);

    TrilloGenericMenuScreen::OnEnter();
    m_menu.m_world = m_worldHelper.m_world;
    m_menu.OnEnter(true);
    if (!m_worldHelper.IsRunningScript(buttonScript))
        m_worldHelper.RunGlSceneScript(buttonScript);
    g_FE->SetBackgroundVideo("TrilloTV");
    g_FE->SetDrawBackground(true);
    FEData().m_tlm_title = Text(kTitle);
    SetSelectBackPrompts();
    g_FE->PlaySound(kSoundGameplayBoxExpands);

    // Every item on, but those UpdateDisabledButtons decides go straight to their state: a disable and an enable in
    // one frame would leave both scripts fading the button.
    const bool arrowsDecided = m_currentGameType != kQuickPlay;
    // The players row, the rounds row, Continue and Back are enabled for each game type. The two
    // player arrows are enabled here for quick play alone, and the round arrows are missing from
    // the list because UpdateDisabledButtons decides them every time.
    for (int i : {kPlayersLeft, kPlayersRow, kPlayersRight, kRoundsRow, kContinue, kBack})
        if (i == kPlayersRow || i >= kRoundsRow || !arrowsDecided)
            EnableItem(i);
    UpdateDisabledButtons();
    // Starting from the remembered button keeps the first Go release from being taken for a change
    // of mode, which would force the round count.
    m_lastButtonMode = m_currentMode[m_currentGameType];
    ButtonActivate(m_lastButtonMode);
    FindTexts();
    m_menu.SetSelectedItemNum(kContinue);
    g_pDataStore->m_activeFrame = 0;
    g_pDataStore->m_showFEFrame = true;
}

void ModeMenuScreen::FindTexts()
{
    glScene::World* world = m_worldHelper.m_world;
    glScene::Text** texts[] = {&m_PlayerNumText, &m_PlayerDescText, &m_ModeDescText, &m_SongNumText,
                               &m_SongDescText,  &m_DescText,       &m_MicReqText};
    for (size_t i = 0; i < sizeof(texts) / sizeof(texts[0]); ++i)
    {
        *texts[i] = FindSceneText(world, kTextLinks[i][0]);
        // Blanks the text so that nothing from the layout shows before the first Draw fills it.
        SetSceneText(*texts[i], "");
    }
}

void ModeMenuScreen::OnExit()
{
    TrilloGenericMenuScreen::OnExit();
    FindTexts(); // the world is gone: forgets the nodes
    g_FE->SetDrawBackground(true);
}

void ModeMenuScreen::OnDeactive()
{
    TrilloGenericMenuScreen::OnDeactive();
    g_FE->PlaySound(FEData().m_NextScreen == "GameSelect" ? kSoundGameModeBack : kSoundOptionsBlueBoxVanish);
}

void ModeMenuScreen::UpdateActive(float elapsed)
{
    TrilloGenericMenuScreen::UpdateActive(elapsed);
    if (m_currentGameType != kVersusGame)
        return;
    // Both round arrows being off means the count cannot change, so there is nothing to do on the
    // rounds row and navigation goes around it.
    const bool roundsFixed = m_menu.IsButtonDisabled(kRoundsLeft) && m_menu.IsButtonDisabled(kRoundsRight);
    const MenuItem* cont = m_menu.GetMenuItem(kContinue);
    if (roundsFixed)
    {
        const int active = ActiveModeButton();
        // Mode buttons lead down to Continue, and Continue and Back lead up to the active mode
        // button. The table is rebuilt on each update because that button can change; with Team
        // active, up from Continue goes to item 9.
        const Link skipRounds[] = {{7, 1, 8, 14, 4}, {8, 1, 9, 14, 7},        {9, 1, 4, 14, 8},
                                   {4, 1, 7, 14, 9}, {14, active, 15, 1, 15}, {15, active, 14, 1, 14}};
        for (const Link& link : skipRounds)
            m_menu.SetButtonNavigation(link.item, link.up, link.right, link.down, link.left);
    }
    else if (cont->GetNeighborButton(TrilloGenericMenu::kDirUp) != kRoundsRow)
    {
        // Reached when Continue's up link no longer points at the rounds row, which is how the
        // skipping links are recognised. Once written, these links make the test fail, so they are
        // not set again on each update.
        for (const Link& link : kVersusRoundsLinks)
            m_menu.SetButtonNavigation(link.item, link.up, link.right, link.down, link.left);
    }
}

void ModeMenuScreen::UpdateInput()
{
    vantoPad::Pad* pad = GetController();
    if (pad == nullptr)
        return;
    typedef vantoPad::Pad P;
    const int selected = m_menu.GetSelectedItemNum();
    bool changed = false;
    // Left and right act on the press, while Go and Back below act on the release. If both
    // directions are pressed at once, left wins.
    const bool left = pad->IsPressed(P::kLeft);
    if (left || pad->IsPressed(P::kRight))
    {
        const int direction = left ? -1 : +1;
        const FrontEndSounds stepSound = left ? kSoundArrowDown : kSoundArrowUp;
        if (selected == kPlayersRow)
        {
            if (ChangePlayers(direction))
            {
                g_FE->PlaySound(stepSound);
                // Plays the click on the matching arrow, since the selection itself stays on the
                // row.
                ButtonAction(kButtonClick, left ? kPlayersLeft : kPlayersRight);
                UpdateModeAndRounds();
                changed = true;
            }
            else
            {
                g_FE->PlaySound(kSoundDisabledArrowOrButton);
            }
        }
        else if (selected == kRoundsRow)
        {
            // The limit is tested first because StepRounds applies its step without asking.
            if (left ? CanDecreaseRounds() : CanIncreaseRounds())
            {
                g_FE->PlaySound(stepSound);
                StepRounds(direction);
                ButtonAction(kButtonClick, left ? kRoundsLeft : kRoundsRight);
            }
            else
            {
                g_FE->PlaySound(kSoundDisabledArrowOrButton);
            }
            changed = true;
        }
        else if (ActiveModeButton() == kFamilyButton &&
                 (m_currentPlayers[m_currentGameType] == 3 || m_currentPlayers[m_currentGameType] == 5))
        {
            g_FE->PlaySound(kSoundDisabledArrowOrButton);
        }
    }

    if (pad->IsReleased(P::kGo))
    {
        switch (selected)
        {
        case kPlayersLeft:
        case kPlayersRight:
            g_FE->PlaySound(selected == kPlayersLeft ? kSoundArrowDown : kSoundArrowUp);
            ChangePlayers(selected == kPlayersLeft ? -1 : +1);
            UpdateModeAndRounds();
            changed = true;
            break;
        case kRoundsLeft:
        case kRoundsRight:
            g_FE->PlaySound(selected == kRoundsLeft ? kSoundArrowDown : kSoundArrowUp);
            StepRounds(selected == kRoundsLeft ? -1 : +1);
            changed = true;
            break;
        case kContinue:
            Continue();
            break;
        case kBack:
            GoBack();
            break;
        case kPlayersRow:
        case kRoundsRow:
        case -1:
            break;
        default:
            // The cases above take the arrows, both rows, Continue, Back and no selection, which
            // leaves the mode buttons 3 to 10.
            ButtonActivate(selected);
            changed = true;
            break;
        }
        // Compares with the last known button instead of testing inside the cases, so a change is
        // caught whichever case caused it. The new mode then forces the round count to be worked
        // out again.
        if (ActiveModeButton() != m_lastButtonMode)
        {
            UpdateNumberOfRounds(true);
            m_lastButtonMode = ActiveModeButton();
            changed = true;
        }
    }
    else if (pad->IsReleased(P::kBack))
    {
        GoBack();
    }

    // Runs once after all changes, so the buttons are set from the final players, rounds and mode
    // and not from a state in between.
    if (changed)
        UpdateDisabledButtons();
}

void ModeMenuScreen::Continue()
{
    g_pDataStore->Clear();
    g_pDataStore->m_activeFrame = 0;
    g_pDataStore->m_showFEFrame = true;
    // Makes the remembered and the active button equal before Choice copies them, so the match
    // list is built from the mode on display.
    UpdateMode();
    const PartyChoice choice = Choice();
    FillDataStore(choice.players, choice.rounds, choice.Mode());
    TransitionTo("PlayerSelect", false);
    m_targetAlpha = 0.0f;
    PlaySelectSound();
}

void ModeMenuScreen::GoBack()
{
    UpdateMode();
    g_FE->PlaySound(kSoundGoBack);
    TransitionTo("GameSelect", true);
    m_targetAlpha = 0.0f;
}

void ModeMenuScreen::Draw()
{
    glScene_Screen::Draw();
    ButtonDescription();
    const PartyChoice choice = Choice();
    const int players = choice.players;
    const int rounds = choice.rounds;
    SetSceneText(m_PlayerNumText, std::to_string(players));
    SetSceneText(m_PlayerDescText, players >= 2 ? Numbers(kPlayersText, players) : Text(kOnePlayerText));
    const int selected = m_menu.GetSelectedItemNum();
    // Names the mode button under the selection as a preview; on other items the name goes back to
    // the active mode.
    const int named = IsModeButton(selected) ? selected : choice.activeButton;
    SetSceneText(m_ModeDescText,
                 IsModeButton(named) ? Text(kModeNames[named - kFirstModeButton]) : std::string("Unknown game type"));
    SetSceneText(m_SongNumText, std::to_string(rounds));
    // Four players and five rounds give row 2, column 2, whose text takes the number 5. One or two
    // rounds have texts of their own without a number place.
    const unsigned int songs = kSongTexts[CountColumn(players)][CountColumn(rounds)];
    SetSceneText(m_SongDescText, rounds > 2 ? Numbers(songs, rounds) : Text(songs));
}

bool ModeMenuScreen::NeedsTwoMics(int item) const
{
    const int players = m_currentPlayers[m_currentGameType];
    // Item 4 needs a second microphone only when more than one player sings.
    return item == kDuet2MicButton || item == kShowdown2MicButton || item == kTeamButton ||
           (item == kYoyoButton && players > 1);
}

void ModeMenuScreen::ButtonDescription()
{
    const int hovered = m_menu.LastHoveredItem();
    const PartyChoice choice = Choice();
    const int players = choice.players;
    const int rounds = choice.rounds;
    std::string description;
    int described = hovered;
    if (hovered == kPlayersLeft || hovered == kPlayersRow || hovered == kPlayersRight)
    {
        description = Text(kArrowsDescription);
    }
    else if (hovered == kRoundsLeft || hovered == kRoundsRow || hovered == kRoundsRight)
    {
        // The songs the party sings: a one-microphone showdown sings one a turn.
        const int matches = choice.Matches();
        const unsigned int id = kRoundsDescriptions[CountColumn(players)][CountColumn(rounds)];
        // With three or more players, one or two rounds show the match count, and a single match
        // has its own text. Three or more rounds fill two numbers: 3 rounds that make 6 matches
        // show 3 and 6, while two players see the round count twice. What remains, one or two
        // players with up to two rounds, needs no number.
        if (players >= 3 && rounds == 1)
            description = matches == 1 ? Numbers(kOneMatchDescription, matches) : Numbers(id, matches);
        else if (players >= 3 && rounds == 2)
            description = Numbers(id, matches);
        else if (rounds >= 3)
            description = Numbers(id, rounds, players == 2 ? rounds : matches);
        else
            description = Text(id);
    }
    else
    {
        // Continue, Back or no hovered item describe the active mode instead.
        if (!IsModeButton(hovered))
            described = choice.activeButton;
        if (described == kYoyoButton && players == 1)
            description = Text(kOnYourOwnAloneDescription);
        else if (IsModeButton(described))
            description = Text(kModeDescriptions[described - kFirstModeButton]);
    }
    SetSceneText(m_DescText, description);

    // Decides where the active mode's need still counts. With the two-microphone duet active,
    // Continue shows the notice, but hovering the one-microphone duet clears it, because that
    // button then speaks for itself.
    const bool restsOnActive = hovered == kYoyoButton || hovered == kDuet2MicButton || hovered == kShowdown2MicButton ||
                               hovered == kTeamButton || hovered == kContinue || hovered == kBack || hovered < 0;
    const bool needsTwo = NeedsTwoMics(hovered) || (NeedsTwoMics(choice.activeButton) && restsOnActive);
    SetSceneText(m_MicReqText, needsTwo ? Text(kNeedsTwoMics) : std::string());
}
}
