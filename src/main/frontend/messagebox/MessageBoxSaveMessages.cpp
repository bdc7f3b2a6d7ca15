// The save library's message requests shown through a message box.
#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/messagebox/MessageBox.h"
#include "main/frontend/messagebox/PadRemovedScreen.h"
#include "main/utils/Language.h"

#include <cstdio>

namespace Frontend
{
// Text id of each save message, indexed by the message's own value. Static storage starts as
// zeros, and a zero would be taken for a real id, so InitialiseMsgToStringMap has to run before
// the first lookup.
int MessageBox::m_pMessageToStringMap[vantoMC::kNumMCMsg];

namespace
{
// Scratch space for a text with its count filled in. It is as large as a box's own text buffer, so
// snprintf cuts a longer result to what a box can hold, and the next counted message overwrites
// it.
char g_formattedText[MessageBox::kMaxTextSize];

// Texts are translated, so the count goes in only where the text asks for exactly one whole number; any other
// text is shown as it stands.
bool TakesOneCount(const char* text)
{
    int conversions = 0;
    for (const char* c = text; *c != '\0'; ++c)
    {
        if (*c != '%')
            continue;
        // Steps to the character after the sign; a doubled sign is a literal percent and is not
        // counted.
        ++c;
        if (*c == '%')
            continue;
        while (*c >= '0' && *c <= '9')
            ++c;
        // One plain int is all snprintf will be given, so "%s", "%ld" or "%.2d" rejects the whole
        // text. A lone sign at the end of the text meets the terminator here and returns before
        // the loop could step past it.
        if (*c != 'd' && *c != 'i' && *c != 'u')
            return false;
        ++conversions;
    }
    // "%d blocks" counts one and passes; "%d of %d" counts two and "100%%" none, so both are shown
    // unformatted.
    return conversions == 1;
}

int StringIdOf(vantoMC::eMCMsg msg)
{
    const int index = static_cast<int>(msg);
    // A value outside the table gives -1, the same answer as a message without a text.
    return index >= 0 && index < vantoMC::kNumMCMsg ? MessageBox::m_pMessageToStringMap[index] : -1;
}
}

void MessageBox::InitialiseMsgToStringMap()
{
    // Messages the table below does not name must read as -1, not as id 0.
    for (int& id : m_pMessageToStringMap)
        id = -1;
    struct Entry
    {
        vantoMC::eMCMsg msg;
        unsigned int id;
    };
    static const Entry kEntries[] = {
        {vantoMC::kMCMsg_OK, 0x6AA1BDF0},
        {vantoMC::kMCMsg_Cancel, 0x804B3E14},
        {vantoMC::kMCMsg_Yes, 0x20F16EE6},
        {vantoMC::kMCMsg_No, 0x74D748A8},
        {vantoMC::kMCMsg_Retry, 0xA5B8DF43},
        {vantoMC::kMCMsg_Continue_No_Save, 0xC86476E8},
        {vantoMC::kMCMsg_Continue_No_Load_Or_Save, 0x772FF1D7},
        {vantoMC::kMCMsg_Wii_Accessing, 0x154C4FBB},
        {vantoMC::kMCMsg_Wii_NoSpaceSingular, 0xC82ED82F},
        {vantoMC::kMCMsg_Wii_NoSpacePlural, 0xA8BCD61C},
        {vantoMC::kMCMsg_Wii_NoINodes, 0x9DD696B4},
        {vantoMC::kMCMsg_Wii_Saving, 0xD2811F1F},
        {vantoMC::kMCMsg_Wii_System_Corrupt, 0xAE4EB6C2},
        {vantoMC::kMCMsg_Wii_System_NoSpace, 0x48805CF5},
        {vantoMC::kMCMsg_Wii_Save_Completed, 0x1E2E24E1},
        {vantoMC::kMCMsg_Wii_Load_NoData, 0xB1BC6FB7},
        {vantoMC::kMCMsg_Wii_Loading, 0xD3B52448},
        {vantoMC::kMCMsg_Wii_Load_Corrupt, 0x4E1E725C},
        {vantoMC::kMCMsg_Wii_Load_Completed, 0x6DE07B78},
        {vantoMC::kMCMsg_Wii_WiiMenu, 0xD7EE8306},
        {vantoMC::kMCMsg_Wii_DeleteFile, 0xB31271F1},
        {vantoMC::kMCMsg_Wii_Deleting, 0xF9953BEB},
        {vantoMC::kMCMsg_Wii_Delete_Completed, 0x70AB7D46},
        {vantoMC::kMCMsg_PS3_Boot_Insufficient_Space, 0x0B71CB36},
        {vantoMC::kMCMsg_PS3_Autosave_Warning, 0xC4B48897},
        {vantoMC::kMCMsg_PS3_Delete_From_List, 0x72B56BC9},
        {vantoMC::kMCMsg_PS3_Content_Damaged, 0x03CC2B25},
        {vantoMC::kMCMsg_Savedata_Game_Title, 0xF25EA1C5},
        {vantoMC::kMCMsg_Savedata_Display_Name, 0x8F00CE17},
        {vantoMC::kMCMsg_Savedata_Display_Details, 0x29601DD6},
    };
    // Ids from 0x80000000 up turn negative in the cast, so a missing id has to be tested as
    // exactly -1, not as below zero.
    for (const Entry& entry : kEntries)
        m_pMessageToStringMap[entry.msg] = static_cast<int>(entry.id);
}

void MessageBox::Activate(vantoMC::MsgCallbackParams params)
{
    MessageBox* box = static_cast<MessageBox*>(params.pUserParam);
    VANTO_ASSERT_MSG(box != nullptr, "box");
    if (box == nullptr)
        return;
    if (params.msg == vantoMC::kMCMsg_Wii_Load_Completed)
    {
        m_bWii_Loaded = true;
        // Closes a controller prompt only; ForceDeactivate leaves a microphone prompt up.
        if (g_FE && g_FE->m_padRemoved)
            g_FE->m_padRemoved->ForceDeactivate();
    }
    if (params.msg == vantoMC::kMCMsg_None)
    {
        // The NTSC release keeps a question open that the player must answer even when a save finishes under it.
        if (!(CurrentEdition().laterCodeState && m_preventDeactivate))
            box->Deactivate();
        return;
    }
    VANTO_ASSERT_MSG((int)params.options[2] == vantoMC::kMCMsg_None, "(int)params.options[2] == kMCMsg_None");
    const int textId = StringIdOf(params.msg);
    vantoPrintf("Save box %08X\n", static_cast<unsigned int>(textId));
    const char* text = textId != -1 ? Language::GetString(textId) : "";
    if (params.msgData >= 1 && TakesOneCount(text))
    {
        std::snprintf(g_formattedText, sizeof(g_formattedText), text, params.msgData);
        text = g_formattedText;
    }
    // -1 is the box's mark for no button, so a message with a single option gets a single button.
    const int id1 = params.options[0] == vantoMC::kMCMsg_None ? -1 : StringIdOf(params.options[0]);
    const int id2 = params.options[1] == vantoMC::kMCMsg_None ? -1 : StringIdOf(params.options[1]);
    box->Activate(text, id1, id2, VantoMCCallbackWrapper, nullptr, false);
    // The box is given no parameter for the wrapper, so the answer goes to the callback stored
    // here, that of the latest message shown.
    ms_vantoMCCallback = params.resultCallback;
}

void MessageBox::VantoMCCallbackWrapper(void*, int choice)
{
    // A request may come without a callback; the player's choice is then dropped.
    if (ms_vantoMCCallback)
        ms_vantoMCCallback(choice);
}
}
