/*
 * Checks how the microphone factory carries the saved volume steps to its microphones on each
 * update. The fixture feeds silent inputs from a hand-held clock, and the tests write steps
 * straight into the save manager's properties, call the factory's Update and read the volumes
 * back. The save manager is a global that a test creates when it needs one, and the teardown
 * removes it again.
 */
#include "main/microphone/MicFactoryWiiLogitech.h"

#include <gtest/gtest.h>

#include "host/mic/MicService.h"
#include "main/savegame/SaveGameManager.h"
#include "support/host/HeldMicSamples.h"

namespace Audio
{
namespace
{
std::vector<NewMicFactory*> g_testFactories; // factories are never deleted

std::unique_ptr<host::MicInput> Silence(long long& nowUs)
{
    // The input keeps a reference to the caller's clock variable, so that variable must outlive
    // the input.
    return std::unique_ptr<host::MicInput>(new host::WavFedInput(HeldMicSamples::Of(std::vector<short>(4800)),
                                                                 host::MicSpec(), [&nowUs] { return nowUs; }));
}

class MicFactoryWiiLogitechTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The inputs read m_nowUs by reference, so capture stops here, while the fixture still
        // exists.
        host::StopMics();
        delete SaveGameManager::m_pInstance;
        // Cleared so that the next test starts without save data and does not reach a deleted
        // manager.
        SaveGameManager::m_pInstance = nullptr;
    }
    NewMicFactory* MakeFactory()
    {
        g_testFactories.push_back(new MicFactoryWiiLogitech());
        return g_testFactories.back();
    }
    static void SetSaved(SaveGameManager::PropertyId id, int step)
    {
        static_cast<SaveGamePropertyInt*>(SaveGameManager::m_pInstance->GetProperty(id))->m_value = step;
    }

    long long m_nowUs = 0;
};

TEST_F(MicFactoryWiiLogitechTest, ConnectedMicsFollowTheSavedSteps)
{
    struct Case
    {
        int step1, step2;
        float volume1, volume2;
    };
    // Saved data may hold anything; steps outside 0..10 are clamped.
    const Case cases[] = {{7, 10, 0.7f, 1.0f}, {0, 3, 0.0f, 0.3f}, {12, -1, 1.0f, 0.0f}};
    host::StartMics(std::unique_ptr<host::MicService>(new host::MicService(Silence(m_nowUs), Silence(m_nowUs))));
    NewMicFactory* factory = MakeFactory();
    ASSERT_EQ(factory->GetNum(), 2u);
    SaveGameManager::Create();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.step1);
        SetSaved(SaveGameManager::kMicrophone1Volume, c.step1);
        SetSaved(SaveGameManager::kMicrophone2Volume, c.step2);
        // A step becomes a tenth of full volume during Update: 7 gives 0.7, while 12 is held to 10
        // and gives 1.0.
        factory->Update(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(factory->GetMic(0)->GetVolume(), c.volume1);
        EXPECT_FLOAT_EQ(factory->GetMic(1)->GetVolume(), c.volume2);
    }
}

TEST_F(MicFactoryWiiLogitechTest, VolumeIsLeftAloneWithoutSaveDataOrDevice)
{
    host::StartMics(std::unique_ptr<host::MicService>(new host::MicService(Silence(m_nowUs), nullptr)));
    NewMicFactory* factory = MakeFactory();
    factory->Update(1.0f / 60.0f);
    EXPECT_TRUE(factory->GetMic(0)->IsConnected());
    // The microphone is connected but no save manager exists yet, so the volume keeps its starting
    // value.
    EXPECT_EQ(factory->GetMic(0)->GetVolume(), 0.0f);

    SaveGameManager::Create();
    factory->Update(1.0f / 60.0f);
    // No step was set here, so 0.3 comes from the new save data's default, step 3.
    EXPECT_FLOAT_EQ(factory->GetMic(0)->GetVolume(), 0.3f);
    EXPECT_FALSE(factory->GetMic(1)->IsConnected());
    EXPECT_EQ(factory->GetMic(1)->GetVolume(), 0.0f);
}
}
}
