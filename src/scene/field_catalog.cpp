#include "scene/field_catalog.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "board/generate_field.h"
#include "rules/hex_neighbours.h"
#include "board/pool.h"
#include "engine/resources.h"
#include "engine/translations.h"

namespace tessellon {
namespace {

struct FieldEntry {
    Shape shape;
    int cellsToSpawn;
    const char* name;  // what the main screen calls it; the shape's name stays its key
};

// The modes in the order the main screen offers them, each with the cells a move brings in. The
// largest boards (70 slots and more) get batches of 4 so they fill up at a comparable pace.
constexpr FieldEntry kFields[] = {
    {Shape::Hexagon, 3, N_("Hexagon")},          // 51 slots
    {Shape::Rectangle, 4, N_("Rectangle")},      // 72
    {Shape::Square, 3, N_("Square")},            // 56
    {Shape::Triangle, 3, N_("Triangle")},        // 53
    {Shape::Cross, 3, N_("Cross")},              // 53
    {Shape::CustomField_1, 3, N_("Ring")},       // 62
    {Shape::CustomField_2, 4, N_("Hourglass")},  // 73, on its side
    {Shape::CustomField_3, 3, N_("Twins")},      // 48, two joined hexagons
    {Shape::CustomField_4, 3, N_("Zigzag")},     // 69
    {Shape::CustomField_5, 4, N_("Staircase")},  // 72
    {Shape::CustomField_6, 3, N_("Arch")},       // 69
};

// The slots' extent in the holder's units: the lowest and highest centre along each axis.
struct SlotExtent {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // Outer size: one slot more in each direction (a pointy hexagon is 34 wide and about 37 high).
    engine::Vec2 Outer(const GenerateField& geometry) const {
        return {maxX - minX + static_cast<float>(geometry.sizeW), maxY - minY + 37};
    }
};

SlotExtent ExtentOf(const FieldType& field, const GenerateField& geometry) {
    Grid<int> layout = GenerateField::ParseLayout(field.field, ToString(field.shape));
    SlotExtent e;
    for (int i = 0; i < layout.width(); ++i)
        for (int j = 0; j < layout.height(); ++j) {
            if (!layout(i, j)) continue;
            float x = static_cast<float>(i * geometry.sizeW + (j % 2 == 0 ? geometry.sizeW / 2 : 0));
            float y = static_cast<float>(j * geometry.sizeH);
            e.minX = std::min(e.minX, x), e.maxX = std::max(e.maxX, x), e.minY = std::min(e.minY, y), e.maxY = std::max(e.maxY, y);
        }
    return e;
}

// Centres the slots on the holder, scales the board to fill the board area and centres the queue on
// its own holder, which the game screen's layout puts on the queue's panel.
void PlaceOnScreen(FieldType& field) {
    const GenerateField geometry;
    const SlotExtent e = ExtentOf(field, geometry);
    field.startPosition = {-(e.minX + e.maxX) / 2, -(e.minY + e.maxY) / 2, 0};
    const engine::Vec2 outer = e.Outer(geometry);
    const float s = std::min(FieldCatalog::boardWidth / outer.x, FieldCatalog::boardHeight / outer.y);
    field.scale = {s, s, 1};
    const float queueSpan = static_cast<float>((field.cellsToSpawn - 1) * geometry.sizeW) / 1.3f;
    field.nextCellStartPosition = {-queueSpan / 2, 0, 0};
}

}  // namespace

void FieldCatalog::Validate(const FieldType& field) {
    const std::string name = ToString(field.shape);
    Grid<int> layout = GenerateField::ParseLayout(field.field, name);
    const int slots = GenerateField::CountSlots(layout);
    if (slots == 0) throw LayoutError("field \"" + name + "\": the layout has no slot");
    if (slots > Pool::Size())
        throw LayoutError("field \"" + name + "\": " + std::to_string(slots) + " slots, more than the " +
                          std::to_string(Pool::Size()) + " the pools hold");
    if (field.cellsToSpawn < 1) throw LayoutError("field \"" + name + "\": the batch size must be at least 1");
    // A full board, the queue and the cells of a batch that did not fit must all come from the pool.
    if (slots + 2 * field.cellsToSpawn > Pool::Size())
        throw LayoutError("field \"" + name + "\": " + std::to_string(slots) + " slots and batches of " +
                          std::to_string(field.cellsToSpawn) + " need more cells than the pool holds");
    // The second chance clears a slot and the six around it, so some slot off the outer rows and
    // columns must have all six of its neighbours.
    bool hasCentre = false;
    for (int i = 1; i <= layout.width() - 2 && !hasCentre; ++i)
        for (int j = 1; j <= layout.height() - 2 && !hasCentre; ++j) {
            if (!layout(i, j)) continue;
            bool allSlots = true;
            for (Coords n : AllNeighbourPlaces(i, j))
                allSlots = allSlots && layout.Inside(n.i, n.j) && layout(n.i, n.j);
            hasCentre = allSlots;
        }
    if (!hasCentre)
        throw LayoutError("field \"" + name +
                          "\": no slot has six slots around it, so a second chance has nothing to clear");
    // Cells travel only through neighbouring slots: every slot must be reachable from every other.
    std::vector<Coords> reached;
    Grid<uint8_t> seen(layout.width(), layout.height(), 0);
    for (int i = 0; i < layout.width() && reached.empty(); ++i)
        for (int j = 0; j < layout.height() && reached.empty(); ++j)
            if (layout(i, j)) {
                reached.push_back({i, j});
                seen(i, j) = 1;
            }
    for (size_t front = 0; front < reached.size(); ++front) {
        const Coords cur = reached[front];
        for (Coords n : NeighboursInside(cur.i, cur.j, layout.width(), layout.height()))
            if (layout(n.i, n.j) && !seen(n.i, n.j)) {
                seen(n.i, n.j) = 1;
                reached.push_back(n);
            }
    }
    if (static_cast<int>(reached.size()) != slots)
        throw LayoutError("field \"" + name + "\": the slots are not connected, only " +
                          std::to_string(reached.size()) + " of " + std::to_string(slots) + " can be reached from (" +
                          std::to_string(reached[0].i) + ", " + std::to_string(reached[0].j) + ")");
}

const FieldType* FieldCatalog::Find(const Field& catalog, const std::string& shape) {
    for (const FieldType& field : catalog.fields)
        if (ToString(field.shape) == shape) return &field;
    return nullptr;
}

engine::Vec2 FieldCatalog::BoardSize(const FieldType& field) {
    const GenerateField geometry;
    const engine::Vec2 outer = ExtentOf(field, geometry).Outer(geometry);
    return {outer.x * field.scale.x, outer.y * field.scale.y};
}

FieldType FieldCatalog::LoadOne(Shape shape, int cellsToSpawn, const std::string& name) {
    FieldType field;
    field.shape = shape;
    field.name = name;
    field.cellsToSpawn = cellsToSpawn;
    const std::string resource = std::string("fields/") + ToString(shape) + ".txt";
    auto text = engine::Resources::ReadText(resource);
    if (!text) throw LayoutError(std::string("field \"") + ToString(shape) + "\": cannot read " + resource);
    field.field = *text;
    Validate(field);
    PlaceOnScreen(field);
    return field;
}

Field FieldCatalog::Load() {
    Field all;
    for (const FieldEntry& entry : kFields) all.fields.push_back(LoadOne(entry.shape, entry.cellsToSpawn, entry.name));
    return all;
}

}  // namespace tessellon
