// Theme selection over the sample disc's scene, skins and effects: the pages and their locks as the awards leave
// them, what Confirm applies (never a locked theme), and what Back and B leave alone.
#include "OptionScreensFixture.h"

#include "libs/vantoGlScene/Component.h"
#include "libs/vantoGlScene/Node.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/awards/AwardsDb.h"
#include "main/data/ContentPack.h"
#include "main/frontend/screens/menus/options/ThemeSelect.h"
#include "main/savegame/SaveGameLists.h"
#include "main/utils/Language.h"
#include "support/main/SkinLoadingStage.h"
#include "support/main/SoundLog.h"

#include <gtest/gtest.h>

using Frontend::ThemeSelect;

namespace
{
class ThemeSelectTest : public OptionScreensFixture
{
protected:
    void SetUp() override
    {
        OptionScreensFixture::SetUp();
        m_stage = std::make_unique<SkinLoadingStage>();
        // The effects load with each skin, into the memory the skin gives back when it goes.
        m_fx = std::make_unique<TrilFXManager>();
        m_fx->Init();
        g_TrilFXManager = m_fx.get();
        for (int id = 0; id < ThemeSelect::kNumThemes; ++id)
            m_catalogue.m_feSkins.push_back({std::to_string(id), "skins/" + std::to_string(id), "", "", ""});
        m_catalogue.m_selectedFrontendSkinID = "0";
        m_fe->m_skins.m_catalogue = &m_catalogue;
        m_fe->LoadSharedSkin();
        m_fe->SetSkin("0");
        m_fe->LoadSkin();
        Add(new RecordingScreen("OptionsMenu", m_log));
        m_page = Add(new ThemeSelect());
    }
    void TearDown() override
    {
        OptionScreensFixture::TearDown();
        g_TrilFXManager = nullptr;
        m_fx.reset();
        m_stage.reset();
    }
    static void Unlock(std::initializer_list<int> themes)
    {
        auto* list =
            static_cast<BoolList*>(SaveGameManager::GetInstance()->GetProperty(SaveGameManager::kUnlockedThemes));
        for (int theme = 2; theme < ThemeSelect::kNumThemes; ++theme)
            list->SetValue(static_cast<unsigned int>(theme), false);
        for (int theme : themes)
            list->SetValue(static_cast<unsigned int>(theme), true);
    }
    void EnterAt(int saved)
    {
        Setting(SaveGameManager::kSkinID).m_value = saved;
        Enter("ThemeSelect");
    }
    glScene::Node* Node(const std::string& name) const
    {
        return dynamic_cast<glScene::Node*>(
            glScene::CmpListFindByName(m_page->m_worldHelper.m_world->m_components, name));
    }
    bool Shown(const std::string& name) const
    {
        glScene::Node* node = Node(name);
        return node != nullptr && node->m_visible;
    }

