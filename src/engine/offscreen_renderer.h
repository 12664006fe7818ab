#pragma once
// The headless renderer: SDL's software renderer drawing into a surface of a fixed pixel size, one
// pixel a canvas unit at 720 x 1280. It has no window: its place is the default one, and making it
// full screen or giving it an icon logs a warning.
#include <memory>
#include <string>

#include "engine/picture.h"
#include "engine/renderer.h"

namespace tessellon::engine {

class OffscreenRenderer : public Renderer {
public:
    // nullptr (and a log line) when the surface cannot be made.
    static std::unique_ptr<OffscreenRenderer> Create(int width, int height);
    ~OffscreenRenderer() override;
    // A picture of width x height pixels drawn by a renderer of its own: the tree `alone` (its `area`
    // of canvas units around its origin filling the picture) or, without one, the screen's scene.
    // 24-bit RGB; empty (and a log line) when it cannot be drawn.
    static Picture Capture(const SceneObject* alone, Vec2 area, int width, int height, Color background);

    WindowPlace Place() const override;
    void SetFullscreen(bool on) override;
    void SetIcon(const std::string& pngPath) override;
    bool presentWaitsForDisplay() const override { return false; }
    ScreenMetrics Screen() const override { return {1080, 1920, 480}; }
    int refreshRate() const override { return 60; }

private:
    OffscreenRenderer() = default;
    SDL_Surface* OutputSurface() override { return target_; }
    float PixelsPerPoint() const override { return 1; }

    SDL_Surface* target_ = nullptr;
};

}  // namespace tessellon::engine
