#pragma once
// On the scene object "ADS", kept alive across scene loads: the banner, the interstitial offered at
// pause and at game over, and the rewarded videos that pay a second chance or 100 coins. It talks to
// the two outside parties through their interfaces; which ones serve is the scene's choice.
// Full-screen adverts are rationed by the time played: none in the first game (the tutorial), none
// before cardEverySeconds of play, then at most one per cardEverySeconds.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/advert_service.h"
#include "engine/callback_list.h"
#include "engine/component.h"
#include "engine/renderer.h"
#include "engine/rewarded_video_service.h"

namespace tessellon::engine {
class Button;
}

namespace tessellon {

class ADSManager : public engine::Component {
public:
    // Assigned at start from the configuration (Config).
    static inline std::string bannerID, fullscreenID, rewardvideoID, videoServiceID;
    static constexpr const char* placement = "rewardedVideo";

    // Designer values: the two outside parties.
    std::unique_ptr<engine::AdvertService> displayService;
    std::unique_ptr<engine::RewardedVideoService> videoService;

    bool isPad = false;
    float cardEverySeconds = 300;  // seconds of play between two full-screen adverts, and before the first
    std::unique_ptr<engine::Interstitial> fullscene;
    std::vector<std::unique_ptr<engine::Banner>> banners;  // kept while adverts are shown

    void OnStart() override;
    void OnUpdate() override;
    void ShowBanner();
    void ShowFullscene();
    void ShowRewardvideo(int32_t type);
    void HandleShowResult(engine::ShowResult result);

    // A diagonal of 7 inches or more: the sum of squares in 32-bit integers, the rest in floats.
    static bool IsPad(const engine::ScreenMetrics& screen);

    // Banners and interstitials this run: --ads or --no-ads when given; else none headless, and in a
    // window the stored setting "displayAds" (on unless 0). Rewarded videos are always there.
    static inline std::optional<bool> displayAdverts;
    static bool DisplayAdvertsOn();
    // The player's "Show adverts": stored as "displayAds" and followed at once, over the run's flag.
    static void SetDisplayAdverts(bool on);
    static inline engine::CallbackList<> OnDisplayAdvertsChanged;

    // The coins a video paid were stored past game data's setter: every balance shown rereads it.
    static inline engine::CallbackList<> OnCoinsRewarded;

    // Binds a button to the video paying type, on the manager found on "ADS" when it is pressed.
    static void BindRewardvideo(engine::Button& button, int32_t type);

    // The manager on "ADS"; nullptr when there is none.
    static ADSManager* OnScene();
    // A full-screen advert or video covers the game: it takes the taps and keys.
    static bool AdvertShown();

    static void ResetStatics();

private:
    void initDisplayAds();
    void initRewardedAds();
    void FollowDisplayAdverts();
    void RequestFullscene();
    bool FullsceneDue() const;
    void PaySecondChance();
    void PayCoins();

    double playSeconds_ = 0;  // a game on the board, not paused, not over, this run
    double lastCardAt_ = 0;  // play seconds when the last full-screen advert showed
};

}  // namespace tessellon
