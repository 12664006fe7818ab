#include "ui/game_over_ui.h"

#include <string>

#include "board/game_controller.h"
#include "engine/image.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "engine/translations.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "flow/global.h"
#include "presentation/pace.h"

namespace tessellon {
namespace {
void SetShown(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
void Write(engine::Text* label, int32_t value) {
    if (label) label->SetText(std::to_string(value));
}
}  // namespace

void GameOverUI::OnEnable() {
    const int32_t gameOver = manager ? manager->GameOvers() : 0;
    if (gameOver == presented_) return PresentAgain();
    presented_ = gameOver;
    Present();
}

void GameOverUI::Present() {
    best_ = GameData::IsBestScore() != 0;
    if (best_) GameData::IsBestScore(0);  // crowned now: the same score is not crowned again
    ShowHeadline(best_);
    SetShown(crown, best_);
    if (best_) CallLater(Pace::Seconds(0.5f), "BestScoreTextAnim", [this] { BestScoreTextAnim(); });
    else Write(topScoreText, GameData::TopScore());
    SetShown(particles, true);
    OfferContinuation();
    SetShown(movableGroup, true);
    CallLater(Pace::Seconds(0.5f), "CoinTextAnim", [this] { CoinTextAnim(); });
    CallLater(Pace::Seconds(0.5f), "ScoreTextAnim", [this] { ScoreTextAnim(); });
}

// Back to the same game over: its headline and crown as they were, the figures as they are now.
void GameOverUI::PresentAgain() {
    ShowHeadline(best_);
    SetShown(crown, best_);
    score = GameData::Score();
    coins = GameData::coins();
    topScore = GameData::TopScore();
    Write(topScoreText, topScore);
    OfferContinuation();
    SetShown(movableGroup, true);
}

// The count-ups due belong to this presentation: a screen hidden before they start never starts them.
void GameOverUI::OnDisable() {
    for (const char* call : {"BestScoreTextAnim", "CoinTextAnim", "ScoreTextAnim"}) CancelCall(call);
}

void GameOverUI::ShowHeadline(bool best) {
    if (topText) {
        topText->SetSprite(best ? bestScoreText : simpleText);
        topText->SetColor(best ? bestTint : simpleTint);
    }
    if (headline) headline->SetMessage(best ? N_("NEW BEST") : N_("GAME OVER"));
}

// The continue offer is there until the video continuation of this game has been used.
void GameOverUI::OfferContinuation() {
    engine::SceneObject* anchor = adsOff;
    if (Global::AdsNum < Global::AdsTotalNum) {
        SetShown(adsButton, false);
        SetShown(coinsButton, true);
        anchor = adsOn;
        SetShown(continueForAds, true);
    } else {
        SetShown(continueForAds, false);
    }
    if (movableGroup && anchor) movableGroup->SetPosition(anchor->position());
}

void GameOverUI::OnUpdate() {
    Write(scoreText, score);
    Write(coinsText, coins);
    if (best_) Write(topScoreText, topScore);
}

void GameOverUI::ScoreTextAnim() { CountUp(GameData::Score(), score); }
void GameOverUI::CoinTextAnim() { CountUp(GameData::coins(), coins); }
void GameOverUI::BestScoreTextAnim() { CountUp(GameData::TopScore(), topScore); }

// The board's count-up, run on this screen so that hiding the screen ends it. Nothing else
// changes the shown value meanwhile, so each step is the count-up's own.
void GameOverUI::CountUp(int32_t to, int32_t& shown) {
    shown = 0;
    StartRoutine(board->NumberAnim(
        0, to, animTime, [&shown] { return shown; }, [&shown](int32_t v) { shown = v; }));
}

void GameOverUI::Hide() {
    for (engine::SceneObject* o : {continueForAds, crown, particles, movableGroup, coinsButton, adsButton})
        SetShown(o, false);
}

}  // namespace tessellon
