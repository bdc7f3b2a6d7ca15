# The renderer's host: OpenGL through the system dispatch library, and PNG captures.
pkg_check_modules(OPENGL REQUIRED IMPORTED_TARGET opengl)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
list(APPEND TRILLO_ENGINE_LIBRARIES PkgConfig::OPENGL PkgConfig::LIBPNG)
