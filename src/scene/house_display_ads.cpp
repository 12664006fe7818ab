#include "scene/house_display_ads.h"

#include <limits>
#include <utility>

#include "engine/button.h"
#include "engine/game_time.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "scene/advert_card.h"
#include "scene/palette.h"
#include "scene/widgets.h"
#include "ui/ui_controller.h"

namespace tessellon {
namespace {
// What a promotion says: its heading and its text (messages), and the field its text names.
struct Promotion {
    std::string heading, text, field;
};

// The main screen's name of a field the player has never scored on and is not playing, else nothing.
// The adverts outlive each scene, so the field played is the current game manager's, if any.
std::string FieldNotPlayed(const Field& fields) {
    const std::string playing = GameManager::instance ? GameManager::instance->key : "";
    for (const FieldType& field : fields.fields) {
        const std::string key = ToString(field.shape);
        const auto record = GameData::gameProperties.find(key);
        if (key != playing && (record == GameData::gameProperties.end() || record->second->topScore == 0)) return field.name;
    }
    return "";
}

Promotion PromotionNumber(int k, const Field& fields) {
    const std::string field = FieldNotPlayed(fields);
    switch (field.empty() ? 1 + k % 2 : k % 3) {
        case 0: return {N_("A FIELD TO TRY"), N_("{0} waits on the main screen.\nYou have not played it yet,\nand every field keeps its own game."), field};
        case 1: return {N_("PLAY BY KEYBOARD"), N_("Arrows move the cursor, Enter taps.\nU undo, H hammer, P pause,\nM music, S sounds, F11 full screen."), ""};
        default: return {N_("HOW TO PLAY"), N_("Four or more equal cells that touch\nmerge into the next value.\nSettings, How to play, tells more."), ""};
    }
}
}  // namespace

class HouseDisplayAds::HouseInterstitial : public engine::Interstitial {
public:
    explicit HouseInterstitial(HouseDisplayAds& ads) : ads_(ads) {}
    void Load(const engine::AdRequest&) override { loadedAt_ = engine::GameTime::timePrecise() + ads_.loadSeconds_; }
    bool IsLoaded() const override { return engine::GameTime::timePrecise() >= loadedAt_; }
    void Show() override {
        if (IsLoaded()) ads_.ShowCard();
    }

private:
    HouseDisplayAds& ads_;
    double loadedAt_ = std::numeric_limits<double>::infinity();
};

// A strip along the bottom, inside the canvas, in the banner's place under the windows' dimming
// ("AdBanner", else the adverts' own layer). It promotes the help, and a click opens it.
class HouseDisplayAds::HouseBanner : public engine::Banner {
public:
    HouseBanner(engine::SceneObject& layer, engine::BannerSize size) : layer_(layer), size_(size) {}
    void Load(const engine::AdRequest&) override {
        engine::SceneObject* place = engine::Scene::Find("AdBanner");
        engine::SceneObject& parent = place ? *place : layer_;
        if (parent.FindInChildren("Banner")) return;
        const float canvas = engine::Renderer::canvasWidth;
        const float width = size_ == engine::BannerSize::Smart ? canvas - 24 : canvas - 80;
        engine::Button& strip =
            Widgets::Button(parent, "Banner", {0, bannerMargin + bannerHeight / 2}, {width, bannerHeight}, "", Palette::Panel());
        strip.gameObject().SetAnchors({0.5f, 0}, {0.5f, 0});  // along the window's bottom edge, whatever its shape
        Widgets::Label(strip.gameObject(), "BannerText", {0, 0}, N_("New to Tessellon?  Tap for How to play"), 28,
                       Palette::Caption())
            .SetSizeDelta({width - 16, bannerHeight - 6});
        strip.onClick.AddKeyed(&strip, [] {
            engine::SceneObject* screens = engine::Scene::Find("Screens");
            if (UIController* ui = screens ? screens->GetComponent<UIController>() : nullptr) ui->ShowHelp();
        });
    }

private:
    engine::SceneObject& layer_;
    engine::BannerSize size_;
};

HouseDisplayAds::HouseDisplayAds(engine::SceneObject& layer, Field fields, float loadSeconds)
    : layer_(layer), fields_(std::move(fields)), loadSeconds_(loadSeconds) {}

std::unique_ptr<engine::Interstitial> HouseDisplayAds::CreateInterstitial(const std::string&) {
    return std::make_unique<HouseInterstitial>(*this);
}

std::unique_ptr<engine::Banner> HouseDisplayAds::CreateBanner(const std::string&, engine::BannerSize size,
                                                              engine::AdPosition) {
    return std::make_unique<HouseBanner>(layer_, size);
}

bool HouseDisplayAds::Showing() const { return card_ && card_->Shown(); }

void HouseDisplayAds::ShowCard() {
    if (!card_) {
        card_ = &AdvertCard::Build(layer_, "Interstitial", "CloseAd", N_("Close"));
    }
    if (card_->Shown()) return;
    const Promotion promotion = PromotionNumber(shown_++, fields_);
    card_->Open(promotion.heading, promotion.text, nullptr, promotion.field);
}

}  // namespace tessellon
