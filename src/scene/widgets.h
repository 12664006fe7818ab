#pragma once
// Small builders for the scene's pictures, labels and buttons.
#include <string>

#include "engine/math_types.h"
#include "engine/scene_object.h"
#include "engine/sprite.h"

namespace tessellon::engine {
class Button;
}

namespace tessellon {

class Widgets {
public:
    static engine::SceneObject& Image(engine::SceneObject& parent, const std::string& name, engine::Vec2 position,
                                      engine::Vec2 size, engine::SpriteShape shape, engine::Color color);
    static engine::SceneObject& Label(engine::SceneObject& parent, const std::string& name, engine::Vec2 position,
                                      const std::string& text, float size, engine::Color color);
    // A rounded button with a caption; the object is named name.
    static engine::Button& Button(engine::SceneObject& parent, const std::string& name, engine::Vec2 position,
                                  engine::Vec2 size, const std::string& caption, engine::Color color);
    // A button on gold takes a dark caption, so that it reads.
    static void DarkCaption(engine::Button& button);
    // A label whose price texts ("50  ?") show the coin picture in place of the currency mark.
    static void CoinMark(engine::SceneObject& label);
    // A panel covering the whole canvas that takes every tap.
    static engine::SceneObject& Cover(engine::SceneObject& parent, const std::string& name, engine::Color color);
};

}  // namespace tessellon
