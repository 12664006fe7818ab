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

# The rules include only themselves and the players only the rules: an include from a layer above
# fails the build of the library. ARGN: the folders the layer's sources may include.
function(tessellon_layer folder)
  string(REPLACE ";" "," allowed "${ARGN}")
  add_custom_command(TARGET tessellon_${folder} PRE_LINK
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_SOURCE_DIR}/src/${folder} -DALLOWED=${allowed}
      -P ${CMAKE_SOURCE_DIR}/cmake/check_includes.cmake)
endfunction()
tessellon_layer(rules rules)
tessellon_layer(solver rules solver)

# The game: board, flow, ui, presentation and the scenes built in code.
file(GLOB GAME_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/board/*.cpp ${CMAKE_SOURCE_DIR}/src/flow/*.cpp
  ${CMAKE_SOURCE_DIR}/src/ui/*.cpp ${CMAKE_SOURCE_DIR}/src/presentation/*.cpp ${CMAKE_SOURCE_DIR}/src/scene/*.cpp)
add_library(tessellon_game STATIC ${GAME_SOURCES})
target_link_libraries(tessellon_game PUBLIC tessellon_solver tessellon_rules tessellon_engine)
