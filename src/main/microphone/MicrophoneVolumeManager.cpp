/*
 * Edits two volume steps in memory and copies both to the save properties after each change.
 * m_LastVolume holds the steps CancelSetting goes back to: those read at construction, until
 * SetRestorePoint replaces them.
 */
#include "main/microphone/MicrophoneVolumeManager.h"

#include "base/vantoAssert.h"
#include "main/microphone/MicVolumeSetting.h"

namespace
{
bool IsMicIndex(int micIndex) { return micIndex == 0 || micIndex == 1; }
}

MicrophoneVolumeManager::MicrophoneVolumeManager()
{
    VANTO_ASSERT(SaveManagerExists());
    for (int i = 0; i < 2; ++i)
    {
        // A failed read leaves its argument untouched, so the step needs a value first.
        m_Volume[i] = kMinMicVolumeStep;
        GetMicVolumeSetting(i, m_Volume[i]);
        m_LastVolume[i] = m_Volume[i];
    }
}

void MicrophoneVolumeManager::SetRestorePoint()
{
    m_LastVolume[0] = m_Volume[0];
    m_LastVolume[1] = m_Volume[1];
}

void MicrophoneVolumeManager::SaveSetting()
{
    SetMicVolumeSetting(0, m_Volume[0]);
    SetMicVolumeSetting(1, m_Volume[1]);
}

void MicrophoneVolumeManager::CancelSetting()
{
    m_Volume[0] = m_LastVolume[0];
    m_Volume[1] = m_LastVolume[1];
    // Changes were saved as they were made, so the old steps must be written back too.
    SaveSetting();
}

int MicrophoneVolumeManager::GetMicrophoneVolume(int micIndex) const
{
    VANTO_ASSERT(IsMicIndex(micIndex));
    return IsMicIndex(micIndex) ? m_Volume[micIndex] : kMinMicVolumeStep;
}

void MicrophoneVolumeManager::IncreaseVolume(int micIndex)
{
    VANTO_ASSERT(IsMicIndex(micIndex));
    if (IsMicIndex(micIndex) && m_Volume[micIndex] < kMaxMicVolumeStep)
    {
        ++m_Volume[micIndex];
    }
    // Both steps are written, even when this one was already at the maximum.
    SaveSetting();
}

void MicrophoneVolumeManager::DecreaseVolume(int micIndex)
{
    VANTO_ASSERT(IsMicIndex(micIndex));
    if (IsMicIndex(micIndex) && m_Volume[micIndex] > kMinMicVolumeStep)
    {
        --m_Volume[micIndex];
    }
    SaveSetting();
}
