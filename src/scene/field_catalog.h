#pragma once
// The fields the game offers: each shape's layout (read from the resources) and its place on screen.
// Every layout is checked when it is loaded; a fault stops the load with a LayoutError naming the
// field and the fault.
#include "board/field_type.h"

namespace tessellon {

class FieldCatalog {
public:
    // The canvas area a board may fill (units), centred on the field holder.
    static constexpr float boardWidth = 660;
    static constexpr float boardHeight = 720;
    // Canvas heights of the board's centre and of the queue of upcoming cells.
    static constexpr float boardCentreY = -80;
    static constexpr float queueY = 330;

    static Field Load();
    // The catalogue's field of that shape name (e.g. "Hexagon", "CustomField_3"), if there is one.
    static const FieldType* Find(const Field& catalog, const std::string& shape);
    static FieldType LoadOne(Shape shape, int cellsToSpawn, const std::string& name);
    // Throws LayoutError when the field cannot be played with the pools the game has.
    static void Validate(const FieldType& field);
};

}  // namespace tessellon
