// The profile editor and the avatar screen: browsing the profiles, renaming one on the keyboard, giving a slot
// another profile, and choosing, keeping or putting back an avatar, page by page.
#include "../../../PersonalScreensFixture.h"

#include "base/Edition.h"
#include "host/keyboard/TypedText.h"
#include "libs/vantoGlScene/Sprite.h"
#include "libs/vantoGlScene/Text.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/menus/SongSelect/AvatarSelectScreen.h"
#include "main/frontend/screens/menus/SongSelect/ProfileEditScreen.h"
#include "main/frontend/screens/menus/SongSelect/SceneText.h"
#include "main/frontend/screens/wii/WiiSoftwareKeyboardScreen.h"
#include "main/savegame/PlayerProfiles.h"
#include "main/savegame/SaveGameLists.h"
#include "main/ui/OnScreenKeyboard.h"
#include "main/utils/Language.h"
#include "main/utils/ProfanityChecker.h"
#include "support/host/TestEdition.h"
#include "support/main/SoundLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using Frontend::AvatarSelectScreen;
using Frontend::ProfileEditScreen;

namespace
{
// Drives the two screens with simulated button presses and frames, then checks the screens' own
// fields together with the save data behind them. The helpers put a profile index into the shared
// front-end data before entering, because each screen takes its subject from there, and Next()
// then tells which page the screen asked for. Renaming runs through the on-screen keyboard, fed by
// queued keys. The profiles and the keyboard are global, so within a test each step sees what the
// steps before it stored, and a keyboard left open has to be closed at the end.
Frontend::WiiSoftwareKeyboardScreen& Keyboard()
{
    // The cast is unchecked, so it holds only while the installed keyboard is the Wii one.
    return static_cast<OnScreenKeyboardWii*>(GetOnScreenKeyboard())->GetKeyboardScreen();
}

std::vector<unsigned char> SaveImage()
{
    SaveGameManager& saves = *SaveGameManager::GetInstance();
    // The lists are written into the raw buffer first, so that the image holds their present
    // values and not those of an earlier serialization.
    saves.SerializeData();
    // A copy is returned, because the next call serializes into the manager's buffer again and
    // would change an image taken before.
    return std::vector<unsigned char>(saves.GetSaveGameRawData(),
                                      saves.GetSaveGameRawData() + SaveGameManager::kSaveGameSize);
}

std::vector<int> Slots()
{
    std::vector<int> slots;
    for (int slot = 0; slot < PlayerProfiles::kNumProfiles; ++slot)
        slots.push_back(PlayerProfiles::ProfileOfSlot(slot));
    return slots;
}

class ProfileScreensTest : public PersonalScreensFixture
{
protected:
    void SetUp() override
    {
        PersonalScreensFixture::SetUp();
        g_PHashTable.m_strings = {"rude"};
        InstallScripts({SceneOf("ProfileEdit.lua"), SceneOf("AvatarSelect.lua")});
        m_parking = Add(new RecordingScreen("PlayerSelect", m_log));
        Add(new RecordingScreen("TitleScreen", m_log));
        m_edit = Add(new ProfileEditScreen("ProfileEdit"));
        m_avatars = Add(new AvatarSelectScreen("AvatarSelect"));
    }
    void TearDown() override
    {
        // A test that stopped early may leave the keyboard up, and it outlives the fixture, so it
        // is closed while the front end still exists.
        if (!Keyboard().m_hidden)
            GetOnScreenKeyboard()->DeActivate();
        g_PHashTable.m_strings.clear();
        PersonalScreensFixture::TearDown();
    }
    void EditSlotOf(int profile, const char* from = "PlayerSelect")
    {
        // This is a profile's index and not a slot number: the editor shows that profile, and
        // Confirm changes the slot that holds it. Entered from AvatarSelect, the editor shows the
        // profile of the avatar index instead.
        m_fe->m_fedata.m_profileEditCurrentPlayerIndex = profile;
        Enter(*m_edit, from);
    }
    // Opens the keyboard on the name, lets the PC's keyboard type `typed` in its place and close it with `closing`.
    void Rename(const std::string& typed, host::TypedKey closing)
    {
        m_edit->m_menu.SetSelectedItemNum(ProfileEditScreen::kNameItem);
        Tap(host::kRemoteA);
        for (int frame = 0; frame < 30; ++frame)
            FeFrame();
        // The keys below need an open keyboard. A failed ASSERT returns from this helper alone, so
        // the calling test runs on to its own checks.
        ASSERT_EQ(Keyboard().m_pKeyboardManager->getState().type, textinput::State::kOpen);
        // The keyboard opens on the name: it is deleted first.
        for (int i = 0; i < PlayerProfiles::kMaxNameCharacters; ++i)
            host::TypedText().PushKey(host::TypedKey::kBackspace);
        // Backspaces, text and closing key are queued before the next frame runs, so their order
        // here is the order of typing.
        host::TypedText().PushText(typed);
        host::TypedText().PushKey(closing);
        // Waits for the name entry to end, for thirty frames at most. Running out of frames fails
        // nothing here, so the caller has to check the stored name.
        for (int frame = 0; frame < 30 && m_edit->m_nameEntryItem.m_enteringName; ++frame)
            FeFrame();
        FeFrame();
    }
    void EnterAvatars(int profile, int avatar)
    {
        PlayerProfiles::SetAvatar(profile, avatar);
        m_fe->m_fedata.m_avatarEditCurrentPlayerIndex = profile;
        Enter(*m_avatars, "ProfileEdit");
    }
    // On an avatar this is the place within the page, from 0 to 5, and not the avatar's number:
    // avatar 17 gives 5.
    int AvatarItem() const { return m_avatars->m_menu.GetSelectedItemNum(); }

