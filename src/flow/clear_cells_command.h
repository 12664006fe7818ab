#pragma once
// The hammer: removes the game manager's countToClear cells from the board at random.
#include "flow/command.h"

namespace tessellon {

class ClearCellsCommand : public Command {
public:
    void Execute() override;
};

}  // namespace tessellon
