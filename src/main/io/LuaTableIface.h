#pragma once

struct lua_State;

// Looks numbers up by a dotted table path ("Bonus.Pages.2") with defaults.
// Pieces that read as a non-zero integer are array indices; "0" is a name.
// Every getter walks the path afresh and unwinds it again.
class LuaTableIface
{
public:
    static constexpr int kMaxTableNameSize = 128;

    explicit LuaTableIface(lua_State* L);

    // Makes `path` the current path; true when every piece names a table.
    bool GetTable(const char* path);

    float GetFloat(const char* name, float defaultValue);
    int GetInt(const char* name, int defaultValue);
    // Index 0 examines the current table itself.
    float GetFloat(unsigned index, float defaultValue);
    int GetInt(unsigned index, int defaultValue);

    bool PushTable();
    bool PopTable();
    bool PushContext(const char* name);
    bool PushContext(int index);
    bool PopContext();

private:
    bool LookUpNumber(const char* name, double& value);
    bool LookUpNumber(unsigned index, double& value);

    lua_State* m_pLuaState;
    int m_nDepth;
    int m_nContextStackDepth;
    char m_tableName[kMaxTableNameSize];
};
