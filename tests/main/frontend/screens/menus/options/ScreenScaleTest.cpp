// The screen size page: steps with their sounds and limits, the live picture size, and what Confirm, Back and B
// keep.
#include "OptionScreensFixture.h"

#include "main/frontend/FrontEndSounds.h"
#include "main/frontend/screens/menus/options/ScreenScale.h"
#include "main/gfx/vgl_interface.h"
#include "support/main/SoundLog.h"

#include <gtest/gtest.h>

using Frontend::ScreenScale;

namespace
{
// Runs the real page in a small scene of its own. A test enters it at a chosen saved size, presses
// remote buttons, and reads back the page's step, the global picture index, the text and the
// arrows.
class ScreenScaleTest : public OptionScreensFixture
{
protected:
    void SetUp() override
    {
        OptionScreensFixture::SetUp();
        // The list of sizes is global and can outlive a test, so it is filled only when empty.
        if (gScreenSizes.empty())
            SetupScreenSizeHelper();
        InstallScripts(
            {{"scripts/ScreenScale.lua",
              SceneNodes({"Left_Arrow", "Right_Arrow", "ScreenSizeSelect", "Confirm", "Back"}, {"ScreenSize1_Text"})}});
        // The page's way out: a recording screen under the name it leaves for, which ReachedWithin
        // waits for.
        Add(new RecordingScreen("OptionsMenu", m_log));
        m_page = Add(new ScreenScale());
    }
    // The page finds the picture at the saved size, as the title screen leaves it.
    void EnterAt(int saved)
    {
        // Saved sizes count from 1 and the picture index from 0, so a saved 3 goes with index 2.
        Setting(SaveGameManager::kScreenSizeEnum).m_value = saved;
        gScreenSizeIndex = saved - 1;
        Enter("ScreenScale");
    }
    bool ArrowOn(int arrow) const { return !m_page->m_menu.IsButtonDisabled(arrow); }

