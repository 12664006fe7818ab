#pragma once
// Draws the scene with SDL2: in a resizable, high-DPI window, or offscreen with the software renderer
// into a surface when headless. The game is laid out on a portrait canvas of 720 x 1280 units, y up,
// origin at the centre, scaled to the output and letterboxed.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/math_types.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace tessellon::engine {

class SceneObject;
class Sprite;
class Text;

struct DrawContext {
    Affine world;     // object space to canvas
    float alpha = 1;  // product of the group faders above
    Vec2 rectMin;     // the object's rectangle in its own space
    Vec2 rectSize;
};

class Renderer {
public:
    static constexpr float canvasWidth = 720;
    static constexpr float canvasHeight = 1280;

    // Headless: an offscreen surface of the given pixel size.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    // Windowed: a resizable window; nullptr (and a log line) when no display can be opened.
    static std::unique_ptr<Renderer> CreateWindow(const std::string& title, int width, int height);
    ~Renderer();

    Color background{0.07f, 0.08f, 0.11f, 1};
    void DrawFrame();  // draws the scene and presents it
    // Draws the scene once more and writes what it shows as a PNG.
    bool SavePng(const std::string& path);

    void DrawSprite(const Sprite* sprite, const DrawContext& context, Color tint);
    void DrawText(const Text& text, const DrawContext& context);

    // Pointer coordinates of the window (points, not pixels) to canvas units and back.
    Vec2 WindowToCanvas(Vec2 point) const;
    Vec2 CanvasToWindow(Vec2 canvas) const;
    float pixelsPerUnit() const { return scale_; }
    SDL_Renderer* sdl() const { return renderer_; }
    bool headless() const { return window_ == nullptr; }

    // Text measurement at a font size in canvas units.
    static float MeasureWidth(std::string_view text, float size, bool bold);
    static float LineHeight(float size, bool bold);
    static void ShutdownFonts();

private:
    Renderer() = default;
    void UpdateViewport();
    void DrawScene();
    void DrawObject(const SceneObject& object, const Affine& parent, float alpha);
    void DrawTexture(SDL_Texture* texture, Vec2 localMin, Vec2 localSize, const Affine& world, Color tint);
    // The sprite's texture, turned by a number of quarter turns counter-clockwise (0 to 3).
    SDL_Texture* TextureFor(const Sprite* sprite, int quarterTurns = 0);
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int64_t lastUsed = 0;
    };
    const TextTexture* TextTextureFor(std::string_view line, int pixelSize, bool bold);
    void TrimTextCache();
    // Offscreen, a sprite is drawn from a copy made at its size on screen and in its tint: the
    // software renderer blends an unscaled, unmodulated picture many times faster.
    bool DrawPrescaled(const Sprite* sprite, int quarterTurns, Vec2 localMin, Vec2 localSize, const Affine& world,
                       Color tint);
    struct ScaledKey {
        uint64_t sprite;
        int turns, w, h;
        uint32_t tint;  // RGBA bytes: the copy is tinted too, so it blends without modulation
        bool operator<(const ScaledKey& o) const {
            return std::tie(sprite, turns, w, h, tint) < std::tie(o.sprite, o.turns, o.w, o.h, o.tint);
        }
    };
    Vec2 CanvasToPixel(Vec2 p) const {
        return {(p.x + canvasWidth / 2) * scale_ + offset_.x, (canvasHeight / 2 - p.y) * scale_ + offset_.y};
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;  // headless only
    SDL_Texture* white_ = nullptr;   // 1x1 texture for plain rectangles
    float scale_ = 1;
    Vec2 offset_{};
    int outputW_ = 0, outputH_ = 0;

    struct TextKey {
        std::string text;
        int size;
        bool bold;
    };
    struct TextKeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.size != b.size) return a.size < b.size;
            if (a.bold != b.bold) return a.bold < b.bold;
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };
    struct TextKeyView {
        std::string_view text;
        int size;
        bool bold;
    };
    std::map<TextKey, TextTexture, TextKeyLess> textCache_;
    std::map<std::pair<uint64_t, int>, SDL_Texture*> spriteTextures_;
    std::map<ScaledKey, TextTexture> scaledTextures_;
};

}  // namespace tessellon::engine
