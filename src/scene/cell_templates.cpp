#include "scene/cell_templates.h"

#include "board/button_controller.h"
#include "engine/button.h"
#include "engine/easing_curve.h"
#include "engine/image.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "presentation/hexagon_controller.h"
#include "presentation/ui_tween_scale.h"
#include "scene/palette.h"

namespace tessellon {
namespace {
using engine::SceneObject;
using engine::Vec2;

// Rises fast and settles with a small bounce, kept inside [0, 1] as the scale tween clamps.
engine::EasingCurve PopCurve() {
    return engine::EasingCurve({{0, 0, 0, 3.2f}, {0.7f, 1, 0.6f, 0.6f}, {1, 1, 0, 0}});
}
}  // namespace

engine::Prefab CellTemplates::Slot() {
    return engine::Prefab([](SceneObject& parent) -> SceneObject& {
        SceneObject& slot = parent.AddChild("Slot");
        slot.SetActive(false);
        slot.SetSizeDelta({cellSize, cellSize});
        slot.AddComponent<engine::Image>(engine::Sprite::Shared(engine::SpriteShape::Hexagon), Palette::Slot());
        slot.AddComponent<engine::Button>();
        slot.AddComponent<ButtonController>();
        return slot;
    });
}

engine::Prefab CellTemplates::Cell() {
    return engine::Prefab([](SceneObject& parent) -> SceneObject& {
        SceneObject& cell = parent.AddChild("Cell");
        cell.SetActive(false);
        cell.SetSizeDelta({cellSize, cellSize});
        auto& fill = cell.AddComponent<engine::Image>(engine::Sprite::Shared(engine::SpriteShape::Hexagon));
        cell.AddComponent<engine::Button>();

        SceneObject& skinObject = cell.AddChild("Skin");
        skinObject.SetSizeDelta({cellSize, cellSize});
        auto& skin = skinObject.AddComponent<engine::Image>(engine::Sprite::Shared(engine::SpriteShape::Ring),
                                                            engine::Color{1, 1, 1, 0.5f});
        skin.raycastTarget = false;
        skinObject.SetActive(false);

        SceneObject& number = cell.AddChild("Number");
        number.SetSizeDelta({cellSize, cellSize});
        number.SetLocalEulerAngles({0, 0, 90});  // upright on the turned cell
        auto& text = number.AddComponent<engine::Text>("", 19.f);

        auto& pulse = cell.AddComponent<UITweenScale>();
        pulse.from = {1, 1, 1};
        pulse.to = {1.18f, 1.18f, 1};
        pulse.duration = 0.12f;
        auto& pop = cell.AddComponent<UITweenScale>();
        pop.from = {0, 0, 1};
        pop.to = {1, 1, 1};
        pop.duration = 0.22f;
        pop.curve = PopCurve();

        auto& view = cell.AddConfigured<HexagonController>([&](HexagonController& h) {
            h.colors = Palette::CellColors();
            h.textColors = Palette::CellTextColors();
            h.cellImage = &fill;
            h.skin = &skin;
            h.cellText = &text;
            h.onClickTweenScale = &pulse;
            h.onSpawnTweenScale = &pop;
        });
        cell.GetComponent<engine::Button>()->onClick.Add(&view, &HexagonController::MovingCell);
        return cell;
    });
}

}  // namespace tessellon
