#include "main/savegame/SaveGameManager.h"

#include "libs/Platform/vantoAssert.h"

SaveGameManager* SaveGameManager::m_pInstance = nullptr;

SaveGameManager::SaveGameManager() {
  m_saveGameData[kAwardsDb] = nullptr;
  m_saveGameData[kMicrophone1Volume] = new SaveGamePropertyInt(3);
  m_saveGameData[kMicrophone2Volume] = new SaveGamePropertyInt(3);
}

SaveGameManager::~SaveGameManager() {
  for (SaveGameProperty* property : m_saveGameData) delete property;
}

void SaveGameManager::Create() {
  VANTO_ASSERT(m_pInstance == NULL);
  m_pInstance = new SaveGameManager();
}

SaveGameManager* SaveGameManager::GetInstance() {
  VANTO_ASSERT(m_pInstance != NULL);
  return m_pInstance;
}

SaveGameProperty* SaveGameManager::GetProperty(PropertyId id) {
  VANTO_ASSERT(id >= 0);
  VANTO_ASSERT(id < kNumPropertyIds);
  return id >= 0 && id < kNumPropertyIds ? m_saveGameData[id] : nullptr;
}
