/*
 * Exercises the object that holds the two microphone volume steps while they are being edited. It
 * reads both steps from the save data when it is built, keeps its own copies, and writes them back
 * on each change or cancel. The tests therefore set the saved values before building the manager,
 * and alter them behind its back to see when it reads and writes.
 */
#include "main/microphone/MicrophoneVolumeManager.h"

#include <gtest/gtest.h>

#include "main/savegame/SaveGameManager.h"

namespace
{
class MicrophoneVolumeManagerTest : public ::testing::Test
{
protected:
    // The save data must exist before a test builds its manager, which reads the steps at
    // construction.
    void SetUp() override { SaveGameManager::Create(); }
    void TearDown() override
    {
        delete SaveGameManager::m_pInstance;
        SaveGameManager::m_pInstance = nullptr;
    }
    static SaveGamePropertyInt* Saved(SaveGameManager::PropertyId id)
    {
        return static_cast<SaveGamePropertyInt*>(SaveGameManager::GetInstance()->GetProperty(id));
    }
    static void SetSaved(int step1, int step2)
    {
        Saved(SaveGameManager::kMicrophone1Volume)->m_value = step1;
        Saved(SaveGameManager::kMicrophone2Volume)->m_value = step2;
    }
    static int SavedStep(int mic)
    {
        return Saved(mic == 0 ? SaveGameManager::kMicrophone1Volume : SaveGameManager::kMicrophone2Volume)->m_value;
    }
};

TEST_F(MicrophoneVolumeManagerTest, SavedStepsAreReadClampedOnce)
{
    SetSaved(12, -4);
    MicrophoneVolumeManager manager;
    EXPECT_EQ(manager.GetMicrophoneVolume(0), 10);
    EXPECT_EQ(manager.GetMicrophoneVolume(1), 0);
    // The save data keep what they held until the manager writes.
    EXPECT_EQ(SavedStep(0), 12);
    // Changing the save data after construction must not reach the manager, whose copy stays at
    // 10.
    SetSaved(5, 5);
    EXPECT_EQ(manager.GetMicrophoneVolume(0), 10);
}

TEST_F(MicrophoneVolumeManagerTest, StepsStopAtTheEndsButAlwaysWrite)
{
    SetSaved(10, 0);
    MicrophoneVolumeManager manager;
    // Wrong values are planted so that a write shows even when the step cannot move. Raising
    // microphone 0 at 10 leaves it at 10, yet both saved steps are replaced, the other one by 0.
    SetSaved(-7, -7);
    manager.IncreaseVolume(0);
    EXPECT_EQ(manager.GetMicrophoneVolume(0), 10);
    EXPECT_EQ(SavedStep(0), 10);
    EXPECT_EQ(SavedStep(1), 0);

    SetSaved(-7, -7);
    manager.DecreaseVolume(1);
    EXPECT_EQ(manager.GetMicrophoneVolume(1), 0);
    EXPECT_EQ(SavedStep(0), 10);
    EXPECT_EQ(SavedStep(1), 0);

    manager.DecreaseVolume(0);
    manager.IncreaseVolume(1);
    EXPECT_EQ(SavedStep(0), 9);
    EXPECT_EQ(SavedStep(1), 1);
}

TEST_F(MicrophoneVolumeManagerTest, CancelGoesBackToTheRestorePoint)
{
    SetSaved(5, 2);
    MicrophoneVolumeManager manager;
    manager.SetRestorePoint();
    // Three increases take microphone 0 from 5 to 8 in the save data at once, so cancelling has to
    // write 5 back as well as restore the manager's copy.
    for (int i = 0; i < 3; ++i)
        manager.IncreaseVolume(0);
    manager.DecreaseVolume(1);
    EXPECT_EQ(SavedStep(0), 8);
    manager.CancelSetting();
    EXPECT_EQ(manager.GetMicrophoneVolume(0), 5);
    EXPECT_EQ(manager.GetMicrophoneVolume(1), 2);
    EXPECT_EQ(SavedStep(0), 5);
    EXPECT_EQ(SavedStep(1), 2);

    manager.IncreaseVolume(1);
    manager.SetRestorePoint(); // a confirmed change becomes the new restore point
    // Microphone 1 went from 2 to 3 before the restore point and now goes to 4, so cancelling
    // returns it to 3, not 2.
    manager.IncreaseVolume(1);
    manager.CancelSetting();
    EXPECT_EQ(SavedStep(1), 3);
}
}
