/*
 * Looks up the academy slot in the save manager and checks the property's type first, since
 * static_cast would not check it.
 */
#include "main/frontend/screens/academy/AcademyProgress.h"

#include "main/awards/AcademyInfo.h"
#include "main/savegame/SaveGameManager.h"

namespace Frontend
{
AcademyInfo* SavedAcademyInfo()
{
    SaveGameManager* saves = SaveGameManager::m_pInstance;
    SaveGameProperty* property = saves ? saves->GetProperty(SaveGameManager::kAcademyInfoStore) : nullptr;
    return property && property->GetType() == kAcademyInfo ? static_cast<AcademyInfo*>(property) : nullptr;
}
}
