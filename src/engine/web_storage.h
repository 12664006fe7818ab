#pragma once
// The browser's keeping of the data folder: the page fills the folder from IndexedDB before the
// game starts (web/tessellon.pre.js), and every file the game stores or removes there is handed
// to IndexedDB at once, one put or delete per file, so a reload or a closed tab finds it. A put
// that fails is logged and tried again a second later with the file as it is by then, so nothing
// written is lost while the page stays open.
#include <string>

namespace tessellon::engine {

class WebStorage {
public:
    // The file at path was written, replaced or removed: its state now goes to IndexedDB.
    static void Changed(const std::string& path);
};

}  // namespace tessellon::engine
