// Playing from the keyboard: the board's cursor and its taps, the focus in menus and pop-ups, the
// audio keys, and the pointer taking over again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "board/button_controller.h"
#include "board/game_controller.h"
#include "engine/image.h"
#include "flow/game_manager.h"
#include "flow/sound_manager.h"
#include "presentation/hexagon_controller.h"
#include "rules/coords.h"
#include "support/game_fixture.h"
#include "support/headless_game.h"

namespace tessellon {
namespace {

class Keyboard : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Settle();
    }

    GameController& Board() { return *GameController::instance; }

    void Key(const std::string& name) { ASSERT_EQ(driver_->Execute("key " + name), std::nullopt) << name; }

    // The cursor as the dump shows it, or (-1, -1) when hidden.
    Coords Cursor() {
        const nlohmann::json cursor = Dump()["cursor"];
        return cursor.is_null() ? Coords{-1, -1} : Coords{cursor[0].get<int>(), cursor[1].get<int>()};
    }

    // Up or down to the row, then along it, as a player would.
    void MoveCursorTo(Coords target) {
        Key("Left");  // shows the cursor
        for (int n = 0; n < 20 && Cursor().j != target.j; ++n) Key(Cursor().j < target.j ? "Up" : "Down");
        for (int n = 0; n < 20 && Cursor().i != target.i; ++n) Key(Cursor().i < target.i ? "Right" : "Left");
        ASSERT_EQ(Cursor(), target);
    }

    HexagonController* FirstCell() {
        for (int i = 0; i < Board().Width(); ++i)
            for (int j = 0; j < Board().Height(); ++j)
                if (Board().cells()(i, j)) return Board().cells()(i, j);
        return nullptr;
    }

    // A slot the cell at `from` can move to.
    ButtonController* ReachableSlot(Coords from) {
        for (int i = 0; i < Board().Width(); ++i)
            for (int j = 0; j < Board().Height(); ++j)
                if (Board().backField()(i, j) && !Board().cells()(i, j) && !Board().FindShortcut(from.i, from.j, i, j).empty())
                    return Board().backField()(i, j);
        return nullptr;
    }

    std::string Focus() {
        const nlohmann::json focus = Dump()["focus"];
        return focus.is_null() ? "" : focus.get<std::string>();
    }
};

TEST_F(Keyboard, TheCursorShowsOnTheFirstKeyAndHidesOnATap) {
    EXPECT_EQ(Cursor(), Coords(-1, -1));
    Key("Right");
    const Coords shown = Cursor();
    ASSERT_NE(shown, Coords(-1, -1));
    EXPECT_TRUE(Board().backField()(shown.i, shown.j)) << "on a slot";
    Key("Right");
    EXPECT_EQ(Cursor().j, shown.j) << "along the row";
    const HexagonController* cell = FirstCell();
    ASSERT_NE(cell, nullptr);
    Tap(cell->i, cell->j);
    EXPECT_EQ(Cursor(), Coords(-1, -1)) << "a tap of the pointer hides it";
    EXPECT_EQ(Dump()["selected"], nlohmann::json({cell->i, cell->j}));
}

TEST_F(Keyboard, EnterOnACellThenOnASlotMakesTheMoveOfTwoTaps) {
    const nlohmann::json start = Dump();
    testing::CellList cells;
    for (const auto& c : start["cells"]) cells.emplace_back(c[0], c[1], c[2]);
    const std::vector<int32_t> queue = start["queue"];
    const SplitMixDraws draws = Board().Draws();
    HexagonController* cell = FirstCell();
    ASSERT_NE(cell, nullptr);
    const Coords from{cell->i, cell->j};
    ButtonController* slot = ReachableSlot(from);
    ASSERT_NE(slot, nullptr);
    const Coords to{slot->i, slot->j};
    const size_t moves = Board().UndoDepth();
    // The game as the move leaves it, before its batch.
    auto arrived = [&] {
        EXPECT_TRUE(RunUntil([&] { return slot->gameObject().GetComponent<engine::Image>()->color().a == 0; }, 3));
        nlohmann::json state = Dump();
        state.erase("cursor");
        return state;
    };

    MoveCursorTo(from);
    Key("Return");
    EXPECT_EQ(Dump()["selected"], nlohmann::json({from.i, from.j}));
    MoveCursorTo(to);
    Key("Space");
    EXPECT_EQ(Board().UndoDepth(), moves + 1) << "one move made";
    EXPECT_EQ(Board().cells()(from.i, from.j), nullptr);
    ASSERT_EQ(Board().cells()(to.i, to.j), cell);
    EXPECT_EQ(Dump()["selected"], nullptr);
    const nlohmann::json byKeys = arrived();
    Settle();
    EXPECT_EQ(Cursor(), to) << "the cursor stays for the next move";

    // The same move by two taps from the same board leaves the same game.
    testing::ArrangeBoard(Board(), cells, queue);
    Board().UndoField(Board().Board(), draws);
    Settle();
    Tap(from.i, from.j);
    Tap(to.i, to.j);
    EXPECT_EQ(arrived(), byKeys);
}

