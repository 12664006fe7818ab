#pragma once
// A header of the presentation that includes the board above it: the include check refuses it.
#include "board/game_controller.h"
#include "engine/component.h"
#include "flow/game_board.h"
