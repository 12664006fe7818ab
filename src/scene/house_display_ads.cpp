#include "scene/house_display_ads.h"

#include <limits>
#include <utility>

#include "engine/game_time.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "scene/advert_card.h"
#include "scene/palette.h"
#include "scene/widgets.h"

namespace tessellon {
namespace {
// What a promotion says: its heading and its text (messages), and the field its text names.
struct Promotion {
    std::string heading, text, field;
};

// The main screen's name of a field the player has never scored on and is not playing, else nothing.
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

// A still strip: centred at the bottom, or in the left or right half of it.
class HouseDisplayAds::HouseBanner : public engine::Banner {
public:
    HouseBanner(engine::SceneObject& layer, engine::BannerSize size, engine::AdPosition position)
        : layer_(layer), size_(size), position_(position) {}
    void Load(const engine::AdRequest&) override {
        if (strip_) return;
        const float canvas = engine::Renderer::canvasWidth;
        const bool corner = position_ != engine::AdPosition::Bottom;
        const float width = size_ == engine::BannerSize::Smart ? (corner ? canvas / 2 : canvas) : canvas - 80;
        const float x = position_ == engine::AdPosition::BottomLeft ? -canvas / 4
                        : position_ == engine::AdPosition::BottomRight ? canvas / 4 : 0;
        strip_ = &Widgets::Image(layer_, "Banner", {x, bannerHeight / 2}, {width - 4, bannerHeight - 4},
                                 engine::SpriteShape::RoundedRectangle, Palette::Panel());
        strip_->SetAnchors({0.5f, 0}, {0.5f, 0});  // along the window's bottom edge, whatever its shape
        strip_->GetComponent<engine::Image>()->raycastTarget = true;  // a tap on it stays on it
        Widgets::Label(*strip_, "BannerText", {0, 0}, corner ? N_("Try every field") : N_("TESSELLON  ·  try every field"), 28,
                       Palette::Caption())
            .SetSizeDelta({width - 16, bannerHeight - 8});
    }

private:
    engine::SceneObject& layer_;
    engine::BannerSize size_;
    engine::AdPosition position_;
    engine::SceneObject* strip_ = nullptr;
};

HouseDisplayAds::HouseDisplayAds(engine::SceneObject& layer, Field fields, float loadSeconds)
    : layer_(layer), fields_(std::move(fields)), loadSeconds_(loadSeconds) {}

std::unique_ptr<engine::Interstitial> HouseDisplayAds::CreateInterstitial(const std::string&) {
    return std::make_unique<HouseInterstitial>(*this);
}

std::unique_ptr<engine::Banner> HouseDisplayAds::CreateBanner(const std::string&, engine::BannerSize size,
                                                              engine::AdPosition position) {
    return std::make_unique<HouseBanner>(layer_, size, position);
}

bool HouseDisplayAds::Showing() const { return card_ && card_->Shown(); }

void HouseDisplayAds::ShowCard() {
    if (!card_) {
        card_ = &AdvertCard::Build(layer_, "Interstitial", "CloseAd", N_("Close"));
        card_->buttonDelay = closeDelay;
    }
    if (card_->Shown()) return;
    const Promotion promotion = PromotionNumber(shown_++, fields_);
    card_->Open(promotion.heading, promotion.text, nullptr, promotion.field);
}

}  // namespace tessellon
