#pragma once
// A button with two looks, on and off (a tint, a picture, a caption), kept in step with a value (GetValue), whose click goes to an
// overridable Click. It sits on an object that carries the engine's Button.
#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/sprite.h"

namespace tessellon::engine {
class Image;
class Text;
}  // namespace tessellon::engine

namespace tessellon {

class SingleButton : public engine::Component {
public:
    using CallbackDelegate = std::function<void()>;

    engine::Image* colorTarget = nullptr;  // tinted with onColor or offColor
    engine::Color onColor{1, 1, 1, 1};
    engine::Color offColor{0.5f, 0.5f, 0.5f, 1};
    engine::Image* imageTarget = nullptr;  // shows onSprite or offSprite
    std::shared_ptr<engine::Sprite> onSprite;
    std::shared_ptr<engine::Sprite> offSprite;
    engine::Text* textTarget = nullptr;  // says onText or offText (messages of the catalogue): the state in words
    std::string onText;
    std::string offText;

    // The first look and the click listener. Runs when the component is created (its designer
    // values set), so that a button clicked before it is first shown works: the keyboard's M and S
    // click the settings' switches wherever the settings are.
    virtual void Setup();
    virtual void Click() {}
    virtual bool GetValue() { return true; }
    void UpdateGraphics();

    void OnCreate() override { Setup(); }
};

}  // namespace tessellon
