#include "main/ui/AutoPad.h"

#include "base/vantoPrintf.h"
#include "host/keyboard/TypedText.h"
#include "host/settings/Settings.h"
#include "libs/vantoPad/PadManager.h"
#include "main/config/CMDLineHelper.h"
#include "main/frontend/Frontend.h"
#include "main/game/data/DataStore.h"
#include "main/io/GameFile.h"
#include "main/io/LuaSandbox.h"
#include "main/io/LuaWrapper.h"

#include <lua.hpp>

#include <cmath>

const char* const AutoPad::kDefaultScript = "autotest/default.lua";

namespace
{

constexpr int kRandomDirection = 0x80000;
constexpr int kNoPress = -1;
constexpr float kFirstPressDelay = -1.0f; // with the 1 s pace: 2 s after entry

LuaWrapper* s_script = nullptr;
lua_State* s_lua = nullptr; // the script's state, walked directly
bool s_active = false;
bool s_keepsControllerCheck = false;
// Scripted runs sing every note for the singers unless the script wants the microphones judged as they are.
bool s_scoreTheMicrophones = false;
bool s_scriptRunning = false;
int s_nextButtonId = 1;
int s_numButtons = 0;
float timeSincePress = 0.0f;
float timeBetweenPresses = 1.0f;
int stack = 0; // tables this component has pushed and not yet popped

std::string g_CurScreenName;
std::string g_CurNodeName;
std::string g_NextPassId;
std::vector<AutoPad::NestedNode> g_nestedNodes;

int ArrayLength(int index) { return static_cast<int>(lua_objlen(s_lua, index)); }

// Item i of the table on top; 0 when it is missing or not a number.
int NumberAt(int i)
{
    if (s_lua == nullptr || lua_type(s_lua, -1) != LUA_TTABLE)
    {
        return 0;
    }
    lua_rawgeti(s_lua, -1, i);
    int value = 0;
    if (lua_type(s_lua, -1) == LUA_TNUMBER)
    {
        const double number = std::trunc(lua_tonumber(s_lua, -1));
        if (number >= -2147483648.0 && number <= 2147483647.0)
        {
            value = static_cast<int>(number);
        }
    }
    lua_pop(s_lua, 1);
    return value;
}

// Item i of the table on top when it is a string, which the script types on the PC's keyboard; false otherwise.
bool TypedAt(int i, std::string& typed)
{
    if (s_lua == nullptr || lua_type(s_lua, -1) != LUA_TTABLE)
    {
        return false;
    }
    lua_rawgeti(s_lua, -1, i);
    const bool isText = lua_type(s_lua, -1) == LUA_TSTRING;
    if (isText)
    {
        size_t length = 0;
        const char* text = lua_tolstring(s_lua, -1, &length);
        typed.assign(text, length);
    }
    lua_pop(s_lua, 1);
    return isText;
}

// Typed text goes to the PC's keyboard as it is, but for the editing keys: "\n" Enter, "\27" Escape,
// "\b" Backspace.
void TypeOnKeyboard(const std::string& typed)
{
    if (!host::TypedTextStarted())
    {
        return;
    }
    std::string text;
    for (const char c : typed)
    {
        const host::TypedKey key = c == '\n'     ? host::TypedKey::kEnter
                                   : c == '\x1B' ? host::TypedKey::kEscape
                                   : c == '\b'   ? host::TypedKey::kBackspace
                                                 : host::TypedKey::kNone;
        if (key == host::TypedKey::kNone)
        {
            text += c;
            continue;
        }
        host::TypedText().PushText(text);
        text.clear();
        host::TypedText().PushKey(key);
    }
    host::TypedText().PushText(text);
}

// A string (or a number, as text) from the value on top; empty for anything else.
std::string TextOnTop()
{
    const int type = lua_type(s_lua, -1);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
    {
        return std::string();
    }
    size_t length = 0;
    const char* text = lua_tolstring(s_lua, -1, &length);
    return std::string(text, length);
}

// The script's lookups run protected and under its budget (a metamethod may fail,
// loop or allocate without end); one that fails turns scripted input off.
bool s_readFailed = false;

// Pushes `key` of the table at `index` (the globals, or the table on top).
void Read(const char* key, int index)
{
    lua_pushstring(s_lua, key);
    if (!LuaSandbox::GetTable(s_lua, index == LUA_GLOBALSINDEX ? index : index - 1))
    {
        s_readFailed = true;
    }
}

// Pushes field `name` of the table on top when it is a table.
bool PushTableField(const std::string& name)
{
    Read(name.c_str(), -1);
    if (lua_type(s_lua, -1) == LUA_TTABLE)
    {
        return true;
    }
    lua_pop(s_lua, 1);
    return false;
}

void PopTables(int count)
{
    if (s_lua != nullptr && count > 0)
    {
        lua_pop(s_lua, count);
    }
}

void CloseScript()
{
    delete s_script;
    s_script = nullptr;
    s_lua = nullptr;
    stack = 0;
    s_readFailed = false;
}

// After a failed lookup the script is dropped and scripted input goes off; true then.
bool DropScriptIfReadFailed()
{
    if (!s_readFailed)
    {
        return false;
    }
    vantoPrintf("AutoPad: the script failed on screen '%s', scripted input off\n", g_CurScreenName.c_str());
    CloseScript();
    s_scriptRunning = false;
    AutoPad::SetActive(false);
    return true;
}

// The console's rand(): 15 bits, the same sequence on every run, so an
// unattended run can be repeated exactly.
unsigned int s_randomState = 1;
int RandomNumber()
{
    s_randomState = s_randomState * 1103515245u + 12345u;
    return static_cast<int>((s_randomState / 65536u) % 32768u);
}

// A switch the script sets as a global `true`.
bool RawGlobalFlag(const char* name)
{
    lua_pushstring(s_lua, name);
    lua_rawget(s_lua, LUA_GLOBALSINDEX);
    const bool set = lua_type(s_lua, -1) == LUA_TBOOLEAN && lua_toboolean(s_lua, -1);
    lua_settop(s_lua, 0);
    return set;
}
} // namespace

