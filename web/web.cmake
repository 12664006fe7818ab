# The browser build (emcmake cmake -S . -B build-web/game, from `make web`): the game as
# tessellon.js + tessellon.wasm + tessellon.data beside web/index.html in <build>/page, its sounds
# as Ogg Vorbis that the page decodes at start-up, and the pure rules tests as programs for node.
# The libraries come from tools/web/build_deps.sh (TESSELLON_WEB_DEPS, static archives, named by
# their full paths: emscripten's -l<name> would fetch a port of its own).
set(TESSELLON_WEB_DEPS "" CACHE PATH "prefix of the libraries built by tools/web/build_deps.sh")
if(NOT EXISTS "${TESSELLON_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "no web libraries in TESSELLON_WEB_DEPS='${TESSELLON_WEB_DEPS}'; run `make web`")
endif()
set(deps ${TESSELLON_WEB_DEPS})
set(page ${CMAKE_BINARY_DIR}/page)
file(MAKE_DIRECTORY ${page})

# Emscripten's libc++ has the coroutines under <experimental/coroutine> only (web/compat).
# The JSON library is Debian's header-only one, seen through a folder of its own so that no other
# system header comes along.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/include)
file(CREATE_LINK /usr/include/nlohmann ${CMAKE_BINARY_DIR}/include/nlohmann SYMBOLIC)
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

add_library(web_sdl INTERFACE)
target_include_directories(web_sdl SYSTEM INTERFACE ${CMAKE_SOURCE_DIR}/web/compat ${CMAKE_BINARY_DIR}/include
  ${deps}/include ${deps}/include/SDL2)
target_link_libraries(web_sdl INTERFACE ${deps}/lib/libSDL2_ttf.a ${deps}/lib/libSDL2_image.a
  ${deps}/lib/libSDL2_mixer.a ${deps}/lib/libSDL2.a ${deps}/lib/libfreetype.a ${deps}/lib/libpng16.a
  ${deps}/lib/libz.a)

# The engine with the browser's glue (web_*.cpp) in place of opening libraries at run time.
file(GLOB ENGINE_SOURCES CONFIGURE_DEPENDS src/engine/*.cpp)
list(REMOVE_ITEM ENGINE_SOURCES ${CMAKE_SOURCE_DIR}/src/engine/shared_library.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/color_scheme.cpp)
add_library(tessellon_engine STATIC ${ENGINE_SOURCES})
target_include_directories(tessellon_engine PUBLIC src)
target_link_libraries(tessellon_engine PUBLIC web_sdl)

include(cmake/game_libraries.cmake)
include(cmake/translations.cmake)

# The shipped data: the layouts, the first game, the icon, the compiled catalogues (/locale, beside
# the program as in a build folder) and the fonts at the paths the desktop finds them. The sounds
# are not in it (see below).
set(font_folder /usr/share/fonts/truetype/dejavu)
set(icon icons/hicolor/64x64/apps/tessellon.png)
set(preload
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data/fields@/data/fields"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data/tutorial.txt@/data/tutorial.txt"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data/${icon}@/data/${icon}"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/locale@/locale"
  "SHELL:--preload-file ${font_folder}/DejaVuSans.ttf@${font_folder}/DejaVuSans.ttf"
  "SHELL:--preload-file ${font_folder}/DejaVuSans-Bold.ttf@${font_folder}/DejaVuSans-Bold.ttf")

# The sounds travel as Ogg Vorbis (a tenth of the WAV files' size); the page (index.html, which gets
# their names) decodes them with the browser's own decoder into data/sounds/*.wav before the game starts.
file(GLOB SOUND_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/sounds/*.wav)
set(sound_names "")
set(ogg_files "")
foreach(wav ${SOUND_FILES})
  get_filename_component(name ${wav} NAME_WE)
  file(SIZE ${wav} wav_size)
  math(EXPR sample_count "(${wav_size} - 44) / 2")  # tools/make_sounds writes a 44-byte header
  list(APPEND sound_names "[\"${name}\", ${sample_count}]")
  add_custom_command(OUTPUT ${page}/sounds/${name}.ogg
    COMMAND ${CMAKE_COMMAND} -E make_directory ${page}/sounds
    COMMAND oggenc --quiet --quality 3 --output ${page}/sounds/${name}.ogg ${wav}
    DEPENDS ${wav})
  list(APPEND ogg_files ${page}/sounds/${name}.ogg)
endforeach()
list(JOIN sound_names ", " TESSELLON_SOUND_NAMES)
configure_file(web/index.html ${page}/index.html @ONLY)
add_custom_target(web_sounds DEPENDS ${ogg_files})

add_executable(tessellon app/main.cpp app/page_probe.cpp)
target_link_libraries(tessellon PRIVATE tessellon_game)
target_compile_definitions(tessellon PRIVATE TESSELLON_VERSION="${PROJECT_VERSION}")
set_target_properties(tessellon PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${page})
target_link_options(tessellon PRIVATE ${preload}
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFORCE_FILESYSTEM=1
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  "SHELL:-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_functions.json"
  "-sEXPORTED_RUNTIME_METHODS=FS,ccall"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/tessellon.pre.js")
set_property(TARGET tessellon APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/tessellon.pre.js)
set_property(TARGET tessellon APPEND PROPERTY LINK_DEPENDS ${TESSELLON_CATALOGUES})
add_dependencies(tessellon web_sounds translations)

# The rules library's tests that build without the engine's platform, under node.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
enable_testing()
set(WEB_NODE_TESTS rules/board_search_test board/probabilities_test flow/save_progress_manager_test
  flow/state_machine_test flow/tools_test rules/hex_neighbours_test board/board_cursor_test
  engine/json_prefix_test engine/callback_list_test engine/easing_curve_test rules/board_state_test
  rules/split_mix_draws_test solver/coach_test)
add_custom_target(web_node_tests)
foreach(test ${WEB_NODE_TESTS})
  string(REPLACE "/" "_" name ${test})
  add_executable(${name} tests/${test}.cpp tests/support/temp_folder.cpp tests/support/drawn_board.cpp)
  target_include_directories(${name} PRIVATE tests)
  target_link_libraries(${name} PRIVATE tessellon_game GTest::gtest_main)
  target_link_options(${name} PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  add_test(NAME node_${name} COMMAND node --no-experimental-fetch ${CMAKE_BINARY_DIR}/${name}.js)
  add_dependencies(web_node_tests ${name})
endforeach()
