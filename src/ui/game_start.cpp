/*
 * Waits for a timed call or the first input, darkens the mask frame by frame, loads the game scene
 * and then fades the mask away over it. waiting_ covers the wait and StartChange the darkening.
 * The object is kept alive through the load because it runs the uncovering too.
 */
#include "ui/game_start.h"

#include "engine/game_time.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace tessellon {

void GameStart::OnStart() {
    if (engine::SceneObject* found = engine::Scene::Find("Mask")) mask = found->GetComponent<engine::Image>();
    if (!mask) engine::Log::Warning("no picture on a scene object named \"Mask\"; the game comes without the fade");
    gameObject().KeepAlive();
    waiting_ = true;
    CallLater(2, "ChangeColor", [this] { ChangeColor(); });
}

void GameStart::ChangeColor() {
    waiting_ = false;
    // After early input the timed call is still pending; left alone, it would start the fade and
    // load the scene again.
    CancelCall("ChangeColor");
    StartChange = true;
    fading_.Set(true);
}

void GameStart::OnUpdate() {
    if (waiting_ && (engine::Input::PointerUsed() || !engine::Input::KeysDown().empty() ||
                     engine::Input::GetButtonDown("Cancel")))
        ChangeColor();
    if (StartChange) FadeStep();
}

void GameStart::FadeStep() {
    if (mask) {
        const engine::Color before = mask->color();
        mask->SetColor({before.r, before.g, before.b, before.a + 0.03f});
        // Tests the alpha before this step: from 0, at 0.03 a frame, the load comes after about
        // thirty frames. Without a mask it comes at once.
        if (before.a < 0.9f) return;
    }
    StartChange = false;
    fading_.Set(false);
    engine::Scene::Load(gameScene);
    if (mask) StartRoutine(Uncover());
}

engine::Routine GameStart::Uncover() {
    co_await engine::NextFrame{};  // the game is there from this frame on
    const float from = mask->color().a;
    for (float t = 0; t < uncoverSeconds; t += engine::GameTime::deltaTime()) {
        const engine::Color c = mask->color();
        // Scales the alpha reached, so there is no jump: from 0.9, halfway through gives 0.45.
        mask->SetColor({c.r, c.g, c.b, from * (1 - t / uncoverSeconds)});
        co_await engine::NextFrame{};
    }
    mask->gameObject().Destroy();
    mask = nullptr;
}

}  // namespace tessellon
