# Every language of the four programs reads its own song catalogue; the sample disc
# ships the same list under each language code.
set(TRILLO_CATALOGUE_LANGUAGES en fr es nl de it dk no se)
foreach(code ${TRILLO_CATALOGUE_LANGUAGES})
  set(catalogue_out ${TRILLO_DISC_DIR}/game/content_${code}.xml)
  add_custom_command(
    OUTPUT ${catalogue_out}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/catalogue/content_language.xml ${catalogue_out}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/catalogue/content_language.xml
    COMMENT "Sample disc catalogue for language ${code}")
  trillo_disc_output(${catalogue_out})
endforeach()
