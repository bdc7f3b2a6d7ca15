# The animated-mesh scenes: every scene of animesh/scenes.txt becomes its .tas file, with the catalogue that lists
# them all, written by the layout-mesh writer. Scene names spell some folders in more than one case (the disc is read
# without regard to case), so the writer files them into the folder of the first spelling and the catalogue alone
# stands for the outputs.
set(animesh_description ${CMAKE_CURRENT_SOURCE_DIR}/animesh/scenes.txt)
add_custom_command(OUTPUT ${TRILLO_DISC_DIR}/animesh/animesh.amc
  COMMAND meshwriter build ${animesh_description} ${TRILLO_DISC_DIR}
  COMMAND meshwriter catalogue ${TRILLO_DISC_DIR}/animesh/animesh.amc ${animesh_description}
  DEPENDS meshwriter ${animesh_description}
  COMMENT "Animated-mesh scenes" VERBATIM)
trillo_disc_output(${TRILLO_DISC_DIR}/animesh/animesh.amc)
