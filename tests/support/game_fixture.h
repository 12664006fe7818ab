#pragma once
// The whole game, headless, in a fresh data folder with a seeded generator: the scene "Main" built
// as the application builds it. Tests act through it as a player would and read the state.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "scene/script_driver.h"
#include "support/engine_fixture.h"

namespace tessellon::testing {

class GameFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // By default the first game has been played and a game on this field is started at once;
    // an empty field leaves the app on the main screen.
    virtual bool FirstRun() const { return false; }
    virtual std::string StartField() const { return "Hexagon"; }
    // Runs in the fresh data folder before the scene starts (to leave files there, say).
    virtual void BeforeStart() {}

    // Each acts through the real input path and runs the frame that dispatches it.
    void Tap(int i, int j);
    void Click(const std::string& name);
    void Back();
    // Runs until nothing moves, merges, spawns or pops (at most 60 s of game time).
    void Settle();
    nlohmann::json Dump() const;
    // The window closes (focus lost, then the program ends) and the program starts again on the
    // same data folder, on the main screen.
    void StartAgain();

    std::unique_ptr<ScriptDriver> driver_;

private:
    void StartMainScene();
};

}  // namespace tessellon::testing
