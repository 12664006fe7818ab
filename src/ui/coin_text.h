#pragma once
// A floating gain: shown at a merge, writes the coins it earned (or keeps the text it was given,
// as the score's "+N" does), floats up with its tween (which starts by itself when shown) and hides
// itself at the end, free for the next gain.
#include "engine/component.h"

namespace tessellon::engine {
class Text;
}

namespace tessellon {

class UITweenPosition;

class CoinText : public engine::Component {
public:
    UITweenPosition* positionTween = nullptr;
    engine::Text* coinsText = nullptr;
    bool showsCoins = true;  // false: the text is set before it is shown

    void OnEnable() override;

private:
    void CoinUpFinished();
};

}  // namespace tessellon
