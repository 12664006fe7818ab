/*
 * Opens games from a mode button, the daily challenge or a replay. Each way picks a field from the
 * one static list, sets the game manager's two counts through Start, then calls the set-up that
 * fits. The list is filled in OnStart and emptied in OnDestroy, so outside that span no field is
 * found and nothing opens.
 */
#include "flow/mode_controller.h"

#include <ctime>
#include <string>

#include "engine/button.h"
#include "engine/scene_object.h"
#include "engine/translations.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "flow/global.h"

namespace tessellon {

// Filled afresh at every start, so a second start (a reloaded scene) lists each field once.
void ModeController::OnStart() { currentModefields = fields.fields; }

void ModeController::OnDestroy() { ResetStatics(); }

void ModeController::GetCurrentShape(Shape shape) {
    for (const FieldType& field : currentModefields) {
        if (field.shape != shape) continue;
        Start(field);
        GameManager::instance->SetUpField(field);
        return;
    }
}

void ModeController::Start(const FieldType& field) {
    GameManager::instance->countToClear = field.cellsToSpawn;
    GameManager::instance->countToSpawn = field.cellsToSpawn;
}

void ModeController::OpenDaily() {
    // An empty list has no field to index, so this comes before the day is turned into an index.
    if (currentModefields.empty() || !GameManager::instance) return;
    if (GameData::tutorialProgress() == 0) {
        Global::ShowMessageTips(std::string(Tr("Play your first game to open the daily challenge")));
        return;
    }
    // A day that was asked for stays set, so later openings use it too.
    const CalendarDay day = dailyDay.value_or(TodayUtc());
    const FieldType& field =
        currentModefields[static_cast<size_t>(DailyChallenge::FieldIndex(day, static_cast<int>(currentModefields.size())))];
    Start(field);
    GameManager::instance->SetUpDaily(field, day);
}

bool ModeController::OpenReplay(const std::string& shape, int32_t seed) {
    for (const FieldType& field : currentModefields) {
        // The name must match exactly; with two fields of one shape the first is taken.
        if (ToString(field.shape) != shape) continue;
        Start(field);
        GameManager::instance->SetUpReplay(field, seed);
        return true;
    }
    return false;
}

// The calendar day of the clock now, in UTC.
CalendarDay ModeController::TodayUtc() {
    const std::time_t now = std::time(nullptr);
    // Whole days since 1970-01-01: 172799 seconds give 1, 172800 give 2.
    return CalendarDay::FromSerial(static_cast<int64_t>(now / 86400));
}

void DailyButton::OnStart() {
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->onClick.AddKeyed(this, [] { ModeController::OpenDaily(); });
}

void ModeButton::ChooseField() { ModeController::GetCurrentShape(thisShape); }

void ModeButton::OnStart() {
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->onClick.Add(this, &ModeButton::ChooseField);
}

}  // namespace tessellon
