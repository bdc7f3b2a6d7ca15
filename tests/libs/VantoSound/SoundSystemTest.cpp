/*
 * Checks the sound system's life cycle, its master volume and the file callbacks it gives the
 * engine. The system is a single instance shared by the whole program, so state left by one test
 * reaches the next; the fixture's TearDown shuts it down if it is still running. The file tests
 * call the callbacks directly, in the order open, read, close.
 */
#include "SoundLibraryFixture.h"

#include "host/audio/EngineSystem.h"
#include "libs/VantoSound/FileCallbacks.h"
#include "libs/VantoSound/FileSystemResource.h"

namespace
{
using namespace VantoSound;

// Has no SetUp: each test calls StartSound when it needs it, since some checks depend on the state
// before Init.
class SoundSystemTest : public SoundLibraryTest
{
};

float MasterGain()
{
    // Asks the engine itself, so the test does not merely read back the number that SetVolume
    // stored. The starting -1 matches none of the expected gains, so a read that sets nothing
    // fails the test.
    FMOD::ChannelGroup* master = nullptr;
    VantoSoundSystem::Instance().GetSystem()->getMasterChannelGroup(&master);
    float gain = -1.0f;
    master->getVolume(&gain);
    return gain;
}

TEST_F(SoundSystemTest, MasterVolumeIsSetInDecibels)
{
    StartSound(nullptr);
    VantoSoundSystem& sound = VantoSoundSystem::Instance();
    EXPECT_EQ(0, sound.GetVolume());
    // Ends at 0 dB: the system outlives the test.
    for (auto [decibels, gain] : {std::pair{-20, 0.1f}, std::pair{-6, 0.501187f}, std::pair{0, 1.0f}})
    {
        // Gain is 10 to the power of decibels / 20: -20 gives 0.1 and -6 gives 0.501187.
        sound.SetVolume(decibels);
        EXPECT_NEAR(gain, MasterGain(), 1e-5f);
        EXPECT_EQ(decibels, sound.GetVolume());
    }
}

TEST_F(SoundSystemTest, InitialisesOnceAndCanStartAgainAfterDeInit)
{
    VantoSoundSystem& sound = VantoSoundSystem::Instance();
    unsigned before = sound.GetUsedMemorySize(); // in any state
    StartSound(nullptr);
    EXPECT_EQ(SoundSystemStateInitialised, sound.GetSoundSystemState());
    EXPECT_NE(nullptr, g_fmod);
    EXPECT_EQ(sound.GetSystem(), g_fmod);
    testing::internal::CaptureStdout();
    sound.DeInit();
    EXPECT_EQ("VantoSound: VantoSound: Deleting EventSystem\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(SoundSystemStateUnInitialised, sound.GetSoundSystemState());
    EXPECT_EQ(nullptr, g_fmod) << "never left pointing at a released engine";
    EXPECT_EQ(before, sound.GetUsedMemorySize());
    // Dropped first, because StartSound builds the new DiscFiles before its assignment would
    // destroy the old one.
    m_files.reset();
    StartSound(nullptr);
    EXPECT_EQ(SoundSystemStateInitialised, sound.GetSoundSystemState());
}

TEST_F(SoundSystemTest, MisuseStopsTheDebugProgram)
{
    // The system has not been started in this test. The second check starts it inside the death
    // statement, so only the child process is initialised and this one stays as it was.
    EXPECT_DEATH(VantoSoundSystem::Instance().Update(), "m_state == SoundSystemStateInitialised");
    EXPECT_DEATH(
        {
            StartSound(nullptr);
            VantoSoundSystem::Instance().Init(m_pool.data(), 100);
        },
        "m_state == SoundSystemStateUnInitialised");
}

// The engine's file entry points over the game's file functions, on a scratch disc.
TEST_F(SoundSystemTest, FileAccessReadsDiscFilesFrontToBack)
{
    std::vector<uint8_t> bank; // no bank: only the file below
    StartSound(&bank);
    m_disc->Write("sound/banks/ten.bin", "0123456789");
    unsigned size = 0;
    void* handle = nullptr;
    void* user = nullptr;
    ASSERT_EQ(FMOD_OK, FileCallbacks::FileOpen("sound/banks/ten.bin", 0, &size, &handle, &user));
    EXPECT_EQ(10u, size);
    char buffer[16] = {};
    unsigned got = 0;
    EXPECT_EQ(FMOD_OK, FileCallbacks::FileRead(handle, buffer, 4, &got, user));
    EXPECT_EQ(FMOD_OK, FileCallbacks::FileSeek(handle, 0, user));
    // Sixteen bytes are asked for and six remain: a short read still delivers its bytes and count,
    // along with the end-of-file result.
    EXPECT_EQ(FMOD_ERR_END_OF_FILE, FileCallbacks::FileRead(handle, buffer, 16, &got, user));
    EXPECT_EQ(6u, got);
    EXPECT_EQ("456789", std::string(buffer, got)) << "the seek left the read where it was";
    EXPECT_EQ(FMOD_OK, FileCallbacks::FileClose(handle, user));

    ASSERT_EQ(FMOD_OK, FileCallbacks::FileOpen("sound/banks/none.bin", 0, &size, &handle, &user))
        << "a missing file is not reported at open";
    EXPECT_EQ(0u, size);
    EXPECT_EQ(FMOD_ERR_END_OF_FILE, FileCallbacks::FileRead(handle, buffer, 4, &got, user));
    EXPECT_EQ(0u, got);
    FileCallbacks::FileClose(handle, user);
}

TEST_F(SoundSystemTest, OneFileResourceServesTheProgram)
{
    StartSound(nullptr);
    // Constructing a second resource is allowed; the assertion comes when it is registered while
    // the one from StartSound is still in place.
    FileSystemResource second("sound/banks/", 0);
    EXPECT_DEATH(
        {
            FileCallbacks callbacks;
            callbacks.SetCallbackData(&second, 0);
        },
        "!m_pCallbackResource");
}
}
