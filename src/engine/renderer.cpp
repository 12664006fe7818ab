#include "engine/renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <cwchar>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/game_time.h"
#include "engine/color_swap.h"
#include "engine/graphic.h"
#include "engine/group_fader.h"
#include "engine/log.h"
#include "engine/offscreen_camera.h"
#include "engine/png_file.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/still_layer.h"
#include "engine/text.h"
#include "engine/text_shadow.h"

namespace tessellon::engine {
namespace {

const char* const kFontFiles[2][2] = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"},
};
constexpr int kMeasureSize = 100;

// The line as the font can draw it: a full-width form (U+FF01 to U+FF5E, written as EF BC xx or
// EF BD xx) that the font lacks is drawn as its ASCII counterpart and a space, which takes about the
// same room, instead of a missing-glyph box. The text itself stays as written.
std::string Printable(TTF_Font* font, std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (size_t k = 0; k < line.size(); ++k) {
        const auto byte = [&](size_t at) { return static_cast<unsigned char>(line[at]); };
        if (byte(k) == 0xEF && k + 2 < line.size() && (byte(k + 1) == 0xBC || byte(k + 1) == 0xBD)) {
            const uint32_t code = 0xFF00 + (byte(k + 1) == 0xBD ? 0x40 : 0) + (byte(k + 2) & 0x3F);
            if (code >= 0xFF01 && code <= 0xFF5E && !TTF_GlyphIsProvided32(font, code)) {
                out += static_cast<char>(code - 0xFEE0);
                out += ' ';
                k += 2;
                continue;
            }
        }
        out += line[k];
    }
    return out;
}

std::map<std::pair<int, bool>, TTF_Font*>& FontCache() {
    static std::map<std::pair<int, bool>, TTF_Font*> fonts;
    return fonts;
}

TTF_Font* FontAt(int pixelSize, bool bold) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("cannot start the font library: ") + TTF_GetError());
        return nullptr;
    }
    auto& cache = FontCache();
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    TTF_Font* font = nullptr;
    for (const char* file : kFontFiles[bold ? 1 : 0])
        if ((font = TTF_OpenFont(file, pixelSize))) break;
    if (!font) Log::Error("no font found (install fonts-dejavu-core)");
    cache[key] = font;
    return font;
}

uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255)); }
uint32_t Rgb(Color c) { return uint32_t(Channel(c.r)) << 16 | uint32_t(Channel(c.g)) << 8 | Channel(c.b); }

// The software renderer's fills, written straight into 32-bit pixels. SDL's opaque fill streams past
// the cache, so that every blend over it waits for memory, and its translucent one blends a pixel
// at a time; a full-screen dimmer took most of a frame.
uint32_t* Row(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch) + x;
}

// A row of 32-bit pixels is a row of wide characters here, and the C library fills those fast.
void FillRows(SDL_Surface* s, const SDL_Rect& r, uint32_t colour) {
    static_assert(sizeof(wchar_t) == 4);
    for (int y = r.y; y < r.y + r.h; ++y) std::wmemset(reinterpret_cast<wchar_t*>(Row(s, r.x, y)), static_cast<wchar_t>(colour), r.w);
}

// A premultiplied colour, its alpha in the top byte, over every pixel of the rectangle.
void BlendRows(SDL_Surface* s, const SDL_Rect& r, uint32_t premultiplied) {
    for (int y = r.y; y < r.y + r.h; ++y) SpanImage::BlendColour(Row(s, r.x, y), r.w, premultiplied);
}

template <class F>
void ForEachLine(std::string_view text, F f) {
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        f(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

}  // namespace

void Renderer::Unsupported(std::string_view what) {
    Log::Warning(std::string(what) + " is not possible with this output; going on without it");
}

void Renderer::TextTexture::Release() {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
    spans.reset();
}

std::unique_ptr<SpanImage> Renderer::SpanCopy(SDL_Surface* surface) const { return SpanImage::From(surface, textureFormat_); }

// Draws over what the renderer has drawn so far (its queued commands are carried out first), or
// into the layer being painted.
void Renderer::BlitToOutput(const SpanImage& image, int x, int y, uint8_t alpha) {
    const SDL_Rect at{x, y, image.width(), image.height()};
    if (Recorded(at, image.serial(), alpha, &image)) return;
    if (layerSurface_) {
        image.BlitTo(layerSurface_, x - layerX_, y - layerY_, alpha);
        return;
    }
    SDL_RenderFlush(renderer_);
    if (clearPending_ && image.opaque() && alpha == 255) ClearAround(at);
    ClearPending();
    image.BlitTo(OutputSurface(), x, y, alpha);
}

// Textures share the output's channel order, so that the software renderer blends them on its fast
// path instead of converting every pixel.
SDL_Texture* Renderer::MakeTexture(SDL_Surface* surface) {
    if (surface->format->format == textureFormat_) return SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, textureFormat_, 0);
    if (!converted) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, converted);
    SDL_FreeSurface(converted);
    return texture;
}

bool Renderer::Attach(SDL_Renderer* renderer, uint32_t outputFormat) {
    if (!renderer) {
        Log::Error(std::string("no renderer on the output: ") + SDL_GetError());
        return false;
    }
    renderer_ = renderer;
    const bool bgr = outputFormat == SDL_PIXELFORMAT_ABGR8888 || outputFormat == SDL_PIXELFORMAT_BGR888;
    textureFormat_ = bgr ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Pictures and fills go straight into the output's pixels where those are 32-bit with red,
    // green and blue in the low three bytes, in either order: the span images' own layout.
    if (SDL_PixelFormat* f = SDL_AllocFormat(outputFormat)) {
        const bool layout = f->BytesPerPixel == 4 && f->Gmask == 0x0000ff00 &&
                            ((f->Rmask == 0x00ff0000 && f->Bmask == 0xff) || (f->Rmask == 0xff && f->Bmask == 0x00ff0000));
        directPixels_ = software_ && layout;
        SDL_FreeFormat(f);
    }
    FitCanvas();
    return true;
}

