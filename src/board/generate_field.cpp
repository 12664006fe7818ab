/*
 * Turns a text layout into a grid of digits, and that grid into slot objects placed on the board.
 * SetUpField copies the chosen field into currentField, which Parse then reads, and takes one slot
 * from Pool for each non-zero digit, so the pool has to be filled first. The position functions
 * read chosen directly and not the copy, so chosen must be set before they are called.
 */
#include "board/generate_field.h"

#include <vector>

#include "board/button_controller.h"
#include "board/pool.h"
#include "engine/scene_object.h"

namespace tessellon {
namespace {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char ch : text) {
        if (ch == '\n' || ch == '\r') {
            // The LF of a CR LF pair finds piece empty and adds nothing, so the pair counts as one
            // break.
            if (!piece.empty()) pieces.push_back(std::move(piece));
            // A moved-from string has no guaranteed content, so it is emptied before reuse.
            piece.clear();
        } else {
            piece += ch;
        }
    }
    // Keeps a last line that has no line break after it.
    if (!piece.empty()) pieces.push_back(std::move(piece));
    return pieces;
}

}  // namespace

Grid<int> GenerateField::ParseLayout(const std::string& text, const std::string& fieldName) {
    // Line numbers in the messages count from 1 and skip blank lines, which SplitLines has already
    // dropped.
    auto fault = [&](const std::string& what) { return LayoutError("field \"" + fieldName + "\": " + what); };
    std::vector<std::string> pieces = SplitLines(text);
    if (pieces.empty()) throw fault("the layout is empty");
    const int width = static_cast<int>(pieces.size());
    const int height = static_cast<int>(pieces[0].size());
    Grid<int> grid(width, height, 0);
    for (int i = 0; i < width; ++i) {
        const std::string& piece = pieces[i];
        // Checked before the row loop, which would otherwise write past the grid's height.
        if (static_cast<int>(piece.size()) > height)
            throw fault("line " + std::to_string(i + 1) + " is longer than the first line");
        for (int j = 0; j < static_cast<int>(piece.size()); ++j) {
            char ch = piece[j];
            if (ch < '0' || ch > '9')
                throw fault("line " + std::to_string(i + 1) + ", character " + std::to_string(j + 1) + " ('" +
                            std::string(1, ch) + "') is not a digit");
            grid(i, j) = ch - '0';
        }
    }
    return grid;
}

// Each comparison adds 0 or 1, so a digit 5 still counts as one slot.
int GenerateField::CountSlots(const Grid<int>& layout) {
    int slots = 0;
    for (int i = 0; i < layout.width(); ++i)
        for (int j = 0; j < layout.height(); ++j) slots += layout(i, j) != 0;
    return slots;
}

Grid<int> GenerateField::Parse() const { return ParseLayout(currentField.field, ToString(currentField.shape)); }

Grid<ButtonController*> GenerateField::SetUpField() {
    // Has to precede Parse, which reads currentField.
    currentField = *chosen;
    Grid<int> layout = Parse();
    width = layout.width();
    height = layout.height();
    Grid<ButtonController*> slots(width, height, nullptr);
    for (int i = 0; i < width; ++i) {
        for (int j = 0; j < height; ++j) {
            if (layout(i, j) == 0) continue;
            ButtonController* slot = Pool::TakeSlot();
            if (!slot) continue;  // cannot happen for a layout that passed the load-time checks
            slot->i = i;
            slot->j = j;
            engine::SceneObject& o = slot->gameObject();
            o.SetLocalScale({1, 1, 1});
            o.SetAnchoredPosition3D(CellPosition(i, j));
            o.SetActive(true);
            slots(i, j) = slot;
        }
    }
    return slots;
}

// Even rows sit half a column further along x: with sizeW 34, column 0 is at start.x + 17 in row 0
// and at start.x in row 1.
engine::Vec3 GenerateField::CellPosition(int i, int j) const {
    const engine::Vec3 start = chosen->startPosition;
    float x = start.x + static_cast<float>(i * sizeW) + (j % 2 == 0 ? static_cast<float>(sizeW / 2) : 0.f);
    float y = start.y + static_cast<float>(j * sizeH);
    return {x, y, start.z};
}

// The spacing is the board's divided by 1.3, about 26.2 for a sizeW of 34, and no row is shifted.
engine::Vec3 GenerateField::NextCellPosition(int i, int j) const {
    const engine::Vec3 start = chosen->nextCellStartPosition;
    return {start.x + static_cast<float>(i * sizeW) / 1.3f, start.y + static_cast<float>(j * sizeH) / 1.3f, start.z};
}

}  // namespace tessellon
