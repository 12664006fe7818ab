/*
 * Creates one temporary folder per process and points the engine's data folder at it; the path
 * lives in a function-local static, so a non-empty path means the set-up is done and later calls
 * return at once.
 */
#include "fuzz_support.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/file_system.h"
#include "engine/log.h"

namespace tessellon::fuzz {
namespace {

std::string& folder() {
    static std::string path;
    return path;
}

void RemoveFolder() {
    std::error_code ignored;
    // The error-code overload reports a failed removal through its argument instead of throwing
    // during exit.
    std::filesystem::remove_all(folder(), ignored);
}

}  // namespace

const std::string& StartQuietly() {
    if (!folder().empty()) return folder();
    engine::Log::SetQuiet(true);
    std::string pattern = (std::filesystem::temp_directory_path() / "tessellon-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();  // without a folder of our own nothing may run
    folder() = pattern;
    std::atexit(RemoveFolder);
    engine::FileSystem::SetDataFolder(folder());
    return folder();
}

}  // namespace tessellon::fuzz
