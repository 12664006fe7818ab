#pragma once
// A full-screen card of the game's own adverts. While shown it takes every tap (its cover) and key.
// A card with a length counts its seconds down and then ends by itself, finished. Its button
// (CloseAd, SkipAd), Enter, Space or the back key end it at once. Still between its seconds: it waits, never polls.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/component.h"

namespace tessellon::engine {
class SceneObject;
class Text;
}  // namespace tessellon::engine

namespace tessellon {

class AdvertCard : public engine::Component {
public:
    engine::Text* title = nullptr;
    engine::Text* message = nullptr;
    engine::Text* countdown = nullptr;
    int32_t length = 0;  // seconds; 0: until closed

    // A hidden card under layer, covering the canvas, with its button named buttonName.
    static AdvertCard& Build(engine::SceneObject& layer, const std::string& name, const std::string& buttonName,
                             const std::string& buttonCaption);

    // Shows the card with two messages of the catalogue (the text's "{0}" filled in with the
    // translation of fill); ended(finished) is called once it goes.
    void Open(const std::string& heading, const std::string& text, std::function<void(bool finished)> ended,
              const std::string& fill = "");
    bool Shown() const;
    void OnUpdate() override;

private:
    void Press();
    void End(bool finished);
    engine::Routine CountDown();
    std::function<void(bool)> ended_;
};

}  // namespace tessellon
