#pragma once

#include "main/io/LuaSandbox.h"

#include <cstddef>

struct lua_State;

// Read-only access to Lua data files (settings, catalogues, skins, credits...).
// The wrapper owns a private state; LoadLua runs a disc file in it and the typed
// getters then walk its tables. Every getter leaves the stack as it found it.
//
// The "current table" is the one on top of the stack, pushed with PushGlobalTable,
// PushTableField or PushTableIndex and ended with Pop.
class LuaWrapper
{
public:
    LuaWrapper();
    ~LuaWrapper();
    LuaWrapper(const LuaWrapper&) = delete;
    LuaWrapper& operator=(const LuaWrapper&) = delete;

    // Compiles and runs one chunk under a fresh budget, which the reads that follow
    // share. On failure the error value stays on the stack.
    bool LoadBuffer(const char* buffer, std::size_t size, const char* name);
    lua_State* GetLuaState() { return m_L; }

    bool GlobalExists(const char* name);
    const char* GetStringGlobal(const char* name);
    // Always pushes the global. Answers true when it is NOT a table: callers test
    // GlobalExists first, or take false as success.
    bool PushGlobalTable(const char* name);

    bool FieldExists(const char* name);
    const char* GetStringField(const char* name);
    float GetNumberField(const char* name);
    bool GetBooleanField(const char* name);
    // Length of the named table field; all bits set when it is not a table.
    unsigned GetSizeOfTableField(const char* name);
    bool PushTableField(const char* name);

    // Lua keys as given (arrays count from 1).
    bool ArrayFieldIsString(int i);
    const char* GetStringArrayField(int i);
    float GetNumberArrayField(int i);
    // Counts from 0: reads Lua key i + 1.
    bool PushTableIndex(int i);
    float GetNumberIndex(int i);
    // Length of the current table; all bits set when the top is not a table.
    unsigned TableSize();
    void Pop();

private:
    bool TopIsTable();
    void PushField(const char* name);
    void PushArrayItem(int i);
    float PopNumber();
    bool KeepIfTable();

    lua_State* m_L;
    bool m_ownState;
    LuaBudget m_budget;
};