TEST_F(Keyboard, TabWalksThePopUpsButtonsInOrderAndEnterClicks) {
    Key("p");
    Settle();
    ASSERT_EQ(Dump()["windows"], nlohmann::json({"pauseMenu"}));
    EXPECT_EQ(Focus(), "");
    const std::vector<std::string> order = {"ExitPauseMenu", "ShowSettings", "ShowResetRequest", "Home", "ExitPauseMenu"};
    for (const std::string& expected : order) {
        Key("Tab");
        EXPECT_EQ(Focus(), expected);
    }
    Key("Shift+Tab");
    EXPECT_EQ(Focus(), "Home") << "Shift+Tab goes back, round the end";
    Key("Up");
    EXPECT_EQ(Focus(), "ShowResetRequest");
    Key("Down");
    Key("Shift+Tab");
    Key("Shift+Tab");
    EXPECT_EQ(Focus(), "ShowSettings");
    Key("Return");
    Settle();
    EXPECT_EQ(Dump()["windows"], nlohmann::json({"settingsMenu"}));
    Key("Tab");
    EXPECT_EQ(Focus(), "MusicOn") << "the focus moves into the window in front";
}

// The switches are on hidden windows: a toast says what each key did.
TEST_F(Keyboard, MAndSTurnTheAudioOverThroughTheSwitchesAndSaySo) {
    ASSERT_TRUE(SoundManager::MusicOn());
    ASSERT_TRUE(SoundManager::SfxOn());
    Key("m");
    EXPECT_FALSE(SoundManager::MusicOn());
    EXPECT_TRUE(SoundManager::SfxOn());
    EXPECT_EQ(Dump()["toasts"], nlohmann::json{"Music: off"});
    Key("s");
    EXPECT_FALSE(SoundManager::SfxOn());
    EXPECT_EQ(Dump()["toasts"], (nlohmann::json{"Music: off", "Sound: off"}));
    Key("m");
    EXPECT_TRUE(SoundManager::MusicOn());
    EXPECT_EQ(Dump()["toasts"], (nlohmann::json{"Sound: off", "Music: on"}));
}

TEST_F(Keyboard, BonusKeysOpenTheirPopUpsOnlyFromTheBoard) {
    const HexagonController* cell = FirstCell();
    ASSERT_NE(cell, nullptr);
    const ButtonController* slot = ReachableSlot({cell->i, cell->j});
    ASSERT_NE(slot, nullptr);
    Tap(cell->i, cell->j);
    Tap(slot->i, slot->j);  // a move to undo
    Settle();
    struct Case {
        const char* key;
        const char* window;
    };
    for (const Case& c : {Case{"u", "undoBonus"}, Case{"h", "hammerBonus"}, Case{"P", "pauseMenu"}}) {
        Key(c.key);
        Settle();
        EXPECT_EQ(Dump()["windows"], nlohmann::json({c.window})) << c.key;
        Key("u");
        Settle();
        EXPECT_EQ(Dump()["windows"], nlohmann::json({c.window})) << "no second pop-up over " << c.window;
        Key("Escape");
        Settle();
        EXPECT_EQ(Dump()["windows"], nlohmann::json::array()) << "Escape closes " << c.window;
    }
}

// A window opened over the focused button takes the focus: Enter presses nothing under it (the
// back key's quit request over a focused field, the pause menu over a focused game-screen button).
TEST_F(Keyboard, EnterPressesNoButtonAWindowCovers) {
    struct Case {
        const char* name;
        const char* open;  // the key that opens the window
        State state;
        nlohmann::json windows;
    };
    const Case cases[] = {
        {"pause menu over the game screen", "p", State::PAUSED, {"pauseMenu"}},
        {"quit request over the main screen", "Escape", State::MAIN_MENU, {"quitRequest"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.state == State::MAIN_MENU) Click("Home");  // from the pause menu the case before left open
        Settle();
        Key("Tab");
        ASSERT_FALSE(Dump()["focus"].is_null());
        Key(c.open);
        Settle();
        EXPECT_TRUE(Dump()["focus"].is_null()) << "the window took the focus";
        for (const char* enter : {"Return", "Keypad Enter", "Space"}) Key(enter);
        Settle();
        EXPECT_EQ(GameManager::instance->stateMachine.CurrentState(), c.state);
        EXPECT_EQ(Dump()["windows"], c.windows);
    }
}

}  // namespace
}  // namespace tessellon
