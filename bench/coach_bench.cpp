// The coach's speed and steadiness as a hint: positions taken along seeded games on the largest
// field (Hourglass, 73 slots, batches of four), one core. For each, the time of an answer at the
// default budget, and whether the same coach at ten times the budget picks the same move.
//
//   coach_bench [--positions N] [--budget MS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "board/generate_field.h"
#include "rules/split_mix_draws.h"
#include "scene/field_catalog.h"
#include "solver/coach.h"
#include "solver/greedy_policy.h"

namespace tessellon {
namespace {

// Every seventh position of greedy games, from the first batch to a full board.
std::vector<BoardState> Positions(const FieldType& field, const BoardRules& rules, int count) {
    std::vector<BoardState> positions;
    GreedyPolicy greedy;
    const Grid<int> layout = GenerateField::ParseLayout(field.field, field.name);
    for (uint64_t game = 1; static_cast<int>(positions.size()) < count; ++game) {
        SplitMixDraws draws(game);
        BoardState board(layout, field.cellsToSpawn, rules);
        board.DrawQueue(draws);
        board.PlaceBatch(draws);
        for (int move = 0; !board.Full() && static_cast<int>(positions.size()) < count; ++move) {
            if (move % 7 == 3) positions.push_back(board);
            const std::optional<BoardMove> m = greedy.Choose(board, draws);
            if (!m) break;
            board.Move(m->from, m->to, draws);
        }
    }
    return positions;
}

}  // namespace
}  // namespace tessellon

int main(int argc, char** argv) {
    using namespace tessellon;
    int count = 120, budget = 50;
    for (int k = 1; k + 1 < argc; k += 2) {
        if (!std::strcmp(argv[k], "--positions")) count = std::max(1, std::atoi(argv[k + 1]));
        if (!std::strcmp(argv[k], "--budget")) budget = std::max(1, std::atoi(argv[k + 1]));
    }
    const Field catalog = FieldCatalog::Load();
    const auto field = std::max_element(catalog.fields.begin(), catalog.fields.end(), [](const FieldType& a, const FieldType& b) {
        return GenerateField::CountSlots(GenerateField::ParseLayout(a.field, a.name)) <
               GenerateField::CountSlots(GenerateField::ParseLayout(b.field, b.name));
    });
    const BoardRules rules;
    const std::vector<BoardState> positions = Positions(*field, rules, count);
    const Coach coach(budget), deeper(budget * 10);
    std::vector<double> ms;
    int agree = 0;
    for (const BoardState& board : positions) {
        const auto start = std::chrono::steady_clock::now();
        const std::optional<Coach::Advice> advice = coach.Advise(board);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        const std::optional<Coach::Advice> better = deeper.Advise(board);
        agree += advice && better && advice->move == better->move;
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))]; };
    std::printf("coach on %s (%d slots), %zu positions, budget %d ms: answer p50 %.1f ms, p99 %.1f ms, max %.1f ms; "
                "the same move as at %d ms in %d of %zu (%.0f %%)\n",
                field->name.c_str(), GenerateField::CountSlots(GenerateField::ParseLayout(field->field, field->name)),
                positions.size(), budget, at(0.5), at(0.99), ms.back(), budget * 10, agree, positions.size(),
                100.0 * agree / static_cast<double>(positions.size()));
    return 0;
}
