#pragma once
// Empties the current field's saved game and clears the board.
#include "flow/command.h"

namespace tessellon {

class ResetCommand : public Command {
public:
    void Execute() override;
};

}  // namespace tessellon
