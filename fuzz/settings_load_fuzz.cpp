// The settings loader on any text (the text of a settings file, damaged or not): whatever it keeps
// or skips, it must not crash, overstep memory or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tessellon::fuzz::StartQuietly();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using tessellon::engine::Settings;
    Settings::LoadText(std::string(reinterpret_cast<const char*>(data), size));
    Settings::Reset();
    return 0;
}
