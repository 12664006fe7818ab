/*
 * Runs SDL's software renderer on a memory surface that this class owns. Create makes the surface
 * and attaches a renderer to it; Capture does that for a single picture and discards both
 * afterwards.
 */
#include "engine/offscreen_renderer.h"

#include <SDL.h>

#include "engine/log.h"

namespace tessellon::engine {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height) {
    std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
    r->target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!r->target_) {
        Log::Error(std::string("cannot create the offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    // If this fails, r goes out of scope and its destructor frees the surface.
    if (!r->Attach(SDL_CreateSoftwareRenderer(r->target_), r->target_->format->format)) return nullptr;
    return r;
}

OffscreenRenderer::~OffscreenRenderer() {
    // Release comes before the surface is freed, because the software renderer draws into it.
    Release();
    if (target_) SDL_FreeSurface(target_);
}

WindowPlace OffscreenRenderer::Place() const {
    Unsupported("a window's place");
    return {};
}

void OffscreenRenderer::SetFullscreen(bool /*on*/) { Unsupported("full screen"); }

void OffscreenRenderer::SetIcon(const std::string& /*pngPath*/) { Unsupported("a window icon"); }

Picture OffscreenRenderer::Capture(const SceneObject* alone, Vec2 area, int width, int height, Color background) {
    std::unique_ptr<OffscreenRenderer> r = Create(width, height);
    if (!r) return nullptr;
    r->background = background;
    return r->ReadRgb(alone, area);
}

}  // namespace tessellon::engine