void Renderer::Release() {
    for (auto& [id, texture] : spriteTextures_) SDL_DestroyTexture(texture);
    for (auto& [key, entry] : textCache_) entry.Release();
    for (auto& [key, entry] : scaledTextures_) entry.Release();
    spriteTextures_.clear();
    textCache_.clear();
    scaledTextures_.clear();
    layers_.clear();
    tinted_.clear();
    ReleaseShape();
    if (white_) SDL_DestroyTexture(white_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    white_ = nullptr;
    renderer_ = nullptr;
}

Renderer::~Renderer() { Release(); }

Vec2 Renderer::FitCanvas() {
    SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
    scale_ = std::max(1e-3f, std::min(outputW_ / canvasWidth, outputH_ / canvasHeight));
    canvas_ = {outputW_ / scale_, outputH_ / scale_};
    return canvas_;
}

void Renderer::DrawFrame() {
    DrawScene();
    SDL_RenderPresent(renderer_);
    if (textCache_.size() > 256 || scaledTextures_.size() > 512 || GameTime::frameCount() - lastTrim_ >= kKeepFrames)
        TrimTextCache();
}

// The surfaces layers were painted in, and the copies and texts dropped, were as large as a screen
// at times: the C library keeps such memory for the next allocation unless told otherwise.
void Renderer::Rest() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void Renderer::DrawClearFrame() {
    FitCanvas();
    Clear();
    ClearPending();
    SDL_RenderPresent(renderer_);
}

namespace {
// The share card's layout and any other root drawn only by its own camera stays off the screen.
bool OnScreen(const SceneObject& root) { return !OffscreenCamera::OffscreenOnly(root); }
}  // namespace

// The canvas and the bars beside it in one opaque fill: nothing shows through it. The software
// renderer fills once the first drawing of the frame says what it leaves to clear.
void Renderer::Clear() {
    const Color background = ColorSwap::Of(this->background);
    if (PixelsToFill()) {
        clearPending_ = true;
    } else {
        SDL_SetRenderDrawColor(renderer_, Channel(background.r), Channel(background.g), Channel(background.b), 255);
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

uint32_t Renderer::BackgroundPixel(const SDL_Surface* surface) const {
    const Color shown = ColorSwap::Of(background);
    return SDL_MapRGB(surface->format, Channel(shown.r), Channel(shown.g), Channel(shown.b)) | 0xff000000;
}

void Renderer::ClearPending() {
    if (clearPending_) ClearAround(SDL_Rect{0, 0, 0, 0});
}

// The output but the covered rectangle, in at most four bands.
void Renderer::ClearAround(const SDL_Rect& covered) {
    clearPending_ = false;
    SDL_Surface* output = OutputSurface();
    if (!output) return;
    const SDL_Rect all{0, 0, output->w, output->h};
    SDL_Rect c;
    if (!SDL_IntersectRect(&covered, &all, &c)) c = {0, 0, 0, 0};
    const uint32_t colour = BackgroundPixel(output);
    const SDL_Rect bands[] = {{0, 0, all.w, c.y},
                              {0, c.y + c.h, all.w, all.h - c.y - c.h},
                              {0, c.y, c.x, c.h},
                              {c.x + c.w, c.y, all.w - c.x - c.w, c.h}};
    for (const SDL_Rect& band : bands)
        if (band.w > 0 && band.h > 0) FillRows(output, band, colour);
}

void Renderer::DrawScene() {
    FitCanvas();
    Clear();
    if (Graphic::AnySorted()) {
        DrawSorted();
    } else {
        for (size_t k = 0; k < Scene::roots().size(); ++k)
            if (OnScreen(*Scene::roots()[k])) DrawObject(*Scene::roots()[k], Affine{}, 1, false);
    }
    ClearPending();
    DropUnusedLayers();
    ReleaseShape();
}

// A layer inside one that was copied whole, or of a subtree no longer shown, gives its memory back
// at once: a still game sleeps without drawing, so the two seconds of frames of the other caches
// may never pass.
void Renderer::DropUnusedLayers() {
    for (auto& [id, layer] : layers_)
        if (layer.lastUsed != GameTime::frameCount()) layer.Release();
}

namespace {
const Graphic* SortedGraphic(const SceneObject& object) {
    for (auto& c : object.components())
        if (const Graphic* g = c->AsGraphic(); g && g->sorted()) return g;
    return nullptr;
}
}  // namespace

bool Renderer::Enter(const SceneObject& object, const Affine& parent, float& alpha, Affine& world) {
    if (!object.activeSelf()) return false;
    world = parent * object.LocalMatrix();
    for (auto& c : object.components())
        if (const GroupFader* g = c->AsGroupFader(); g && g->enabled()) alpha *= Clamp01(g->alpha);
    return alpha > 0;
}

namespace {
const StillLayer* StillLayerOf(const SceneObject& object) {
    for (auto& c : object.components())
        if (const StillLayer* l = c->AsStillLayer(); l && l->enabled()) return l;
    return nullptr;
}
}  // namespace

void Renderer::DrawObject(const SceneObject& object, const Affine& parent, float alpha, bool deferSorted) {
    if (deferSorted && SortedGraphic(object)) return;
    if (const StillLayer* still = directPixels_ && !recording_ && !layerSurface_ && !filter_ ? StillLayerOf(object) : nullptr) {
        DrawStill(*still, object, parent, alpha, deferSorted);
        return;
    }
    DrawContents(object, parent, alpha, deferSorted);
}

void Renderer::DrawContents(const SceneObject& object, const Affine& parent, float alpha, bool deferSorted) {
    Affine world;
    if (!Enter(object, parent, alpha, world)) return;
    Vec2 size = object.rectSize();
    DrawContext context{world, alpha, {-object.pivot().x * size.x, -object.pivot().y * size.y}, size};
    for (auto& c : object.components())
        if (Graphic* g = c->AsGraphic(); g && g->isActiveAndEnabled()) {
            opOwner_ = reinterpret_cast<uintptr_t>(g);
            opPart_ = 0;
            g->Draw(*this, context);
        }
    for (auto& child : object.children()) DrawObject(*child, world, alpha, deferSorted);
}

bool Renderer::Op::Overlaps(const Op& o) const {
    if (!(left < o.right && o.left < right && top < o.bottom && o.top < bottom)) return false;
    if (picture && o.picture) return picture->Meets(x, y, *o.picture, o.x, o.y);
    if (picture) return picture->Meets(x, y, o.left, o.top, o.right, o.bottom);
    if (o.picture) return o.picture->Meets(o.x, o.y, left, top, right, bottom);
    return true;
}

void Renderer::Record::Add(const SDL_Rect& at, uint64_t what, uint64_t how, int outputW, int outputH, uint64_t identity,
                           const SpanImage* picture) {
    uint64_t own = 14695981039346656037ull;
    for (const uint64_t v : {uint64_t(uint32_t(at.x)), uint64_t(uint32_t(at.y)), uint64_t(uint32_t(at.w)), uint64_t(uint32_t(at.h)), what, how}) {
        digest = (digest ^ v) * 1099511628211ull;
        own = (own ^ v) * 1099511628211ull;
    }
    const SDL_Rect all{0, 0, outputW, outputH};
    SDL_Rect shown;
    const bool visible = SDL_IntersectRect(&at, &all, &shown);
    if (ops)
        ops->push_back(visible ? Op{identity, own, shown.x, shown.y, shown.x + shown.w, shown.y + shown.h, 0, picture, at.x, at.y}
                               : Op{identity, own, 0, 0, 0, 0, 0, nullptr, 0, 0});
    if (!visible) return;
    if (right <= left) {
        left = shown.x, top = shown.y, right = shown.x + shown.w, bottom = shown.y + shown.h;
        return;
    }
    left = std::min(left, shown.x), top = std::min(top, shown.y);
    right = std::max(right, shown.x + shown.w), bottom = std::max(bottom, shown.y + shown.h);
}

void Renderer::SurfaceFree::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

uint64_t Renderer::OpIdentity() { return (opOwner_ * 0x9e3779b97f4a7c15ull) ^ opPart_++; }

namespace {
// The drawing of that identity among drawings sorted by identity; nullptr when none.
template <class Op>
const Op* Find(const std::vector<Op>& sorted, uint64_t identity) {
    Op key;
    key.identity = identity;
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), key);
    return it != sorted.end() && it->identity == identity ? &*it : nullptr;
}
}  // namespace

bool Renderer::Filtered() { return (Find(*filter_, OpIdentity()) != nullptr) != drawingStill_; }

bool Renderer::Recorded(const SDL_Rect& at, uint64_t what, uint64_t how, const SpanImage* picture) {
    if (filter_) return Filtered();
    if (recording_) recording_->Add(at, what, how, outputW_, outputH_, OpIdentity(), picture);
    return recording_ != nullptr;
}

// SDL's drawing is never held by a layer: recorded as changing in every frame, over the whole output.
bool Renderer::RecordedUnlayerable(const SDL_Rect* covered) {
    if (filter_) {
        const bool left = Filtered();
        if (!left) ClearPending();
        return left;
    }
    if (recording_) {
        recording_->layerable = false;
        if (recording_->ops) {
            Op op{OpIdentity(), ++unlayerable_, 0, 0, outputW_, outputH_, 0, nullptr, 0, 0};
            if (covered) op = {op.identity, op.digest, covered->x, covered->y, covered->x + covered->w, covered->y + covered->h, 0, nullptr, 0, 0};
            recording_->ops->push_back(op);
        }
        return true;
    }
    ClearPending();
    return false;
}

void Renderer::NoteOps(Layer& layer, bool same) {
    if (same && opsNow_.size() == layer.ops.size()) {  // the drawings of the frame before, in their order
        for (size_t k = 0; k < opsNow_.size(); ++k) opsNow_[k].stillFor = std::min(layer.ops[k].stillFor + 1, kStillFramesToPaint);
        for (Op& op : layer.before) op.stillFor = std::min(op.stillFor + 1, kStillFramesToPaint);
        std::swap(layer.ops, opsNow_);
        return;
    }
    for (Op& op : opsNow_) {
        const Op* last = Find(layer.before, op.identity);
        op.stillFor = last && last->digest == op.digest ? std::min(last->stillFor + 1, kStillFramesToPaint) : 0;
    }
    std::swap(layer.ops, opsNow_);
    layer.before = layer.ops;
    std::sort(layer.before.begin(), layer.before.end());
}

bool Renderer::StillHolds(const Layer& layer, uint32_t background) {
    const bool sized = layer.still ? layer.still->width() == outputW_ && layer.still->height() == outputH_
                                   : layer.painted && layer.painted->w == outputW_ && layer.painted->h == outputH_;
    if (!sized || layer.stillBackground != background) return false;
    changing_.clear();
    size_t held = 0;
    for (const Op& op : layer.ops) {
        const Op* painted = Find(layer.stillOps, op.identity);
        if (!painted) {
            changing_.push_back(op);
            continue;
        }
        if (painted->digest != op.digest) return false;
        for (const Op& c : changing_)
            if (op.Overlaps(c)) return false;
        ++held;
    }
    return held == layer.stillOps.size();  // none of its drawings has gone
}

bool Renderer::ChooseStill(Layer& layer) {
    layer.stillOps.clear();
    changing_.clear();
    for (const Op& op : layer.ops) {
        bool still = op.stillFor >= kStillFramesToPaint;
        for (size_t c = 0; still && c < changing_.size(); ++c) still = !op.Overlaps(changing_[c]);
        if (still) layer.stillOps.push_back(op);
        else changing_.push_back(op);
    }
    std::sort(layer.stillOps.begin(), layer.stillOps.end());
    return !layer.stillOps.empty();
}

// The still drawings are drawn into the output over its clear, as the frame's first, and the
// output then kept as the layer's picture: painting costs one copy more than drawing them.
void Renderer::PaintStill(Layer& layer, uint32_t background, SDL_Surface* output, const SceneObject& object,
                          const Affine& parent, float alpha, bool deferSorted) {
    layer.still.reset();
    layer.stillHeld = 0;
    if (!layer.painted || layer.painted->w != outputW_ || layer.painted->h != outputH_)
        layer.painted.reset(SDL_CreateRGBSurfaceWithFormat(0, outputW_, outputH_, 32, textureFormat_));
    filter_ = &layer.stillOps;
    drawingStill_ = true;
    DrawContents(object, parent, alpha, deferSorted);
    filter_ = nullptr;
    ClearPending();
    SDL_RenderFlush(renderer_);
    if (!layer.painted) return;
    for (int y = 0; y < outputH_; ++y) std::memcpy(Row(layer.painted.get(), 0, y), Row(output, 0, y), static_cast<size_t>(outputW_) * 4);
    layer.stillBackground = background;
}

// A subtree drawn first in which some things move (cells travelling over a board that stays): its
// drawings that have stood still for three frames are painted once, over the background, into a
// picture of the whole output, which then takes the clear's place; the others are drawn over it
// in their order. A still drawing after a changing one that it overlaps is drawn after it, as in
// the tree, so the frame shows what drawing the tree directly shows. The picture is painted again
// only when one of its drawings changes or comes under a changing one.
void Renderer::DrawAroundStill(Layer& layer, const SceneObject& object, const Affine& parent, float alpha, bool deferSorted) {
    SDL_Surface* output = OutputSurface();
    const uint32_t background = output ? BackgroundPixel(output) : 0;
    if (!output || output->w != outputW_ || output->h != outputH_ || SDL_MUSTLOCK(output)) {
        DrawContents(object, parent, alpha, deferSorted);
        return;
    }
    if (StillHolds(layer, background)) {
        SDL_RenderFlush(renderer_);
        clearPending_ = false;
        if (layer.painted && ++layer.stillHeld >= kHeldToFill) {
            layer.still = SpanImage::FromPremultiplied(layer.painted.get());
            if (layer.still) layer.painted.reset();
        }
        if (layer.still) {
            layer.still->BlitTo(output, 0, 0, 255);
        } else {
            for (int y = 0; y < outputH_; ++y)
                std::memcpy(Row(output, 0, y), Row(layer.painted.get(), 0, y), static_cast<size_t>(outputW_) * 4);
        }
    } else if (ChooseStill(layer)) {
        PaintStill(layer, background, output, object, parent, alpha, deferSorted);
    } else {
        layer.painted.reset();
        layer.still.reset();
        DrawContents(object, parent, alpha, deferSorted);
        return;
    }
    filter_ = &layer.stillOps;
    drawingStill_ = false;
    DrawContents(object, parent, alpha, deferSorted);
    filter_ = nullptr;
}

// A layer is painted only once its subtree has drawn the same three frames running, so that a
// subtree changing every frame costs no more than before, and the last frames of a movement do not
// paint a layer the next movement drops (painting costs a few direct draws); from then on each
// frame is a copy. A layer drawn first in a frame is painted over the
// background, so that it is opaque and the copy replaces the clear.
void Renderer::DrawStill(const StillLayer& still, const SceneObject& object, const Affine& parent, float alpha, bool deferSorted) {
    Record record;
    const bool onBackground = clearPending_;
    if (onBackground) record.Add({0, 0, 0, 0}, Rgb(ColorSwap::Of(background)), 1, outputW_, outputH_);
    opsNow_.clear();
    if (onBackground) record.ops = &opsNow_;
    recording_ = &record;
    DrawContents(object, parent, alpha, deferSorted);
    recording_ = nullptr;
    Layer& layer = layers_[still.id()];
    layer.lastUsed = GameTime::frameCount();
    const bool same = record.layerable && record.digest == layer.digest && record.right > record.left;
    layer.stillFrames = same ? layer.stillFrames + 1 : 0;
    if (onBackground) NoteOps(layer, record.digest == layer.digest);
    layer.digest = record.digest;
    if (!same) layer.image.reset();
    if (!layer.image && layer.stillFrames < kStillFramesToPaint) {
        if (onBackground) DrawAroundStill(layer, object, parent, alpha, deferSorted);
        else DrawContents(object, parent, alpha, deferSorted);
        return;
    }
    layer.painted.reset();  // the whole subtree stands still: one copy of it
    layer.still.reset();
    if (!layer.image) {
        layer.image = PaintLayer(record, onBackground, object, parent, alpha, deferSorted);
        layer.x = record.left;
        layer.y = record.top;
    }
    if (layer.image) BlitToOutput(*layer.image, layer.x, layer.y, 255);
    else DrawContents(object, parent, alpha, deferSorted);
}

std::unique_ptr<SpanImage> Renderer::PaintLayer(const Record& record, bool onBackground, const SceneObject& object,
                                                const Affine& parent, float alpha, bool deferSorted) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, record.right - record.left, record.bottom - record.top, 32, textureFormat_);
    if (!surface) return nullptr;
    if (onBackground) {
        const SDL_Rect all{0, 0, surface->w, surface->h};
        FillRows(surface, all, BackgroundPixel(surface));
    }
    layerSurface_ = surface;
    layerX_ = record.left;
    layerY_ = record.top;
    DrawContents(object, parent, alpha, deferSorted);
    layerSurface_ = nullptr;
    auto image = SpanImage::FromPremultiplied(surface);
    SDL_FreeSurface(surface);
    return image;
}