    ProfileEditScreen* m_edit = nullptr;
    AvatarSelectScreen* m_avatars = nullptr;
};

TEST_F(ProfileScreensTest, ArrowsBrowseTheProfilesAndStopAtTheEnds)
{
    struct Case
    {
        int profile;
        uint32_t pad;
        int shown;
        bool leftEnabled, rightEnabled, refused;
    };
    // The profiles run from 0 to 7 without wrapping. Right on 7 is refused and stays there with
    // the right arrow disabled; Left on 7 shows 6, where both arrows are enabled.
    const Case kCases[] = {
        {0, host::kRemoteLeft, 0, false, true, true},  {0, host::kRemoteRight, 1, true, true, false},
        {7, host::kRemoteRight, 7, true, false, true}, {7, host::kRemoteLeft, 6, true, true, false},
        {3, host::kRemoteRight, 4, true, true, false},
    };
    for (const Case& c : kCases)
    {
        EditSlotOf(c.profile);
        EXPECT_EQ(m_edit->m_menu.GetSelectedItemNum(), ProfileEditScreen::kProfileRowItem);
        EXPECT_EQ(m_edit->m_menu.IsButtonDisabled(ProfileEditScreen::kLeftArrowItem), c.profile == 0);
        EXPECT_EQ(m_edit->m_menu.IsButtonDisabled(ProfileEditScreen::kRightArrowItem), c.profile == 7);
        SoundLog sounds;
        Tap(c.pad);
        EXPECT_EQ(Heard(sounds, Frontend::kSoundDisabledArrowOrButton), c.refused) << c.profile;
        EXPECT_EQ(m_edit->m_currentPlayerIndex, c.shown) << c.profile;
        EXPECT_EQ(m_edit->m_menu.IsButtonDisabled(ProfileEditScreen::kLeftArrowItem), !c.leftEnabled);
        EXPECT_EQ(m_edit->m_menu.IsButtonDisabled(ProfileEditScreen::kRightArrowItem), !c.rightEnabled);
        EXPECT_EQ(Frontend::FindSceneText(m_edit->m_worldHelper.m_world, "Name")->m_text,
                  PlayerProfiles::Name(c.shown));
    }
}

TEST_F(ProfileScreensTest, ConfirmGivesTheProfileShownToTheSlotAndTheSlotsStayAPermutation)
{
    std::vector<int> order = {3, 0, 6, 1, 7, 2, 5, 4};
    // A fixed seed repeats the same shuffles from run to run, so a failing round can be found
    // again.
    std::mt19937 random(5);
    for (int round = 0; round < 12; ++round)
    {
        std::shuffle(order.begin(), order.end(), random);
        for (int slot = 0; slot < PlayerProfiles::kNumProfiles; ++slot)
            PlayerProfiles::SetProfileOfSlot(slot, order[static_cast<size_t>(slot)]);
        const int slot = round % PlayerProfiles::kNumProfiles;
        // Five and eight share no factor, so the first eight rounds show each profile once: 0, 5,
        // 2, 7, 4, 1, 6, 3.
        const int shown = (round * 5) % PlayerProfiles::kNumProfiles;
        EditSlotOf(order[static_cast<size_t>(slot)]);
        m_edit->m_currentPlayerIndex = shown;
        m_edit->m_menu.SetSelectedItemNum(ProfileEditScreen::kConfirmItem);
        Tap(host::kRemoteA);
        EXPECT_EQ(Next(), "PlayerSelect");

        std::vector<int> expected = order;
        const auto held = std::find(expected.begin(), expected.end(), shown);
        // The slot takes the profile shown, and the slot that held it takes the old one. With 3 0
        // 6 1 7 2 5 4, slot 1 and profile 5 the result is 3 5 6 1 7 2 0 4. If the slot already
        // holds the profile, the swap changes nothing.
        std::swap(expected[static_cast<size_t>(slot)], *held);
        EXPECT_EQ(Slots(), expected) << "slot " << slot << " shown " << shown;
    }
}

TEST_F(ProfileScreensTest, ARenameIsStoredWhenTheKeyboardClosesAndStaysThroughCancel)
{
    EditSlotOf(2);
    const std::vector<int> slots = Slots();
    m_edit->m_menu.SetSelectedItemNum(ProfileEditScreen::kNameItem);
    Tap(host::kRemoteA);
    EXPECT_TRUE(g_pDataStore->maingame.m_isNameBeingEdited);
    // While the keyboard is up the screen takes no buttons.
    Tap(host::kRemoteB);
    EXPECT_TRUE(Next().empty());
    GetOnScreenKeyboard()->DeActivate();
    for (int frame = 0; frame < 3; ++frame)
        FeFrame();

    Rename("Zo\xC3\xAB", host::TypedKey::kEnter);
    EXPECT_FALSE(g_pDataStore->maingame.m_isNameBeingEdited);
    EXPECT_EQ(PlayerProfiles::Name(2), "Zo\xC3\xAB");
    m_edit->m_menu.SetSelectedItemNum(ProfileEditScreen::kCancelItem);
    Tap(host::kRemoteA);
    EXPECT_EQ(Next(), "PlayerSelect");
    EXPECT_EQ(PlayerProfiles::Name(2), "Zo\xC3\xAB");
    EXPECT_EQ(Slots(), slots);

    // A rude name is stored as the name entry's stand-in.
    EditSlotOf(2);
    Rename("rude", host::TypedKey::kEnter);
    EXPECT_EQ(PlayerProfiles::Name(2), "-");
}

TEST_F(ProfileScreensTest, BrowsingAndCancellingLeaveTheSaveDataByteForByte)
{
    // Names the name entry could not keep as they are: too long, and with a character it lacks.
    PlayerProfiles::SetName(0, "Bartholomew the Great");
    PlayerProfiles::SetName(1, "Jo\xF0\x9F\x8E\xA4");
    const std::vector<unsigned char> before = SaveImage();
    EditSlotOf(0);
    // Seven steps reach profile 7 from 0 and seven lead back, so each profile is shown without a
    // refusal.
    for (int step = 0; step < 7; ++step)
        Tap(host::kRemoteRight);
    for (int step = 0; step < 7; ++step)
        Tap(host::kRemoteLeft);
    // Profile 0 is shown again, whose name is too long for the entry, so storing the keyboard's
    // text on Escape would change the bytes.
    Rename("Zed", host::TypedKey::kEscape);
    m_edit->m_menu.SetSelectedItemNum(ProfileEditScreen::kCancelItem);
    Tap(host::kRemoteA);
    EXPECT_EQ(Next(), "PlayerSelect");
    EXPECT_TRUE(SaveImage() == before);
}

TEST_F(ProfileScreensTest, BackAndAInOneFrameOnTheNameLeaveWithoutOpeningTheKeyboard)
{
    EditSlotOf(1);
    m_edit->m_menu.SetSelectedItemNum(ProfileEditScreen::kNameItem);
    // Either button alone would act here: A opens the keyboard and B leaves. Together B has to
    // win, or the keyboard would stay up over a page being left.
    Tap(host::kRemoteA | host::kRemoteB);
    EXPECT_EQ(Next(), "PlayerSelect");
    EXPECT_TRUE(Keyboard().m_hidden);
    EXPECT_FALSE(g_pDataStore->maingame.m_isNameBeingEdited);
}

TEST_F(ProfileScreensTest, TheAvatarScreenGetsTheProfileShownAndHandsItBack)
{
    PlayerProfiles::SetAvatar(3, 9);
    EditSlotOf(1);
    m_edit->m_currentPlayerIndex = 3;
    m_edit->m_menu.SetSelectedItemNum(ProfileEditScreen::kAvatarItem);
    Tap(host::kRemoteA);
    EXPECT_EQ(Next(), "AvatarSelect");
    EXPECT_EQ(m_fe->m_fedata.m_avatarEditCurrentPlayerIndex, 3);

    // The editor's own index says 1 again. Coming from AvatarSelect it must show 3, the profile
    // whose avatar was edited.
    EditSlotOf(1, "AvatarSelect");
    EXPECT_EQ(m_edit->m_currentPlayerIndex, 3);
    // dynamic_cast gives null for a missing component as well as for one that is no sprite, so the
    // one check below covers both.
    auto* avatar = dynamic_cast<glScene::Sprite*>(
        glScene::CmpListFindByName(m_edit->m_worldHelper.m_world->m_components, "Avatar"));
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->m_textHandle, &m_fe->m_fedata.m_avatarNormalTextures[9]);
}

