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

# The game: board, flow, ui, presentation and the scenes built in code.
file(GLOB GAME_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/board/*.cpp ${CMAKE_SOURCE_DIR}/src/flow/*.cpp
  ${CMAKE_SOURCE_DIR}/src/ui/*.cpp ${CMAKE_SOURCE_DIR}/src/presentation/*.cpp ${CMAKE_SOURCE_DIR}/src/scene/*.cpp)
add_library(tessellon_game STATIC ${GAME_SOURCES})
target_link_libraries(tessellon_game PUBLIC tessellon_solver tessellon_rules tessellon_engine)
