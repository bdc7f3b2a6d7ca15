# Libraries the engine links beyond SDL2 and threads. Each area appends what it needs to TRILLO_ENGINE_LIBRARIES.
set(TRILLO_ENGINE_LIBRARIES "")
file(GLOB dependency_fragments CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/deps/*.cmake)
foreach(fragment ${dependency_fragments})
  include(${fragment})
endforeach()
