#include "scene/replay_check.h"

#include <optional>
#include <variant>

#include "board/generate_field.h"
#include "engine/file_system.h"
#include "rules/board_rules.h"
#include "rules/board_state.h"
#include "rules/replay.h"
#include "scene/field_catalog.h"

namespace tessellon {

int ReplayCheck::Run(const std::string& path, std::ostream& out) {
    const engine::FileText file = engine::FileSystem::Read(path);
    if (!file) {
        out << "replay " << path << ": cannot read it (" << file.problem << ")\n";
        return 1;
    }
    const std::variant<Replay, Replay::Fault> parsed = Replay::Parse(file.text);
    if (const Replay::Fault* fault = std::get_if<Replay::Fault>(&parsed)) {
        out << "replay " << path << ": refused at line " << fault->line << ": " << fault->what << "\n";
        return 1;
    }
    const Replay& replay = std::get<Replay>(parsed);
    const Field catalog = FieldCatalog::Load();
    const FieldType* field = FieldCatalog::Find(catalog, replay.field);
    if (!field) {
        out << "replay " << path << ": refused at line 2: no field " << replay.field << "\n";
        return 1;
    }
    const BoardRules rules;
    const BoardState empty(GenerateField::ParseLayout(field->field, replay.field), field->cellsToSpawn, rules);
    if (const std::optional<Replay::Fault> parted = replay.PlayOn(empty, field->cellsToSpawn)) {
        out << "replay " << path << ": parts at line " << parted->line << ": " << parted->what << "\n";
        return 1;
    }
    out << "replay " << path << ": reaches score " << replay.score << " and the recorded board on " << replay.field
        << " after " << replay.actions.size() << " actions\n";
    return 0;
}

}  // namespace tessellon
