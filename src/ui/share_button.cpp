/*
 * Reads the stored best score from the settings, falling back to 0.
 */
#include "ui/share_button.h"

#include "engine/settings.h"
#include "flow/settings_keys.h"

namespace tessellon {

int32_t ShareButton::GetBestScore() { return engine::Settings::GetInt(SettingsKeys::hiScore, 0); }

}  // namespace tessellon
