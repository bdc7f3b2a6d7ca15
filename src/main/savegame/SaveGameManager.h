#pragma once

#include "main/savegame/SaveGameProperty.h"

// The save-data singleton: one property per id.
class SaveGameManager {
 public:
  enum PropertyId {
    kAwardsDb,
    kMicrophone1Volume,
    kMicrophone2Volume,
    kNumPropertyIds
  };

  static void Create();
  static SaveGameManager* GetInstance();
  SaveGameProperty* GetProperty(PropertyId id);

  SaveGameManager();
  ~SaveGameManager();

  static SaveGameManager* m_pInstance;

 private:
  SaveGameProperty* m_saveGameData[kNumPropertyIds];
};
