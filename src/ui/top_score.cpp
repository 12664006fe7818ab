/*
 * Keeps the Text on its own object at the best score, from creation until destruction.
 */
#include "ui/top_score.h"

#include <string>

#include "engine/scene_object.h"
#include "engine/text.h"
#include "flow/game_data.h"

namespace tessellon {

void TopScore::OnCreate() {
    topScore = gameObject().GetComponent<engine::Text>();
    GameData::onScoresChanged.Add(this, &TopScore::OnValueChanged);
    // Writes the first value, after the lookup above; without it the label would wait for a score
    // change.
    OnValueChanged();
}

void TopScore::OnDestroy() { GameData::onScoresChanged.Remove(this, &TopScore::OnValueChanged); }

void TopScore::OnValueChanged() {
    if (topScore) topScore->SetText(std::to_string(GameData::TopScore()));
}

}  // namespace tessellon
