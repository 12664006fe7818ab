/*
 * Writes the constant price 0 to the log and the label each time it is enabled.
 */
#include "ui/mode_price_text.h"

#include "engine/log.h"
#include "ui/price_label.h"

namespace tessellon {

void ModePriceText::OnEnable() {
    constexpr int32_t modePrice = 0;
    engine::Log::Info(std::to_string(modePrice));
    price = PriceLabel::Write(gameObject(), modePrice);
}

}  // namespace tessellon
