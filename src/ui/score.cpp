/*
 * Writes the current score into the Text on its own object, listening from creation to
 * destruction, so changes made while the label is disabled reach it too.
 */
#include "ui/score.h"

#include <string>

#include "engine/scene_object.h"
#include "engine/text.h"
#include "flow/game_data.h"

namespace tessellon {

void Score::OnCreate() { GameData::onScoresChanged.Add(this, &Score::OnScoresChanged); }
void Score::OnEnable() { OnScoresChanged(); }
void Score::OnDestroy() { GameData::onScoresChanged.Remove(this, &Score::OnScoresChanged); }

void Score::OnScoresChanged() {
    // Looked up on first use, then kept.
    if (!score) score = gameObject().GetComponent<engine::Text>();
    if (score) score->SetText(std::to_string(GameData::Score()));
}

}  // namespace tessellon
