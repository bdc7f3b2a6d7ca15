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
foreach(chart ${TRILLO_VOICE_CHARTS} ${TRILLO_LESSON_VOICES})
  set(line melody)
  if(chart IN_LIST TRILLO_LESSON_VOICES)
    set(line pupil)
  endif()
  set(voice_out ${TRILLO_VOICES_DIR}/${chart}.wav)
  get_filename_component(voice_dir ${voice_out} DIRECTORY)
  add_custom_command(
    OUTPUT ${voice_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${voice_dir}
    COMMAND voicesynth ${TRILLO_DISC_DIR}/songs/${chart}.xml ${voice_out} --chart ${line}
    DEPENDS voicesynth ${TRILLO_DISC_DIR}/songs/${chart}.xml
    COMMENT "Singing songs/${chart}.xml"
    VERBATIM)
  trillo_disc_output(${voice_out})
endforeach()
# The same song parts in voices shaped like people's, one of each register (<part>.<register>.wav): their formants
# make overtones louder than the fundamental, they breathe, and their consonants and gaps break the notes up.
foreach(chart ${TRILLO_VOICE_CHARTS})
  foreach(register bass tenor alto soprano)
    set(voice_out ${TRILLO_VOICES_DIR}/${chart}.${register}.wav)
    get_filename_component(voice_dir ${voice_out} DIRECTORY)
    add_custom_command(
      OUTPUT ${voice_out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${voice_dir}
      COMMAND voicesynth ${TRILLO_DISC_DIR}/songs/${chart}.xml ${voice_out} --chart melody --voice ${register}
      DEPENDS voicesynth ${TRILLO_DISC_DIR}/songs/${chart}.xml
      COMMENT "Singing songs/${chart}.xml as a ${register}"
      VERBATIM)
    trillo_disc_output(${voice_out})
  endforeach()
endforeach()
