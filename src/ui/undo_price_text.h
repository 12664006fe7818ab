#pragma once
// On a label: the undo bonus's price, written each time the label is shown and whenever it changes.
#include "ui/price_label.h"

namespace tessellon {

class UndoPriceText : public BonusPriceLabel {
protected:
    int32_t CurrentPrice() const override;
};

}  // namespace tessellon
