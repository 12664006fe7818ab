#pragma once
// Small builders for the scene's pictures, labels and buttons.
#include <string>

#include "engine/math_types.h"
#include "engine/scene_object.h"
#include "engine/sprite.h"
#include "engine/translations.h"

namespace tessellon::engine {
class Button;
}

namespace tessellon {

class Widgets {
public:
    static engine::SceneObject& Image(engine::SceneObject& parent, const std::string& name, engine::Vec2 position,
                                      engine::Vec2 size, engine::SpriteShape shape, engine::Color color);
    // The smallest text the game draws, in canvas units: 14 pixels in the smallest window.
    static constexpr float smallestText = 28;
    // A label and a button's caption show a message of the catalogue (marked with N_ where it is
    // written), in the language of the moment; numbers and names not in it show as they are. A
    // line wider than the label's rectangle is drawn smaller, down to smallestText.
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
