#pragma once
// The statistics window: one field's figures at a time (a switch goes through the fields) and a
// chart of its last scores as bars, drawn anew whenever the window opens or the field changes.
#include <string>
#include <vector>

#include "engine/component.h"

namespace tessellon::engine {
class SceneObject;
class Text;
}  // namespace tessellon::engine

namespace tessellon {

struct FieldStatistics;
class GameManager;

class StatisticsView : public engine::Component {
public:
    struct Field {
        std::string shape;  // its key in the statistics
        std::string name;   // its name on the main screen (a message)
    };
    const GameManager* manager = nullptr;  // keeps the statistics shown
    std::vector<Field> fields;
    engine::Text* fieldCaption = nullptr;
    engine::Text* figures = nullptr;
    engine::Text* empty = nullptr;  // "No game on this field yet"
    std::vector<engine::SceneObject*> bars;  // the chart's pool, oldest score on the left
    float chartHeight = 200;

    void NextField();
    void Refresh();
    void OnEnable() override { Refresh(); }
    // The figures' text, as the window shows them.
    static std::string Figures(const FieldStatistics& f);

private:
    const FieldStatistics& Shown() const;
    size_t chosen_ = 0;
};

}  // namespace tessellon
