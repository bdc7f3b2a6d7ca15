# The sample disc's fonts, rendered from DejaVu by the font writer: the three "default" text faces with their
# button pictures, the score font, and the button font the disc-presence check reads.
set(dejavu_dir /usr/share/fonts/truetype/dejavu)
set(dejavu_sans ${dejavu_dir}/DejaVuSans.ttf)
set(dejavu_bold ${dejavu_dir}/DejaVuSans-Bold.ttf)

# mode, font, pixel size, path on the disc, page files the writer makes for it
function(trillo_font mode font size path)
  set(outputs ${TRILLO_DISC_DIR}/${path}.fnt)
  foreach(page ${ARGN})
    list(APPEND outputs ${TRILLO_DISC_DIR}/${page})
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND fontwriter ${mode} ${font} ${size} ${TRILLO_DISC_DIR}/${path}
    DEPENDS fontwriter ${font}
    COMMENT "Font ${path}" VERBATIM)
  foreach(output ${outputs})
    trillo_disc_output(${output})
  endforeach()
endfunction()

trillo_font(text ${dejavu_sans} 24 fonts/expressway_small fonts/expressway_small.tex)
trillo_font(text ${dejavu_sans} 36 fonts/expressway_medium fonts/expressway_medium.tex)
trillo_font(text ${dejavu_sans} 64 fonts/expressway_large fonts/expressway_large1.tex fonts/expressway_large2.tex)
trillo_font(buttons ${dejavu_bold} 24 fonts/Expressway_buttons_small fonts/Expressway_buttons_small.tex)
trillo_font(buttons ${dejavu_bold} 36 fonts/Expressway_buttons_medium fonts/Expressway_buttons_medium.tex)
trillo_font(buttons ${dejavu_bold} 64 fonts/Expressway_buttons_large fonts/Expressway_buttons_large.tex)
trillo_font(buttons ${dejavu_bold} 36 fonts/buttons fonts/buttons.tex)
trillo_font(text ${dejavu_bold} 48 fonts/score fonts/score.tex)
