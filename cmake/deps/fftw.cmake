# Single-precision FFTW for pitch detection.
pkg_check_modules(FFTW3F REQUIRED IMPORTED_TARGET fftw3f)
list(APPEND TRILLO_ENGINE_LIBRARIES PkgConfig::FFTW3F)