void Renderer::CollectSorted(const SceneObject& object, const Affine& parent, float alpha) {
    if (!object.activeSelf()) return;
    if (const Graphic* g = SortedGraphic(object)) {
        sorted_.push_back({&object, parent, alpha, {g->sortingLayer(), g->sortingOrder()}});
        return;
    }
    Affine world;
    if (!Enter(object, parent, alpha, world)) return;
    for (auto& child : object.children()) CollectSorted(*child, world, alpha);
}

void Renderer::DrawSorted() {
    sorted_.clear();
    for (size_t k = 0; k < Scene::roots().size(); ++k)
        if (OnScreen(*Scene::roots()[k])) CollectSorted(*Scene::roots()[k], Affine{}, 1);
    // Insertion sort: stable, and without the buffer a library stable sort may take.
    for (size_t k = 1; k < sorted_.size(); ++k)
        for (size_t j = k; j > 0 && sorted_[j].key < sorted_[j - 1].key; --j) std::swap(sorted_[j], sorted_[j - 1]);
    const std::pair<int, int> tree{0, 0};
    size_t next = 0;
    for (; next < sorted_.size() && sorted_[next].key < tree; ++next)
        DrawObject(*sorted_[next].object, sorted_[next].parent, sorted_[next].alpha, false);
    for (size_t k = 0; k < Scene::roots().size(); ++k)
        if (OnScreen(*Scene::roots()[k])) DrawObject(*Scene::roots()[k], Affine{}, 1, true);
    for (; next < sorted_.size(); ++next) DrawObject(*sorted_[next].object, sorted_[next].parent, sorted_[next].alpha, false);
}

