#pragma once
// The fields the game offers: each shape's layout (read from the resources) and its place on screen.
// Every layout is checked when it is loaded; a fault stops the load with a LayoutError naming the
// field and the fault.
#include "flow/field_type.h"

namespace tessellon {

class FieldCatalog {
public:
    // The field's own scale fits its board into this area (units); the game screen's layout then
    // scales the board to the room the window leaves it.
    static constexpr float boardWidth = 660;
    static constexpr float boardHeight = 720;

    static Field Load();
    // The catalogue's field of that shape name (e.g. "Hexagon", "CustomField_3"), if there is one.
    static const FieldType* Find(const Field& catalog, const std::string& shape);
    static FieldType LoadOne(Shape shape, int cellsToSpawn, const std::string& name);
    // Throws LayoutError when the field cannot be played with the pools the game has.
    static void Validate(const FieldType& field);
    // The outer size of the field's board at the field's scale (units): its slots and half a slot
    // around them.
    static engine::Vec2 BoardSize(const FieldType& field);
};

}  // namespace tessellon
