/*
 * Starts the whole game on top of the engine fixture and acts on it through a script driver. The
 * game's process-wide values outlive a runtime, so they are reset between one runtime and the
 * next. The driver is made from the runtime, so it is created after it and dropped before it.
 */
#include "support/game_fixture.h"

#include "engine/scene.h"
#include "engine/settings.h"
#include "flow/settings_keys.h"
#include "scene/main_scene.h"
#include "support/headless_game.h"
#include "scene/state_dump.h"

namespace tessellon::testing {

void GameFixture::SetUp() {
    EngineFixture::SetUp();
    ResetGameStatics();
    // Written before the scene loads, so that the game starts up already past its first game.
    if (!FirstRun()) engine::Settings::SetInt(SettingsKeys::tutorialProgress, 1);
    BeforeStart();
    StartMainScene();
    if (!StartField().empty()) Click("Mode_" + StartField());
}

void GameFixture::StartMainScene() {
    MainScene::Register();
    engine::Scene::Load(MainScene::name);
    driver_ = std::make_unique<ScriptDriver>(*runtime_);
    RunFrames(1);
}

void GameFixture::StartAgain() {
    // Sent while the scene still lives, so that the game can react to the loss of focus before the
    // runtime goes.
    runtime_->SendFocus(false);
    driver_.reset();
    EngineFixture::TearDown();
    ResetGameStatics();
    // The base SetUp only: neither the tutorial setting nor BeforeStart is repeated, and the new
    // run finds the folder as the last one left it.
    EngineFixture::SetUp();
    StartMainScene();
}

void GameFixture::TearDown() {
    driver_.reset();
    EngineFixture::TearDown();
    ResetGameStatics();
}

// Execute gives nullopt when the command worked. A failed ASSERT leaves only this helper; the
// calling test goes on.
void GameFixture::Tap(int i, int j) { ASSERT_EQ(driver_->Execute("tap " + std::to_string(i) + " " + std::to_string(j)), std::nullopt); }
void GameFixture::Click(const std::string& name) { ASSERT_EQ(driver_->Execute("click " + name), std::nullopt); }
void GameFixture::Back() { ASSERT_EQ(driver_->Execute("back"), std::nullopt); }
void GameFixture::Settle() { ASSERT_TRUE(driver_->Settle()); }
nlohmann::json GameFixture::Dump() const { return StateDump::Make(); }

}  // namespace tessellon::testing
