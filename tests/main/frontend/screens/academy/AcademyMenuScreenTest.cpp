// The academy's topic menu: the current topic follows the highlight, a topic's introduction leads to its lessons,
// Back leaves the academy in silence, and the NTSC release's extra steps on the way out.
#include "AcademyFixture.h"

#include "main/frontend/screens/academy/AcademyVideos.h"
#include "support/host/TestEdition.h"
#include "support/main/TestLanguage.h"

#include <gtest/gtest.h>

using Frontend::AcademyMenuScreen;

namespace
{
class AcademyMenuScreenTest : public AcademyFixture
{
protected:
    void Highlight(int item)
    {
        m_menu->m_menu.SetSelectedItemNum(item);
        Tick();
    }
};

TEST_F(AcademyMenuScreenTest, TheTopicFollowsTheHighlightAndGoPlaysItsIntroductionBeforeItsLessons)
{
    Enter("AcademyMenu");
    EXPECT_EQ(TextOf(m_menu, "Text_Topic_2"), Text(0x2CD02368));
    EXPECT_EQ(TextOf(m_menu, "Text_Description_Box"), Text(0xFFD28394));
    Highlight(AcademyMenuScreen::kTopic3Item);
    EXPECT_EQ(Academy().GetCurrentTopicIndex(), 2);
    EXPECT_EQ(TextOf(m_menu, "Text_Description_Box"), Text(0xB21A229F));
    Highlight(AcademyMenuScreen::kBackItem);
    EXPECT_EQ(Academy().GetCurrentTopicIndex(), 2) << "Back keeps the last topic";
    EXPECT_EQ(TextOf(m_menu, "Text_Description_Box"), Text(0xB21A229F));

    Highlight(AcademyMenuScreen::kTopic2Item);
    EXPECT_EQ(Academy().GetCurrentTopicIndex(), 1);
    Press(host::kRemoteA);
    auto* intro = dynamic_cast<Frontend::VideoScreen*>(m_fe->m_screens.FindScreen("Topic2Video"));
    EXPECT_EQ(intro->GetNextScreen(), "AcademyLessonsMenu");
    ASSERT_GT(RunUntil([&] { return IsActive("Topic2Video"); }), 0);
}

// Without its description text the menu still keeps the current topic, so a topic's introduction never leads into
// another topic's lessons.
TEST_F(AcademyMenuScreenTest, WithoutTheDescriptionTheChosenTopicIsStillTheCurrentOne)
{
    InstallScripts({{"scripts/academy.lua", MenuScene(false)}, {"scripts/vidpause.lua", ""}});
    Academy().SetTopicIndex(0);
    Enter("AcademyMenu");
    Highlight(AcademyMenuScreen::kTopic3Item);
    Press(host::kRemoteA);
    EXPECT_EQ(Academy().GetCurrentTopicIndex(), 2);
    ASSERT_GT(RunUntil([&] { return IsActive("Topic3Video"); }), 0);
}

TEST_F(AcademyMenuScreenTest, TheMusicPlaysWhileTheMenuIsUpAndBackLeavesInSilence)
{
    for (const Edition* edition : {&kDebugEdition, &kNtscEdition})
    {
        SCOPED_TRACE(edition->programName);
        ScopedEdition program(*edition);
        for (uint32_t back : {host::kRemoteB, host::kRemoteA})
        {
            g_pDataStore->maingame.m_academyMode = AcademyMode_Player;
            Enter("AcademyMenu");
            EXPECT_TRUE(AcademyMusic::IsPlaying());
            if (back == host::kRemoteA)
                Highlight(AcademyMenuScreen::kBackItem);
            Press(back);
            EXPECT_FALSE(AcademyMusic::IsPlaying());
            ASSERT_GT(RunUntil([&] { return IsActive("TitleScreen"); }), 0);
            // The NTSC release also leaves the academy's mode.
            EXPECT_EQ(g_pDataStore->maingame.m_academyMode,
                      edition->laterCodeState ? AcademyMode_Off : AcademyMode_Player);
        }
    }
}

// Leaving the topics in the NTSC release with the first one chosen puts its plain introduction back, unless the
// game speaks English.
TEST_F(AcademyMenuScreenTest, LeavingTheMenuChoosesTheFirstTopicsIntroduction)
{
    ScopedEdition program(kNtscEdition);
    auto* first = dynamic_cast<Frontend::VideoScreen*>(m_fe->m_screens.FindScreen("Topic1Video"));
    const struct
    {
        E_Language language;
        int topic;
        const char* file;
    } kCases[] = {
        {LANGUAGE_FRENCH, 1, "songs/Academy/Topic1/T1intro"},
        {LANGUAGE_ENGLISH, 1, "songs/Academy/Topic1/T1intro_warmup"},
        {LANGUAGE_SPANISH, 2, "songs/Academy/Topic1/T1intro_warmup"},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(::testing::Message() << "language " << c.language << " topic " << c.topic);
        testlang::UseLanguage(c.language);
        first->SetVideoFilename("songs/Academy/Topic1/T1intro_warmup");
        Enter("AcademyMenu");
        Highlight(c.topic - 1);
        Press(host::kRemoteB);
        ASSERT_GT(RunUntil([&] { return IsActive("TitleScreen"); }), 0);
        EXPECT_EQ(first->GetVideoFilename(), c.file);
        testlang::RestoreLanguage();
    }
}
}
