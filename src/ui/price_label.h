#pragma once
// The price labels: the price followed by two spaces and the coin mark, written into the label on
// the object. A bonus price label also follows the price while shown.
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/scene_object.h"
#include "engine/text.h"

namespace tessellon {

struct PriceLabel {
    // The currency mark as the texts carry it; the screens draw the coin picture in its place.
    static constexpr const char* mark = "?";
    static std::string Format(int32_t price) { return std::to_string(price) + "  " + mark; }
    // Writes the price into the label on the object, and returns that label.
    static engine::Text* Write(engine::SceneObject& object, int32_t price) {
        engine::Text* label = object.GetComponent<engine::Text>();
        if (label) label->SetText(Format(price));
        return label;
    }
};

class BonusPriceLabel : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual int32_t CurrentPrice() const = 0;

private:
    void Write();
    engine::Text* price = nullptr;
};

}  // namespace tessellon
