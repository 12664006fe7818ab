// The game screen's layout for the window it is in: the counters above and the bonuses below the
// board in a window taller than wide, a column beside the board in one wider than tall; the board
// large in both, nothing over it or off the window; the dimmer of a window over the whole window.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "board/button_controller.h"
#include "board/game_controller.h"
#include "engine/png_file.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "scene/field_catalog.h"
#include "support/game_fixture.h"
#include "ui/screen_layout.h"
#include "ui/ui_controller.h"

namespace tessellon {
namespace {
using engine::Vec2;

struct Window {
    int width, height;
};

// Phones, desktop windows and screens of every shape, down to the smallest window.
const Window kWindows[] = {{360, 640},   {720, 1280},  {1080, 2400}, {768, 1024}, {1024, 1024}, {1025, 1024},
                           {1280, 1024}, {1200, 640},  {1920, 1080}, {2560, 1080}, {640, 641},  {3840, 2160}};

// Canvas units a pixel: the portrait box fits in the window; the canvas takes the window's shape.
float PixelsPerUnit(Window w) { return std::min(w.width / 720.f, w.height / 1280.f); }
Vec2 CanvasOf(Window w) { return {w.width / PixelsPerUnit(w), w.height / PixelsPerUnit(w)}; }

// What the game screen shows around the board, by name.
std::vector<std::pair<const char*, Box>> Pieces(const GameScreenPlaces& p) {
    const std::vector<Box> boxes = ScreenLayout::Pieces(p);
    const char* names[] = {"score", "coins", "pause", "queue and its caption", "hint", "undo", "hammer"};
    std::vector<std::pair<const char*, Box>> named;
    for (size_t k = 0; k < boxes.size(); ++k) named.emplace_back(names[k], boxes[k]);
    return named;
}

const Field& Catalog() {
    static const Field fields = FieldCatalog::Load();
    return fields;
}

TEST(ScreenLayoutTest, EveryFieldInEveryWindowHasALargeBoardAndRoomForEverythingAroundIt) {
    for (const FieldType& field : Catalog().fields)
        for (Window w : kWindows) {
            SCOPED_TRACE(field.name + " in " + std::to_string(w.width) + " x " + std::to_string(w.height));
            const Vec2 canvas = CanvasOf(w);
            const Box whole = Box::Around({0, 0}, canvas);
            const GameScreenPlaces p = ScreenLayout::Arrange(canvas, FieldCatalog::BoardSize(field));
            if (w.width > w.height) {
                EXPECT_TRUE(p.landscape) << "a window wider than tall has the column";
            } else if (w.height >= 2 * w.width) {
                EXPECT_FALSE(p.landscape) << "a tall window has no room for a column";
            }
            EXPECT_TRUE(whole.Contains(p.board));
            // The board's long side fills at least 70 % of the window's short side.
            const float longSide = std::max(p.board.size().x, p.board.size().y) * PixelsPerUnit(w);
            EXPECT_GE(longSide, 0.7f * std::min(w.width, w.height));
            const Box banner{{-canvas.x / 2, -canvas.y / 2}, {canvas.x / 2, -canvas.y / 2 + ScreenLayout::bannerRoom}};
            EXPECT_FALSE(p.board.Overlaps(banner));
            const auto pieces = Pieces(p);
            for (size_t a = 0; a < pieces.size(); ++a) {
                EXPECT_TRUE(whole.Contains(pieces[a].second)) << pieces[a].first << " leaves the window";
                EXPECT_FALSE(pieces[a].second.Overlaps(p.board)) << pieces[a].first << " covers the board";
                EXPECT_FALSE(pieces[a].second.Overlaps(banner)) << pieces[a].first << " covers the banner";
                for (size_t b = a + 1; b < pieces.size(); ++b)
                    EXPECT_FALSE(pieces[a].second.Overlaps(pieces[b].second)) << pieces[a].first << " and " << pieces[b].first;
            }
        }
}

// The windows a player met the small board in: the first field's board is now at least 70 % of the
// window's height, its cells about three times as large.
TEST(ScreenLayoutTest, TheDesktopWindowsOfTheComplaintFillTheirHeight) {
    const FieldType& hexagon = Catalog().fields.front();
    ASSERT_EQ(hexagon.shape, Shape::Hexagon);
    for (Window w : {Window{1280, 1024}, Window{1200, 640}}) {
        const GameScreenPlaces p = ScreenLayout::Arrange(CanvasOf(w), FieldCatalog::BoardSize(hexagon));
        EXPECT_GE(p.board.size().y * PixelsPerUnit(w), 0.7f * w.height) << w.width << " x " << w.height;
        // A cell is 34 units of the field at the field's scale, before the layout's own.
        EXPECT_GE(34 * hexagon.scale.x * p.boardScale * PixelsPerUnit(w), 80.f) << w.width << " x " << w.height;
    }
}

// The whole game in a landscape window: the board as placed, the column beside it, the dimmer.
class LandscapeGame : public testing::GameFixture {
protected:
    std::pair<int, int> OutputSize() const override { return {1200, 640}; }

