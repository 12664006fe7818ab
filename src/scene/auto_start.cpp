/*
 * Hands field to GameManager on start; its instance must already exist.
 */
#include "scene/auto_start.h"

#include "flow/game_manager.h"

namespace tessellon {

void AutoStart::OnStart() { GameManager::instance->SetUpField(field); }

}  // namespace tessellon
