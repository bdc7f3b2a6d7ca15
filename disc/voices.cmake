# A synthetic singer for every part of every sample song, for tests and for feeding the microphones
# (TRILLO_MIC1, TRILLO_MIC2). Sung from the charts on the disc; written beside the disc, not onto it.
set(TRILLO_VOICES_DIR ${CMAKE_BINARY_DIR}/voices)
set(TRILLO_VOICE_CHARTS
  MorningScale/solo SilverCurves/solo ThreeVoices/solo TwoHearts/solo TwoHearts/part1 TwoHearts/part2
  OverTheRidge/solo)
# An academy lesson's pupil sings the pages of the first microphone and keeps quiet while the teacher sings.
set(TRILLO_LESSON_VOICES "")
foreach(topic 1 2 3)
  foreach(lesson 1 2 3 4 5)
    list(APPEND TRILLO_LESSON_VOICES TrilloBetter/Topic${topic}Lesson${lesson}/Topic${topic}Lesson${lesson})
  endforeach()
endforeach()
# Each voice is sung in two steps. The chart's notes are read through the game's loader into a note list (with a
# fingerprint of the singer's own sources), rewritten only when it changes; the singing then follows the list. A
# change to the game relinks the singer and reads the charts again, but sings nothing again unless a note moved.
file(GLOB singer_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/voicesynth/VoiceSynth.*
  ${CMAKE_SOURCE_DIR}/tools/voicesynth/HumanVoice.* ${CMAKE_SOURCE_DIR}/tools/voicesynth/main.cpp)
list(SORT singer_sources)
function(trillo_voice_notes chart line notes_var)
  set(notes ${TRILLO_VOICES_DIR}/notes/${chart}.${line}.notes)
  set(${notes_var} ${notes} PARENT_SCOPE)
  get_property(listed GLOBAL PROPERTY TRILLO_VOICE_NOTES)
  if(notes IN_LIST listed)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY TRILLO_VOICE_NOTES ${notes})
  get_filename_component(notes_dir ${notes} DIRECTORY)
  add_custom_command(
    OUTPUT ${notes}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${notes_dir}
    COMMAND voicesynth ${TRILLO_DISC_DIR}/songs/${chart}.xml ${notes}.new --chart ${line} --list-notes yes
    COMMAND sh -c "sha256sum \"$@\" | sed 's/^/# /' >> ${notes}.new" sh ${singer_sources}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${notes}.new ${notes}
    DEPENDS voicesynth ${TRILLO_DISC_DIR}/songs/${chart}.xml ${singer_sources}
    COMMENT "Reading the ${line} of songs/${chart}.xml"
    VERBATIM)
endfunction()
# trillo_voice(<chart> <line> <output> [voicesynth options...])
function(trillo_voice chart line voice_out)
  trillo_voice_notes(${chart} ${line} notes)
  get_filename_component(voice_dir ${voice_out} DIRECTORY)
  add_custom_command(
    OUTPUT ${voice_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${voice_dir}
    COMMAND $<TARGET_FILE:voicesynth> ${notes} ${voice_out} ${ARGN}
    DEPENDS ${notes}
    COMMENT "Singing songs/${chart}.xml ${ARGN}"
    VERBATIM)
  trillo_disc_output(${voice_out})
endfunction()

foreach(chart ${TRILLO_VOICE_CHARTS} ${TRILLO_LESSON_VOICES})
  set(line melody)
  if(chart IN_LIST TRILLO_LESSON_VOICES)
    set(line pupil)
  endif()
  trillo_voice(${chart} ${line} ${TRILLO_VOICES_DIR}/${chart}.wav)
endforeach()
# The same song parts in voices shaped like people's, one of each register (<part>.<register>.wav): their formants
# make overtones louder than the fundamental, they breathe, and their consonants and gaps break the notes up.
foreach(chart ${TRILLO_VOICE_CHARTS})
  foreach(register bass tenor alto soprano)
    trillo_voice(${chart} melody ${TRILLO_VOICES_DIR}/${chart}.${register}.wav --voice ${register})
  endforeach()
endforeach()
