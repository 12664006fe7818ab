/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it with its
 * contents when the object goes.
 */
#include "support/temp_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace tessellon::testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessellon-test-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's, so pattern is the real path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports a failure instead of throwing from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace tessellon::testing