namespace {

// A copy of the surface turned by quarter turns counter-clockwise (as seen with y up).
SDL_Surface* TurnedCopy(SDL_Surface* source, int quarterTurns) {
    if (!source) return nullptr;
    const bool swap = quarterTurns % 2 != 0;
    SDL_Surface* turned = SDL_CreateRGBSurfaceWithFormat(0, swap ? source->h : source->w, swap ? source->w : source->h,
                                                         32, SDL_PIXELFORMAT_RGBA32);
    if (!turned) return nullptr;
    for (int y = 0; y < source->h; ++y)
        for (int x = 0; x < source->w; ++x) {
            int tx = x, ty = y;
            // Screen rows grow downwards, so a counter-clockwise turn maps (x, y) to (y, w - 1 - x).
            for (int k = 0; k < quarterTurns; ++k) {
                const int w = (k % 2 == 0) ? source->w : source->h;
                const int nx = ty, ny = w - 1 - tx;
                tx = nx;
                ty = ny;
            }
            const auto* from = static_cast<const uint8_t*>(source->pixels) + y * source->pitch + x * 4;
            auto* to = static_cast<uint8_t*>(turned->pixels) + ty * turned->pitch + tx * 4;
            std::copy(from, from + 4, to);
        }
    return turned;
}

// Multiplies every pixel by the tint, as the renderer's colour and alpha modulation would.
void Tint(SDL_Surface* s, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    for (int y = 0; y < s->h; ++y) {
        auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x, p += 4) {
            p[0] = static_cast<uint8_t>(p[0] * r / 255);
            p[1] = static_cast<uint8_t>(p[1] * g / 255);
            p[2] = static_cast<uint8_t>(p[2] * b / 255);
            p[3] = static_cast<uint8_t>(p[3] * a / 255);
        }
    }
}

}  // namespace

SDL_Texture* Renderer::TextureFor(const Sprite* sprite, int quarterTurns) {
    if (!sprite) {
        if (!white_) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_FillRect(s, nullptr, 0xffffffff);
            white_ = MakeTexture(s);
            SDL_FreeSurface(s);
        }
        return white_;
    }
    const auto key = std::make_pair(sprite->id(), quarterTurns);
    auto it = spriteTextures_.find(key);
    if (it != spriteTextures_.end()) return it->second;
    SDL_Surface* turned = quarterTurns == 0 ? sprite->surface() : TurnedCopy(sprite->surface(), quarterTurns);
    SDL_Texture* texture = turned ? MakeTexture(turned) : nullptr;
    if (turned && turned != sprite->surface()) SDL_FreeSurface(turned);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    spriteTextures_[key] = texture;
    return texture;
}

