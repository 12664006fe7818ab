#include "engine/web_storage.h"

#include <emscripten.h>

#include "engine/log.h"

namespace tessellon::engine {
namespace {

// Hands the path's present state to the page's store (Module.tessellonStore, web/tessellon.pre.js),
// which reports a failure back through tessellon_storage_failed and retries it.
EM_JS(void, StoreInPage, (const char* path), {
    if (Module.tessellonStore) Module.tessellonStore.changed(UTF8ToString(path));
});

}  // namespace

void WebStorage::Changed(const std::string& path) { StoreInPage(path.c_str()); }

}  // namespace tessellon::engine

extern "C" EMSCRIPTEN_KEEPALIVE void tessellon_storage_failed(const char* path, const char* reason) {
    tessellon::engine::Log::Error(std::string("cannot keep ") + path + " in the browser's storage (" + reason +
                                  "); trying again in a second");
}

extern "C" EMSCRIPTEN_KEEPALIVE void tessellon_storage_recovered(const char* path) {
    tessellon::engine::Log::Info(std::string("kept ") + path + " in the browser's storage again");
}
