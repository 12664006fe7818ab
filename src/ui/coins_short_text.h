#pragma once
// On a label of the notice that a payment found too few coins: "Not enough coins: 8 of 100", the
// balance against the price asked. It follows the balance while shown (a video's coins, say), and
// says when the coins have come to suffice, in the language of the moment.
#include <cstdint>
#include <string>

#include "engine/component.h"

namespace tessellon::engine {
class Text;
}

namespace tessellon {

class CoinsShortText : public engine::Component {
public:
    // The price refused; the label is rewritten at once.
    void Price(int32_t price);
    static std::string Line(int32_t coins, int32_t price);

    void OnCreate() override;
    void OnDestroy() override;

private:
    void Write();
    engine::Text* label = nullptr;
    int32_t price_ = 0;
};

}  // namespace tessellon
