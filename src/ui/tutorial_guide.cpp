#include "ui/tutorial_guide.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "board/button_controller.h"
#include "board/game_controller.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "engine/translations.h"
#include "flow/game_manager.h"
#include "ui/ui_controller.h"

namespace tessellon {
namespace {
using engine::Vec2;

constexpr float edge = 10;         // a bubble keeps this far inside the window
constexpr float nearEnough = 320;  // how far a bubble may stand from its target to keep more clear

// The scripted move: the cell on (1, 1) goes to the empty slot (1, 4).
constexpr int fromI = 1, fromJ = 1, toI = 1, toJ = 4;

bool Shown(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }

Box Union(const Box& a, const Box& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)}, {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

// The object's rectangle on the canvas (upright objects).
Box BoxOf(const engine::SceneObject& o) {
    const engine::Vec3 at = o.position(), scale = o.lossyScale();
    const Vec2 size = o.rectSize();
    return Box::Around({at.x, at.y}, {size.x * scale.x, size.y * scale.y});
}

bool Clear(const Box& b, const Box& inside, const std::vector<Box>& keepClear) {
    if (!inside.Contains(b)) return false;
    return std::none_of(keepClear.begin(), keepClear.end(), [&](const Box& k) { return b.Overlaps(k); });
}

Box Grown(const Box& b, float by) { return {{b.min.x - by, b.min.y - by}, {b.max.x + by, b.max.y + by}}; }

// The distance between two rectangles (0 when they touch or overlap).
float Apart(const Box& a, const Box& b) {
    const float dx = std::max({0.f, a.min.x - b.max.x, b.min.x - a.max.x});
    const float dy = std::max({0.f, a.min.y - b.max.y, b.min.y - a.max.y});
    return std::hypot(dx, dy);
}

}  // namespace

const char* TutorialGuide::Text(Step step) {
    switch (step) {
        case Step::PickUp: return N_("Tap the ringed cell\nto pick it up");
        case Step::MoveThere: return N_("Now tap the glowing slot:\nthe cell travels there");
        case Step::Merged: return N_("Four equal cells that touch\nmerge into the next value");
        case Step::Queue: return N_("NEXT shows the cells\nthat come next");
        case Step::Batch: return N_("Move any cell: a move that\nmerges nothing brings them in");
        case Step::FullBoard: return N_("A full board ends the game:\nkeep room to move");
        case Step::Coins: return N_("Merges earn coins:\nthey buy Undo and Hammer");
        case Step::None: break;
    }
    return "";
}

namespace {
// The words of the hint in as few lines as fit within the width.
std::string Wrap(const std::vector<std::string>& words, float width) {
    std::string text, line;
    for (const std::string& word : words) {
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && engine::Renderer::MeasureWidth(longer, TutorialGuide::textSize, true) > width) {
            text += (text.empty() ? "" : "\n") + line;
            line = word;
        } else {
            line = longer;
        }
    }
    return text + (text.empty() ? "" : "\n") + line;
}

int Lines(const std::string& text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// The hint in that many lines (or fewer), as even as they come.
std::string InLines(const std::string& hint, int lines) {
    std::string flat = hint;
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    std::vector<std::string> words;
    for (size_t at = 0; at < flat.size();) {
        const size_t end = std::min(flat.find(' ', at), flat.size());
        if (end > at) words.push_back(flat.substr(at, end - at));
        at = end + 1;
    }
    const float whole = engine::Renderer::MeasureWidth(flat, TutorialGuide::textSize, true);
    for (float width = whole / static_cast<float>(lines);; width += 8) {
        std::string text = Wrap(words, width);
        if (Lines(text) <= lines) return text;
    }
}

TutorialGuide::Arrangement Arranged(std::string text, bool withButton, bool below) {
    using G = TutorialGuide;
    const Vec2 t{engine::Renderer::MeasureWidth(text, G::textSize, true),
                 static_cast<float>(Lines(text)) * engine::Renderer::LineHeight(G::textSize, true)};
    Vec2 size{t.x + 2 * G::padding, t.y + 2 * G::padding};
    if (withButton && below)
        size = {std::max(t.x, G::button.x) + 2 * G::padding, t.y + G::buttonGap + G::button.y + 2 * G::padding};
    else if (withButton)
        size = {t.x + G::buttonGap + G::button.x + 2 * G::padding, std::max(t.y, G::button.y) + 2 * G::padding};
    return {std::move(text), t, withButton && below, size};
}

// The first of the places, nearest first, inside and overlapping nothing to avoid.
std::optional<Box> FirstClear(Vec2 size, const Box& target, const Box& inside, const std::vector<Box>& avoid) {
    const auto clampX = [&](float x) {
        return std::clamp(x, inside.min.x + size.x / 2, std::max(inside.min.x + size.x / 2, inside.max.x - size.x / 2));
    };
    const auto clampY = [&](float y) {
        return std::clamp(y, inside.min.y + size.y / 2, std::max(inside.min.y + size.y / 2, inside.max.y - size.y / 2));
    };
    const Vec2 c = target.centre();
    const Vec2 beside[] = {{clampX(c.x), target.min.y - TutorialGuide::gap - size.y / 2},
                           {clampX(c.x), target.max.y + TutorialGuide::gap + size.y / 2},
                           {target.max.x + TutorialGuide::gap + size.x / 2, clampY(c.y)},
                           {target.min.x - TutorialGuide::gap - size.x / 2, clampY(c.y)}};
    for (Vec2 at : beside)
        if (Clear(Box::Around(at, size), inside, avoid)) return Box::Around(at, size);
    // Any free place, the nearest to the target first: rows across the window, each at the target's
    // column and at both edges.
    std::optional<Box> best;
    float bestDistance = 0;
    for (float y = inside.max.y - size.y / 2; y >= inside.min.y + size.y / 2; y -= 8)
        for (float x : {clampX(c.x), clampX(inside.min.x), clampX(inside.max.x)}) {
            const Box b = Box::Around({x, y}, size);
            const float distance = (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y);
            if ((!best || distance < bestDistance) && Clear(b, inside, avoid)) {
                best = b;
                bestDistance = distance;
            }
        }
    return best;
}
}  // namespace

std::vector<TutorialGuide::Arrangement> TutorialGuide::Arrangements(const std::string& hint, bool withButton) {
    std::vector<Arrangement> ways;
    for (int lines = 2; lines <= 4; ++lines) {
        const std::string text = lines == 2 ? hint : InLines(hint, lines);
        ways.push_back(Arranged(text, withButton, false));
        if (withButton) ways.push_back(Arranged(text, withButton, true));
    }
    return ways;
}

std::optional<Box> TutorialGuide::Place(Vec2 size, const Box& target, const Box& canvas, const std::vector<Box>& avoid) {
    const Box inside{{canvas.min.x + edge, canvas.min.y + edge}, {canvas.max.x - edge, canvas.max.y - edge}};
    return FirstClear(size, target, inside, avoid);
}

const HintBubble* TutorialGuide::ShownBubble() const {
    switch (step_) {
        case Step::PickUp: return &pickUp;
        case Step::MoveThere: return &moveThere;
        case Step::None: return nullptr;
        default: return &info;
    }
}

void TutorialGuide::Next() {
    switch (step_) {
        case Step::Merged: Enter(Step::Queue); break;
        case Step::Queue: Enter(Step::Batch); break;
        case Step::FullBoard: Enter(Step::Coins); break;
        case Step::Coins: Enter(Step::None); break;
        default: break;  // the other hints go when the player has done what they say
    }
}

// What the game says the guide shows now. In the Batch step it also follows the board: the
// player's move, then the batch it brings.
TutorialGuide::Step TutorialGuide::Observe() {
    if (!manager || !board || !ui) return Step::None;
    const State state = manager->stateMachine.CurrentState();
    if (state == State::TUTORIAL) return Shown(ui->tutorial_2) ? Step::MoveThere : Step::PickUp;
    const bool playing = state == State::IN_GAME || state == State::PLAY;
    if (step_ == Step::PickUp || step_ == Step::MoveThere) return playing ? Step::Merged : Step::None;
    const bool onGameScreen = playing || state == State::PAUSED || state == State::SHOP;
    if (!onGameScreen) return Step::None;
    if (step_ == Step::Batch) {
        // A move the player makes, then the batch it brings, and the board at rest again.
        if (board->isMoving()) sawMove_ = true;
        if (sawMove_ && board->isSpawning()) batchStarted_ = true;
        if (!board->isMoving() && !board->isCombining() && !board->isSpawning()) {
            if (batchStarted_) return Step::FullBoard;
            sawMove_ = false;  // that move merged: no batch came yet
        }
    }
    return step_;
}

void TutorialGuide::OnUpdate() {
    const Step now = Observe();
    if (now != step_) {
        Enter(now);
        return;
    }
    if (step_ == Step::None) return;
    const Vec2 canvas = engine::Scene::CanvasSize();
    const Box laidBoard = layout ? layout->Places().board : Box{};
    if (canvas.x != laidCanvas_.x || canvas.y != laidCanvas_.y || laidBoard.min.x != laidBoard_.min.x ||
        laidBoard.min.y != laidBoard_.min.y || engine::Translations::generation() != laidLanguage_)
        Lay();
}

void TutorialGuide::Enter(Step step) {
    step_ = step;
    sawMove_ = batchStarted_ = false;
    if (info.box) info.box->SetActive(step >= Step::Merged);
    for (const HintBubble* bubble : {&pickUp, &moveThere, &info})
        if (bubble->line) bubble->line->SetActive(false);
    Lay();
}

Box TutorialGuide::SlotBox(int i, int j) const {
    if (!board || !board->backField().Inside(i, j) || !board->backField()(i, j)) return {};
    return BoxOf(board->backField()(i, j)->gameObject());
}

Box TutorialGuide::Named(const char* name) const {
    engine::SceneObject* scope = ui ? ui->inGameButtons : nullptr;
    engine::SceneObject* o = scope ? scope->FindInChildren(name) : nullptr;
    return o ? BoxOf(*o) : Box{};
}

// The step's target and what its bubble keeps clear, then the bubble beside them.
void TutorialGuide::Lay() {
    laidCanvas_ = engine::Scene::CanvasSize();
    laidLanguage_ = engine::Translations::generation();
    laidBoard_ = layout ? layout->Places().board : Box{};
    keepClear_ = {ScreenLayout::BannerRoom()};
    ratherClear_ = {laidBoard_};
    if (layout)
        for (const Box& piece : layout->Pieces()) ratherClear_.push_back(piece);
    const Box from = SlotBox(fromI, fromJ), to = SlotBox(toI, toJ);
    engine::SceneObject* panel = engine::Scene::Find("QueuePanel");
    Box queue = panel ? BoxOf(*panel) : Box{};
    queue.max.y += 88;  // its caption
    switch (step_) {
        case Step::PickUp:
        case Step::MoveThere:
            target_ = step_ == Step::PickUp ? from : to;
            keepClear_.push_back(from);
            // The slot and the cells around it, which the move makes a group of.
            keepClear_.push_back(Grown(to, to.size().x));
            if (fromRing) {
                fromRing->SetPosition({from.centre().x, from.centre().y, 0});
                fromRing->SetSizeDelta({from.size().x * 1.35f, from.size().x * 1.35f});
            }
            break;
        case Step::Merged:
            target_ = to;
            keepClear_.push_back(Grown(to, to.size().x));
            break;
        case Step::Queue: target_ = queue; break;
        case Step::Batch:
            target_ = queue;
            keepClear_.push_back(laidBoard_);  // the player moves a cell now
            break;
        case Step::FullBoard: target_ = laidBoard_; break;
        case Step::Coins:
            target_ = Union(Named("ShowUndoBonus"), Named("ShowHammerBonus"));
            keepClear_.push_back(Named("ShowShop"));
            break;
        case Step::None: return;
    }
    Show(step_ == Step::PickUp ? pickUp : step_ == Step::MoveThere ? moveThere : info);
}

// The first way to show the hint that leaves the rest of the board clear too; failing that, the
// first that keeps clear only what must stay clear.
void TutorialGuide::Show(HintBubble& bubble) {
    if (!bubble.box || !bubble.text) return;
    const bool withButton = bubble.next && step_ != Step::Batch;
    if (bubble.next) bubble.next->SetActive(withButton);
    // Everything kept clear; then the board but not the counters; then only what must be.
    std::vector<Box> avoid = keepClear_;
    avoid.push_back(target_);
    std::vector<Box> avoidBoard = avoid, avoidAll = avoid;
    if (!ratherClear_.empty()) avoidBoard.push_back(ratherClear_.front());
    avoidAll.insert(avoidAll.end(), ratherClear_.begin(), ratherClear_.end());
    const std::vector<Arrangement> ways = Arrangements(std::string(Tr(Text(step_))), withButton);
    const Arrangement* way = &ways.front();
    // A window too small for any: under the target, as near as it comes.
    Box at = Box::Around({target_.centre().x, target_.min.y - gap - way->size.y / 2}, way->size);
    bool placed = false;
    // A bubble clear of more is worth it only near its target; one that must cover cells stands
    // right beside what it points at.
    const std::pair<const std::vector<Box>*, float> tiers[] = {{&avoidAll, nearEnough}, {&avoidBoard, nearEnough}, {&avoid, 1e9f}};
    for (const auto& [avoiding, farthest] : tiers)
        for (const Arrangement& w : ways) {
            if (placed) break;
            const std::optional<Box> free = Place(w.size, target_, ScreenLayout::Canvas(), *avoiding);
            if (free && Apart(*free, target_) <= farthest) {
                way = &w;
                at = *free;
                placed = true;
            }
        }
    bubble.text->SetText(way->text);
    bubble.box->SetSizeDelta(way->size);
    bubble.box->SetAnchoredPosition(at.centre());
    bubble.text->gameObject().SetSizeDelta(way->textSize);
    Connect(bubble, at);
    if (!withButton) {
        bubble.text->gameObject().SetAnchoredPosition({0, 0});
        return;
    }
    const Vec2 half{way->size.x / 2 - padding, way->size.y / 2 - padding};
    bubble.text->gameObject().SetAnchoredPosition(way->buttonBelow ? Vec2{0, half.y - way->textSize.y / 2}
                                                                   : Vec2{-half.x + way->textSize.x / 2, 0});
    bubble.next->SetAnchoredPosition(way->buttonBelow ? Vec2{0, -half.y + button.y / 2} : Vec2{half.x - button.x / 2, 0});
    if (engine::Text* caption = bubble.next->GetComponentInChildren<engine::Text>())
        caption->SetMessage(step_ == Step::Coins ? N_("Got it") : N_("Next"));
}

// A line from the bubble's edge to the target's, when the bubble could not stand right beside it.
void TutorialGuide::Connect(const HintBubble& bubble, const Box& at) const {
    if (!bubble.line) return;
    const Vec2 c = at.centre(), t = target_.centre();
    const Vec2 start{std::clamp(t.x, at.min.x, at.max.x), std::clamp(t.y, at.min.y, at.max.y)};
    const Vec2 end{std::clamp(c.x, target_.min.x, target_.max.x), std::clamp(c.y, target_.min.y, target_.max.y)};
    const float length = std::hypot(end.x - start.x, end.y - start.y);
    bubble.line->SetActive(length > 3 * gap);
    if (length <= 3 * gap) return;
    bubble.line->SetSizeDelta({4, length});
    bubble.line->SetPosition({start.x, start.y, 0});
    bubble.line->SetEulerAngles({0, 0, std::atan2(end.y - start.y, end.x - start.x) * 180.f / 3.14159265f - 90.f});
}

}  // namespace tessellon
