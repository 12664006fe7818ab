/*
 * Paints the colour at the tween's current progress onto three lists of graphics. Init settles
 * what the lists hold, and ApplyValue then gives one blended colour to all of them.
 */
#include "presentation/ui_tween_color.h"

#include "engine/scene_object.h"
#include "presentation/ui_tween_lerp.h"

namespace tessellon {
namespace {

template <class T>
void Paint(const std::vector<T*>& graphics, engine::Color color) {
    for (T* graphic : graphics)
        if (graphic) graphic->SetColor(color);
}

}  // namespace

void UITweenColor::Init() {
    UITweenBase::Init();
    // Lists filled by anyone else are kept as they are. `_collected` marks lists gathered here,
    // which must be emptied first or each graphic would be listed twice.
    if (!_collected && !(_sprites.empty() && _images.empty() && _texts.empty())) return;
    _collected = true;
    _images.clear();
    _texts.clear();
    CollectGraphics(gameObject());
}

void UITweenColor::CollectGraphics(const engine::SceneObject& object) {
    for (const auto& component : object.components()) {
        if (auto* image = dynamic_cast<engine::Image*>(component.get())) _images.push_back(image);
        else if (auto* text = dynamic_cast<engine::Text*>(component.get())) _texts.push_back(text);
    }
    for (const auto& child : object.children()) CollectGraphics(*child);
}

void UITweenColor::ApplyValue() {
    const engine::Color color = ClampedLerp(DirectionStart(from, to), DirectionEnd(from, to), _value);
    Paint(_sprites, color);
    Paint(_images, color);
    Paint(_texts, color);
}

}  // namespace tessellon
