#include "SoundLibraryFixture.h"

#include "BankManifest.h"
#include "libs/VantoSound/VantoSoundCue.h"
#include "libs/VantoSound/VantoSoundEvent.h"

#include <cmath>

namespace
{
using namespace VantoSound;

class SampleBankTest : public SoundLibraryTest
{
};

// Every event of the sample disc's bank, played through the sound library: its own pitch stands out from its
// neighbours' for its length, at the sound's level, then silence; a loop goes on until it is stopped.
TEST_F(SampleBankTest, EveryEventSoundsItsOwnPitchForItsLength)
{
    std::vector<ManifestSound> sounds;
    std::string error;
    ASSERT_TRUE(ListManifestSounds(TRILLO_SOURCE_DIR "/disc/sound/Trillo.txt", sounds, error)) << error;
    StartSound(nullptr);
    SoundEventResource bank("Trillo", -1);
    ASSERT_TRUE(bank.Load());
    for (const ManifestSound& sound : sounds)
    {
        SCOPED_TRACE(sound.event);
        VantoSoundEvent event;
        event.CreateSoundEvent(&bank, sound.event.c_str(), nullptr);
        VantoSoundCue cue;
        short handle = event.Cue(&cue);
        ASSERT_GE(handle, 0);
        cue.Play(handle);
        double heardFor = sound.seconds + 0.1;
        std::vector<float> heard = m_output.Listen(heardFor);
        double own = ToneBetween(heard, sound.pitchHz, 0.01, sound.seconds - 0.01);
        // The level is the RMS of the whole sound; its pitch carries most of it.
        const double rms = std::pow(10.0, sound.levelDb / 20.0);
        EXPECT_GT(own, 0.6 * rms);
        EXPECT_LT(own, 1.5 * rms);
        EXPECT_LT(RmsBetween(heard, 0.0, sound.seconds), 1.25 * rms);
        EXPECT_GT(own, 3.0 * ToneBetween(heard, sound.pitchHz - 25.0, 0.01, sound.seconds - 0.01));
        EXPECT_GT(own, 3.0 * ToneBetween(heard, sound.pitchHz + 25.0, 0.01, sound.seconds - 0.01));
        Update();
        if (sound.loop)
        {
            EXPECT_GT(ToneBetween(heard, sound.pitchHz, sound.seconds, heardFor), 0.6 * rms);
            EXPECT_EQ(SoundStatePlaying, cue.GetState(handle));
            cue.Stop(handle, SoundStopImmediate);
        }
        else
        {
            EXPECT_LT(RmsBetween(heard, sound.seconds + 0.005, heardFor), 1e-4);
            EXPECT_EQ(SoundStateStopped, cue.GetState(handle));
        }
        cue.UnCue(handle);
    }
    EXPECT_EQ(150u, sounds.size());
}
}
