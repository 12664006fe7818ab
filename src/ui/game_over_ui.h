#pragma once
// The game-over screen: when shown it picks its headline (a new best score or not), shows the crown
// for a new best and the particles always, counts the score, the coin balance and a new best score
// up from 0 half a second later, and offers the continuation while the video one is unused.
// Each game over is presented once: shown again for it (the shop closed over it) the screen shows
// the figures as they are now, at once. A new best is crowned once: its count is spent as it is
// crowned, so the same score lost again after a continuation is an ordinary game over.
#include <cstdint>
#include <memory>

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/sprite.h"

namespace tessellon::engine {
class Image;
class SceneObject;
class Text;
}  // namespace tessellon::engine

namespace tessellon {

class GameController;
class GameManager;

class GameOverUI : public engine::Component {
public:
    GameController* board = nullptr;  // the board whose count-ups the results run
    const GameManager* manager = nullptr;  // counts the boards filled: its own game over, or a return to it
    std::shared_ptr<engine::Sprite> bestScoreText;
    std::shared_ptr<engine::Sprite> simpleText;
    engine::SceneObject* particles = nullptr;
    engine::SceneObject* crown = nullptr;
    engine::SceneObject* continueForAds = nullptr;
    engine::SceneObject* movableGroup = nullptr;
    engine::Image* topText = nullptr;
    engine::SceneObject* adsButton = nullptr;
    engine::SceneObject* coinsButton = nullptr;
    float animTime = 1;
    engine::Text* scoreText = nullptr;
    engine::Text* topScoreText = nullptr;
    engine::Text* coinsText = nullptr;
    engine::SceneObject* adsOn = nullptr;
    engine::SceneObject* adsOff = nullptr;
    // The headline's words, beside its picture: "NEW BEST" or "GAME OVER".
    engine::Text* headline = nullptr;
    // The headline picture's tint for a new best and for an ordinary result.
    engine::Color bestTint{1, 1, 1, 1};
    engine::Color simpleTint{1, 1, 1, 1};

    void Hide();

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Present();
    void PresentAgain();
    void ShowHeadline(bool best);
    void OfferContinuation();
    void ScoreTextAnim();
    void CoinTextAnim();
    void BestScoreTextAnim();
    void CountUp(int32_t to, int32_t& shown);

    int32_t score = 0;
    int32_t coins = 0;
    int32_t topScore = 0;
    int32_t presented_ = -1;  // the game over (GameManager::GameOvers) this screen presented last
    bool best_ = false;       // that one was crowned
};

}  // namespace tessellon
