/*
 * Writes the configured new-field price into the label each time it is enabled.
 */
#include "ui/new_field_price_text.h"

#include "flow/game_config.h"
#include "ui/price_label.h"

namespace tessellon {

void NewFieldPriceText::OnEnable() { price = PriceLabel::Write(gameObject(), GameConfig::openNewFieldPrice); }

}  // namespace tessellon
