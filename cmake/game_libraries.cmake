# The libraries above the platform layer, the same for the desktop and the browser build (the
# includer has made tessellon_engine): the rules as a value, the players on them, and the game.

# The rules: the board model and its operations, over the standard library alone.
file(GLOB RULES_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/rules/*.cpp)
add_library(tessellon_rules STATIC ${RULES_SOURCES})
target_include_directories(tessellon_rules PUBLIC ${CMAKE_SOURCE_DIR}/src)

# The coach and the other players, on the rules alone.
file(GLOB SOLVER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/solver/*.cpp)
add_library(tessellon_solver STATIC ${SOLVER_SOURCES})
target_link_libraries(tessellon_solver PUBLIC tessellon_rules)

# Each layer may include only itself and the layers below it: an include from a layer above fails
# the build of the library. ARGN: the folders the layer's sources may include.
function(tessellon_layer folder)
  string(REPLACE ";" "," allowed "${ARGN}")
  add_custom_command(TARGET tessellon_${folder} PRE_LINK
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_SOURCE_DIR}/src/${folder} -DALLOWED=${allowed}
      -P ${CMAKE_SOURCE_DIR}/cmake/check_includes.cmake)
endfunction()
tessellon_layer(rules rules)
tessellon_layer(solver rules solver)

# The game, one library per folder, each linking the layers below it:
#   flow          the state machine, the game manager, game data, the save file, the commands, the
#                 sound and advert managers; knows the board through the interface it defines
#   presentation  tweens, the cell view (knowing its board through an interface), animations
#   board         the board controller, its slots, pools and the field's geometry
#   ui            the screens, windows and counters
#   scene         the scenes built in code, the script driver, autoplay and the restless player
# FOLDER: the library's folder; LINKS: the libraries it links; ALLOWED: the folders it may include.
function(tessellon_game_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "LINKS;ALLOWED")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  add_library(tessellon_${folder} STATIC ${sources})
  target_link_libraries(tessellon_${folder} PUBLIC ${LAYER_LINKS})
  tessellon_layer(${folder} ${LAYER_ALLOWED} ${folder})
endfunction()
tessellon_game_layer(flow LINKS tessellon_rules tessellon_engine ALLOWED engine rules)
tessellon_game_layer(presentation LINKS tessellon_flow ALLOWED engine rules flow)
tessellon_game_layer(board LINKS tessellon_presentation ALLOWED engine rules flow presentation)
tessellon_game_layer(ui LINKS tessellon_board tessellon_solver ALLOWED engine rules solver flow presentation board)
tessellon_game_layer(scene LINKS tessellon_ui ALLOWED engine rules solver flow presentation board ui)

# The whole game, for the programs, the tests, the benchmarks and the fuzz targets.
add_library(tessellon_game INTERFACE)
target_link_libraries(tessellon_game INTERFACE tessellon_scene)