TEST_F(ProfileScreensTest, TheAvatarScreenOpensOnTheProfilesAvatar)
{
    struct Case
    {
        int avatar, page, item;
        bool leftDisabled, rightDisabled;
    };
    // Four pages hold six avatars each, with pages counted from 1 and items from 0. Avatar 17 is
    // on page 17 / 6 + 1 = 3 at item 17 % 6 = 5.
    const Case kCases[] = {
        {0, 1, 0, true, false},   {5, 1, 5, true, false},  {6, 2, 0, false, false},
        {17, 3, 5, false, false}, {23, 4, 5, false, true},
    };
    for (const Case& c : kCases)
    {
        EnterAvatars(2, c.avatar);
        EXPECT_EQ(m_avatars->m_currentPage, c.page) << c.avatar;
        EXPECT_EQ(AvatarItem(), c.item) << c.avatar;
        EXPECT_EQ(m_avatars->m_menu.GetSubMenuFocus(m_avatars->m_subMenuID), c.item) << c.avatar;
        EXPECT_EQ(m_avatars->m_menu.IsButtonDisabled(AvatarSelectScreen::kLeftArrowItem), c.leftDisabled);
        EXPECT_EQ(m_avatars->m_menu.IsButtonDisabled(AvatarSelectScreen::kRightArrowItem), c.rightDisabled);
    }
}