void Renderer::DrawTexture(SDL_Texture* texture, Vec2 localMin, Vec2 localSize, const Affine& world, Color tint) {
    if (!texture || tint.a <= 0) return;
    Vec2 centre = world.Apply({localMin.x + localSize.x / 2, localMin.y + localSize.y / 2});
    float sx = std::hypot(world.a, world.b), sy = std::hypot(world.c, world.d);
    bool mirrored = world.a * world.d - world.b * world.c < 0;
    float w = std::fabs(localSize.x) * sx * scale_, h = std::fabs(localSize.y) * sy * scale_;
    Vec2 p = CanvasToPixel(centre);
    double angle = -world.RotationDegrees();
    // The pixels the turned picture may cover: its rectangle's bounding box, a pixel wider.
    const float turn = static_cast<float>(angle) * 3.14159265f / 180;
    const float halfW = (std::fabs(w * std::cos(turn)) + std::fabs(h * std::sin(turn))) / 2 + 1;
    const float halfH = (std::fabs(w * std::sin(turn)) + std::fabs(h * std::cos(turn))) / 2 + 1;
    const SDL_Rect covered{static_cast<int>(std::floor(p.x - halfW)), static_cast<int>(std::floor(p.y - halfH)),
                           static_cast<int>(std::ceil(2 * halfW)) + 1, static_cast<int>(std::ceil(2 * halfH)) + 1};
    if (RecordedUnlayerable(&covered) || w < 0.5f || h < 0.5f) return;
    SDL_FRect dst{p.x - w / 2, p.y - h / 2, w, h};
    SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(texture, Channel(tint.a));
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// A sprite turned by whole quarter turns (the board's hexagons) is drawn from a turned copy of its
// texture: turning pictures while drawing is the slowest thing the software renderer does. Upright,
// a plain rectangle (no sprite, or a rectangle drawn in code) is a fill, opaque when nothing shows
// through it, and any other sprite a pre-scaled copy.
void Renderer::DrawSprite(const Sprite* sprite, const DrawContext& context, Color tint) {
    tint = ColorSwap::Of(tint);
    tint.a = Clamp01(tint.a) * context.alpha;
    if (tint.a <= 0) return;
    const float degrees = context.world.RotationDegrees();
    const float quarters = std::round(degrees / 90.f);
    if (std::fabs(degrees - quarters * 90.f) > 0.01f) {
        DrawTexture(TextureFor(sprite), context.rectMin, context.rectSize, context.world, tint);
        return;
    }
    const int turns = sprite ? ((static_cast<int>(quarters) % 4) + 4) % 4 : 0;
    // Undo the turn in the matrix and swap the rectangle's sides where the copy is turned.
    const Affine unturned = context.world * Affine::Compose({0, 0}, -quarters * 90.f, {1, 1});
    const Vec2 centre{context.rectMin.x + context.rectSize.x / 2, context.rectMin.y + context.rectSize.y / 2};
    const Affine turnBack = Affine::Compose({0, 0}, quarters * 90.f, {1, 1});
    const Vec2 c = turnBack.Apply(centre);
    const bool swapSides = static_cast<int>(std::fabs(quarters)) % 2 != 0;
    const Vec2 size = swapSides ? Vec2{context.rectSize.y, context.rectSize.x} : context.rectSize;
    const Vec2 min{c.x - size.x / 2, c.y - size.y / 2};
    SDL_Rect dst;
    const bool upright = PixelRect(min, size, unturned, dst);
    if (upright && (dst.w < 1 || dst.h < 1)) return;
    if ((!sprite || sprite->plain()) && upright) {
        Fill(dst, tint);
    } else if (!sprite || !upright || !(directPixels_ ? DrawPrescaled(sprite, turns, dst, tint) : DrawPainted(sprite, turns, dst, tint))) {
        DrawTexture(TextureFor(sprite, turns), min, size, unturned, tint);
    }
}

namespace {

// The part of the unit square whose image under the matrix lies inside the unit square too: the
// square cut by the four half-planes, at most eight corners.
struct Polygon {
    std::array<Vec2, 12> points;
    int count = 0;
};

// Keeps the side of the polygon where f(p) >= 0 (f linear).
template <class F>
Polygon Cut(const Polygon& in, F f) {
    Polygon out;
    for (int k = 0; k < in.count; ++k) {
        const Vec2 a = in.points[k], b = in.points[(k + 1) % in.count];
        const float fa = f(a), fb = f(b);
        if (fa >= 0) out.points[out.count++] = a;
        if ((fa >= 0) != (fb >= 0)) out.points[out.count++] = a + (b - a) * (fa / (fa - fb));
    }
    return out;
}

Polygon ShownPart(const Affine& m) {
    Polygon p;
    p.points = {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    p.count = 4;
    p = Cut(p, [&](Vec2 q) { return m.Apply(q).x; });
    p = Cut(p, [&](Vec2 q) { return 1 - m.Apply(q).x; });
    p = Cut(p, [&](Vec2 q) { return m.Apply(q).y; });
    p = Cut(p, [&](Vec2 q) { return 1 - m.Apply(q).y; });
    return p;
}

}  // namespace

void Renderer::DrawSpriteMapped(const Sprite* sprite, const DrawContext& context, Color tint, const Affine& textureMatrix) {
    tint = ColorSwap::Of(tint);
    tint.a = Clamp01(tint.a) * context.alpha;
    if (tint.a <= 0) return;
    SDL_Rect dst;
    if (sprite && PixelRect(context.rectMin, context.rectSize, context.world, dst) && BlendMapped(sprite, dst, tint, textureMatrix))
        return;
    SDL_Texture* texture = TextureFor(sprite);
    if (!texture || RecordedUnlayerable()) return;
    const Polygon shown = ShownPart(textureMatrix);
    if (shown.count < 3) return;
    const SDL_Color colour{Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a)};
    std::array<SDL_Vertex, 12> corners;
    for (int k = 0; k < shown.count; ++k) {
        const Vec2 uv = shown.points[k];
        const Vec2 local{context.rectMin.x + uv.x * context.rectSize.x, context.rectMin.y + uv.y * context.rectSize.y};
        const Vec2 pixel = CanvasToPixel(context.world.Apply(local));
        // Inside the picture by construction; rounding may leave a hair outside, which SDL refuses.
        const Vec2 t = textureMatrix.Apply(uv);
        corners[k] = {{pixel.x, pixel.y}, colour, {Clamp01(t.x), 1 - Clamp01(t.y)}};  // picture rows go down
    }
    std::array<int, 30> fan;  // the polygon as triangles about its first corner
    int indices = 0;
    for (int k = 1; k + 1 < shown.count; ++k) {
        fan[indices++] = 0;
        fan[indices++] = k;
        fan[indices++] = k + 1;
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);  // the corners carry the tint
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(renderer_, texture, corners.data(), shown.count, fan.data(), indices);
}

namespace {

// Narrows [from, to) to the steps x where 0 <= start + x step < 1.
void KeepInside(float start, float step, float& from, float& to) {
    if (step == 0) {
        if (start < 0 || start >= 1) to = from;
        return;
    }
    float a = -start / step, b = (1 - start) / step;
    if (a > b) std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
}

}  // namespace

// The picture tinted in the tint's colour and alpha, premultiplied, in the output's channel order:
// blended at full alpha, a multiply a channel less for every pixel. Remade when the tint changes
// (a fade), one a sprite.
const std::vector<uint32_t>& Renderer::TintedPicture(const Sprite* sprite, Color tint) {
    const uint32_t rgba = Rgb(tint) | uint32_t(Channel(tint.a)) << 24;
    TintedCopy& entry = tinted_[sprite->id()];
    entry.lastUsed = GameTime::frameCount();
    if (!entry.pixels.empty() && entry.rgba == rgba) return entry.pixels;
    entry.rgba = rgba;
    entry.pixels = TintedPixels(sprite->surface(), tint);
    return entry.pixels;
}

std::vector<uint32_t> Renderer::TintedPixels(SDL_Surface* source, Color tint) const {
    std::vector<uint32_t> pixels;
    SDL_Surface* copy = source ? SDL_DuplicateSurface(source) : nullptr;
    SDL_Surface* converted = nullptr;
    if (copy) {
        Tint(copy, Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a));
        converted = SDL_ConvertSurfaceFormat(copy, textureFormat_, 0);
        SDL_FreeSurface(copy);
    }
    if (!converted) return pixels;
    pixels.resize(static_cast<size_t>(converted->w) * converted->h);
    for (int y = 0; y < converted->h; ++y)
        for (int x = 0; x < converted->w; ++x) pixels[static_cast<size_t>(y) * converted->w + x] = SpanImage::Premultiply(*Row(converted, x, y));
    SDL_FreeSurface(converted);
    return pixels;
}

Renderer::OverPicture Renderer::TintedPictureOver(const Sprite* sprite, Color tint, uint32_t background) {
    const std::vector<uint32_t>& picture = TintedPicture(sprite, tint);
    TintedCopy& entry = tinted_[sprite->id()];
    const bool shape = sprite->paintedInCode();
    const bool made = entry.overRgba == entry.rgba && entry.overBackground == background &&
                      (shape ? entry.overColours.size() == 256 : !picture.empty() && entry.over.size() == picture.size());
    if (!made && shape) {
        SDL_Surface* source = sprite->surface();
        // Every alpha of the shape's white, tinted as its pixels are.
        SDL_Surface* ramp = source ? SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
        if (ramp) {
            for (int a = 0; a < 256; ++a) *Row(ramp, a, 0) = SDL_MapRGBA(ramp->format, 255, 255, 255, static_cast<uint8_t>(a));
            entry.overColours = TintedPixels(ramp, tint);
            SDL_FreeSurface(ramp);
            entry.alphas.resize(static_cast<size_t>(source->w) * source->h);
            for (int y = 0; y < source->h; ++y)
                for (int x = 0; x < source->w; ++x)
                    entry.alphas[static_cast<size_t>(y) * source->w + x] = static_cast<uint8_t>(*Row(source, x, y) >> source->format->Ashift);
        }
        entry.overColours.resize(256, 0);
        std::vector<uint32_t> over(256, background);
        SpanImage::Blend(entry.overColours.data(), over.data(), 256, 255);
        entry.overColours = std::move(over);
    } else if (!made) {
        entry.over.assign(picture.size(), background);
        SpanImage::Blend(picture.data(), entry.over.data(), static_cast<int>(picture.size()), 255);
    }
    entry.overRgba = entry.rgba;
    entry.overBackground = background;
    if (shape) return entry.alphas.empty() ? OverPicture{} : OverPicture{nullptr, entry.alphas.data(), entry.overColours.data()};
    return entry.over.empty() ? OverPicture{} : OverPicture{entry.over.data(), nullptr, nullptr};
}

