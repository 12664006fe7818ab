#pragma once
// The first game's guide: short hints in bubbles beside what they point at, on the game's own board.
// The scripted move comes first (pick the ringed cell up, move it to the glowing slot: the first
// two overlays of the screen controller); once it has merged, the game goes on as an ordinary game
// and the guide shows what merged, the queue, a move that merges nothing bringing the queue in (the
// player makes one), the end of a game on a full board, and the coins with the bonuses they buy.
// Each bubble is sized to its text and put beside its target, inside the window, clear of the
// banner and of the cells it points at, and clear of the rest of the board where it can be (in
// fewer lines, or more when a narrower bubble finds room); it follows the window when its shape
// changes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "ui/screen_layout.h"

namespace tessellon::engine {
class SceneObject;
class Text;
}  // namespace tessellon::engine

namespace tessellon {

class GameController;
class GameManager;
class UIController;

// A hint's panel, its text and, for the hints the player reads and goes on from, its button.
struct HintBubble {
    engine::SceneObject* box = nullptr;
    engine::Text* text = nullptr;
    engine::SceneObject* next = nullptr;  // none: the bubble goes when the player has done it
    engine::SceneObject* line = nullptr;  // from the bubble to its target, when they are apart
};

class TutorialGuide : public engine::Component {
public:
    enum class Step { None, PickUp, MoveThere, Merged, Queue, Batch, FullBoard, Coins };
    static constexpr float padding = 22;    // between the text and the bubble's edge
    static constexpr engine::Vec2 button{170, 56};
    static constexpr float buttonGap = 18;  // between the text and the button
    static constexpr float gap = 12;        // between the bubble and its target
    static constexpr float textSize = 28;

    // The hint of a step in English, the message of the catalogue, in its two lines (split at '\n').
    static const char* Text(Step step);
    // How a bubble shows a hint: its lines, the button on the right of the text or under it, and
    // the sizes that makes (units).
    struct Arrangement {
        std::string text;
        engine::Vec2 textSize;
        bool buttonBelow = false;
        engine::Vec2 size;
    };
    // The ways to show a hint, widest first: in two lines, then in three and four; with a button,
    // each with the button on the right and then under the text.
    static std::vector<Arrangement> Arrangements(const std::string& hint, bool withButton);
    // A free place for a bubble of that size: inside the canvas and overlapping nothing to avoid;
    // beside the target (below, above, right, left, in that order) when that works, else the free
    // place nearest the target; none when there is none.
    static std::optional<Box> Place(engine::Vec2 size, const Box& target, const Box& canvas, const std::vector<Box>& avoid);

    // Designer values.
    UIController* ui = nullptr;          // its tutorial_1 and tutorial_2 are the first two bubbles' overlays
    GameController* board = nullptr;
    const GameManager* manager = nullptr;  // whose state says which hint shows
    const ScreenLayout* layout = nullptr;
    HintBubble pickUp, moveThere, info;  // info serves every hint after the scripted move
    engine::SceneObject* fromRing = nullptr;  // the ring on the cell to pick up

    Step step() const { return step_; }
    // The shown bubble, its target and what it keeps clear (the last laid out).
    const HintBubble* ShownBubble() const;
    const Box& Target() const { return target_; }
    const std::vector<Box>& KeptClear() const { return keepClear_; }
    // The rest of the board, then the game screen's counters and buttons: clear where it can be.
    const std::vector<Box>& RatherClear() const { return ratherClear_; }
    // The player read the hint: the next one (the button's click).
    void Next();

    void OnUpdate() override;

private:
    Step Observe();
    void Enter(Step step);
    void Lay();
    void Show(HintBubble& bubble);
    void Connect(const HintBubble& bubble, const Box& at) const;
    Box SlotBox(int i, int j) const;
    Box Named(const char* name) const;

    Step step_ = Step::None;
    bool sawMove_ = false;       // the Batch step saw the player's move
    bool batchStarted_ = false;  // and then the board placing the queue
    engine::Vec2 laidCanvas_{};
    Box laidBoard_{};
    uint64_t laidLanguage_ = 0;  // the language generation the bubble was laid out in
    Box target_{};
    std::vector<Box> keepClear_;
    std::vector<Box> ratherClear_;
};

}  // namespace tessellon
