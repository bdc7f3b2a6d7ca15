# SoundTouch for the pitch-shift effect unit.
pkg_check_modules(SOUNDTOUCH REQUIRED IMPORTED_TARGET soundtouch)
list(APPEND TRILLO_ENGINE_LIBRARIES PkgConfig::SOUNDTOUCH)
