# The sample disc's textures: every description (.txt) or picture (.png) under disc/textures/ becomes the .tex file
# at the same path on the disc, written by the texture writer.
file(GLOB_RECURSE texture_sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/textures
  ${CMAKE_CURRENT_SOURCE_DIR}/textures/*.txt ${CMAKE_CURRENT_SOURCE_DIR}/textures/*.png)
foreach(rel ${texture_sources})
  string(REGEX REPLACE "\\.(txt|png)$" ".tex" out ${rel})
  add_custom_command(OUTPUT ${TRILLO_DISC_DIR}/${out}
    COMMAND texwriter ${CMAKE_CURRENT_SOURCE_DIR}/textures/${rel} ${TRILLO_DISC_DIR}/${out}
    DEPENDS texwriter ${CMAKE_CURRENT_SOURCE_DIR}/textures/${rel}
    COMMENT "Texture ${out}" VERBATIM)
  trillo_disc_output(${TRILLO_DISC_DIR}/${out})
endforeach()
