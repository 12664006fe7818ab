/*
 * Writes the price on enabling, then again at each onPricesChanged until disabled; the first write
 * catches up on changes missed while hidden.
 */
#include "ui/price_label.h"

#include "flow/game_data.h"

namespace tessellon {

void BonusPriceLabel::OnEnable() {
    Write();
    GameData::onPricesChanged.Add(this, &BonusPriceLabel::Write);
}

void BonusPriceLabel::OnDisable() { GameData::onPricesChanged.Remove(this, &BonusPriceLabel::Write); }

void BonusPriceLabel::Write() { price = PriceLabel::Write(gameObject(), CurrentPrice()); }

}  // namespace tessellon
