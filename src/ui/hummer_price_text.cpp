/*
 * Hands the current hammer price to the base label, which writes it.
 */
#include "ui/hummer_price_text.h"

#include "flow/game_data.h"

namespace tessellon {

int32_t HummerPriceText::CurrentPrice() const { return GameData::HummerPrice(); }

}  // namespace tessellon
