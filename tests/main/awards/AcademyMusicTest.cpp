/*
 * Checks that AcademyMusic keeps its own playing state: a repeated Start is silent, and only Stop
 * lets the next Start sound again, even when other code has stopped the sounds.
 */
#include <gtest/gtest.h>

#include "main/awards/AcademyMusic.h"
#include "main/frontend/Frontend.h"
#include "support/main/SoundLog.h"

namespace
{

TEST(AcademyMusicTest, StartsOnceAndStopsOnlyWhatItStarted)
{
    Frontend::Frontend frontend;
    Frontend::g_FE = &frontend;
    AcademyMusic::Stop();
    EXPECT_FALSE(AcademyMusic::IsPlaying());

    {
        SoundLog log;
        AcademyMusic::Start();
        AcademyMusic::Start();
        EXPECT_EQ(log.Take(), std::vector<int>{Frontend::kSoundMusicVocalCoachStart});
    }

    // Sounds stopped by someone else leave the music counted as playing.
    {
        SoundLog log;
        frontend.StopAllSoundEvents();
        AcademyMusic::Start();
        EXPECT_TRUE(log.Take().empty());
        EXPECT_TRUE(AcademyMusic::IsPlaying());
    }

    AcademyMusic::Stop();
    EXPECT_FALSE(AcademyMusic::IsPlaying());
    {
        SoundLog log;
        AcademyMusic::Start();
        EXPECT_EQ(log.Take().size(), 1u);
    }
    AcademyMusic::Stop();
    // The global points at a local object, so it is cleared before that object goes.
    Frontend::g_FE = nullptr;
}

} // namespace
