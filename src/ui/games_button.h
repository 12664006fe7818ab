#pragma once
// Opens the page of our other games. Its dot announces a new version of that page: shown while
// online and the version announced (Config::gamesUpdateVersion, below 0 for none) is newer than the
// one the player last followed (stored "lastGamesUpdateVersion"); a click online records it. Without
// a page configured (Config::websiteLink) the button is not shown.
#include "ui/single_button.h"

namespace tessellon {

class GamesButton : public SingleButton {
public:
    static constexpr const char* lastGamesUpdateVersionKey = "lastGamesUpdateVersion";
    engine::SceneObject* notification = nullptr;

    void Setup() override;
    void Click() override;
    static bool ShowNotification();
};

}  // namespace tessellon
