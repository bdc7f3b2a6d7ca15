# Sample videos, made by videogen with FFmpeg's command-line tool (see videos/README.md).
find_program(TRILLO_FFMPEG ffmpeg REQUIRED)
set(video_work_dir ${CMAKE_BINARY_DIR}/videogen-work)
file(MAKE_DIRECTORY ${video_work_dir})
# Made videos are kept in a cache outside the build folder, keyed on the generator and its inputs, so a new build
# folder or a change elsewhere in the game does not make them again (an empty TRILLO_VIDEO_CACHE turns it off).
if(DEFINED ENV{XDG_CACHE_HOME})
  set(default_video_cache $ENV{XDG_CACHE_HOME}/trillo/videos)
else()
  set(default_video_cache $ENV{HOME}/.cache/trillo/videos)
endif()
set(TRILLO_VIDEO_CACHE ${default_video_cache} CACHE PATH "Where made sample videos are kept between builds")
file(GLOB_RECURSE videogen_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/videogen/*
  ${CMAKE_SOURCE_DIR}/tools/fontwriter/* ${CMAKE_SOURCE_DIR}/src/libs/vantoFormats/*)
list(SORT videogen_sources)
string(REPLACE ";" "\n" videogen_sources_lines "${videogen_sources}")
file(GENERATE OUTPUT ${video_work_dir}/generator-sources.txt CONTENT "${videogen_sources_lines}\n")
set(video_key_extra "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}")

# trillo_video(<output> <seconds> <colour> [DEPENDS files...] ARGS videogen arguments...)
function(trillo_video output seconds colour)
  cmake_parse_arguments(VIDEO "" "" "DEPENDS;ARGS" ${ARGN})
  get_filename_component(dir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_SOURCE_DIR}/disc/cached-video.sh "${TRILLO_VIDEO_CACHE}" ${CMAKE_SOURCE_DIR}
      ${video_work_dir}/generator-sources.txt "${video_key_extra}" -- $<TARGET_FILE:videogen>
      --out ${output} --seconds ${seconds} --colour ${colour} --work ${video_work_dir} ${VIDEO_ARGS}
    DEPENDS videogen ${CMAKE_SOURCE_DIR}/disc/cached-video.sh ${VIDEO_DEPENDS} VERBATIM)
  trillo_disc_output(${output})
endfunction()

# Songs: the music of every track is sung from the chart; each language with a track of its own has one, the
# rest share track 0. The videos run on 2.5 s past the song's end. The picture is a calm backdrop in the colours of
# the song's thumbnail, with its title over the first seconds. No subtitles: the song view prints the lyrics, and
# the menus play these videos behind their pages, where subtitles would print the words over the page.
set(song_tracks 0 1 2 4 5)
foreach(song_entry "MorningScale:33:Morning Scale:242,166,90:107,45,92"
    "SilverCurves:35:Silver Curves:143,163,184:29,43,58"
    "ThreeVoices:37:Three Voices in the Night:59,42,107:13,10,31"
    "TwoHearts:33:Two Hearts:217,79,106:74,16,37"
    "OverTheRidge:56:Over the Ridge:79,143,90:22,48,29")
  string(REPLACE ":" ";" song_entry "${song_entry}")
  list(GET song_entry 0 song)
  list(GET song_entry 1 seconds)
  list(GET song_entry 2 title)
  list(GET song_entry 3 colour)
  list(GET song_entry 4 colour2)
  set(chart ${CMAKE_CURRENT_SOURCE_DIR}/files/songs/${song}/solo.xml)
  set(output ${TRILLO_DISC_DIR}/songs/${song}/video.vid)
  set(args "")
  set(depends "")
  if(EXISTS ${chart})
    set(depends ${chart})
  endif()
  foreach(track ${song_tracks})
    list(APPEND args --track ${track}:chart:${chart})
  endforeach()
  trillo_video(${output} ${seconds} ${colour} DEPENDS ${depends}
    ARGS --colour2 ${colour2} --title ${title} ${args})
endforeach()

# The makers' logos: the developer's and the publisher's.
trillo_video(${TRILLO_DISC_DIR}/frontend/common/videos/vantoLogo/vantoLogo.vid 3 30,60,160
  ARGS --logo Vanto --track 0:jingle:)
trillo_video(${TRILLO_DISC_DIR}/frontend/common/videos/ormond/ormond.vid 3 160,50,40
  ARGS --logo Ormond --track 0:jingle:)
# The menus' own background videos (played looping): the menu video and the singing coach's.
trillo_video(${TRILLO_DISC_DIR}/frontend/skins/shared/menu.vid 8 90,30,110 ARGS --colour2 20,8,40 --track 0:jingle:)
trillo_video(${TRILLO_DISC_DIR}/frontend/skins/shared/pro.vid 8 30,110,90 ARGS --colour2 8,32,28 --track 0:jingle:)
# The score summary's result videos, behind the results: warmer and brighter for better results.
foreach(result P1_mild_full:150,90,40 P1_extreme_full:220,170,40 Duet_mild_full:120,60,140
    Duet_extreme_full:190,80,200 P1_mild:150,90,40 P1_extreme:220,170,40 P2_mild:40,120,150 P2_extreme:40,190,220
    Draw:70,80,110)
  string(REPLACE ":" ";" result ${result})
  list(GET result 0 name)
  list(GET result 1 colour)
  trillo_video(${TRILLO_DISC_DIR}/songs/Fireworks/${name}.vid 4 ${colour} ARGS --colour2 10,10,24 --track 0:jingle:)
endforeach()

# The academy. Its introductions and closing video speak every language with a track of its own. A lesson's video
# carries four kinds of track: the music (0), the teacher singing the lesson's even pages (12 and up), and the
# verdicts after each of the pupil's phrases, praise (24 and up) and a try-again (36 and up), which the game
# turns up after a good or a poor phrase. Each kind has a track per language, numbered from its base as the
# songs' tracks.
set(academy_dir ${CMAKE_CURRENT_SOURCE_DIR}/videos/academy)
set(academy_intro_args "")
foreach(track ${song_tracks})
  list(APPEND academy_intro_args --track ${track}:jingle:)
endforeach()
set(topic_colours 1:40,90,160 2:160,80,40 3:120,50,150)
foreach(topic_colour ${topic_colours})
  string(REPLACE ":" ";" topic_colour ${topic_colour})
  list(GET topic_colour 0 topic)
  list(GET topic_colour 1 colour)
  trillo_video(${TRILLO_DISC_DIR}/songs/Academy/Topic${topic}/T${topic}intro.vid 4 ${colour} ARGS ${academy_intro_args})
  foreach(lesson 1 2 3 4 5)
    # The first lesson of a topic is one phrase, the test six, the rhythm topic's second lesson four, the others
    # three; a phrase takes 4 s from 4 s on, and the video runs on 1.5 s past the last phrase.
    set(phrases 3)
    if(lesson EQUAL 1)
      set(phrases 1)
    elseif(lesson EQUAL 5)
      set(phrases 6)
    elseif(topic EQUAL 2 AND lesson EQUAL 2)
      set(phrases 4)
    endif()
    math(EXPR whole_seconds "4 * ${phrases} + 5")
    set(seconds ${whole_seconds}.5)
    set(chart ${CMAKE_CURRENT_SOURCE_DIR}/files/songs/TrilloBetter/Topic${topic}Lesson${lesson}/Topic${topic}Lesson${lesson}.xml)
    set(teacher ${academy_dir}/Topic${topic}Lesson${lesson}.teacher.xml)
    set(args --track 0:chart:${chart})
    foreach(language 0 1 2 4 5)
      math(EXPR voice "12 + ${language}")
      math(EXPR praise "24 + ${language}")
      math(EXPR tryagain "36 + ${language}")
      list(APPEND args --track ${voice}:chart:${teacher} --track ${praise}:chart:${academy_dir}/good.xml
                       --track ${tryagain}:chart:${academy_dir}/bad.xml)
    endforeach()
    trillo_video(${TRILLO_DISC_DIR}/songs/Academy/Topic${topic}/T${topic}L${lesson}.vid ${seconds} ${colour}
      DEPENDS ${chart} ${teacher} ${academy_dir}/good.xml ${academy_dir}/bad.xml ARGS ${args})
  endforeach()
endforeach()
# The NTSC release opens the first topic with a warm-up in English.
trillo_video(${TRILLO_DISC_DIR}/songs/Academy/Topic1/T1intro_warmup.vid 4 60,130,200 ARGS ${academy_intro_args})
trillo_video(${TRILLO_DISC_DIR}/songs/Academy/intro2.vid 4 30,110,90 ARGS ${academy_intro_args})
trillo_video(${TRILLO_DISC_DIR}/songs/Academy/end.vid 5 200,160,60 ARGS ${academy_intro_args})
# The winner screen's video: the screen holds its last frames, 47 s in.
trillo_video(${TRILLO_DISC_DIR}/songs/Team/Win.vid 47 200,150,40 ARGS --track 0:jingle:)

# Test videos, kept off the disc.
set(test_videos ${CMAKE_BINARY_DIR}/testdisc/videos)
trillo_video(${test_videos}/test.vid 3 40,120,60
  ARGS --pattern numbered --gop 15 --track 0:tone:440 --track 1:tone:660 --track 12:tone:880)
trillo_video(${test_videos}/small.vid 1 120,120,40 ARGS --pattern numbered --size 512x384 --track 0:tone:440)
trillo_video(${test_videos}/damaged.vid 1 160,40,40 ARGS --pattern numbered --damage-last 5 --track 0:tone:440)
add_custom_command(OUTPUT ${test_videos}/truncated.vid
  COMMAND head -c 40000 ${test_videos}/test.vid > ${test_videos}/truncated.vid
  DEPENDS ${test_videos}/test.vid)
trillo_disc_output(${test_videos}/truncated.vid)
# nopicture.vid: a damaged file that opens but whose one picture never decodes (found by fuzzing).
foreach(plain garbage.vid nopicture.vid test.vid.en_0.srt)
  add_custom_command(OUTPUT ${test_videos}/${plain}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/videos/test/${plain} ${test_videos}/${plain}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/videos/test/${plain} VERBATIM)
  trillo_disc_output(${test_videos}/${plain})
endforeach()
