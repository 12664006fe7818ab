#include "flow/ads_manager.h"

#include <cmath>

#include "engine/button.h"
#include "engine/game_time.h"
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
#include "flow/global.h"
#include "flow/settings_keys.h"
#include "flow/tools.h"

namespace tessellon {

void ADSManager::OnStart() {
    gameObject().KeepAlive();
    bannerID = Config::bannerID;
    fullscreenID = Config::fullscreenID;
    rewardvideoID = Config::rewardvideoID;
    videoServiceID = Config::videoServiceID;
    if (engine::Runtime* runtime = engine::Runtime::Current()) isPad = IsPad(runtime->renderer().Screen());
    initDisplayAds();
    initRewardedAds();
}

bool ADSManager::IsPad(const engine::ScreenMetrics& screen) {
    const int32_t squares = screen.width * screen.width + screen.height * screen.height;
    return std::sqrt(static_cast<float>(squares)) / screen.dpi >= 7.0f;
}

void ADSManager::initDisplayAds() {
    if (!displayService || !DisplayAdvertsOn()) return;
    RequestFullscene();
    ShowBanner();
}

// The time played is what rations the full-screen adverts; a frame after a sleep counts the sleep.
// The adverts' layer outlives each scene and its game manager, so here and below the manager is
// the current one (GameManager::instance), if any.
void ADSManager::OnUpdate() {
    const GameManager* manager = GameManager::instance;
    if (!manager) return;
    const State state = manager->stateMachine.CurrentState();
    if (state == State::IN_GAME || state == State::PLAY) playSeconds_ += engine::GameTime::deltaTime();
}

// Adverts turned on bring the banner and a pending interstitial; turned off, the banner's place on
// the scene ("AdBanner") hides.
void ADSManager::FollowDisplayAdverts() {
    if (!displayService) return;
    const bool on = DisplayAdvertsOn();
    if (engine::SceneObject* place = engine::Scene::Find("AdBanner")) place->SetActive(on);
    if (!on) return;
    if (!fullscene) RequestFullscene();
    if (banners.empty()) ShowBanner();
}

void ADSManager::RequestFullscene() {
    fullscene = displayService->CreateInterstitial(fullscreenID);
    if (fullscene) fullscene->Load(displayService->BuildRequest());
}

bool ADSManager::FullsceneDue() const {
    const GameManager* manager = GameManager::instance;
    if (manager && manager->stateMachine.CurrentState() == State::TUTORIAL) return false;
    return playSeconds_ - lastCardAt_ >= cardEverySeconds;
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
    // One banner: a tablet's spans the width, so two side by side would only repeat it.
    add(isPad ? BannerSize::Smart : BannerSize::Standard, AdPosition::Bottom);
}

// An opportunity that is not due leaves the pending interstitial as it is; a due one shows it if it
// has loaded and asks for a fresh one in every case.
void ADSManager::ShowFullscene() {
    if (!displayService || !DisplayAdvertsOn() || !FullsceneDue()) return;
    if (fullscene && fullscene->IsLoaded()) {
        fullscene->Show();
        lastCardAt_ = playSeconds_;
    }
    RequestFullscene();
}

void ADSManager::ShowRewardvideo(int32_t type) {
    Global::VideoType = type;
    if (!videoService || !videoService->IsReady(placement)) {
        Global::ShowMessageTips(std::string(Tr("The video is not ready yet ~~")));
        return;
    }
    videoService->Show(placement, {[this](engine::ShowResult result) { HandleShowResult(result); }});
}

void ADSManager::HandleShowResult(engine::ShowResult result) {
    if (result != engine::ShowResult::Finished) return;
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
    Global::AdsNum += 1;
    manager->SecondChance();
}

void ADSManager::PayCoins() {
    GameData::Earn(100);
    Global::ShowMessageTips(std::string(Tr("Really lucky，Coins +100 ~")));
    OnCoinsRewarded.Invoke();
}

bool ADSManager::DisplayAdvertsOn() {
    if (displayAdverts) return *displayAdverts;
    const engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime || runtime->options().headless) return false;
    return engine::Settings::GetInt(SettingsKeys::displayAds, 1) != 0;
}

void ADSManager::SetDisplayAdverts(bool on) {
    engine::Settings::SetInt(SettingsKeys::displayAds, on ? 1 : 0);
    displayAdverts = on;
    if (ADSManager* ads = OnScene()) ads->FollowDisplayAdverts();
    OnDisplayAdvertsChanged.Invoke();
}

void ADSManager::BindRewardvideo(engine::Button& button, int32_t type) {
    button.onClick.AddKeyed(&button, [type] {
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

void ADSManager::ResetStatics() {
    bannerID.clear();
    fullscreenID.clear();
    rewardvideoID.clear();
    videoServiceID.clear();
    displayAdverts.reset();
    OnCoinsRewarded.Clear();
    OnDisplayAdvertsChanged.Clear();
    Global::ResetStatics();
}

}  // namespace tessellon
