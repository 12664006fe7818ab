/*
 * Each frame puts together a question (selected cell, slot, board snapshot) and redraws only when
 * it differs from the last one. Show plays the move on a copy of the board, outlines the group of
 * the first merge and labels the slot with the result of the last. asked_ holds the question even
 * when nothing is drawn, shown_ only a slot whose forecast is on display.
 */
#include "ui/forecast_view.h"

#include <string>

#include "board/board_snapshot.h"
#include "board/button_controller.h"
#include "board/game_controller.h"
#include "engine/input.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "engine/translations.h"
#include "ui/keyboard_controller.h"

namespace tessellon {

void ForecastView::OnUpdate() {
    const std::optional<Coords> selected = board ? board->Selected() : std::nullopt;
    engine::Input::FollowPointer(selected.has_value());
    const std::optional<Coords> cursor = keys ? keys->Cursor() : std::nullopt;
    // The keyboard's cursor wins over the pointer.
    const std::optional<Coords> slot = cursor ? cursor : PointedSlot();
    if (!selected || !slot) return Hide();
    // A selection exists only when board is set, so it can be dereferenced here.
    Asked asked{*selected, *slot, BoardSnapshot::Of(*board)};
    if (asked_ && *asked_ == asked) return;
    // Stored before Show, so a move that merges nothing is not worked out again every frame.
    asked_ = asked;
    Show(asked.board, asked.from, asked.to);
}

// The slot under the pointer, if it rests on one.
std::optional<Coords> ForecastView::PointedSlot() const {
    const std::optional<engine::Vec2> at = engine::Input::Hover();
    const engine::SceneObject* hit = at ? engine::Input::HitAt(*at) : nullptr;
    const ButtonController* slot = hit ? hit->GetComponent<ButtonController>() : nullptr;
    if (!slot) return std::nullopt;
    return Coords{slot->i, slot->j};
}

void ForecastView::Show(const BoardState& model, Coords from, Coords to) {
    for (engine::SceneObject* o : outlines) o->SetActive(false);
    if (made) made->SetActive(false);
    shown_.reset();
    // The previous forecast is already cleared, so returning here or at a move without a merge
    // leaves nothing shown.
    if (!model.Reach(from)[BoardIndex(to)]) return;
    BoardState after = model;
    const MergeChain chain = after.Travel(from, to).chain;
    if (!chain.Merged()) return;
    size_t next = 0;
    const MergeStep& first = chain.steps[0];
    for (int k = 0; k < kBoardMaxSlots && next < outlines.size(); ++k) {
        if (!first.group[k]) continue;
        const Coords c = BoardCoords(k);
        if (const ButtonController* slot = board->backField()(c.i, c.j)) {
            outlines[next]->SetPosition(slot->gameObject().position());
            outlines[next++]->SetActive(true);
        }
    }
    // In a chain making 5 and then 0, the outlines mark the cells that make the 5 while the label
    // announces the burst.
    const MergeStep& last = chain.steps.back();
    if (made && madeText) {
        if (last.made == 0) madeText->SetMessage(N_("burst!"));
        else madeText->SetText(std::to_string(last.made));
        made->SetPosition(board->backField()(to.i, to.j)->gameObject().position());
        made->SetActive(true);
    }
    shown_ = to;
}

void ForecastView::Hide() {
    // OnUpdate calls this every frame without a selection or slot; the test skips the work once
    // all is hidden.
    if (!asked_ && !shown_) return;
    asked_.reset();
    shown_.reset();
    for (engine::SceneObject* o : outlines) o->SetActive(false);
    if (made) made->SetActive(false);
}

void ForecastView::OnDisable() {
    engine::Input::FollowPointer(false);
    Hide();
}

}  // namespace tessellon