    // The slots' outer rectangle on the canvas.
    static Box SlotsBox() {
        const GameController& board = *GameController::instance;
        Box box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        const float half = 17 * board.cellHolder->lossyScale().x;
        for (int i = 0; i < board.Width(); ++i)
            for (int j = 0; j < board.Height(); ++j)
                if (board.backField()(i, j)) {
                    const engine::Vec3 at = board.backField()(i, j)->gameObject().position();
                    box.min = {std::min(box.min.x, at.x - half), std::min(box.min.y, at.y - half)};
                    box.max = {std::max(box.max.x, at.x + half), std::max(box.max.y, at.y + half)};
                }
        return box;
    }
    // The brightness of a pixel of the screen as drawn now.
    int Brightness(int x, int y) {
        const std::string path = folder_.path() + "/shot.png";
        EXPECT_TRUE(runtime_->SaveScreenshot(path));
        SDL_Surface* s = engine::PngFile::Load(path);
        if (!s) return -1;
        uint32_t pixel = 0;
        SDL_LockSurface(s);
        std::memcpy(&pixel, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                    s->format->BytesPerPixel);
        SDL_UnlockSurface(s);
        uint8_t r = 0, g = 0, b = 0;
        SDL_GetRGB(pixel, s->format, &r, &g, &b);
        SDL_FreeSurface(s);
        return r + g + b;
    }
};

TEST_F(LandscapeGame, TheBoardFillsTheHeightAndTheButtonsStandBesideIt) {
    Settle();
    const Vec2 canvas = engine::Scene::CanvasSize();
    EXPECT_FLOAT_EQ(canvas.y, 1280);
    EXPECT_FLOAT_EQ(canvas.x, 2400);
    const Box slots = SlotsBox();
    EXPECT_GE(slots.size().y / canvas.y, 0.7f);
    for (const char* name : {"Pause", "ShowShop", "Hint", "ShowUndoBonus", "ShowHammerBonus"}) {
        const engine::SceneObject* button = engine::Scene::Find("InGameButtons")->FindInChildren(name);
        ASSERT_NE(button, nullptr) << name;
        const engine::Vec3 at = button->position();
        EXPECT_GT(at.x, slots.max.x) << name << " stands beside the board, on its right";
    }
    // The queue's cells stand on their panel.
    const engine::Vec3 panel = engine::Scene::Find("QueuePanel")->position();
    ASSERT_FALSE(GameController::instance->nextFieldHolder->children().empty());
    for (const auto& cell : GameController::instance->nextFieldHolder->children())
        EXPECT_NEAR(cell->position().y, panel.y, 1) << "a queue cell off its panel";
}

TEST_F(LandscapeGame, AWindowDimsTheWholeWindowToItsEdges) {
    Settle();
    const int before = Brightness(2, 320);
    Click("Pause");
    RunFor(1);
    const engine::SceneObject* dimmer = engine::Scene::Find("LockImage");
    ASSERT_TRUE(dimmer && dimmer->activeInHierarchy());
    EXPECT_FLOAT_EQ(dimmer->rectSize().x, engine::Scene::CanvasSize().x);
    EXPECT_LT(Brightness(2, 320), before * 3 / 4) << "the window's left edge is not dimmed";
    EXPECT_LT(Brightness(1197, 320), before * 3 / 4) << "the window's right edge is not dimmed";
}

}  // namespace
}  // namespace tessellon
