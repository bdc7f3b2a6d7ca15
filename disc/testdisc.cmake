# Test songs, kept off the disc: charts shaped unlike the sample songs, which whole-program tests sing on a copy
# of the sample disc.
set(test_songs ${CMAKE_BINARY_DIR}/testdisc/songs)
foreach(chart ShortNotes/solo.xml)
  add_custom_command(OUTPUT ${test_songs}/${chart}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/testdisc/songs/${chart} ${test_songs}/${chart}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/testdisc/songs/${chart} VERBATIM)
  trillo_disc_output(${test_songs}/${chart})
endforeach()