// Each output pixel of the rectangle takes the picture's pixel under the matrix, tinted, and is
// blended over what is drawn there. The picture is sampled at half the output's resolution (one
// sample for each two by two pixels: a picture turned while it is drawn large is soft, and
// sampling is what costs), into a row that is then blended four pixels at a time, skipping what
// is clear. Along a row the picture's point moves by a fixed step, so the part of the row that
// shows the picture is found first and walked in fixed point. Nothing is allocated once the row
// has the output's width.
bool Renderer::BlendMapped(const Sprite* sprite, const SDL_Rect& dst, Color tint, const Affine& m) {
    SDL_Surface* source = sprite->surface();
    if (!source || !directPixels_ || dst.w < 1 || dst.h < 1) return false;
    const float matrix[] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    uint64_t how = Rgb(tint) | uint64_t(Channel(tint.a)) << 24;
    for (const float v : matrix) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        how = (how ^ bits) * 1099511628211ull;
    }
    if (Recorded(dst, sprite->id(), how)) return true;
    SDL_Surface* output = layerSurface_ ? layerSurface_ : PixelsToFill();
    if (!output) return false;
    SDL_Rect clip{0, 0, output->w, output->h}, shifted = dst;
    shifted.x -= layerSurface_ ? layerX_ : 0;
    shifted.y -= layerSurface_ ? layerY_ : 0;
    if (!SDL_IntersectRect(&shifted, &clip, &clip)) return true;
    // Drawn first in the frame (the start screen's rays), the picture is sampled from its copy
    // blended over the background once, and its rows are stored, not blended: the clear and the
    // blend of its rectangle are one write of each pixel.
    const bool overBackground = clearPending_ && !layerSurface_;
    const uint32_t background = BackgroundPixel(output);
    const OverPicture picture =
        overBackground ? TintedPictureOver(sprite, tint, background) : OverPicture{TintedPicture(sprite, tint).data()};
    if (!picture.pixels && !picture.alphas) return false;
    if (overBackground) ClearAround(clip);
    else if (!layerSurface_) ClearPending();
    if (row_.size() < static_cast<size_t>(clip.w) + 1) row_.resize(static_cast<size_t>(clip.w) + 1);
    const int sw = source->w, sh = source->h;
    const float du = 1.f / shifted.w, dv = -1.f / shifted.h;  // v grows upwards
    const Vec2 step{m.a * du, m.b * du};
    // Source pixels in 16.16 fixed point; the picture's rows go down.
    const auto fixedX = [&](float u) { return static_cast<int32_t>(u * sw * 65536.f); };
    const auto fixedY = [&](float v) { return static_cast<int32_t>((1 - v) * sh * 65536.f); };
    const int32_t stepX = 2 * fixedX(step.x), stepY = 2 * (fixedY(step.y) - fixedY(0));
    for (int y = clip.y; y < clip.y + clip.h; y += 2) {
        const Vec2 t = m.Apply({(clip.x + 1.f - shifted.x) * du, 1 + (y + 1.f - shifted.y) * dv});
        float from = 0, to = static_cast<float>(clip.w);
        KeepInside(t.x, step.x, from, to);
        KeepInside(1 - t.y, -step.y, from, to);
        const float width = static_cast<float>(clip.w);  // the bounds may be far beyond the row
        const int first = static_cast<int>(std::ceil(std::clamp(from, 0.f, width)));
        const int last = static_cast<int>(std::ceil(std::clamp(to, 0.f, width)));
        const Walk walk{picture, sw, sh, fixedX(t.x + first * step.x), fixedY(t.y + first * step.y), stepX, stepY};
        if (overBackground) {
            StoreRows(output, clip, y, first, last, background, walk);
            continue;
        }
        walk.Sample(first, last, row_.data());
        for (int line = y; line < std::min(y + 2, clip.y + clip.h); ++line) {
            uint32_t* out = Row(output, clip.x, line);
            // Blocks of eight clear pixels are left alone.
            for (int x = first; x < last;) {
                const auto clear = [&](int at) {
                    uint32_t any = 0;
                    for (int k = at; k < std::min(at + 8, last); ++k) any |= row_[k];
                    return any == 0;
                };
                if (clear(x)) {
                    x += 8;
                    continue;
                }
                int end = x + 8;
                while (end < last && !clear(end)) end += 8;
                end = std::min(end, last);
                SpanImage::Blend(row_.data() + x, out + x, end - x, 255);
                x = end;
            }
        }
    }
    return true;
}

// Each sample stands for two pixels of the row; no sample is taken outside the picture. Along a
// row the position moves in a straight line, so when its two ends are inside the picture every
// sample is.
void Renderer::Walk::Sample(int first, int last, uint32_t* row) const {
    const int pairs = std::max(0, last - first) / 2, samples = pairs + (std::max(0, last - first) % 2);
    if (samples == 0) return;
    const auto inside = [&](int32_t x, int32_t y) { return x >= 0 && (x >> 16) < width && y >= 0 && (y >> 16) < height; };
    const bool clamped = !inside(x, y) || !inside(x + (samples - 1) * stepX, y + (samples - 1) * stepY);
    const auto walk = [&](auto pixel) {
        const auto at = [&](int32_t px, int32_t py) {
            const int sx = clamped ? std::clamp(px >> 16, 0, width - 1) : px >> 16;
            const int sy = clamped ? std::clamp(py >> 16, 0, height - 1) : py >> 16;
            return pixel(static_cast<size_t>(sy) * width + sx);
        };
        int32_t px = x, py = y;
        uint32_t* out = row + first;
        for (int k = 0; k < pairs; ++k, px += stepX, py += stepY, out += 2) out[0] = out[1] = at(px, py);
        if (samples > pairs) out[0] = at(px, py);
    };
    if (picture.alphas) walk([&](size_t at) { return picture.colours[picture.alphas[at]]; });
    else walk([&](size_t at) { return picture.pixels[at]; });
}

// The samples, opaque, stored in the first of the two rows they stand for, the background beside
// them; the second row a copy of the first.
void Renderer::StoreRows(SDL_Surface* output, const SDL_Rect& clip, int y, int first, int last, uint32_t background,
                         const Walk& walk) {
    last = std::max(first, last);
    uint32_t* out = Row(output, clip.x, y);
    FillRows(output, {clip.x, y, first, 1}, background);
    walk.Sample(first, last, out);
    FillRows(output, {clip.x + last, y, clip.w - last, 1}, background);
    if (y + 1 < clip.y + clip.h) std::copy(out, out + clip.w, Row(output, clip.x, y + 1));
}

bool Renderer::Upright(const Affine& world) {
    return std::fabs(world.b) < 1e-4f && std::fabs(world.c) < 1e-4f && world.a > 0 && world.d > 0;
}

