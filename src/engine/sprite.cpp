#include "engine/sprite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/log.h"
#include "engine/png_file.h"

namespace tessellon::engine {
namespace {

constexpr float kSqrt3 = 1.7320508f;

// Signed distance (negative inside) of point p from a flat-topped regular hexagon of circumradius r.
float HexagonDistance(float px, float py, float r) {
    px = std::fabs(px);
    py = std::fabs(py);
    // Distance along the three edge normals: (0,1) top edge, (sqrt3/2, 1/2) slanted edge.
    float apothem = r * kSqrt3 / 2;
    float d1 = py - apothem;
    float d2 = (px * kSqrt3 / 2 + py * 0.5f) - apothem;
    return std::max(d1, d2);
}

float RoundedBoxDistance(float px, float py, float halfW, float halfH, float radius) {
    float qx = std::fabs(px) - halfW + radius, qy = std::fabs(py) - halfH + radius;
    float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

// Distance in pixels from the shape's edge, negative inside; centre-relative coordinates in pixels.
float ShapeDistance(SpriteShape shape, float x, float y, float half, float corner) {
    switch (shape) {
        case SpriteShape::Rectangle: return std::max(std::fabs(x), std::fabs(y)) - half;
        case SpriteShape::Hexagon: return HexagonDistance(x, y, half - corner * 1.1547f) - corner;
        case SpriteShape::RoundedRectangle: return RoundedBoxDistance(x, y, half, half, corner);
        case SpriteShape::Circle: return std::hypot(x, y) - half;
        case SpriteShape::Ring: return std::fabs(std::hypot(x, y) - half * 0.85f) - half * 0.12f;
        case SpriteShape::SoftGlow:
        case SpriteShape::Rays: return std::hypot(x, y) - half;
    }
    return 0;
}

const char* ShapeName(SpriteShape shape) {
    switch (shape) {
        case SpriteShape::Rectangle: return "rectangle";
        case SpriteShape::Hexagon: return "hexagon";
        case SpriteShape::RoundedRectangle: return "rounded-rectangle";
        case SpriteShape::Circle: return "circle";
        case SpriteShape::Ring: return "ring";
        case SpriteShape::SoftGlow: return "glow";
        case SpriteShape::Rays: return "rays";
    }
    return "shape";
}

std::map<SpriteShape, std::shared_ptr<Sprite>>& SharedSprites() {
    static std::map<SpriteShape, std::shared_ptr<Sprite>> shared;
    return shared;
}

// Opacity of the rays at a centre-relative point: beams with soft sides, fading towards the rim.
float RaysAlpha(float x, float y, float half) {
    constexpr int beams = 12;
    const float turn = std::atan2(y, x) * beams / (2 * 3.14159265f);
    const float across = std::fabs(turn - std::round(turn)) * 2;  // 0 on a beam's middle, 1 between
    const float beam = std::clamp((0.55f - across) / 0.25f, 0.f, 1.f);
    const float fade = std::clamp(1 - std::hypot(x, y) / half, 0.f, 1.f);
    return beam * fade;
}

// Writes a pixel and its mirror images in both axes.
void PutMirrored(SDL_Surface* s, int x, int y, uint8_t alpha) {
    for (const int py : {y, s->h - 1 - y})
        for (const int px : {x, s->w - 1 - x}) {
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + py * s->pitch + px * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = alpha;
        }
}

// Distance in pixels (negative inside) from a box of the given half sides whose corners are
// quarter ellipses of radii rx, ry; centre-relative coordinates in pixels. Along a corner the
// distance is the ellipse's implicit value over its gradient, exact where the radii are equal.
float EllipticBoxDistance(float px, float py, float halfW, float halfH, float rx, float ry) {
    const float qx = std::fabs(px) - (halfW - rx), qy = std::fabs(py) - (halfH - ry);
    if (qx <= 0 || qy <= 0) return std::max(std::fabs(px) - halfW, std::fabs(py) - halfH);
    const float u = qx / rx, v = qy / ry, r = std::hypot(u, v);
    return (r - 1) * r / std::hypot(u / rx, v / ry);
}

}  // namespace

Sprite::Sprite(std::string name, SDL_Surface* surface, SpriteShape shape)
    : name_(std::move(name)), surface_(surface), shape_(shape) {
    static uint64_t nextId = 1;
    id_ = nextId++;
}

Sprite::~Sprite() {
    if (surface_) SDL_FreeSurface(surface_);
}

// A shape's picture is painted when it is first needed: many are only drawn as fills or turned
// later (the start screen's rays fade in after its first frame), and none holds up the first frame.
std::shared_ptr<Sprite> Sprite::Shape(SpriteShape shape, int pixels, float cornerRadius) {
    if (pixels < 1) return nullptr;
    std::shared_ptr<Sprite> sprite(new Sprite(ShapeName(shape), nullptr, shape));
    sprite->plain_ = shape == SpriteShape::Rectangle;
    sprite->corner_ = cornerRadius;
    sprite->pixels_ = pixels;
    return sprite;
}

SDL_Surface* Sprite::surface() const {
    if (!surface_ && pixels_ > 0) surface_ = Paint();
    return surface_;
}

SDL_Surface* Sprite::Paint() const {
    const int pixels = pixels_;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pixels, pixels, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    const float half = pixels / 2.f - 1.f;
    const float corner = corner_ * pixels;
    // Every shape is mirrored in both axes: a quarter is computed and written to all four.
    const int quarter = (pixels + 1) / 2;
    for (int y = 0; y < quarter; ++y) {
        for (int x = 0; x < quarter; ++x) {
            float cx = x + 0.5f - pixels / 2.f, cy = y + 0.5f - pixels / 2.f;
            float d = ShapeDistance(shape_, cx, cy, half, corner);
            float alpha = shape_ == SpriteShape::SoftGlow ? std::pow(std::clamp(-d / half, 0.f, 1.f), 1.6f)
                          : shape_ == SpriteShape::Rays   ? RaysAlpha(cx, cy, half)
                                                          : std::clamp(0.5f - d, 0.f, 1.f);
            PutMirrored(s, x, y, static_cast<uint8_t>(std::lround(alpha * 255)));
        }
    }
    return s;
}

SDL_Surface* Sprite::PaintedAt(int w, int h) const {
    if (!paintedAtAnySize() || w < 1 || h < 1) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // The shape's own margin, as a fraction of its picture, and its corners' proportions.
    const float inset = 1 - 2.f / pixels_;
    const float halfW = w / 2.f * inset, halfH = h / 2.f * inset;
    const float rx = std::max(0.5f, corner_ * w), ry = std::max(0.5f, corner_ * h);
    for (int y = 0; y < (h + 1) / 2; ++y)
        for (int x = 0; x < (w + 1) / 2; ++x) {
            const float d = EllipticBoxDistance(x + 0.5f - w / 2.f, y + 0.5f - h / 2.f, halfW, halfH, rx, ry);
            PutMirrored(s, x, y, static_cast<uint8_t>(std::lround(std::clamp(0.5f - d, 0.f, 1.f) * 255)));
        }
    return s;
}

std::shared_ptr<Sprite> Sprite::FromPng(const std::string& path) {
    SDL_Surface* loaded = PngFile::Load(path);
    if (!loaded) {
        Log::Error("cannot load picture " + path + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return std::shared_ptr<Sprite>(new Sprite(path, s, SpriteShape::Rectangle));
}

std::shared_ptr<Sprite> Sprite::FromSurface(const std::string& name, SDL_Surface* picture) {
    SDL_Surface* s = picture ? SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (!s) return nullptr;
    return std::shared_ptr<Sprite>(new Sprite(name, s, SpriteShape::Rectangle));
}

std::shared_ptr<Sprite> Sprite::Shared(SpriteShape shape) {
    auto& shared = SharedSprites();
    auto& slot = shared[shape];
    // The rays are drawn large and turned, so their fine sides need more pixels.
    const int pixels = shape == SpriteShape::Rays ? 256 : 128;
    if (!slot) slot = Shape(shape, pixels, shape == SpriteShape::RoundedRectangle ? 0.18f : 0.08f);
    return slot;
}

void Sprite::ReleaseShared() { SharedSprites().clear(); }

bool Sprite::Contains(float u, float v) const {
    if (shape_ == SpriteShape::Rectangle || shape_ == SpriteShape::RoundedRectangle) return u >= 0 && u <= 1 && v >= 0 && v <= 1;
    float x = u - 0.5f, y = v - 0.5f;
    if (shape_ == SpriteShape::Hexagon) return HexagonDistance(x, y, 0.5f) <= 0;
    return std::hypot(x, y) <= 0.5f;
}

}  // namespace tessellon::engine
