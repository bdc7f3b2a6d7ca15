# Lua 5.1 for the scripted-input reader.
pkg_check_modules(AUTOPAD_LUA REQUIRED IMPORTED_TARGET lua5.1)
list(APPEND TRILLO_ENGINE_LIBRARIES PkgConfig::AUTOPAD_LUA)
