#pragma once
// The game's state as one JSON object, for scripts, tests and soak runs.
#include <nlohmann/json.hpp>

namespace tessellon {

class StateDump {
public:
    static nlohmann::json Make();
};

}  // namespace tessellon
