#include "flow/mode_controller.h"

#include "engine/button.h"
#include "engine/scene_object.h"
#include "flow/game_manager.h"

namespace tessellon {

// Filled afresh at every start, so a second start (a reloaded scene) lists each field once.
void ModeController::OnStart() { currentModefields = fields.fields; }

void ModeController::OnDestroy() { ResetStatics(); }

void ModeController::GetCurrentShape(Shape shape) {
    for (const FieldType& field : currentModefields) {
        if (field.shape != shape) continue;
        GameManager::instance->countToClear = field.cellsToSpawn;
        GameManager::instance->countToSpawn = field.cellsToSpawn;
        GameManager::instance->SetUpField(field);
        return;
    }
}

void ModeButton::ChooseField() { ModeController::GetCurrentShape(thisShape); }

void ModeButton::OnStart() {
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->onClick.Add(this, &ModeButton::ChooseField);
}

}  // namespace tessellon