    ScreenScale* m_page = nullptr;
};

TEST_F(ScreenScaleTest, StepsShowAtOnceWithTheirSoundsAndStopAtTheEnds)
{
    using Frontend::kSoundArrowDown;
    using Frontend::kSoundArrowUp;
    using Frontend::kSoundDisabledArrowOrButton;
    struct Case
    {
        int saved;
        int item; // selected before the press
        uint32_t button;
        int after;
        std::vector<int> sounds;
    };
    // A step that works gives two sounds, one that is refused at 1 or 5 gives one. From 3, Right
    // ends at 4 with kSoundArrowUp twice.
    const Case cases[] = {
        {3, ScreenScale::kSizeControl, host::kRemoteRight, 4, {kSoundArrowUp, kSoundArrowUp}},
        {3, ScreenScale::kSizeControl, host::kRemoteLeft, 2, {kSoundArrowDown, kSoundArrowDown}},
        {5, ScreenScale::kSizeControl, host::kRemoteRight, 5, {kSoundDisabledArrowOrButton}},
        {1, ScreenScale::kSizeControl, host::kRemoteLeft, 1, {kSoundDisabledArrowOrButton}},
        {2, ScreenScale::kLeftArrow, host::kRemoteA, 1, {kSoundArrowDown, kSoundArrowDown}},
        // A on an arrow at its end plays the arrow's sound and changes nothing.
        {5, ScreenScale::kRightArrow, host::kRemoteA, 5, {kSoundArrowUp}},
        // Up and down leave the size control for Confirm, never the size.
        {3, ScreenScale::kSizeControl, host::kRemoteDown, 3, {Frontend::kSoundRollover}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "saved " << c.saved << " item " << c.item << " button " << c.button);
        EnterAt(c.saved);
        // Entering selects Back, so the case's item is chosen only once the page is active.
        m_page->m_menu.SetSelectedItemNum(c.item);
        // Created after the entry and the selection, so that only the sounds of the press are
        // compared.
        SoundLog sounds;
        Tap(c.button);
        EXPECT_EQ(sounds.Take(), c.sounds);
        EXPECT_EQ(m_page->m_screenSize, c.after);
        EXPECT_EQ(gScreenSizeIndex, c.after - 1) << "the picture follows the step";
        EXPECT_EQ(TextOf(m_page, "ScreenSize1_Text"), std::to_string(c.after));
        EXPECT_EQ(ArrowOn(ScreenScale::kLeftArrow), c.after > 1);
        EXPECT_EQ(ArrowOn(ScreenScale::kRightArrow), c.after < 5);
        Tap(host::kRemoteB);
        // The next case enters the page again, so the run stops here if this one never left it.
        ASSERT_TRUE(ReachedWithin("OptionsMenu"));
    }
}

TEST_F(ScreenScaleTest, EveryEntryShowsTheSavedStepWithItsArrows)
{
    // 3 comes once after 1 and once after 5, so that an arrow greyed at either end has to come
    // back on the next entry.
    for (int saved : {1, 3, 5, 3})
    {
        SCOPED_TRACE(saved);
        EnterAt(saved);
        EXPECT_EQ(m_page->m_screenSize, saved);
        EXPECT_EQ(m_page->m_menu.GetSelectedItemNum(), ScreenScale::kBack);
        EXPECT_EQ(ArrowOn(ScreenScale::kLeftArrow), saved > 1);
        EXPECT_EQ(ArrowOn(ScreenScale::kRightArrow), saved < 5);
        Tap(host::kRemoteB);
        ASSERT_TRUE(ReachedWithin("OptionsMenu"));
    }
}

TEST_F(ScreenScaleTest, ConfirmKeepsAndSavesTheStepBackAndBPutTheSavedOneBack)
{
    StartSaving("screenscale-save");
    struct Case
    {
        const char* leave;
        uint32_t button;
        int item;
        int kept;
        bool saves;
    };
    const Case cases[] = {
        {"Confirm", host::kRemoteA, ScreenScale::kConfirm, 2, true},
        {"Back", host::kRemoteA, ScreenScale::kBack, 4, false},
        {"B", host::kRemoteB, ScreenScale::kSizeControl, 4, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.leave);
        EnterAt(4);
        m_page->m_menu.SetSelectedItemNum(ScreenScale::kSizeControl);
        // Two steps down from 4 give size 2, index 1. The picture has already changed before
        // anything is confirmed, which is what Back and B have to undo.
        Tap(host::kRemoteLeft);
        Tap(host::kRemoteLeft);
        EXPECT_EQ(gScreenSizeIndex, 1);
        m_page->m_menu.SetSelectedItemNum(c.item);
        Tap(c.button);
        // Read straight after the press, while a save that Confirm started is still running;
        // FinishSave ends it before the next case.
        EXPECT_EQ(MemCard::IsOpActive(), c.saves);
        EXPECT_EQ(Setting(SaveGameManager::kScreenSizeEnum).m_value, c.kept);
        EXPECT_EQ(gScreenSizeIndex, c.kept - 1);
        EXPECT_TRUE(ReachedWithin("OptionsMenu"));
        FinishSave();
    }
    // Confirm at an unchanged step still stores and saves it.
    EnterAt(3);
    m_page->m_menu.SetSelectedItemNum(ScreenScale::kConfirm);
    Tap(host::kRemoteA);
    EXPECT_TRUE(MemCard::IsOpActive());
}

TEST_F(ScreenScaleTest, BWithLeftOrRightInTheSameFrameIsIgnored)
{
    EnterAt(3);
    m_page->m_menu.SetSelectedItemNum(ScreenScale::kSizeControl);
    // Three frames: B alone, Left alone, nothing. The page sees B's release together with Left's
    // press, takes the step from 3 to 2 and stays open.
    Tick(host::kRemoteB);
    Tick(host::kRemoteLeft); // B comes up as Left goes down
    Tick();
    EXPECT_EQ(m_page->m_screenSize, 2);
    EXPECT_TRUE(IsActive("ScreenScale"));
}
}
