#pragma once
// The game's own banner and interstitials, serving where no outside advertising service does. The
// banner is a still strip along the bottom of the canvas, below everything the game shows there and
// under the windows' dimming; a click opens the help it promotes. The interstitial is a full-screen
// card promoting something of the game the player may not know yet (a field not played, the
// keyboard, the help), closed at once by CloseAd or the back key. An interstitial takes loadSeconds
// of game time to load.
#include <memory>
#include <string>

#include "engine/advert_service.h"
#include "flow/field_type.h"

namespace tessellon::engine {
class SceneObject;
}

namespace tessellon {

class AdvertCard;

class HouseDisplayAds : public engine::AdvertService {
public:
    static constexpr float bannerHeight = 44;  // canvas units, under the lowest of the game's buttons
    static constexpr float bannerMargin = 6;   // from the canvas's bottom edge

    // Its views go under layer, which spans the canvas; it may promote any of the fields.
    HouseDisplayAds(engine::SceneObject& layer, Field fields, float loadSeconds);

    std::unique_ptr<engine::Interstitial> CreateInterstitial(const std::string& adUnit) override;
    std::unique_ptr<engine::Banner> CreateBanner(const std::string& adUnit, engine::BannerSize size,
                                                 engine::AdPosition position) override;
    bool Showing() const override;

private:
    class HouseInterstitial;
    class HouseBanner;
    void ShowCard();

    engine::SceneObject& layer_;
    Field fields_;
    float loadSeconds_;
    AdvertCard* card_ = nullptr;  // made at its first show
    int shown_ = 0;               // the promotions take turns
};

}  // namespace tessellon
