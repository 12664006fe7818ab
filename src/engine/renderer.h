#pragma once
// What the game draws with: the scene drawn by SDL2 into an output, the window's (WindowRenderer) or an
// offscreen surface's (OffscreenRenderer). The game is laid out on a canvas in units, y up, origin at
// the centre: a portrait box of 720 x 1280 units fitted into the output, the canvas widened or
// heightened from it to the output's shape, so that it covers the whole output. A backend asked for
// what it cannot do (an offscreen surface made full screen) logs a warning and goes on.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math_types.h"
#include "engine/picture.h"
#include "engine/span_image.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
typedef struct _TTF_Font TTF_Font;

namespace tessellon::engine {

class SceneObject;
class Sprite;
class StillLayer;
class Text;

struct DrawContext {
    Affine world;     // object space to canvas
    float alpha = 1;  // product of the group faders above
    Vec2 rectMin;     // the object's rectangle in its own space
    Vec2 rectSize;
};

// Where a window opens: its size in points, its position (none: centred) and whether it fills the screen.
struct WindowPlace {
    int width = 720, height = 1280;
    std::optional<int> x, y;
    bool fullscreen = false;
};

// The screen the game shows on: its size in pixels and its dots per inch.
struct ScreenMetrics {
    int32_t width = 0, height = 0;
    float dpi = 0;
};

class Renderer {
public:
    // The box every screen is laid out for: it fits in the output whatever the output's shape.
    static constexpr float canvasWidth = 720;
    static constexpr float canvasHeight = 1280;

    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    virtual ~Renderer();

    // The window's place now (its size and position are those before full screen while it is there).
    virtual WindowPlace Place() const = 0;
    virtual void SetFullscreen(bool on) = 0;
    // The window's icon, from a PNG file (a log line when it cannot be read).
    virtual void SetIcon(const std::string& pngPath) = 0;
    // Presenting waits for the display's refresh (vsync); otherwise the loop keeps to refreshRate.
    virtual bool presentWaitsForDisplay() const = 0;
    virtual int refreshRate() const = 0;
    // The display the window is on; offscreen, a phone's (1080 x 1920 pixels at 480 dpi).
    virtual ScreenMetrics Screen() const = 0;

    Color background{0.07f, 0.08f, 0.11f, 1};
    void DrawFrame();  // draws the scene and presents it
    void DrawClearFrame();  // presents the background alone: the floor of a frame's cost
    // The loop is going to sleep: memory freed while drawing goes back to the system.
    void Rest();
    int outputWidth() const { return outputW_; }  // pixels
    int outputHeight() const { return outputH_; }
    // Draws the scene once more and writes what it shows as a PNG.
    bool SavePng(const std::string& path);

    void DrawSprite(const Sprite* sprite, const DrawContext& context, Color tint);
    void DrawText(const Text& text, const DrawContext& context);
    // A sprite whose texture coordinates go through a matrix first: the rectangle's point (u, v)
    // (0 to 1, v up) shows the picture's point textureMatrix (u, v), and stays clear where that falls
    // outside the picture. Drawn as the part of the rectangle that shows the picture, with each
    // corner's texture coordinate, so the picture turns inside its rectangle exactly.
    void DrawSpriteMapped(const Sprite* sprite, const DrawContext& context, Color tint, const Affine& textureMatrix);

    // Pointer coordinates of the window (points, not pixels) to canvas units and back.
    Vec2 WindowToCanvas(Vec2 point) const;
    Vec2 CanvasToWindow(Vec2 canvas) const;
    float pixelsPerUnit() const { return scale_; }
    // Fits the canvas to the output's size now and returns it in units: at least the box, as wide and
    // as tall as the output's shape makes it.
    Vec2 FitCanvas();
    Vec2 canvasSize() const { return canvas_; }
    bool software() const { return software_; }

