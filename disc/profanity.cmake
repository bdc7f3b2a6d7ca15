# The name filter's word list: the words of game/BadWords.txt behind the byte-order mark the
# game skips.
set(word_list_source ${CMAKE_CURRENT_SOURCE_DIR}/game/BadWords.txt)
set(word_list_output ${TRILLO_DISC_DIR}/game/BadWordsutf8.bin)
add_custom_command(OUTPUT ${word_list_output}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${word_list_source} -DOUTPUT=${word_list_output}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/game/WriteWordList.cmake.in
  DEPENDS ${word_list_source} ${CMAKE_CURRENT_SOURCE_DIR}/game/WriteWordList.cmake.in VERBATIM)
trillo_disc_output(${word_list_output})
