#include "scene/start_scene.h"

#include <cmath>
#include <string>

#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/text_shadow.h"
#include "scene/look_choice.h"
#include "scene/palette.h"
#include "scene/widgets.h"
#include "presentation/ui_tween_color.h"
#include "ui/game_start.h"
#include "ui/layer_order.h"
#include "ui/rotation_clock.h"
#include "ui/rotation_matrix.h"

namespace tessellon {
namespace {
using engine::SceneObject;
using engine::SpriteShape;

constexpr engine::Vec2 kFlowerCentre{0, 140};

// Slow rays behind the flower, turned by their clock while the start screen shows. They fade in
// after the title and the cells have come, so the first frame shows those at once.
void BuildRays(SceneObject& canvas) {
    const engine::Color accent = Palette::Accent();
    const engine::Color shown{accent.r, accent.g, accent.b, 0.45f};
    SceneObject& rays = Widgets::Image(canvas, "Rays", kFlowerCentre, {780, 780}, SpriteShape::Rays,
                                       engine::Color{shown.r, shown.g, shown.b, 0});
    rays.AddComponent<RotationClock>();
    rays.AddConfigured<RotationMatrix>([](RotationMatrix& r) { r.rotationSpeed = 12; });
    rays.AddConfigured<UITweenColor>([&](UITweenColor& t) {
        t.from = engine::Color{shown.r, shown.g, shown.b, 0};
        t.to = shown;
        t.delay = 0.05f;
        t.duration = 0.5f;
        t.beginPlay = UITweenBase::BeginPlay::ON_ENABLE_FORWARD;
    });
}

// Seven cells as on the board (pointy side up), the values 1 to 7 in their colours.
void BuildFlower(SceneObject& canvas) {
    constexpr float size = 150, spacing = 142;
    SceneObject& flower = canvas.AddChild("Flower");
    flower.SetAnchoredPosition(kFlowerCentre);
    flower.SetSizeDelta({0, 0});
    const auto fills = Palette::CellColors();
    const auto inks = Palette::CellTextColors();
    for (int k = 0; k < 7; ++k) {
        const float angle = (k - 1) * 3.14159265f / 3;
        const engine::Vec2 at = k == 0 ? engine::Vec2{0, 0} : engine::Vec2{spacing * std::cos(angle), spacing * std::sin(angle)};
        SceneObject& cell = Widgets::Image(flower, "Cell" + std::to_string(k + 1), at, {size, size}, SpriteShape::Hexagon, fills[k]);
        cell.SetLocalEulerAngles({0, 0, 90});
        SceneObject& number = Widgets::Label(cell, "Number", {0, 0}, std::to_string(k + 1), 64, inks[k]);
        number.SetSizeDelta({size, size});
        number.SetLocalEulerAngles({0, 0, -90});
    }
}

void BuildTitle(SceneObject& canvas) {
    SceneObject& title = Widgets::Label(canvas, "Title", {0, -250}, "Tessellon", 96, Palette::Title());
    title.AddComponent<engine::TextShadow>(Palette::Shadow(0.45f), engine::Vec2{0, -5});
    Widgets::Label(canvas, "Tagline", {0, -335}, N_("four alike merge into one"), 30, Palette::Caption());
}

// The cover the start screen fades into; over every scene's drawing, so that it still covers the
// game's first frames while it uncovers them.
void BuildGameStart() {
    SceneObject& root = engine::Scene::CreateCanvasRoot("GameStart");
    const engine::Color background = Palette::Background();
    SceneObject& mask = root.AddChild("Mask");
    mask.Stretch();
    mask.AddComponent<engine::Image>(nullptr, engine::Color{background.r, background.g, background.b, 0}).raycastTarget = false;
    mask.AddConfigured<LayerOrder>([](LayerOrder& l) { l.sortingLayerName = "Overlay"; });
    root.AddComponent<GameStart>();
}

}  // namespace

void StartScene::Build() {
    LookChoice::Apply();
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->renderer().background = Palette::Background();
    SceneObject& canvas = engine::Scene::CreateCanvasRoot("Canvas");
    BuildRays(canvas);
    BuildFlower(canvas);
    BuildTitle(canvas);
    BuildGameStart();
}

void StartScene::Register() { engine::Scene::Register(name, &StartScene::Build); }

}  // namespace tessellon
