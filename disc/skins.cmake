# The front-end skins' own pictures, described here and written by the texture writer: each skin's pointer
# (active and disabled), its backdrop, and the navigation buttons and arrows (normal, over, click, off). Skin 0
# takes its buttons and arrows from the shared folder; its pointer and backdrop are under textures/.
set(skin_work_dir ${CMAKE_BINARY_DIR}/skin-textures)

function(trillo_skin_texture rel text)
  set(desc ${skin_work_dir}/${rel}.txt)
  file(WRITE ${desc}.new "${text}")
  configure_file(${desc}.new ${desc} COPYONLY)
  add_custom_command(OUTPUT ${TRILLO_DISC_DIR}/${rel}.tex
    COMMAND texwriter ${desc} ${TRILLO_DISC_DIR}/${rel}.tex
    DEPENDS texwriter ${desc}
    COMMENT "Texture ${rel}.tex" VERBATIM)
  trillo_disc_output(${TRILLO_DISC_DIR}/${rel}.tex)
endfunction()

# Splits "a:b:c" into the variables named after it, in order.
macro(trillo_fields item)
  string(REPLACE ":" ";" _fields "${item}")
  set(_index 0)
  foreach(_name ${ARGN})
    list(GET _fields ${_index} ${_name})
    math(EXPR _index "${_index} + 1")
  endforeach()
endmacro()

# One set of buttons and arrows in a folder; `face` is the button colour, `over` its highlight, `click` its
# pressed shade.
function(trillo_skin_buttons folder face over click)
  set(labels confirm:OK remove:X continue:>> back:<)
  foreach(pair ${labels})
    trillo_fields("${pair}" name label)
    foreach(state ":${face}:#ffffff" "_over:${over}:#ffffff" "_click:${click}:#e0e0e0" "_off:#808080:#c0c0c0")
      trillo_fields("${state}" suffix colour ink)
      trillo_skin_texture(${folder}/textures/common/navigationbuttons/${name}${suffix}
        "size 64 64\nformat rgb5a3\nfill #00000000\ndisc 32 32 30 ${colour}\nring 32 32 30 27 ${ink}\ntext center 22 20 ${ink} ${label}\n")
    endforeach()
  endforeach()
  foreach(side Right:> Left:<)
    trillo_fields("${side}" name label)
    foreach(state ":${face}" "_over:${over}" "_off:#808080" "_click:${click}")
      trillo_fields("${state}" suffix colour)
      trillo_skin_texture(${folder}/textures/common/arrows/Arrow_${name}${suffix}
        "size 32 64\nformat rgb5a3\nfill #00000000\nrect 2 2 28 60 ${colour}\ntext center 22 20 #ffffff ${label}\n")
    endforeach()
  endforeach()
endfunction()

# The pointer is an arrow whose tip is the picture's top-left corner, where the game puts the hot spot.
function(trillo_skin_pointer folder rim core backdrop_top backdrop_bottom)
  set(arrow "1 1 1 52 13 41 23 62 33 58 24 38 39 38")
  set(inside "5 10 5 43 14 34 25 55 28 54 18 33 30 33")
  trillo_skin_texture(${folder}/textures/cursors/cursor1a
    "size 64 64\nformat rgb5a3\nfill #00000000\npolygon #ffffffff ${arrow}\npolygon ${core} ${inside}\n")
  trillo_skin_texture(${folder}/textures/cursors/cursor1d
    "size 64 64\nformat rgb5a3\nfill #00000000\npolygon ${rim} ${arrow}\npolygon #808080ff ${inside}\n")
  trillo_skin_texture(${folder}/textures/backdrop
    "size 64 64\nformat rgb565\ngradient vertical ${backdrop_top} ${backdrop_bottom}\n")
endfunction()

trillo_skin_buttons(frontend/skins/shared "#2f80ed" "#5ea0ff" "#1b4f9a")
# id: folder, button face, highlight, pressed, pointer core, backdrop top and bottom
foreach(skin
    "1:#1f7a8c:#3fb0c4:#0f4550:#1f7a8c:#a8dadc:#1d3557"
    "2:#3a7d2c:#64b450:#1f4a16:#3a7d2c:#d8f3a0:#3a5a40"
    "3:#c51fb8:#f050e8:#700a68:#39ff14:#2b0b3f:#0b0b1f"
    "4:#d1495b:#ee6f7f:#7a1f2b:#edae49:#f6d186:#8d2a1e"
    "5:#4b3f8c:#7a6fd0:#251c55:#c0b8ff:#30305a:#0a0a1a")
  trillo_fields("${skin}" id face over click core top bottom)
  trillo_skin_buttons(frontend/skins/${id} "${face}" "${over}" "${click}")
  trillo_skin_pointer(frontend/skins/${id} "#ffffffff" "${core}ff" "${top}" "${bottom}")
  # The skin's highlight, which the menus' buttons take in place of the shared one: a theme shows on every page.
  trillo_skin_texture(frontend/skins/${id}/textures/accent "size 16 16\nformat rgb565\nfill ${over}\n")
endforeach()
