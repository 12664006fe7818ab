/*
 * Draws one tree, or the whole screen scene, into a picture by handing OffscreenRenderer::Capture
 * an area, a pixel size and the running renderer's background.
 */
#include "engine/offscreen_camera.h"

#include <SDL.h>

#include "engine/offscreen_renderer.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace tessellon::engine {
namespace {
// Opaque black stands in when no Runtime is current.
Color Background() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->renderer().background : Color{0, 0, 0, 1};
}
}  // namespace

void PictureFree::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

Picture OffscreenCamera::Render() const {
    const Vec2 area = gameObject().rectSize();
    return OffscreenRenderer::Capture(&gameObject(), area, width, height, Background());
}

Picture OffscreenCamera::CaptureScreen() {
    // The canvas size serves as both area and pixel size, giving one pixel a unit.
    const Vec2 canvas = Scene::CanvasSize();
    return OffscreenRenderer::Capture(nullptr, canvas, static_cast<int>(canvas.x), static_cast<int>(canvas.y), Background());
}

bool OffscreenCamera::OffscreenOnly(const SceneObject& root) { return root.GetComponent<OffscreenCamera>() != nullptr; }

}  // namespace tessellon::engine
