#pragma once

class AcademyInfo;

namespace Frontend
{
// The academy's progress in the save data; null without save data or when the slot holds something else.
AcademyInfo* SavedAcademyInfo();
}
