// The save decoder on any text, whole or damaged: it must not crash, and what it loads must survive
// being written and read again unchanged, the written text reading as whole. The file format holds
// the records under shape names only, so those are the ones compared.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "flow/field_type.h"
#include "flow/save_progress_manager.h"
#include "fuzz_support.h"

namespace {

using tessellon::SaveProgress;
using tessellon::SaveProgressManager;

bool Same(const SaveProgress& a, const SaveProgress& b) {
    return a.score == b.score && a.topScore == b.topScore && a.undoLevel == b.undoLevel &&
           a.hummerLevel == b.hummerLevel && a.cells == b.cells && a.nextCells == b.nextCells &&
           a.arriving == b.arriving && a.newBest == b.newBest && a.adsNum == b.adsNum;
}

// The records of `first` that the file format keeps are in `second`, equal, and nothing else is.
bool SameSavedRecords(const SaveProgressManager::Records& first, const SaveProgressManager::Records& second) {
    size_t kept = 0;
    for (int k = 0; k < static_cast<int>(tessellon::Shape::enumLength); ++k) {
        const auto a = first.find(tessellon::ToString(static_cast<tessellon::Shape>(k)));
        if (a == first.end() || !a->second) continue;
        const auto b = second.find(a->first);
        if (b == second.end() || !b->second || !Same(*a->second, *b->second)) return false;
        ++kept;
    }
    return second.size() == kept;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tessellon::fuzz::StartQuietly();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SaveProgressManager::Records first, second;
    SaveProgressManager::DecodeText(std::string(reinterpret_cast<const char*>(data), size), first);
    if (!SaveProgressManager::DecodeText(SaveProgressManager::Encode(first), second)) std::abort();
    if (!SameSavedRecords(first, second)) std::abort();
    return 0;
}
