#pragma once
// Reads a JSON text up to its first damage (a cut, a wrong byte, anything after the end), so that
// a damaged file still gives back what was written whole before the damage.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tessellon::engine {

struct JsonPrefix {
    // The document. In a damaged text, each container still open at the damage holds what was read
    // in it before; the value read last before the damage is left out, since the damage may have
    // cut it (a number cut short still reads as a number).
    nlohmann::ordered_json value;
    bool whole = false;  // the text is one JSON value and nothing else
    // Where a damaged text goes wrong: the byte, and the members (or element indexes) that were
    // still open there, outermost first, the top level itself not named.
    size_t damageAt = 0;
    std::vector<std::string> open;

    static JsonPrefix Read(const std::string& text);
};

}  // namespace tessellon::engine
