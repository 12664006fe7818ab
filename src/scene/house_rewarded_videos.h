#pragma once
// The game's own rewarded "videos": a card counting videoSeconds down with a tip of the game, which
// ends finished; SkipAd (or the back key) ends it skipped. A video is ready loadSeconds of game time
// after the service starts and after each one shown; asked to show one that is not, it fails at once.
#include <cstdint>
#include <string>

#include "engine/rewarded_video_service.h"

namespace tessellon::engine {
class SceneObject;
}

namespace tessellon {

class AdvertCard;

class HouseRewardedVideos : public engine::RewardedVideoService {
public:
    // Its card goes under layer, which spans the canvas.
    HouseRewardedVideos(engine::SceneObject& layer, float loadSeconds, int32_t videoSeconds);

    void Initialize(const std::string& gameId) override;
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement, engine::ShowOptions options) override;
    bool Showing() const override;

private:
    void Reload();

    engine::SceneObject& layer_;
    float loadSeconds_;
    int32_t videoSeconds_;
    double readyAt_;
    AdvertCard* card_ = nullptr;  // made at its first show
    int shown_ = 0;               // the tips take turns
};

}  // namespace tessellon