void AutoPad::Init()
{
    if (!CMDLineHelper::isCMDSet(CMDLineHelper::kAutoPlay) && !CMDLineHelper::isCMDSet(CMDLineHelper::kAutoPlayOnce))
    {
        // The release programs have no command line; the host names their script.
        if (host::SettingsStarted() && !host::Settings().autoPlay.empty())
        {
            Start(host::Settings().autoPlay.c_str());
        }
        return;
    }
    const char* value = CMDLineHelper::getCMDValue(CMDLineHelper::kAutoPlay);
    // "-autoPlay" given last has no value at all.
    Start(value != nullptr && value[0] != '\0' ? value : kDefaultScript);
}

bool AutoPad::Start(const char* path)
{
    std::string script;
    if (!ReadGameFile(path, script, LuaSandbox::kMaxChunkBytes + 1))
    {
        vantoPrintf("AutoPad: no script '%s', scripted input stays off\n", path);
        return false;
    }
    CloseScript();
    s_script = new LuaWrapper;
    s_lua = s_script->GetLuaState();
    // LoadLua would do the same, but it cannot tell us that the script failed.
    if (!s_script->LoadBuffer(script.data(), script.size(), path))
    {
        vantoPrintf("AutoPad: script '%s' does not run (%s), scripted input stays off\n", path,
                    lua_tostring(s_lua, -1));
        CloseScript();
        return false;
    }
    lua_settop(s_lua, 0);
    // Raw reads: the globals' metatable gets no say before the script is trusted.
    s_keepsControllerCheck = RawGlobalFlag("ControllerCheck");
    s_scoreTheMicrophones = RawGlobalFlag("ScoreTheMicrophones");
    vantoPrintf("AutoPad: running '%s'%s\n", path, s_keepsControllerCheck ? ", controller check kept" : "");
    SetActive(true);
    return true;
}

void AutoPad::Shutdown()
{
    CloseScript();
    s_active = false;
    s_keepsControllerCheck = false;
    s_scoreTheMicrophones = false;
    s_scriptRunning = false;
    s_nextButtonId = 1;
    s_numButtons = 0;
    timeSincePress = 0.0f;
    g_CurScreenName.clear();
    g_CurNodeName.clear();
    g_NextPassId.clear();
    g_nestedNodes.clear();
    s_randomState = 1;
}

void AutoPad::SetActive(bool on)
{
    s_active = on;
    if (Frontend::g_FE != nullptr && !s_keepsControllerCheck)
    {
        Frontend::g_FE->EnablePadRemovedScreen(!on);
    }
}

bool AutoPad::IsActive() { return s_active; }

bool AutoPad::KeepsControllerCheck() { return s_keepsControllerCheck; }

