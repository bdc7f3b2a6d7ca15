# FFmpeg's libraries behind the host codec layer (videos and their sound tracks).
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
list(APPEND TRILLO_ENGINE_LIBRARIES PkgConfig::FFMPEG)
