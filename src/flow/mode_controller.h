#pragma once
// The field modes of the main screen: the list of fields, and the start of the first field of a
// chosen shape.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "flow/field_type.h"
#include "rules/daily_challenge.h"

namespace tessellon {

class ModeController : public engine::Component {
public:
    Field fields;
    static inline std::vector<FieldType> currentModefields;

    // These open a field with no controller at hand (the mode and daily buttons, the replay player,
    // the start-up's --daily), so they reach the game manager through GameManager::instance.
    // Starts the first field of this shape; a shape no field has does nothing.
    static void GetCurrentShape(Shape shape);
    // Opens the day's challenge: today's (UTC, read now) unless a day was asked for. Not before the
    // first game has been played.
    static void OpenDaily();
    static inline std::optional<CalendarDay> dailyDay;
    // Opens a replay's game on its field (by shape name), dealt from its seed; false when no mode
    // has that field.
    static bool OpenReplay(const std::string& shape, int32_t seed);  // --daily: the day every challenge opens on

    void OnStart() override;
    void OnDestroy() override;
    static void ResetStatics() { currentModefields.clear(); }

private:
    static void Start(const FieldType& field);
    static CalendarDay TodayUtc();
};

// On the main screen's Daily button: opens the day's challenge when tapped.
class DailyButton : public engine::Component {
public:
    void OnStart() override;
};

// On a mode button: starts its shape when tapped.
class ModeButton : public engine::Component {
public:
    Shape thisShape = Shape::Hexagon;
    void ChooseField();
    void OnStart() override;
};

}  // namespace tessellon
