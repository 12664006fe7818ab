#pragma once
// The share button's own part: nothing beyond the base; the share card is started by the
// ScreenshotManager::SetScreen bound to the same button. `callback` is a hook for whoever wants to
// know of a share; it is cleared when a share button goes.
#include <cstdint>

#include "ui/single_button.h"

namespace tessellon {

class ShareButton : public SingleButton {
public:
    static inline CallbackDelegate callback;

    void OnDestroy() override { callback = nullptr; }
    // The stored "HiScore".
    static int32_t GetBestScore();
    static void ResetStatics() { callback = nullptr; }
};

}  // namespace tessellon