bool Renderer::PixelRect(Vec2 localMin, Vec2 localSize, const Affine& world, SDL_Rect& out) const {
    if (!Upright(world)) return false;
    const Vec2 a = CanvasToPixel(world.Apply(localMin));
    const Vec2 b = CanvasToPixel(world.Apply({localMin.x + localSize.x, localMin.y + localSize.y}));
    const int x = static_cast<int>(std::lround(std::min(a.x, b.x))), y = static_cast<int>(std::lround(std::min(a.y, b.y)));
    out = {x, y, static_cast<int>(std::lround(std::max(a.x, b.x))) - x, static_cast<int>(std::lround(std::max(a.y, b.y))) - y};
    return true;
}

SDL_Surface* Renderer::PixelsToFill() {
    SDL_Surface* output = directPixels_ ? OutputSurface() : nullptr;
    if (!output || output->format->BytesPerPixel != 4 || SDL_MUSTLOCK(output)) return nullptr;
    SDL_RenderFlush(renderer_);  // what SDL has been asked to draw lands first
    return output;
}

void Renderer::Fill(const SDL_Rect& rect, Color tint) {
    const uint8_t alpha = Channel(tint.a);
    if (SDL_Surface* output = PixelsToFill()) {
        SDL_Rect shown, clip;
        SDL_GetClipRect(output, &clip);
        if (!SDL_IntersectRect(&rect, &clip, &shown)) return;
        const auto premultiplied = [&](float c) { return static_cast<uint8_t>((Channel(c) * alpha + 127) / 255); };
        const uint32_t rgb = SDL_MapRGB(output->format, premultiplied(tint.r), premultiplied(tint.g), premultiplied(tint.b));
        const uint32_t colour = (rgb & 0x00ffffff) | uint32_t(alpha) << 24;  // the top byte is alpha or unused
        if (Recorded(shown, colour, 0)) return;
        if (layerSurface_) {
            output = layerSurface_;
            shown.x -= layerX_;
            shown.y -= layerY_;
        } else {
            if (clearPending_ && alpha == 255) ClearAround(shown);
            ClearPending();
        }
        if (alpha == 255) FillRows(output, shown, colour);
        else BlendRows(output, shown, colour);
        return;
    }
    if (RecordedUnlayerable()) return;
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Channel(tint.r), Channel(tint.g), Channel(tint.b), alpha);
    SDL_RenderFillRect(renderer_, &rect);
}

// Stretched before it is turned, so that only the picture at its size on screen is turned.
// A rounded rectangle drawn in code is painted at the size instead, so that its edges stay sharp.
// The untinted picture is kept until the end of the frame, since the same shape mostly comes in
// several tints at once (the board's cells, the start screen's flower).
std::unique_ptr<SpanImage> Renderer::PrescaledCopy(const Sprite* sprite, int quarterTurns, int w, int h, Color tint) {
    const ShapeKey key{sprite->id(), quarterTurns, w, h};
    if (!shape_.surface || !(shape_.key == key)) {
        ReleaseShape();
        shape_ = {key, Shaped(sprite, quarterTurns, w, h)};
    }
    SDL_Surface* tinted = shape_.surface ? SDL_DuplicateSurface(shape_.surface) : nullptr;
    if (!tinted) return nullptr;
    Tint(tinted, Channel(tint.r), Channel(tint.g), Channel(tint.b), 255);
    auto copy = SpanCopy(tinted);
    SDL_FreeSurface(tinted);
    return copy;
}

SDL_Surface* Renderer::Shaped(const Sprite* sprite, int quarterTurns, int w, int h) {
    const bool swap = quarterTurns % 2 != 0;
    const int sw = swap ? h : w, sh = swap ? w : h;
    SDL_Surface* scaled = sprite->PaintedAt(sw, sh);
    const bool painted = scaled != nullptr;
    if (!painted) scaled = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_RGBA32);
    if (!scaled) return nullptr;
    if (!painted && SDL_SoftStretchLinear(sprite->surface(), nullptr, scaled, nullptr) != 0) {
        SDL_FreeSurface(scaled);
        return nullptr;
    }
    if (quarterTurns == 0) return scaled;
    SDL_Surface* turned = TurnedCopy(scaled, quarterTurns);
    SDL_FreeSurface(scaled);
    return turned;
}

void Renderer::ReleaseShape() {
    if (shape_.surface) SDL_FreeSurface(shape_.surface);
    shape_.surface = nullptr;
}

bool Renderer::DrawPrescaled(const Sprite* sprite, int quarterTurns, const SDL_Rect& dst, Color tint) {
    if (dst.w > 4096 || dst.h > 4096) return false;
    TextTexture& entry = scaledTextures_[ScaledKey{sprite->id(), quarterTurns, dst.w, dst.h, Rgb(tint)}];
    if (!entry.spans) {
        entry.spans = PrescaledCopy(sprite, quarterTurns, dst.w, dst.h, tint);
        entry.w = dst.w;
        entry.h = dst.h;
    }
    entry.lastUsed = GameTime::frameCount();
    if (!entry.spans) return false;
    BlitToOutput(*entry.spans, dst.x, dst.y, Channel(tint.a));
    return true;
}

