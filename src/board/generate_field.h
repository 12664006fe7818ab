#pragma once
// Reads a field's layout and lays out its slots: the board positions of slots and cells, and the
// places of the queue of upcoming cells.
//
// Layout text: digits, one line per board column (LF or CR LF, blank lines ignored); character m of
// line k describes column i = k, row j = m; 0 is no slot, any other digit a slot. The first line
// sets the height; shorter lines leave their missing rows without slots.
#include <stdexcept>
#include <string>

#include "engine/math_types.h"
#include "flow/field_type.h"
#include "rules/grid.h"

namespace tessellon {

class ButtonController;

// A layout the game cannot use; the message names the field and the fault.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GenerateField {
public:
    // The field the game manager has chosen (its currentField), handed in by the board: the slots
    // are laid from it, the cells and the queue placed from its start positions.
    const FieldType* chosen = nullptr;
    FieldType currentField;
    int32_t cellCount = 0;
    int32_t sizeW = 34;  // distance between neighbouring columns
    int32_t sizeH = 30;  // distance between neighbouring rows
    int32_t width = 0;
    int32_t height = 0;

    // The layout of currentField as a grid of digits.
    Grid<int> Parse() const;
    // Builds the slots of the chosen field from the slot pool; currentField keeps a copy of it.
    Grid<ButtonController*> SetUpField();
    engine::Vec3 CellPosition(int i, int j) const;
    engine::Vec3 NextCellPosition(int i, int j) const;

    // The parse itself; throws LayoutError naming fieldName when the text is not a usable layout.
    static Grid<int> ParseLayout(const std::string& text, const std::string& fieldName);
    static int CountSlots(const Grid<int>& layout);
};

}  // namespace tessellon
