# SpeexDSP's echo canceller takes the program's own sound out of the microphones.
pkg_check_modules(SPEEXDSP REQUIRED IMPORTED_TARGET speexdsp)
list(APPEND TRILLO_ENGINE_LIBRARIES PkgConfig::SPEEXDSP)
