# The catalogues of the game's texts: po/<code>.po (one a language of po/LINGUAS) compiled by msgfmt
# into <build>/locale/<code>/LC_MESSAGES/tessellon.mo, where the game finds them beside itself
# (engine::Translations). Sets TESSELLON_CATALOGUES to the compiled files and TESSELLON_LANGUAGES.
find_program(MSGFMT msgfmt REQUIRED)
file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS TESSELLON_LANGUAGES REGEX "^[a-zA-Z_]+$")
set(TESSELLON_CATALOGUES "")
foreach(language ${TESSELLON_LANGUAGES})
  set(mo ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/tessellon.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES
    COMMAND ${MSGFMT} --check --output-file=${mo} ${CMAKE_SOURCE_DIR}/po/${language}.po
    DEPENDS ${CMAKE_SOURCE_DIR}/po/${language}.po
    COMMENT "Compiling the ${language} catalogue")
  list(APPEND TESSELLON_CATALOGUES ${mo})
endforeach()
add_custom_target(translations ALL DEPENDS ${TESSELLON_CATALOGUES})
