/*
 * Compares the version number stored in the settings with the configured one to decide on the dot,
 * and stores the configured one when the page is opened online.
 */
#include "ui/games_button.h"

#include "engine/desktop.h"
#include "engine/scene_object.h"
#include "engine/settings.h"
#include "flow/config.h"
#include "flow/tools.h"

namespace tessellon {

bool GamesButton::ShowNotification() {
    // With nothing stored the read gives 0, so a configured version 0 shows no dot and 1 does.
    return Config::gamesUpdateVersion >= 0 &&
           engine::Settings::GetInt(lastGamesUpdateVersionKey, 0) < Config::gamesUpdateVersion;
}

void GamesButton::Setup() {
    SingleButton::Setup();
    if (Config::websiteLink.empty()) gameObject().SetActive(false);
    if (notification) notification->SetActive(Tools::isOnline() && ShowNotification());
}

void GamesButton::Click() {
    engine::Desktop::OpenUrl(Config::websiteLink);
    // Offline nothing is recorded, so the dot can still show at the next Setup online.
    if (!Tools::isOnline() || !ShowNotification()) return;
    engine::Settings::SetInt(lastGamesUpdateVersionKey, Config::gamesUpdateVersion);
    if (notification) notification->SetActive(false);
}

}  // namespace tessellon
