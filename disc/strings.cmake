# Language string tables: strings/LangFiles/<NAME>_Strings.bin from the text sources in disc/strings,
# and the label enumeration strings/TextEnum/LanguageStrings.lua.
set(strings_source_dir ${CMAKE_CURRENT_SOURCE_DIR}/strings)
set(strings_english ${strings_source_dir}/english.txt)

# file name on the disc, source of its texts
set(string_tables
  ENGLISH_NTSC english  ENGLISH_PAL english
  FRENCH_NTSC french    FRENCH_PAL french
  SPANISH_NTSC spanish  SPANISH_PAL spanish
  DUTCH dutch  GERMAN german  ITALIAN italian
  DANISH danish  NORWEGIAN norwegian  SWEDISH swedish)

list(LENGTH string_tables string_table_items)
math(EXPR string_table_last "${string_table_items} - 1")
foreach(i RANGE 0 ${string_table_last} 2)
  math(EXPR j "${i} + 1")
  list(GET string_tables ${i} table_name)
  list(GET string_tables ${j} table_source)
  set(out ${TRILLO_DISC_DIR}/strings/LangFiles/${table_name}_Strings.bin)
  set(source ${strings_source_dir}/${table_source}.txt)
  if(table_source STREQUAL "english")
    set(source_args ${strings_english})
  else()
    set(source_args ${strings_english} ${source})
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND $<TARGET_FILE:strtable> table ${out} ${source_args}
    DEPENDS strtable ${strings_english} ${source}
    COMMENT "String table ${table_name}" VERBATIM)
  trillo_disc_output(${out})
endforeach()

set(string_enum ${TRILLO_DISC_DIR}/strings/TextEnum/LanguageStrings.lua)
add_custom_command(OUTPUT ${string_enum}
  COMMAND $<TARGET_FILE:strtable> enum ${string_enum} ${strings_english}
  DEPENDS strtable ${strings_english}
  COMMENT "String label enumeration" VERBATIM)
trillo_disc_output(${string_enum})
