# The front-end skins' scene fonts: a descriptor and its one page named "<name>_00.tex" beside it, the form a scene
# world's font resource reads. The font writer names the page after its base, so the descriptor is renamed after.
function(trillo_scene_font font size dir name edge)
  set(base ${TRILLO_DISC_DIR}/${dir}/${name})
  add_custom_command(OUTPUT ${base}.fnt ${base}_00.tex
    COMMAND fontwriter text ${font} ${size} ${base}_00 ${edge}
    COMMAND ${CMAKE_COMMAND} -E rename ${base}_00.fnt ${base}.fnt
    DEPENDS fontwriter ${font}
    COMMENT "Scene font ${dir}/${name}" VERBATIM)
  trillo_disc_output(${base}.fnt)
  trillo_disc_output(${base}_00.tex)
endfunction()

trillo_scene_font(/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf 36 frontend/skins/shared/fonts menu 1024)
trillo_scene_font(/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf 48 frontend/skins/shared/fonts heading 1024)