bool Renderer::DrawPainted(const Sprite* sprite, int quarterTurns, const SDL_Rect& dst, Color tint) {
    if (!sprite->paintedAtAnySize() || quarterTurns != 0 || dst.w > 4096 || dst.h > 4096) return false;
    TextTexture& entry = scaledTextures_[ScaledKey{sprite->id(), 0, dst.w, dst.h, 0xffffff}];  // white, modulated
    if (!entry.texture) {
        SDL_Surface* painted = sprite->PaintedAt(dst.w, dst.h);
        entry.texture = painted ? MakeTexture(painted) : nullptr;
        if (painted) SDL_FreeSurface(painted);
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        entry.w = dst.w;
        entry.h = dst.h;
    }
    entry.lastUsed = GameTime::frameCount();
    if (!entry.texture) return false;
    if (RecordedUnlayerable()) return true;
    SDL_SetTextureColorMod(entry.texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(entry.texture, Channel(tint.a));
    SDL_RenderCopy(renderer_, entry.texture, nullptr, &dst);
    return true;
}

// The software renderer copies an upright line from its span image alone; SDL's texture of it is
// made only where SDL draws it (turned, or into another output), so the first frame makes none.
const Renderer::TextTexture* Renderer::TextTextureFor(std::string_view line, int pixelSize, bool bold, uint32_t rgb, bool turned) {
    auto it = textCache_.find(TextKeyView{line, pixelSize, bold, rgb});
    if (it == textCache_.end()) it = textCache_.emplace(TextKey{std::string(line), pixelSize, bold, rgb}, TextTexture{}).first;
    TextTexture& entry = it->second;
    entry.lastUsed = GameTime::frameCount();
    const bool needsTexture = (turned || !directPixels_) && !entry.texture, needsSpans = directPixels_ && !entry.spans;
    if (!entry.tried || (needsTexture && entry.w > 0)) {
        entry.tried = true;
        TTF_Font* font = FontAt(pixelSize, bold);
        const SDL_Color colour{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
        SDL_Surface* s = font ? TTF_RenderUTF8_Blended(font, Printable(font, line).c_str(), colour) : nullptr;
        if (s) {
            if (needsTexture && (entry.texture = MakeTexture(s))) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
            }
            if (needsSpans) entry.spans = SpanCopy(s);
            entry.w = s->w;
            entry.h = s->h;
            SDL_FreeSurface(s);
        }
    }
    return &entry;
}

// A line is rendered at the size it has on screen, so that upright it is copied pixel for pixel;
// a turned one is stretched.
void Renderer::DrawLine(const TextTexture& t, Vec2 localMin, Vec2 localSize, const Affine& world, float alpha) {
    if (alpha <= 0) return;
    SDL_Rect dst;
    if (!PixelRect(localMin, localSize, world, dst)) {
        DrawTexture(t.texture, localMin, localSize, world, Color{1, 1, 1, alpha});
        return;
    }
    if (t.spans) {
        BlitToOutput(*t.spans, dst.x, dst.y, Channel(alpha));
        return;
    }
    if (RecordedUnlayerable()) return;
    dst.w = t.w;
    dst.h = t.h;
    SDL_SetTextureAlphaMod(t.texture, Channel(alpha));
    SDL_RenderCopy(renderer_, t.texture, nullptr, &dst);
}

// Drops the textures not drawn for two seconds of frames.
template <class Cache>
static void TrimUnused(Cache& cache, int64_t keepFrames) {
    const int64_t now = GameTime::frameCount();
    for (auto it = cache.begin(); it != cache.end();) {
        if (now - it->second.lastUsed > keepFrames) {
            it->second.Release();
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::TrimTextCache() {
    TrimUnused(textCache_, kKeepFrames);
    TrimUnused(scaledTextures_, kKeepFrames);
    TrimUnused(layers_, kKeepFrames);
    TrimUnused(tinted_, kKeepFrames);
    lastTrim_ = GameTime::frameCount();
}

void Renderer::DrawText(const Text& text, const DrawContext& context) {
    if (text.text().empty()) return;
    const float pixelsPerUnit = scale_ * std::hypot(context.world.a, context.world.b);
    if (pixelsPerUnit <= 0) return;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize() * pixelsPerUnit)));
    const TextShadow* shadow = text.shadow();
    const bool shadowed = shadow && shadow->isActiveAndEnabled();
    const float lineHeight = LineHeight(text.fontSize(), text.bold());
    const float alpha = Clamp01(text.color().a) * context.alpha;
    if (Channel(alpha) == 0) return;
    const uint32_t ink = Rgb(ColorSwap::Of(text.color()));
    const uint32_t shadowInk = shadowed ? Rgb(ColorSwap::Of(shadow->color)) : 0;
    const bool turned = !Upright(context.world);
    int lines = 0;
    ForEachLine(text.text(), [&](std::string_view) { ++lines; });
    float top = context.rectMin.y + context.rectSize.y / 2 + lines * lineHeight / 2;
    const float pictureSize = text.fontSize() * 0.8f;
    ForEachLine(text.text(), [&](std::string_view line) {
        top -= lineHeight;
        const bool picture = text.markPicture && !text.mark.empty() && line.ends_with(text.mark);
        if (picture) line.remove_suffix(text.mark.size());
        if (line.empty()) return;
        const TextTexture* t = TextTextureFor(line, pixelSize, text.bold(), ink, turned);
        if (!t || (!t->texture && !t->spans)) return;
        Vec2 size{t->w / pixelsPerUnit, t->h / pixelsPerUnit};
        const float width = size.x + (picture ? pictureSize : 0);
        float left = context.rectMin.x;
        if (text.alignment == TextAlign::Center) left += (context.rectSize.x - width) / 2;
        if (text.alignment == TextAlign::Right) left += context.rectSize.x - width;
        Vec2 min{left, top + (lineHeight - size.y) / 2};
        if (picture) {
            Color tint = text.markColor;
            tint.a *= Clamp01(text.color().a);
            DrawSprite(text.markPicture.get(),
                       DrawContext{context.world, context.alpha, {left + size.x, top + (lineHeight - pictureSize) / 2},
                                   {pictureSize, pictureSize}},
                       tint);
        }
        if (shadowed) {
            const float shadowAlpha = Clamp01(shadow->color.a) * alpha;
            const TextTexture* s =
                Channel(shadowAlpha) == 0 ? nullptr : TextTextureFor(line, pixelSize, text.bold(), shadowInk, turned);
            if (s && (s->texture || s->spans))
                DrawLine(*s, {min.x + shadow->distance.x, min.y + shadow->distance.y}, size, context.world,
                         shadowAlpha);
        }
        DrawLine(*t, min, size, context.world, alpha);
    });
}

bool Renderer::SavePng(const std::string& path) {
    DrawScene();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, outputW_, outputH_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    // The picture is opaque whatever the alpha left in the buffer.
    for (int y = 0; ok && y < shot->h; ++y) {
        auto* row = static_cast<uint8_t*>(shot->pixels) + y * shot->pitch;
        for (int x = 0; x < shot->w; ++x) row[x * 4 + 3] = 255;
    }
    ok = ok && PngFile::Save(shot, path);
    if (!ok) Log::Error("cannot save the screenshot " + path + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

Picture Renderer::ReadRgb(const SceneObject* alone, Vec2 area) {
    if (alone && area.x > 0 && area.y > 0) {
        SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
        scale_ = std::min(outputW_ / area.x, outputH_ / area.y);
        canvas_ = {outputW_ / scale_, outputH_ / scale_};
        Clear();
        DrawObject(*alone, Affine{}, 1, false);
        ClearPending();
    } else {
        DrawScene();
    }
    Picture picture(SDL_CreateRGBSurfaceWithFormat(0, outputW_, outputH_, 24, SDL_PIXELFORMAT_RGB24));
    if (!picture ||
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, picture->pixels, picture->pitch) != 0) {
        Log::Error(std::string("cannot read the drawn picture: ") + SDL_GetError());
        return nullptr;
    }
    return picture;
}

Vec2 Renderer::WindowToCanvas(Vec2 point) const {
    const float ratio = PixelsPerPoint();
    Vec2 px{point.x * ratio, point.y * ratio};
    return {px.x / scale_ - canvas_.x / 2, canvas_.y / 2 - px.y / scale_};
}

Vec2 Renderer::CanvasToWindow(Vec2 canvas) const {
    const float ratio = PixelsPerPoint();
    Vec2 px = CanvasToPixel(canvas);
    return {px.x / ratio, px.y / ratio};
}

float Renderer::MeasureWidth(std::string_view text, float size, bool bold) {
    TTF_Font* font = FontAt(kMeasureSize, bold);
    if (!font) return 0;
    float widest = 0;
    ForEachLine(text, [&](std::string_view line) {
        int w = 0, h = 0;
        const std::string owned = Printable(font, line);
        TTF_SizeUTF8(font, owned.c_str(), &w, &h);
        widest = std::max(widest, static_cast<float>(w));
    });
    return widest * size / kMeasureSize;
}

std::u32string Renderer::MissingGlyphs(std::string_view text, bool bold) {
    std::u32string missing;
    TTF_Font* font = FontAt(kMeasureSize, bold);
    if (!font) return missing;
    const std::string printable = Printable(font, text);
    for (size_t k = 0; k < printable.size();) {
        const auto lead = static_cast<unsigned char>(printable[k]);
        const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int b = 1; b < length && k + static_cast<size_t>(b) < printable.size(); ++b)
            code = (code << 6) | (static_cast<unsigned char>(printable[k + static_cast<size_t>(b)]) & 0x3F);
        k += static_cast<size_t>(length);
        if (code != '\n' && !TTF_GlyphIsProvided32(font, code)) missing += code;
    }
    return missing;
}

float Renderer::LineHeight(float size, bool bold) {
    TTF_Font* font = FontAt(kMeasureSize, bold);
    return font ? TTF_FontLineSkip(font) * size / kMeasureSize : size;
}

void Renderer::ShutdownFonts() {
    for (auto& [key, font] : FontCache())
        if (font) TTF_CloseFont(font);
    FontCache().clear();
    if (TTF_WasInit()) TTF_Quit();
}

}  // namespace tessellon::engine
