#include <gtest/gtest.h>

#include "main/awards/AcademyMusic.h"
#include "main/frontend/Frontend.h"

namespace
{

TEST(AcademyMusicTest, StartsOnceAndStopsOnlyWhatItStarted)
{
    Frontend::Frontend frontend;
    Frontend::g_FE = &frontend;
    AcademyMusic::Stop();
    EXPECT_EQ(festandin::StopAllCount(), 0);

    AcademyMusic::Start();
    AcademyMusic::Start();
    ASSERT_EQ(festandin::PlayedSounds().size(), 1u);
    EXPECT_EQ(festandin::PlayedSounds()[0], Frontend::kSoundMusicVocalCoachStart);

    // Sounds stopped by someone else leave the music counted as playing.
    frontend.StopAllSoundEvents();
    AcademyMusic::Start();
    EXPECT_EQ(festandin::PlayedSounds().size(), 1u);

    AcademyMusic::Stop();
    EXPECT_EQ(festandin::StopAllCount(), 2);
    EXPECT_FALSE(AcademyMusic::IsPlaying());
    AcademyMusic::Start();
    EXPECT_EQ(festandin::PlayedSounds().size(), 2u);
    AcademyMusic::Stop();
    Frontend::g_FE = nullptr;
    festandin::PlayedSounds().clear();
    festandin::StopAllCount() = 0;
}

} // namespace
