/*
 * Writes the balance into the label on its own object, once at creation and again at each of two
 * static events.
 */
#include "ui/coins.h"

#include <string>

#include "engine/scene_object.h"
#include "engine/text.h"
#include "flow/ads_manager.h"
#include "flow/game_data.h"

namespace tessellon {

void Coins::OnCreate() {
    coins = gameObject().GetComponent<engine::Text>();
    // The events report only later changes, so the starting balance is written here.
    OnCoinsChanged();
    GameData::OnCoinsChange.Add(this, &Coins::OnCoinsChanged);
    ADSManager::OnCoinsRewarded.Add(this, &Coins::OnCoinsChanged);
}

void Coins::OnDestroy() {
    GameData::OnCoinsChange.Remove(this, &Coins::OnCoinsChanged);
    ADSManager::OnCoinsRewarded.Remove(this, &Coins::OnCoinsChanged);
}

void Coins::OnCoinsChanged() {
    if (coins) coins->SetText(std::to_string(GameData::coins()));
}

}  // namespace tessellon
