/*
 * Connects the game to a display service (banners, interstitials) and a rewarded video service,
 * either of which may be absent. Without the first, display requests do nothing; without the
 * second, asking for a video only shows a tip. An interstitial is requested one opportunity before
 * it can show. The kind of reward travels through Global::VideoType: ShowRewardvideo sets it, and
 * the result handler reads it to choose between a continuation and coins.
 */
#include "presentation/ads_manager.h"

#include <cmath>

#include "engine/button.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/settings.h"
#include "engine/text.h"
#include "engine/translations.h"
#include "flow/config.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "flow/settings_keys.h"
#include "flow/tools.h"
#include "presentation/global.h"

namespace tessellon {

void ADSManager::OnStart() {
    gameObject().KeepAlive();
    bannerID = Config::bannerID;
    fullscreenID = Config::fullscreenID;
    rewardvideoID = Config::rewardvideoID;
    videoServiceID = Config::videoServiceID;
    // Must precede initDisplayAds, which goes on to ShowBanner, where isPad picks the banner
    // layout.
    if (engine::Runtime* runtime = engine::Runtime::Current()) isPad = IsPad(runtime->renderer().Screen());
    initDisplayAds();
    initRewardedAds();
}

bool ADSManager::IsPad(const engine::ScreenMetrics& screen) {
    const int32_t squares = screen.width * screen.width + screen.height * screen.height;
    // The screen diagonal in inches, with 7 or more counting as a pad. 1536 x 2048 at 264 dpi has
    // a diagonal of 2560 pixels, about 9.7 inches, and is a pad; 1080 x 1920 at 400 dpi gives
    // about 5.5 and is not.
    return std::sqrt(static_cast<float>(squares)) / screen.dpi >= 7.0f;
}

void ADSManager::initDisplayAds() {
    if (!displayService) return;
    fullscene = displayService->CreateInterstitial(fullscreenID);
    fullscene->Load(displayService->BuildRequest());
    ShowBanner();
}

void ADSManager::initRewardedAds() {
    if (videoService) videoService->Initialize(videoServiceID);
}

void ADSManager::ShowBanner() {
    if (!displayService) return;
    using engine::AdPosition;
    using engine::BannerSize;
    const auto add = [this](BannerSize size, AdPosition position) {
        banners.push_back(displayService->CreateBanner(bannerID, size, position));
        banners.back()->Load(displayService->BuildRequest());
    };
    if (isPad) {
        add(BannerSize::Smart, AdPosition::BottomLeft);
        add(BannerSize::Smart, AdPosition::BottomRight);
    } else {
        add(BannerSize::Standard, AdPosition::Bottom);
    }
}

// The interstitial asked for at the last opportunity shows if it has loaded; a fresh one is asked
// for in every case.
void ADSManager::ShowFullscene() {
    if (!displayService) return;
    if (fullscene && fullscene->IsLoaded()) fullscene->Show();
    fullscene = displayService->CreateInterstitial(fullscreenID);
    fullscene->Load(displayService->BuildRequest());
}

void ADSManager::ShowRewardvideo(int32_t type) {
    // Set before the video starts because the result callback carries no type; the latest request
    // decides what is paid.
    Global::VideoType = type;
    if (!videoService || !videoService->IsReady(placement)) {
        Global::ShowMessageTips(std::string(Tr("The video is not ready yet ~~")));
        return;
    }
    // The callback holds a plain pointer to this manager, which therefore has to outlive the
    // video.
    videoService->Show(placement, {[this](engine::ShowResult result) { HandleShowResult(result); }});
}

void ADSManager::HandleShowResult(engine::ShowResult result) {
    // Any other result, such as a skipped or failed video, pays nothing.
    if (result != engine::ShowResult::Finished) return;
    // Types other than 0 and 2 end here without a reward.
    switch (Global::VideoType) {
        case 0: PaySecondChance(); break;
        case 2: PayCoins(); break;
        default: break;
    }
}

// The lost game continues only if it is still the one on the game-over screen: a game left (or
// continued) while the video ran has nothing to continue, and a new game must not lose cells to it.
void ADSManager::PaySecondChance() {
    GameManager* manager = GameManager::instance;
    if (!manager || manager->stateMachine.CurrentState() != State::GAME_OVER) {
        engine::Log::Info("the continuation video ended after its game over was left: nothing to continue");
        return;
    }
    // Counted only once the continuation is really granted, after the check above.
    Global::AdsNum += 1;
    manager->SecondChance();
}

void ADSManager::PayCoins() {
    GameData::Earn(100);
    Global::ShowMessageTips(std::string(Tr("Really lucky，Coins +100 ~")));
    // Comes after the coins are earned, so listeners can refresh what they show from the new
    // balance.
    OnCoinsRewarded.Invoke();
}

bool ADSManager::DisplayAdvertsOn() {
    // The override wins over everything, including headless mode. Without it, adverts are off when
    // there is no runtime or it is headless; otherwise a stored 0 turns them off and any other
    // value, or none, leaves them on.
    if (displayAdverts) return *displayAdverts;
    const engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime || runtime->options().headless) return false;
    return engine::Settings::GetInt(SettingsKeys::displayAds, 1) != 0;
}

void ADSManager::BindRewardvideo(engine::Button& button, int32_t type) {
    button.onClick.AddKeyed(&button, [type] {
        // The manager is looked up at each click instead of being captured, so the button holds no
        // pointer to one that may be gone; with none on the scene the click does nothing.
        if (ADSManager* ads = OnScene()) ads->ShowRewardvideo(type);
    });
}

ADSManager* ADSManager::OnScene() {
    engine::SceneObject* ads = engine::Scene::Find("ADS");
    return ads ? ads->GetComponent<ADSManager>() : nullptr;
}

bool ADSManager::AdvertShown() {
    const ADSManager* ads = OnScene();
    return ads && ((ads->displayService && ads->displayService->Showing()) ||
                   (ads->videoService && ads->videoService->Showing()));
}

// These values are static and outlast any one manager, so they are cleared here and not when a
// manager goes away.
void ADSManager::ResetStatics() {
    bannerID.clear();
    fullscreenID.clear();
    rewardvideoID.clear();
    videoServiceID.clear();
    displayAdverts.reset();
    OnCoinsRewarded.Clear();
    Global::ResetStatics();
}

}  // namespace tessellon
