# The front end's sound bank: sound/banks/Trillo.fev, packed from the manifest in disc/sound.
set(sound_manifest ${CMAKE_CURRENT_SOURCE_DIR}/sound/Trillo.txt)
set(sound_bank ${TRILLO_DISC_DIR}/sound/banks/Trillo.fev)
add_custom_command(OUTPUT ${sound_bank}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TRILLO_DISC_DIR}/sound/banks
  COMMAND $<TARGET_FILE:soundbank> ${sound_manifest} ${sound_bank}
  DEPENDS soundbank ${sound_manifest}
  COMMENT "Sound bank Trillo" VERBATIM)
trillo_disc_output(${sound_bank})
