/*
 * Fills the statistics window from the manager's statistics for the chosen field. NextField moves
 * the choice and Refresh redraws caption, figures and bars, both reading through Shown, which
 * yields blank figures when there is no manager, statistics or field.
 */
#include "ui/statistics_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"
#include "engine/text.h"
#include "engine/translations.h"
#include "flow/game_manager.h"
#include "flow/mode_controller.h"
#include "flow/statistics.h"

namespace tessellon {

std::string StatisticsView::Figures(const FieldStatistics& f) {
    // Rounded to whole minutes before the split, so the minutes stay below 60: 5400 seconds give
    // 90, shown as 1 h 30 min.
    const long minutes = std::lround(f.seconds / 60);
    const std::string time = engine::Translations::Format(Tr("{0} h {1} min"), {std::to_string(minutes / 60),
                                                                                 std::to_string(minutes % 60)});
    return engine::Translations::Format(
        Tr("Games: {0}\nBest: {1}   Median: {2}\nHighest value: {3}\nMerges: {4}   Bursts: {5}\n"
           "Continuations: {6}\nTime played: {7}"),
        {std::to_string(f.games), std::to_string(f.best), std::to_string(f.Median()), std::to_string(f.highest),
         std::to_string(f.merges), std::to_string(f.explosions), std::to_string(f.continuations), time});
}

const FieldStatistics& StatisticsView::Shown() const {
    // Static because a reference to it is returned.
    static const FieldStatistics none;
    const Statistics* stats = manager ? manager->statistics.get() : nullptr;
    if (!stats || fields.empty()) return none;
    return stats->Of(fields[chosen_].shape);
}

void StatisticsView::NextField() {
    // Wraps round: with three fields, 2 goes to 0. The check avoids a modulo by zero.
    if (!fields.empty()) chosen_ = (chosen_ + 1) % fields.size();
    Refresh();
}

void StatisticsView::Refresh() {
    // Filled once; a list already set is kept, and chosen_ stays a valid index.
    if (fields.empty())
        for (const FieldType& field : ModeController::currentModefields) fields.push_back({ToString(field.shape), field.name});
    const std::string name = fields.empty() ? std::string() : fields[chosen_].name;
    if (fieldCaption)
        fieldCaption->Compose([name] { return engine::Translations::Format(Tr("Field: {0}"), {Tr(name)}); });
    const FieldStatistics& f = Shown();
    // Asks Shown again on each run instead of holding on to f.
    if (figures) figures->Compose([this] { return Figures(Shown()); });
    if (empty) empty->gameObject().SetActive(f.scores.empty());
    // The last scores, the highest of them as tall as the chart.
    const size_t shown = std::min(f.scores.size(), bars.size());
    // The newest scores, as many as there are bars; older ones are left out.
    const auto last = f.scores.end() - static_cast<std::ptrdiff_t>(shown);
    // At least 1, so that scores of 0 cause no division by zero below.
    const int32_t top = shown ? std::max(1, *std::max_element(last, f.scores.end())) : 1;
    for (size_t k = 0; k < bars.size(); ++k) {
        engine::SceneObject& bar = *bars[k];
        bar.SetActive(k < shown);
        if (k >= shown) continue;
        // With a chart height of 200 and a top of 400, a score of 100 gives 50; a score of 2 gives
        // 1, raised to 3 to stay visible.
        const float height = std::max(3.f, chartHeight * static_cast<float>(last[static_cast<std::ptrdiff_t>(k)]) / top);
        bar.SetSizeDelta({bar.sizeDelta().x, height});
    }
}

}  // namespace tessellon
