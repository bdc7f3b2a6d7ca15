#pragma once

class LuaWrapper;

// Runs a disc file in the wrapper's state. A missing or failing file leaves the
// state as the file left it (callers keep their defaults); the cause is logged.
// True when the file ran to its end.
bool LoadLua(LuaWrapper* wrapper, const char* path);
