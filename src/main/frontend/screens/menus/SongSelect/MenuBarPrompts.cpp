/*
 * Fills the two button legends in the shared frontend data with language texts: slot 0 is for
 * select, slot 1 for back.
 */
#include "main/frontend/screens/menus/SongSelect/MenuBarPrompts.h"

#include "main/frontend/FrontendData.h"
#include "main/frontend/Screen.h"
#include "main/utils/Language.h"

namespace Frontend
{
namespace
{
const int kSelectPrompt = static_cast<int>(0xC71DEAABu);
const int kBackPrompt = 0x12B24E13;
}

void SetSelectBackPrompts()
{
    FrontendData& fe = FEData();
    fe.m_tlm_button[0] = Language::GetString(kSelectPrompt);
    fe.m_tlm_button[1] = Language::GetString(kBackPrompt);
}
}
