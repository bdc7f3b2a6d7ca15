#include <gtest/gtest.h>

#include "main/awards/AcademyMusic.h"
#include "main/io/FrontendStandIn.h"

namespace
{

TEST(AcademyMusicTest, StartsOnceAndStopsOnlyWhatItStarted)
{
    Frontend::Frontend frontend;
    Frontend::g_FE = &frontend;
    AcademyMusic::Stop();
    EXPECT_EQ(frontend.m_stopAllCount, 0);

    AcademyMusic::Start();
    AcademyMusic::Start();
    ASSERT_EQ(frontend.m_playedSounds.size(), 1u);
    EXPECT_EQ(frontend.m_playedSounds[0], Frontend::kSoundMusicVocalCoachStart);

    // Sounds stopped by someone else leave the music counted as playing.
    frontend.StopAllSoundEvents();
    AcademyMusic::Start();
    EXPECT_EQ(frontend.m_playedSounds.size(), 1u);

    AcademyMusic::Stop();
    EXPECT_EQ(frontend.m_stopAllCount, 2);
    EXPECT_FALSE(AcademyMusic::IsPlaying());
    AcademyMusic::Start();
    EXPECT_EQ(frontend.m_playedSounds.size(), 2u);
    AcademyMusic::Stop();
    Frontend::g_FE = nullptr;
}

} // namespace
