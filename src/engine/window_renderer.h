#pragma once
// The renderer of the game's window: resizable, high-DPI, drawn by the GPU or by SDL's software
// renderer straight into the window's pixels. Full screen is the window manager's full screen or,
// on a display without a window manager, the window covering its display by itself.
#include <memory>
#include <string>

#include "engine/renderer.h"

struct SDL_Window;

namespace tessellon::engine {

// Which renderer a window gets. Auto takes the GPU when the machine has one (a DRM render node), and
// otherwise SDL's software renderer drawing straight into the window, so that no software GL stack
// is ever loaded.
enum class RendererChoice { Auto, Software, Gpu };

class WindowRenderer : public Renderer {
public:
    static constexpr int minimumWidth = 360, minimumHeight = 640;  // window points
    // A resizable window; nullptr (and a log line) when no display can be opened.
    static std::unique_ptr<WindowRenderer> Create(const std::string& title, const WindowPlace& place,
                                                  RendererChoice choice = RendererChoice::Auto);
    static bool HasGpu();
    ~WindowRenderer() override;

    WindowPlace Place() const override;
    void SetFullscreen(bool on) override;
    void SetIcon(const std::string& pngPath) override;
    bool presentWaitsForDisplay() const override { return vsync_; }
    ScreenMetrics Screen() const override;
    int refreshRate() const override { return refresh_; }

private:
    WindowRenderer() = default;
    bool Open(const std::string& title, const WindowPlace& place, bool gpu);
    SDL_Surface* OutputSurface() override;
    float PixelsPerPoint() const override;

    // Full screen without a window manager: the window itself covers its display, and goes back
    // to where it was.
    void CoverDisplay(bool on);

    SDL_Window* window_ = nullptr;
    bool covering_ = false;   // full screen by CoverDisplay
    WindowPlace uncovered_;   // the window's place before it covered the display
    bool vsync_ = false;
    int refresh_ = 60;  // frames a second of the window's display
};

}  // namespace tessellon::engine
