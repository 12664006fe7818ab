/*
 * Translates shapes to names and back through one table indexed by the enum's value, so both must
 * keep the same order.
 */
#include "flow/field_type.h"

namespace tessellon {
namespace {
constexpr const char* kShapeNames[] = {"Hexagon",       "Rectangle",     "Square",        "Triangle",
                                       "Cross",         "CustomField_1", "CustomField_2", "CustomField_3",
                                       "CustomField_4", "CustomField_5", "CustomField_6"};
}

const char* ToString(Shape shape) {
    int k = static_cast<int>(shape);
    // The range check keeps enumLength and stray casts from reading past the table.
    return k >= 0 && k < static_cast<int>(Shape::enumLength) ? kShapeNames[k] : "enumLength";
}

bool ShapeFromName(const std::string& name, Shape& shape) {
    for (int k = 0; k < static_cast<int>(Shape::enumLength); ++k)
        if (name == kShapeNames[k]) {
            shape = static_cast<Shape>(k);
            return true;
        }
    // The caller's shape is left untouched.
    return false;
}

}  // namespace tessellon
