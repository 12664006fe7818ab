#pragma once
// Builds the scene "Main": the canvas, the board's holders and pools, the managers and their
// designer values.
namespace tessellon {

class MainScene {
public:
    static constexpr const char* name = "Main";
    static void Build();
    static void Register();
};

}  // namespace tessellon
