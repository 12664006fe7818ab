#pragma once
// Our own pictures: shapes painted in code (white with soft, anti-aliased edges, tinted when drawn)
// or PNG files. Pixels live in an SDL surface; the renderer makes its texture on first use.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;

namespace tessellon::engine {

// Rays: twelve soft beams from the centre, fading outwards (a backdrop that turns).
enum class SpriteShape { Rectangle, Hexagon, RoundedRectangle, Circle, Ring, SoftGlow, Rays };

class Sprite {
public:
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // A flat-topped hexagon with rounded corners; cornerRadius as a fraction of the size.
    static std::shared_ptr<Sprite> Shape(SpriteShape shape, int pixels, float cornerRadius = 0.08f);
    static std::shared_ptr<Sprite> FromPng(const std::string& path);
    // A copy of a picture in memory (a capture); nullptr when it cannot be converted.
    static std::shared_ptr<Sprite> FromSurface(const std::string& name, SDL_Surface* picture);
    // The process-wide copy of a shape at the default resolution.
    static std::shared_ptr<Sprite> Shared(SpriteShape shape);
    static void ReleaseShared();

    const std::string& name() const { return name_; }
    // Its pixels (a shape's painted on first use); nullptr when they cannot be had.
    SDL_Surface* surface() const;
    // Unique for the life of the process; the renderer keys its textures by it.
    uint64_t id() const { return id_; }
    // Whether a point in [0,1]^2 of the picture is inside its shape (for taps).
    bool Contains(float u, float v) const;
    // A rectangle drawn in code: it covers its rectangle evenly, so drawing it upright is a fill.
    bool plain() const { return plain_; }
    // A rounded rectangle drawn in code, painted anew at a pixel size (RGBA, the caller frees it):
    // panels are drawn many times larger than the picture, and stretching it would blur their edges
    // over several pixels. nullptr for any other picture, which is stretched instead.
    SDL_Surface* PaintedAt(int w, int h) const;
    // A shape drawn in code: white, its shape in its alpha alone.
    bool paintedInCode() const { return pixels_ > 0; }
    bool paintedAtAnySize() const { return shape_ == SpriteShape::RoundedRectangle && corner_ > 0; }

private:
    Sprite(std::string name, SDL_Surface* surface, SpriteShape shape);
    SDL_Surface* Paint() const;  // the shape's picture, pixels_ square
    std::string name_;
    mutable SDL_Surface* surface_ = nullptr;
    int pixels_ = 0;  // a shape's side in pixels; 0 for a picture given whole
    uint64_t id_;
    SpriteShape shape_;
    bool plain_ = false;
    float corner_ = 0;  // a shape's corner radius, as a fraction of its size
};

}  // namespace tessellon::engine
