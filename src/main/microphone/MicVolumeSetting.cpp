/*
 * Reads and writes the microphone settings held as integer properties of the save manager. Each
 * call looks its property up afresh, so nothing is cached here. Without a manager or a fitting
 * property, reads answer false and writes do nothing.
 */
#include "main/microphone/MicVolumeSetting.h"

#include "base/vantoAssert.h"
#include "main/savegame/SaveGameManager.h"

namespace
{
SaveGamePropertyInt* MicVolumeProperty(int micIndex)
{
    VANTO_ASSERT(micIndex == 0 || micIndex == 1);
    SaveGameManager* manager = SaveGameManager::m_pInstance;
    if (!manager || (micIndex != 0 && micIndex != 1))
        return nullptr;
    const SaveGameManager::PropertyId id =
        micIndex == 0 ? SaveGameManager::kMicrophone1Volume : SaveGameManager::kMicrophone2Volume;
    SaveGameProperty* property = manager->GetProperty(id);
    // The type is checked before the cast below, because the lookup returns the base type.
    if (!property || property->GetType() != kInteger)
        return nullptr;
    return static_cast<SaveGamePropertyInt*>(property);
}
}

bool SaveManagerExists() { return SaveGameManager::m_pInstance != nullptr; }

bool GetMicVolumeSetting(int micIndex, int& step)
{
    const SaveGamePropertyInt* property = MicVolumeProperty(micIndex);
    if (!property)
        return false;
    // Save data comes from flash and may hold anything.
    const int value = property->m_value;
    // A stored 14 gives 10 and a stored -3 gives 0.
    step = value < kMinMicVolumeStep ? kMinMicVolumeStep : value > kMaxMicVolumeStep ? kMaxMicVolumeStep : value;
    return true;
}

void SetMicVolumeSetting(int micIndex, int step)
{
    SaveGamePropertyInt* property = MicVolumeProperty(micIndex);
    // The step is stored as given; clamping happens on reading.
    if (property)
        property->m_value = step;
}

bool GetMicDelaySetting(int& milliseconds)
{
    SaveGameManager* manager = SaveGameManager::m_pInstance;
    SaveGameProperty* property = manager ? manager->GetProperty(SaveGameManager::kMicrophoneDelay) : nullptr;
    if (!property || property->GetType() != kInteger)
        return false;
    const int value = static_cast<SaveGamePropertyInt*>(property)->m_value;
    // Negative delays become 0, while large ones pass unchanged.
    milliseconds = value < 0 ? 0 : value;
    return true;
}
