/*
 * Supplies the shared bonus price label with GameData's undo price.
 */
#include "ui/undo_price_text.h"

#include "flow/game_data.h"

namespace tessellon {

int32_t UndoPriceText::CurrentPrice() const { return GameData::UndoPrice(); }

}  // namespace tessellon
