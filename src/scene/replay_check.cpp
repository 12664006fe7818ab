/*
 * Parses a replay file, sets up its field's starting board from the catalog and lets the replay
 * play itself out on it; a stage that fails ends the run with a line naming the path and the
 * cause.
 */
#include "scene/replay_check.h"

#include <optional>
#include <utility>
#include <variant>

#include "board/generate_field.h"
#include "engine/file_system.h"
#include "rules/board_rules.h"
#include "rules/board_state.h"
#include "rules/replay.h"
#include "scene/field_catalog.h"

namespace tessellon {

std::variant<Replay, std::string> ReplayCheck::Load(const std::string& path) {
    const engine::FileText file = engine::FileSystem::Read(path);
    if (!file) return "replay " + path + ": cannot read it (" + file.problem + ")";
    std::variant<Replay, Replay::Fault> parsed = Replay::Parse(file.text);
    if (const Replay::Fault* fault = std::get_if<Replay::Fault>(&parsed))
        return "replay " + path + ": refused at line " + std::to_string(fault->line) + ": " + fault->what;
    // get gives an lvalue here, so without the move the whole replay, actions included, would be
    // copied into the returned variant.
    return std::move(std::get<Replay>(parsed));
}

int ReplayCheck::Run(const std::string& path, std::ostream& out) {
    std::variant<Replay, std::string> loaded = Load(path);
    if (const std::string* refused = std::get_if<std::string>(&loaded)) {
        out << *refused << "\n";
        return 1;
    }
    const Replay& replay = std::get<Replay>(loaded);
    const Field catalog = FieldCatalog::Load();
    const FieldType* field = FieldCatalog::Find(catalog, replay.field);
    if (!field) {
        // The parse has succeeded by now and left no Fault to take a line from, so the 2 is fixed
        // in the text and must follow the replay format if the field's name moves.
        out << "replay " << path << ": refused at line 2: no field " << replay.field << "\n";
        return 1;
    }
    const BoardRules rules;
    const BoardState empty(GenerateField::ParseLayout(field->field, replay.field), field->cellsToSpawn, rules);
    // An empty optional means the replay held to its end; a Fault carries the line where it
    // parted.
    if (const std::optional<Replay::Fault> parted = replay.PlayOn(empty, field->cellsToSpawn)) {
        out << "replay " << path << ": parts at line " << parted->line << ": " << parted->what << "\n";
        return 1;
    }
    // The score printed is the recorded one, which stands for the score reached because PlayOn
    // found no difference.
    out << "replay " << path << ": reaches score " << replay.score << " and the recorded board on " << replay.field
        << " after " << replay.actions.size() << " actions\n";
    return 0;
}

}  // namespace tessellon
