#include "main/io/HomeMenuSwitches.h"

#include "main/frontend/Frontend.h"

#include <gtest/gtest.h>

namespace
{
class HomeMenuSwitchesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frontend.m_wiiHomeMenu = &m_screen;
        Frontend::g_FE = &m_frontend;
    }
    void TearDown() override { Frontend::g_FE = nullptr; }

    Frontend::WiiHomeMenuScreen m_screen;
    Frontend::Frontend m_frontend;
};
}

// The outermost pair decides: inner calls only count, and the last one restores the state saved at the first.
TEST_F(HomeMenuSwitchesTest, OutermostPairDecides)
{
    for (bool enabledBefore : {true, false})
    {
        SCOPED_TRACE(enabledBefore);
        m_screen.SetEnable(enabledBefore);
        NestedEnableHomeMenu(false);
        NestedEnableHomeMenu(false);
        m_screen.SetEnable(true); // something else switches it meanwhile; the saved state still wins
        NestedEnableHomeMenu(true);
        EXPECT_TRUE(m_screen.IsEnabled());
        NestedEnableHomeMenu(true);
        EXPECT_EQ(m_screen.IsEnabled(), enabledBefore);
    }

    m_screen.SetEnableDisplayingHomeIcon(false);
    NestedEnableHomeIcon(true);
    NestedEnableHomeIcon(true);
    EXPECT_TRUE(m_screen.IsEnabledDisplayingHomeIcon());
    NestedEnableHomeIcon(false);
    EXPECT_TRUE(m_screen.IsEnabledDisplayingHomeIcon());
    NestedEnableHomeIcon(false);
    EXPECT_FALSE(m_screen.IsEnabledDisplayingHomeIcon());
}
