#pragma once
// On a label: the hammer's price, written each time the label is shown and whenever it changes.
#include "ui/price_label.h"

namespace tessellon {

class HummerPriceText : public BonusPriceLabel {
protected:
    int32_t CurrentPrice() const override;
};

}  // namespace tessellon
