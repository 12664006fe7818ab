#pragma once
// What every fuzz target does once before its first input: quiet logging and a data folder of its
// own, so that nothing a decoder writes can reach the player's profile.
#include <string>

namespace tessellon::fuzz {

// Returns the fresh data folder (removed when the process exits normally).
const std::string& StartQuietly();

}  // namespace tessellon::fuzz
