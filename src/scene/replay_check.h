#pragma once
// --replay FILE: a replay played on the board model alone (no frames, no saves), against the score
// and board it recorded. Prints one line: where it reaches, or the line where it parts.
#include <ostream>
#include <string>
#include <variant>

#include "rules/replay.h"

namespace tessellon {

class ReplayCheck {
public:
    // 0: the replay reaches its recorded score and board; 1: it is refused or parts from the rules.
    static int Run(const std::string& path, std::ostream& out);
    // The replay in the file, or the line that says why it cannot be played.
    static std::variant<Replay, std::string> Load(const std::string& path);
};

}  // namespace tessellon
