/*
 * Each enabling rearms the tween's finish event, whose callback switches the object off until it
 * is next shown.
 */
#include "ui/coin_text.h"

#include <string>

#include "engine/scene_object.h"
#include "engine/text.h"
#include "flow/game_data.h"
#include "presentation/ui_tween_position.h"

namespace tessellon {

void CoinText::OnEnable() {
    if (coinsText && showsCoins) coinsText->SetText("+ " + std::to_string(GameData::CoinsUp()));
    if (!positionTween) return;
    positionTween->autoClearCallbacks = false;
    // Drops a listener left by a showing that was hidden before its tween finished, so the
    // callback is not added twice.
    positionTween->OnFinished.Clear();
    positionTween->OnFinished.Add(this, &CoinText::CoinUpFinished);
}

void CoinText::CoinUpFinished() {
    positionTween->Stop();
    positionTween->OnFinished.Remove(this, &CoinText::CoinUpFinished);
    gameObject().SetActive(false);
}

}  // namespace tessellon