void AutoPad::Update(float dt)
{
    if (!s_active)
    {
        return;
    }
    if (g_pDataStore != nullptr && !s_scoreTheMicrophones)
    {
        g_pDataStore->maingame.m_cheatModeOn = true;
    }
    if (timeSincePress < timeBetweenPresses)
    {
        timeSincePress += dt;
    }
    else
    {
        PressNextButton();
        timeSincePress = 0.0f;
    }
}

void AutoPad::PressNextButton()
{
    if (!s_scriptRunning)
    {
        return;
    }
    int button = NumberAt(s_nextButtonId);
    std::string typed;
    if (TypedAt(s_nextButtonId, typed))
    {
        TypeOnKeyboard(typed);
        button = kNoPress;
    }
    if (button == kNoPress)
    {
        ++s_nextButtonId;
        if (s_nextButtonId > s_numButtons)
        {
            s_scriptRunning = false;
            // The screen's table may already be gone (a screen without one).
            if (stack > 0)
            {
                PopTables(1);
                --stack;
            }
        }
        return;
    }
    if (button == kRandomDirection)
    {
        button = 1 << (RandomNumber() % 4);
    }
    if (vantoPad::Pad* pad = vantoPad::PadManager::GetPad(-1))
    {
        pad->SetPressed(button);
    }
    ++s_nextButtonId;
    if (s_nextButtonId > s_numButtons)
    {
        s_scriptRunning = false; // the table stays until the next screen
    }
}

void AutoPad::InformOfEnterScreen(std::string screenName)
{
    if (!s_active)
    {
        return;
    }
    g_CurScreenName = screenName;
    // The road an unattended run took, for whoever reads its log.
    vantoPrintf("AutoPad: entered screen '%s'\n", screenName.c_str());
    PopTables(stack);
    stack = 0;
    if (s_lua == nullptr)
    {
        return;
    }

    Read(screenName.c_str(), LUA_GLOBALSINDEX);
    if (DropScriptIfReadFailed())
    {
        return;
    }
    if (lua_type(s_lua, -1) != LUA_TTABLE)
    {
        // No table for this screen (a value of another kind counts as none).
        lua_pop(s_lua, 1);
        return;
    }
    ++stack;
    s_numButtons = ArrayLength(-1);

    if (!g_NextPassId.empty() && PushTableField(g_NextPassId))
    {
        ++stack;
        g_CurNodeName = g_NextPassId;
        s_numButtons = ArrayLength(-1);
        CheckForNextNode();
    }
    else if (!s_readFailed && PushTableField("default"))
    {
        ++stack;
        g_CurNodeName = "default";
        s_numButtons = ArrayLength(-1);
        CheckForNextNode();
    }
    if (DropScriptIfReadFailed())
    {
        return;
    }

    if (s_numButtons > 0)
    {
        s_nextButtonId = 1;
        timeSincePress = kFirstPressDelay;
        s_scriptRunning = true;
        SetActive(true);
    }
    else
    {
        s_scriptRunning = false;
    }
}

void AutoPad::CheckForNextNode()
{
    Read("nextNode", -1);
    if (lua_type(s_lua, -1) == LUA_TNIL)
    {
        lua_pop(s_lua, 1);
        return;
    }
    const bool isList = lua_type(s_lua, -1) == LUA_TTABLE;
    const int count = isList ? ArrayLength(-1) : 0;
    if (!isList || count < 2)
    {
        g_NextPassId = TextOnTop();
        lua_pop(s_lua, 1);
        return;
    }

    if (!CheckForNestedNodeHit())
    {
        g_nestedNodes.push_back(NestedNode{g_CurScreenName, g_CurNodeName, 1});
    }
    for (NestedNode& node : g_nestedNodes)
    {
        if (node.m_PageName != g_CurScreenName || node.m_NodeName != g_CurNodeName)
        {
            continue;
        }
        lua_rawgeti(s_lua, -1, node.m_currentIndex);
        g_NextPassId = TextOnTop();
        lua_pop(s_lua, 1);
        ++node.m_currentIndex;
        if (g_NextPassId == "loop")
        {
            node.m_currentIndex = 1;
        }
        if (node.m_currentIndex > count)
        {
            node.m_currentIndex = count;
        }
    }
    lua_pop(s_lua, 1);
}

bool AutoPad::CheckForNestedNodeHit()
{
    for (const NestedNode& node : g_nestedNodes)
    {
        if (node.m_PageName == g_CurScreenName && node.m_NodeName == g_CurNodeName)
        {
            return true;
        }
    }
    return false;
}