TEST_F(ProfileScreensTest, AChoiceIsStoredAtOnceBackAndCancelPutTheFirstBackConfirmKeepsIt)
{
    struct Case
    {
        const char* what;
        int item;    // chosen first, -1 for none
        int leaving; // the item A leaves by, or -1 for B
        int kept;    // the profile's avatar after
    };
    // Each case starts with avatar 2. Choosing 3 stores it at once; Back and Cancel return to 2,
    // and Confirm leaves 3.
    const Case kCases[] = {
        {"choose, back", 3, -1, 2},
        {"choose, cancel", 3, AvatarSelectScreen::kCancelItem, 2},
        {"choose, confirm", 3, AvatarSelectScreen::kConfirmItem, 3},
        {"confirm only", -1, AvatarSelectScreen::kConfirmItem, 2},
    };
    for (const Case& c : kCases)
    {
        EnterAvatars(4, 2);
        if (c.item >= 0)
        {
            m_avatars->m_menu.SetSelectedItemNum(c.item);
            Tap(host::kRemoteA);
            EXPECT_EQ(PlayerProfiles::Avatar(4), c.item) << c.what;
        }
        if (c.leaving < 0)
        {
            Tap(host::kRemoteB);
        }
        else
        {
            m_avatars->m_menu.SetSelectedItemNum(c.leaving);
            Tap(host::kRemoteA);
        }
        EXPECT_EQ(Next(), "ProfileEdit") << c.what;
        EXPECT_EQ(PlayerProfiles::Avatar(4), c.kept) << c.what;
    }

    // A locked avatar refuses, and tells how it is won.
    EnterAvatars(4, 12);
    EXPECT_EQ(PlayerProfiles::Avatar(4), 12);
    // Avatar 12 opens page three, which starts at 12, so item 2 is avatar 14.
    m_avatars->m_menu.SetSelectedItemNum(2);
    SoundLog sounds;
    Tap(host::kRemoteA);
    EXPECT_TRUE(Heard(sounds, Frontend::kSoundDisabledArrowOrButton));
    EXPECT_EQ(PlayerProfiles::Avatar(4), 12);
    glScene::World* world = m_avatars->m_worldHelper.m_world;
    EXPECT_EQ(Frontend::FindSceneText(world, "Text_Movie_Name")->m_text,
              Language::GetString(Language::GetStringId("AVATARSELECT_AvatarLocked")));
    EXPECT_EQ(Frontend::FindSceneText(world, "Text_Char_Name")->m_text, Frontend::LockedAvatarHint(14));
}

