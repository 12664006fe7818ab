#pragma once
// The fields (game modes): their shapes and the designer's description of each.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math_types.h"

namespace tessellon {

enum class Shape : int32_t {
    Hexagon = 0,
    Rectangle = 1,
    Square = 2,
    Triangle = 3,
    Cross = 4,
    CustomField_1 = 5,
    CustomField_2 = 6,
    CustomField_3 = 7,
    CustomField_4 = 8,
    CustomField_5 = 9,
    CustomField_6 = 10,
    enumLength = 11,  // count of shapes, not a shape
};

// The shape's name: the key of the field's saved game.
const char* ToString(Shape shape);
// The shape with this name; false if none has it.
bool ShapeFromName(const std::string& name, Shape& shape);

enum class OpenState : int32_t { Open = 0, Locked = 1, Tutorial = 2 };

struct FieldType {
    OpenState openState = OpenState::Open;
    std::string name = "field";
    Shape shape = Shape::Hexagon;
    std::string field;  // the layout text: one line of digits per board column
    engine::Vec3 nextCellStartPosition;
    engine::Vec3 startPosition;
    engine::Vec3 scale{1, 1, 1};
    int32_t cellsToSpawn = 3;
};

struct Field {
    std::vector<FieldType> fields;
};

}  // namespace tessellon
