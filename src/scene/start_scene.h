#pragma once
// Builds the scene "Start": the game's title over a flower of seven cells and turning rays, and the
// kept-alive "GameStart" with its "Mask", which covers the screen and brings the scene "Main".
namespace tessellon {

class StartScene {
public:
    static constexpr const char* name = "Start";
    static void Build();
    static void Register();
};

}  // namespace tessellon