    // Text measurement at a font size in canvas units.
    static float MeasureWidth(std::string_view text, float size, bool bold);
    static float LineHeight(float size, bool bold);
    // The characters of text that the font has no glyph for (line breaks aside, and the full-width
    // forms drawn as their ASCII counterparts); empty when no font is there to ask.
    static std::u32string MissingGlyphs(std::string_view text, bool bold);
    static void ShutdownFonts();

protected:
    Renderer() = default;
    // Takes the SDL renderer drawing into an output of the given pixel format; false (and a log line)
    // when there is none.
    bool Attach(SDL_Renderer* renderer, uint32_t outputFormat);
    // Destroys the textures and the SDL renderer, before the output they draw into goes.
    void Release();
    // Draws the tree `alone` (its `area` of canvas units around its origin filling the output) or,
    // without one, the scene, and reads the output as 24-bit RGB; empty (and a log line) on failure.
    Picture ReadRgb(const SceneObject* alone, Vec2 area);
    SDL_Renderer* sdl() const { return renderer_; }
    // A warning that this output cannot do what it was asked.
    static void Unsupported(std::string_view what);

private:
    // The pixels sprites and text are blitted into.
    virtual SDL_Surface* OutputSurface() = 0;
    // Output pixels a window point (1 offscreen).
    virtual float PixelsPerPoint() const = 0;
    SDL_Texture* MakeTexture(SDL_Surface* surface);
    // With the software renderer the clear waits for the first drawing: an opaque picture or fill
    // drawn first leaves only the rest of the output to clear (a screen's opaque backdrop is not
    // drawn over a full clear).
    void Clear();
    void ClearPending();
    void ClearAround(const SDL_Rect& covered);
    // The background as an opaque pixel of the surface's layout.
    uint32_t BackgroundPixel(const SDL_Surface* surface) const;
    void DrawScene();
    // The object's world matrix and the product of the group faders down to it; false when nothing
    // of it shows.
    static bool Enter(const SceneObject& object, const Affine& parent, float& alpha, Affine& world);
    // deferSorted: a sorted object (and its subtree) is left for DrawSorted.
    void DrawObject(const SceneObject& object, const Affine& parent, float alpha, bool deferSorted);
    // The object's graphics, then its children.
    void DrawContents(const SceneObject& object, const Affine& parent, float alpha, bool deferSorted);
    // A still layer's subtree: recorded first; drawn from its layer once it has recorded the same
    // three frames running, directly otherwise.
    void DrawStill(const StillLayer& still, const SceneObject& object, const Affine& parent, float alpha, bool deferSorted);
    // One drawing of a recorded subtree: which it is (its graphic, and its place among that
    // graphic's drawings), what it draws where, and the output pixels it covers (empty when none).
    struct Op {
        uint64_t identity = 0, digest = 0;
        int left = 0, top = 0, right = 0, bottom = 0;
        int stillFor = 0;  // frames running it has drawn the same (in a layer's record)
        // The picture drawn, with its top left corner at (x, y); none for a drawing that covers
        // its rectangle.
        const SpanImage* picture = nullptr;
        int x = 0, y = 0;
        bool operator<(const Op& o) const { return identity < o.identity; }
        // Whether the order of the two drawings can change what the frame shows.
        bool Overlaps(const Op& o) const;
    };
    // What a subtree draws, recorded instead of drawn: a digest of every picture and fill with its
    // place and alpha, and the pixels they cover; not layerable when any of it needs SDL's own
    // drawing (a picture turned by other than quarter turns).
    struct Record {
        uint64_t digest = 14695981039346656037ull;
        int left = 0, top = 0, right = 0, bottom = 0;  // empty while right <= left
        bool layerable = true;
        std::vector<Op>* ops = nullptr;  // each drawing, where they are kept
        void Add(const SDL_Rect& at, uint64_t what, uint64_t how, int outputW, int outputH, uint64_t identity = 0,
                 const SpanImage* picture = nullptr);
    };
    // True (and the drawing recorded) while a subtree is recorded instead of drawn; while a layer of
    // its still drawings is painted or drawn around, true for the drawings that are not to be drawn.
    bool Recorded(const SDL_Rect& at, uint64_t what, uint64_t how, const SpanImage* picture = nullptr);
    // Drawing that no layer can hold: true while recording (which it spoils), the pending clear
    // carried out otherwise.
    bool RecordedUnlayerable(const SDL_Rect* covered = nullptr);
    // The drawing now made by the graphic being drawn, for a record.
    uint64_t OpIdentity();
    // Whether the next drawing is left out of this pass over the subtree.
    bool Filtered();
    void DropUnusedLayers();
    // The subtree drawn into a layer of the record's rectangle, over the background or clear.
    std::unique_ptr<SpanImage> PaintLayer(const Record& record, bool onBackground, const SceneObject& object, const Affine& parent,
                                          float alpha, bool deferSorted);
    // The tree with its sorted objects taken out, drawn by their layer and order: those before the
    // default ahead of the tree, the others after it, equal ones in tree order.
    void DrawSorted();
    void CollectSorted(const SceneObject& object, const Affine& parent, float alpha);
    void DrawTexture(SDL_Texture* texture, Vec2 localMin, Vec2 localSize, const Affine& world, Color tint);
    // The sprite's texture, turned by a number of quarter turns counter-clockwise (0 to 3).
    SDL_Texture* TextureFor(const Sprite* sprite, int quarterTurns = 0);
    // A cached picture. With the software renderer it also keeps its runs in the output's channel
    // order, blitted straight into the output at any alpha: opaque runs are copied, clear pixels
    // skipped.
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        std::unique_ptr<SpanImage> spans;
        int w = 0, h = 0;
        int64_t lastUsed = 0;
        bool tried = false;  // rendered once (a line the font cannot render stays empty)
        void Release();
    };
    std::unique_ptr<SpanImage> SpanCopy(SDL_Surface* surface) const;
    void BlitToOutput(const SpanImage& image, int x, int y, uint8_t alpha);
    // A line rendered once at its pixel size and in its colour (RGB bytes), so that it is copied
    // without modulation; its alpha is the blit's.
    // turned: SDL will draw it, so it needs SDL's texture too.
    const TextTexture* TextTextureFor(std::string_view line, int pixelSize, bool bold, uint32_t rgb, bool turned);
    void DrawLine(const TextTexture& t, Vec2 localMin, Vec2 localSize, const Affine& world, float alpha);
    void TrimTextCache();
    // With the software renderer, a sprite is drawn from a copy made at its size on screen and in its
    // tint: it blends an unscaled, unmodulated picture many times faster.
    bool DrawPrescaled(const Sprite* sprite, int quarterTurns, const SDL_Rect& dst, Color tint);
    // With the GPU, a picture painted at its size on screen where the sprite can be (an upright
    // rounded rectangle), modulated by the tint; false for any other, which the GPU stretches.
    bool DrawPainted(const Sprite* sprite, int quarterTurns, const SDL_Rect& dst, Color tint);
    // The sprite at a pixel size, turned and tinted in its colour, as runs in the output's order.
    std::unique_ptr<SpanImage> PrescaledCopy(const Sprite* sprite, int quarterTurns, int w, int h, Color tint);
    // The sprite stretched (or painted) to the size and turned, untinted.
    static SDL_Surface* Shaped(const Sprite* sprite, int quarterTurns, int w, int h);
    struct ShapeKey {
        uint64_t sprite;
        int turns, w, h;
        bool operator==(const ShapeKey&) const = default;
    };
    struct {
        ShapeKey key{};
        SDL_Surface* surface = nullptr;
    } shape_;  // the last shaped sprite, kept for the other tints of the frame
    void ReleaseShape();
    // With the software renderer, a sprite through a texture matrix on an upright rectangle is
    // blended straight into the output (or the layer painted); false when the output cannot take it.
    bool BlendMapped(const Sprite* sprite, const SDL_Rect& dst, Color tint, const Affine& textureMatrix);
    struct TintedCopy {
        uint32_t rgba = 0;  // the tint it was made in
        std::vector<uint32_t> pixels;
        // The same over an opaque background pixel, for a picture drawn first in a frame: each
        // pixel, or for a shape drawn in code (whose pixels differ in their alpha alone) each
        // pixel's alpha and the colour each alpha gives, a quarter of the memory to walk through.
        std::vector<uint32_t> over;
        std::vector<uint8_t> alphas;
        std::vector<uint32_t> overColours;
        uint32_t overRgba = 0, overBackground = 0;  // what they were made of
        int64_t lastUsed = 0;
        void Release() {
            pixels = {};
            over = {};
            alphas = {};
            overColours = {};
        }
    };
    const std::vector<uint32_t>& TintedPicture(const Sprite* sprite, Color tint);
    // The pixels of a surface (RGBA) tinted, premultiplied, in the output's channel order.
    std::vector<uint32_t> TintedPixels(SDL_Surface* source, Color tint) const;
    // The tinted picture blended over the background: opaque pixels to store, not to blend; as
    // pixels, or as alphas and their colours.
    struct OverPicture {
        const uint32_t* pixels = nullptr;
        const uint8_t* alphas = nullptr;
        const uint32_t* colours = nullptr;
    };
    OverPicture TintedPictureOver(const Sprite* sprite, Color tint, uint32_t background);
    std::map<uint64_t, TintedCopy> tinted_;  // by sprite
    std::vector<uint32_t> row_;  // a row of samples, as wide as the output
    // A row's walk through a picture of width x height pixels: its first sample's place and the
    // step to the next, in 16.16 fixed point.
    struct Walk {
        OverPicture picture;  // the pixels, or the alphas and their colours
        int width, height;
        int32_t x, y, stepX, stepY;
        // The samples of pixels first to last (of two pixels each) written into the row.
        void Sample(int first, int last, uint32_t* row) const;
    };
    void StoreRows(SDL_Surface* output, const SDL_Rect& clip, int y, int first, int last, uint32_t background,
                   const Walk& walk);
    // No turn and no mirror in the matrix.
    static bool Upright(const Affine& world);
    // The pixel rectangle of an upright, unmirrored local rectangle; false when it is turned.
    bool PixelRect(Vec2 localMin, Vec2 localSize, const Affine& world, SDL_Rect& out) const;
    void Fill(const SDL_Rect& rect, Color tint);
    // With the software renderer, the output's 32-bit pixels to fill directly (SDL's queue carried
    // out first); nullptr where SDL fills.
    SDL_Surface* PixelsToFill();
    struct ScaledKey {
        uint64_t sprite;
        int turns, w, h;
        uint32_t tint;  // RGB bytes: the copy is tinted too; its alpha is the blit's
        bool operator==(const ScaledKey&) const = default;
    };
    // Looked up for every sprite drawn, and again when a still layer records its subtree.
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const {
            uint64_t h = k.sprite * 0x9e3779b97f4a7c15ull;
            for (const uint64_t v : {uint64_t(uint32_t(k.turns)), uint64_t(uint32_t(k.w)), uint64_t(uint32_t(k.h)), uint64_t(k.tint)})
                h = (h ^ v) * 0x100000001b3ull;
            return static_cast<size_t>(h ^ (h >> 29));
        }
    };
    Vec2 CanvasToPixel(Vec2 p) const {
        return {(p.x + canvas_.x / 2) * scale_, (canvas_.y / 2 - p.y) * scale_};
    }

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* white_ = nullptr;   // 1x1 texture for plain rectangles
    bool software_ = false;
    bool directPixels_ = false;  // the software renderer's output takes span images and fills
    uint32_t textureFormat_ = 0;  // the output's channel order, with alpha
    float scale_ = 1;
    Vec2 canvas_{canvasWidth, canvasHeight};
    int outputW_ = 0, outputH_ = 0;

    struct TextKey {
        std::string text;
        int size;
        bool bold;
        uint32_t rgb;
    };
    struct TextKeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.size != b.size) return a.size < b.size;
            if (a.bold != b.bold) return a.bold < b.bold;
            if (a.rgb != b.rgb) return a.rgb < b.rgb;
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };
    struct TextKeyView {
        std::string_view text;
        int size;
        bool bold;
        uint32_t rgb;
    };
    std::map<TextKey, TextTexture, TextKeyLess> textCache_;
    static constexpr int64_t kKeepFrames = 120;  // how long a cached picture is kept undrawn
    int64_t lastTrim_ = 0;
    std::map<std::pair<uint64_t, int>, SDL_Texture*> spriteTextures_;
    std::unordered_map<ScaledKey, TextTexture, ScaledKeyHash> scaledTextures_;
    struct SortedObject {
        const SceneObject* object;
        Affine parent;
        float alpha;
        std::pair<int, int> key;  // layer, order
    };
    std::vector<SortedObject> sorted_;  // kept between frames, so it allocates once

    struct SurfaceFree {
        void operator()(SDL_Surface* surface) const;
    };
    struct Layer {
        uint64_t digest = 0;  // of the frame before
        int stillFrames = 0;  // frames running that recorded the same
        std::unique_ptr<SpanImage> image;
        int x = 0, y = 0;
        int64_t lastUsed = 0;
        // A subtree drawn first that changes: its drawings in this frame, in their order, and in
        // the frame before by identity; the picture of the whole output its still drawings made
        // over the background, the drawings it holds (by identity) and that background. The
        // picture is kept as painted until it has held for a while, then as a span image whose
        // stretches of one colour are filled: a picture the next movement drops is not worth the
        // scan.
        std::vector<Op> ops, before;
        std::unique_ptr<SDL_Surface, SurfaceFree> painted;
        std::unique_ptr<SpanImage> still;
        int stillHeld = 0;  // frames the picture has held
        std::vector<Op> stillOps;
        uint32_t stillBackground = 0;
        void Release() {
            image.reset();
            painted.reset();
            still.reset();
        }
    };
    // Notes this frame's drawings of a changing subtree drawn first, and how long each has stood.
    void NoteOps(Layer& layer, bool same);
    // The drawings standing still painted once into the layer's picture, copied in place of the
    // clear, the others drawn over it in their order; drawn directly while none stands still.
    void DrawAroundStill(Layer& layer, const SceneObject& object, const Affine& parent, float alpha, bool deferSorted);
    // The layer's picture still shows what its drawings now draw, and none of them is drawn after
    // a changing drawing that it overlaps.
    bool StillHolds(const Layer& layer, uint32_t background);
    // Which drawings the picture is to hold: three frames alike, none after a changing one it
    // overlaps; false when there is none.
    bool ChooseStill(Layer& layer);
    // The chosen drawings drawn as the frame's first, over its clear, and the output kept as the
    // layer's picture.
    void PaintStill(Layer& layer, uint32_t background, SDL_Surface* output, const SceneObject& object, const Affine& parent,
                    float alpha, bool deferSorted);
    std::map<uint64_t, Layer> layers_;  // by the still layer's id
    static constexpr int kStillFramesToPaint = 2;  // after the first, so three alike
    static constexpr int kHeldToFill = 10;  // frames a painted picture of still drawings holds before its scan
    Record* recording_ = nullptr;
    std::vector<Op> opsNow_;  // kept between frames, so that recording allocates once
    std::vector<Op> changing_;
    uint64_t opOwner_ = 0;  // the graphic drawing
    uint32_t opPart_ = 0;   // its drawings so far
    uint64_t unlayerable_ = 0;  // drawings SDL makes, each unlike any other
    const std::vector<Op>* filter_ = nullptr;  // while drawing around a layer's still drawings
    bool drawingStill_ = false;  // painting those (true) or the others (false)
    SDL_Surface* layerSurface_ = nullptr;  // the layer being painted: output pixel (layerX_, layerY_) is its first
    int layerX_ = 0, layerY_ = 0;
    bool clearPending_ = false;
};

}  // namespace tessellon::engine