    std::unique_ptr<SkinLoadingStage> m_stage;
    std::unique_ptr<TrilFXManager> m_fx;
    Data::ContentPack m_catalogue;
    ThemeSelect* m_page = nullptr;
};

TEST_F(ThemeSelectTest, LockedPagesShowTheLockAndTheAwardAndTakeNoConfirm)
{
    struct Case
    {
        std::initializer_list<int> unlocked;
        bool locked[ThemeSelect::kNumThemes];
    };
    const Case cases[] = {
        {{}, {false, false, true, true, true, true}},
        {{3}, {false, false, true, false, true, true}},
        {{2, 3, 4, 5}, {false, false, false, false, false, false}},
    };
    // A theme the player has shows its film's name; a locked one names the award that unlocks it.
    const unsigned int names[] = {0x727c099a, 0x22c514ff, 0x3c9d8ae8, 0xcba6b1ca, 0xbca1815c, 0xd5fe2fdd};
    const char* const awards[] = {"", "", "First Steps", "Devoted Fan", "Regular", "Flair Master"};
    for (const Case& c : cases)
    {
        Unlock(c.unlocked);
        EnterAt(0);
        m_page->m_menu.SetSelectedItemNum(ThemeSelect::kThemeControl);
        for (int theme = 0; theme < ThemeSelect::kNumThemes; ++theme)
        {
            SCOPED_TRACE(::testing::Message() << "theme " << theme << " of " << c.unlocked.size() << " unlocked");
            if (theme > 0)
                Tap(host::kRemoteRight);
            ASSERT_EQ(m_page->m_themeSelect, theme);
            const bool locked = c.locked[theme];
            EXPECT_EQ(ThemeSelect::IsThemeLocked(theme), locked);
            EXPECT_EQ(m_page->m_menu.IsButtonDisabled(ThemeSelect::kConfirm), locked);
            EXPECT_EQ(m_page->m_menu.GetMenuItem(ThemeSelect::kThemeControl)->GetNeighborButton(2),
                      locked ? ThemeSelect::kBack : ThemeSelect::kConfirm);
            EXPECT_EQ(Shown("Theme_Locked"), locked);
            EXPECT_EQ(Shown("Theme" + std::to_string(theme + 1)), !locked);
            EXPECT_TRUE(Shown("Page" + std::to_string(theme + 1) + "_On"));
            EXPECT_EQ(TextOf(m_page, "Text_Movie_Name"),
                      locked ? std::string("Locked: win \"") + awards[theme] + "\" to unlock it."
                             : Language::GetString(static_cast<int>(names[theme])));
            // The arrows stop at the ends.
            EXPECT_EQ(m_page->m_menu.IsButtonDisabled(ThemeSelect::kLeftArrow), theme == 0);
            EXPECT_EQ(m_page->m_menu.IsButtonDisabled(ThemeSelect::kRightArrow), theme == ThemeSelect::kNumThemes - 1);
        }
        // However Confirm came to be selected (a pointer can rest on it), a locked theme is refused.
        if (c.locked[ThemeSelect::kNumThemes - 1])
        {
            m_page->m_menu.SetSelectedItemNum(ThemeSelect::kConfirm);
            SoundLog sounds;
            Tap(host::kRemoteA);
            EXPECT_EQ(sounds.Take(), std::vector<int>{Frontend::kSoundDisabledArrowOrButton});
            EXPECT_TRUE(IsActive("ThemeSelect"));
            EXPECT_EQ(Setting(SaveGameManager::kSkinID).m_value, 0);
            EXPECT_EQ(m_fe->GetSkinID(), "0");
        }
        Tap(host::kRemoteB);
        ASSERT_TRUE(ReachedWithin("OptionsMenu"));
    }
}

// The keys light the control's arrows with it; Go there turns the page on as a click on ">" does, and at the last
// page gives the sound of the greyed arrow.
TEST_F(ThemeSelectTest, GoOnTheThemeControlTurnsThePageOn)
{
    Unlock({2, 3, 4, 5});
    EnterAt(3);
    m_page->m_menu.SetSelectedItemNum(ThemeSelect::kThemeControl);
    SoundLog sounds;
    Tap(host::kRemoteA);
    EXPECT_EQ(m_page->m_themeSelect, 4);
    Tap(host::kRemoteA);
    EXPECT_EQ(m_page->m_themeSelect, 5);
    EXPECT_TRUE(Shown("Page6_On"));
    Tap(host::kRemoteA);
    EXPECT_EQ(m_page->m_themeSelect, 5);
    EXPECT_EQ(sounds.Take(), (std::vector<int>{Frontend::kSoundArrowUp, Frontend::kSoundArrowUp,
                                               Frontend::kSoundDisabledArrowOrButton}));
    EXPECT_TRUE(IsActive("ThemeSelect"));
}

TEST_F(ThemeSelectTest, ConfirmSwitchesToANewThemesSkinChecksItsAwardAndSaves)
{
    StartSaving("theme-save");
    Unlock({3});
    auto* awards = static_cast<AwardsDb*>(SaveGameManager::GetInstance()->GetProperty(SaveGameManager::kAwardsDb));
    ASSERT_FALSE(awards->GetAwardFromIndex(21)->IsComplete());
    EnterAt(0);
    m_page->m_menu.SetSelectedItemNum(ThemeSelect::kThemeControl);
    for (int step = 0; step < 3; ++step)
        Tap(host::kRemoteRight);
    // A mark left in the old world tells a rebuilt world from it: the new one may take the old one's memory.
    m_page->m_worldHelper.m_world->m_components.push_back(new glScene::Component("OldWorldMark"));
    m_page->m_menu.SetSelectedItemNum(ThemeSelect::kConfirm);
    Tap(host::kRemoteA);
    EXPECT_EQ(m_fe->GetSkinID(), "3");
    EXPECT_EQ(Setting(SaveGameManager::kSkinID).m_value, 3);
    EXPECT_TRUE(MemCard::IsOpActive());
    EXPECT_TRUE(awards->GetAwardFromIndex(21)->IsComplete()) << "the award for choosing this theme";
    // The page's world was built again over the new skin, once: the page shows the theme just applied.
    EXPECT_EQ(glScene::CmpListFindByName(m_page->m_worldHelper.m_world->m_components, "OldWorldMark"), nullptr);
    EXPECT_EQ(m_page->m_themeSelect, 3);
    EXPECT_TRUE(Shown("Theme4"));
    EXPECT_FALSE(g_pDataStore->m_showFEFrame);
    EXPECT_TRUE(ReachedWithin("TitleScreen"));
}

TEST_F(ThemeSelectTest, ConfirmOnTheSameThemeSavesWithoutReloadingAndBackOrBChangeNothing)
{
    StartSaving("theme-same");
    EnterAt(1);
    m_fe->SetSkin("1");
    m_fe->LoadSkin();
    const glScene::World* skinWorld = m_fe->m_skins.m_skinWorld;
    const glScene::World* pageWorld = m_page->m_worldHelper.m_world;
    m_page->m_menu.SetSelectedItemNum(ThemeSelect::kConfirm);
    Tap(host::kRemoteA);
    EXPECT_EQ(m_fe->m_skins.m_skinWorld, skinWorld);
    EXPECT_EQ(m_page->m_worldHelper.m_world, pageWorld);
    EXPECT_TRUE(MemCard::IsOpActive());
    EXPECT_TRUE(ReachedWithin("TitleScreen"));
    FinishSave();

    for (uint32_t leave : {host::kRemoteA, host::kRemoteB})
    {
        EnterAt(1);
        m_page->m_menu.SetSelectedItemNum(ThemeSelect::kThemeControl);
        Tap(host::kRemoteLeft);
        EXPECT_EQ(m_page->m_themeSelect, 0);
        m_page->m_menu.SetSelectedItemNum(ThemeSelect::kBack);
        Tap(leave);
        EXPECT_TRUE(ReachedWithin("OptionsMenu"));
        EXPECT_EQ(m_page->m_themeSelect, 1);
        EXPECT_EQ(Setting(SaveGameManager::kSkinID).m_value, 1);
        EXPECT_EQ(m_fe->GetSkinID(), "1");
        EXPECT_FALSE(MemCard::IsOpActive());
    }
}
}
