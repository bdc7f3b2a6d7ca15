/*
 * Checks which picture the safety screen names for a language code under each edition, and when
 * the screen lets itself be left. The timing tests drive the one screen made in SetUp through
 * ScreenFrame, which feeds in a remote sample, runs a frontend frame and then advances the screen
 * by a sixtieth of a second. They read the result from Left.
 */
#include "main/frontend/screens/wii/WiiSafetyScreen.h"

#include "../FrontendFixture.h"
#include "host/pad/Kpad.h"
#include "support/host/TestEdition.h"

#include <gtest/gtest.h>

namespace
{
// The screen is put on directly: entering it for real would start the boot load.
class WiiSafetyScreenTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        Add(new RecordingScreen("VantoModeLogo", m_log));
        m_screen = Add(new Frontend::WiiSafetyScreen("WiiSafetyScreen"));
        m_screen->m_screenState = Frontend::Screen::Screen_Active;
    }

    // One frame of the screen on the remote holding `hold`.
    void ScreenFrame(uint32_t hold = 0)
    {
        Push(0, Remote(hold));
        Frame();
        m_screen->Update(1.0f / 60.0f);
    }

    // Turns true as soon as leaving is requested, without waiting for the next screen to arrive.
    bool Left() const { return m_screen->IsTransitioningOff() && m_fe->m_fedata.m_NextScreen == "VantoModeLogo"; }

    Frontend::WiiSafetyScreen* m_screen = nullptr;
};
}

TEST_F(WiiSafetyScreenTest, PictureNameFollowsTheConsoleLanguageByTelevisionFamily)
{
    const struct
    {
        const Edition& edition;
        unsigned char code;
        const char* name;
    } cases[] = {
        {kDebugEdition, 1, "American"}, {kNtscEdition, 3, "French_US"}, {kNtscEdition, 2, "English"},
        {kEuropeEdition, 1, "English"}, {kEuropeEdition, 6, "Dutch"},   {kEuropeEdition, 4, "Spanish_EU"},
        {kNordicEdition, 4, "Nordic"},  {kNordicEdition, 9, "Nordic"},
    };
    for (const auto& c : cases)
    {
        // LangCodeToString takes no edition, so this scope sets it for one case: code 4 gives
        // Spanish_EU under one and Nordic under another.
        ScopedEdition edition(c.edition);
        EXPECT_EQ(Frontend::WiiSafetyScreen::LangCodeToString(c.code), c.name)
            << c.edition.programName << " code " << int(c.code);
    }
}

TEST_F(WiiSafetyScreenTest, HomeNeverLeavesAndOtherPressesCountOnlyAfterTheHoldTime)
{
    m_screen->m_minHoldTime = 1.0f;
    for (int i = 0; i < 30; ++i)
        ScreenFrame(host::kRemoteA);
    EXPECT_FALSE(Left()) << "a press within the first second after an eject is ignored";
    // Half a second has passed; these frames bring it to 1.5, beyond the hold time, so only the
    // button can explain staying.
    for (int i = 0; i < 60; ++i)
        ScreenFrame(host::kRemoteHome);
    EXPECT_FALSE(Left());
    ScreenFrame(host::kRemoteB);
    EXPECT_TRUE(Left());
}

TEST_F(WiiSafetyScreenTest, LeavesByItselfOnceShownForLongerThanItsTime)
{
    // 1140 frames make 19 seconds and the 40 below add two thirds of one, so the limit must fall
    // between.
    for (int i = 0; i < 19 * 60; ++i)
        ScreenFrame();
    EXPECT_FALSE(Left());
    for (int i = 0; i < 40; ++i)
        ScreenFrame();
    EXPECT_TRUE(Left());
}
