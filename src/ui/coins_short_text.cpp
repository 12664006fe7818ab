/*
 * Gives the label a function that builds its line, then has it run again whenever coins change, a
 * reward arrives or a new price is set.
 */
#include "ui/coins_short_text.h"

#include "engine/scene_object.h"
#include "engine/text.h"
#include "engine/translations.h"
#include "flow/ads_manager.h"
#include "flow/game_data.h"

namespace tessellon {

void CoinsShortText::OnCreate() {
    label = gameObject().GetComponent<engine::Text>();
    // Balance and price are read each time the function runs, so Write passes nothing; until Price
    // is called the price is 0.
    if (label) label->Compose([this] { return Line(GameData::coins(), price_); });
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
    // An exact balance is enough: 100 of 100 takes the second pattern, 99 of 100 the first.
    const std::string_view pattern = coins < price ? Tr("Not enough coins: {0} of {1}") : Tr("Enough coins now: {0} of {1}");
    return engine::Translations::Format(pattern, {std::to_string(coins), std::to_string(price)});
}

void CoinsShortText::Write() {
    if (label) label->Recompose();
}

}  // namespace tessellon
