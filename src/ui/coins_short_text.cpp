#include "ui/coins_short_text.h"

#include "engine/scene_object.h"
#include "engine/text.h"
#include "flow/game_data.h"
#include "presentation/ads_manager.h"

namespace tessellon {

void CoinsShortText::OnCreate() {
    label = gameObject().GetComponent<engine::Text>();
    GameData::OnCoinsChange.Add(this, &CoinsShortText::Write);
    ADSManager::OnCoinsRewarded.Add(this, &CoinsShortText::Write);
}

void CoinsShortText::OnDestroy() {
    GameData::OnCoinsChange.Remove(this, &CoinsShortText::Write);
    ADSManager::OnCoinsRewarded.Remove(this, &CoinsShortText::Write);
}

void CoinsShortText::Price(int32_t price) {
    price_ = price;
    Write();
}

std::string CoinsShortText::Line(int32_t coins, int32_t price) {
    const std::string figures = std::to_string(coins) + " of " + std::to_string(price);
    return coins < price ? "Not enough coins: " + figures : "Enough coins now: " + figures;
}

void CoinsShortText::Write() {
    if (label) label->SetText(Line(GameData::coins(), price_));
}

}  // namespace tessellon