TEST_F(ProfileScreensTest, TheCrossPadTurnsPagesInTwoPressesAndRefusesAtTheEnds)
{
    // Avatar 1 opens page one at item 1. The first Right moves to item 2, the second turns to page
    // two at item 0, and Left from there returns to item 2.
    EnterAvatars(0, 1);
    Tap(host::kRemoteRight);
    EXPECT_EQ(AvatarItem(), 2);
    EXPECT_EQ(m_avatars->m_currentPage, 1);
    Tap(host::kRemoteRight);
    EXPECT_EQ(m_avatars->m_currentPage, 2);
    EXPECT_EQ(AvatarItem(), 0);
    Tap(host::kRemoteLeft);
    EXPECT_EQ(m_avatars->m_currentPage, 1);
    EXPECT_EQ(AvatarItem(), 2);

    // The last page's right column, and the first page's left column: the second press is refused.
    const struct
    {
        int avatar;
        uint32_t pad;
    } edges[] = {{23, host::kRemoteRight}, {0, host::kRemoteLeft}};
    for (const auto& edge : edges)
    {
        EnterAvatars(0, edge.avatar);
        const int page = m_avatars->m_currentPage;
        // Two logs keep the presses apart: the first is not refused, the second is, and neither
        // turns the page.
        SoundLog first;
        Tap(edge.pad);
        EXPECT_FALSE(Heard(first, Frontend::kSoundDisabledArrowOrButton)) << edge.avatar;
        SoundLog second;
        Tap(edge.pad);
        EXPECT_TRUE(Heard(second, Frontend::kSoundDisabledArrowOrButton)) << edge.avatar;
        EXPECT_EQ(m_avatars->m_currentPage, page) << edge.avatar;
    }

    // A on the last page's disabled arrow only refuses: the pages do not wrap round.
    EnterAvatars(0, 23);
    m_avatars->m_menu.SetSelectedItemNum(AvatarSelectScreen::kRightArrowItem);
    SoundLog sounds;
    Tap(host::kRemoteA);
    EXPECT_TRUE(Heard(sounds, Frontend::kSoundDisabledArrowOrButton));
    EXPECT_EQ(m_avatars->m_currentPage, 4);
}

TEST_F(ProfileScreensTest, OnlyTheNtscReleaseTurnsButtonOneIntoPuttingTheAvatarBack)
{
    for (const Edition* edition : {&kDebugEdition, &kNtscEdition})
    {
        ScopedEdition scoped(*edition);
        EnterAvatars(5, 4);
        m_avatars->m_menu.SetSelectedItemNum(1);
        Tap(host::kRemoteA);
        EXPECT_EQ(PlayerProfiles::Avatar(5), 1);
        Tap(host::kRemoteOne);
        // The choice of 1 was stored over 4. Button One brings 4 back in the NTSC edition and
        // leaves 1 in the debug one.
        EXPECT_EQ(PlayerProfiles::Avatar(5), edition == &kNtscEdition ? 4 : 1) << edition->programName;
    }
}

TEST(LockedAvatarHints, EachLockedAvatarSaysHowItIsWon)
{
    const auto label = [](const char* key) { return std::string(Language::GetString(Language::GetStringId(key))); };
    // Avatars 12, 16 and 22 have a hint of their own; 3 is not locked and gives an empty text.
    const struct
    {
        int avatar;
        std::string hint;
    } cases[] = {
        {12, label("AVATARSELECT_AvatarLocked1")},
        {16, label("AVATARSELECT_AvatarLocked4")},
        {22, label("AVATARSELECT_AvatarLocked8")},
        {3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Frontend::LockedAvatarHint(c.avatar), c.hint) << c.avatar;
    // The general hints name a film: avatar 14 its own, 23 that of character 1.
    const std::string film1 = label("AVATARSELECT_CharacterMovieName1");
    EXPECT_NE(Frontend::LockedAvatarHint(23).find(film1), std::string::npos);
    EXPECT_EQ(Frontend::LockedAvatarHint(23).find("%s"), std::string::npos);
}
}
