#pragma once
// The counters of the rewarded-video flow, and the toast: a short message over the game for three
// seconds. Used only through its statics.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/math_types.h"

namespace tessellon {

class Global {
public:
    // What the video being shown pays: 0 a second chance, 2 a hundred coins, anything else nothing.
    static inline int32_t VideoType = -1;
    // Second chances bought with a video in this game, and how many a game may buy.
    static inline int32_t AdsNum = 0;
    static inline int32_t AdsTotalNum = 1;

    // A copy of the template "tips" on "Canvas", with str on the label of its first child (broken
    // between words into lines that fit the canvas), sized to the text, removed 3 seconds later. At
    // most maxShown are shown: the newest in the template's place, the others below it, newest
    // first, stackStep apart (more where a toast of several lines needs it, keeping stackGap
    // between them); a new one beyond that replaces the oldest.
    static void ShowMessageTips(const std::string& str);
    static constexpr size_t maxShown = 2;
    static constexpr float stackStep = 70;
    static constexpr float stackGap = 6;
    static constexpr engine::Vec2 padding{25, 15};  // around the text, on each side
    static constexpr float margin = 20;             // between a toast and the canvas's edge

    static void ResetStatics() {
        VideoType = -1;
        AdsNum = 0;
        AdsTotalNum = 1;
    }
};

}  // namespace tessellon
