#pragma once
// The coach's reason for a move as the player reads it, in the language of the moment:
// "Hint: merges four 3s into a 4" (a chain after it on a line of its own). Counts up to nine are words.
#include <string>

#include "solver/coach.h"

namespace tessellon {

class HintWording {
public:
    static std::string Line(const Coach::Reason& reason);
};

}  // namespace tessellon
