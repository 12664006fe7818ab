#include "engine/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/game_time.h"
#include "engine/graphic.h"
#include "engine/group_fader.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/text_shadow.h"

namespace tessellon::engine {
namespace {

const char* const kFontFiles[2][2] = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"},
};
constexpr int kMeasureSize = 100;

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

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!r->target_) {
        Log::Error(std::string("cannot create the offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    r->renderer_ = SDL_CreateSoftwareRenderer(r->target_);
    if (!r->renderer_) {
        Log::Error(std::string("No renderer on offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    r->UpdateViewport();
    return r;
}

std::unique_ptr<Renderer> Renderer::CreateWindow(const std::string& title, int width, int height) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!r->window_) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, 0);
    if (!r->renderer_) {
        Log::Error(std::string("No renderer on window: ") + SDL_GetError());
        return nullptr;
    }
    r->UpdateViewport();
    return r;
}

Renderer::~Renderer() {
    for (auto& [id, texture] : spriteTextures_) SDL_DestroyTexture(texture);
    for (auto& [key, entry] : textCache_) SDL_DestroyTexture(entry.texture);
    if (white_) SDL_DestroyTexture(white_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
    if (window_) SDL_DestroyWindow(window_);
}

void Renderer::UpdateViewport() {
    SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
    scale_ = std::min(outputW_ / canvasWidth, outputH_ / canvasHeight);
    offset_ = {(outputW_ - canvasWidth * scale_) / 2, (outputH_ - canvasHeight * scale_) / 2};
}

void Renderer::DrawFrame() {
    DrawScene();
    SDL_RenderPresent(renderer_);
    if (textCache_.size() > 256) TrimTextCache();
}

void Renderer::DrawScene() {
    UpdateViewport();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_FRect canvas{offset_.x, offset_.y, canvasWidth * scale_, canvasHeight * scale_};
    SDL_SetRenderDrawColor(renderer_, Channel(background.r), Channel(background.g), Channel(background.b), 255);
    SDL_RenderFillRectF(renderer_, &canvas);
    for (size_t k = 0; k < Scene::roots().size(); ++k) DrawObject(*Scene::roots()[k], Affine{}, 1);
}

void Renderer::DrawObject(const SceneObject& object, const Affine& parent, float alpha) {
    if (!object.activeSelf()) return;
    Affine world = parent * object.LocalMatrix();
    for (auto& c : object.components())
        if (auto* g = dynamic_cast<const GroupFader*>(c.get()); g && g->enabled()) alpha *= Clamp01(g->alpha);
    if (alpha <= 0) return;
    Vec2 size = object.rectSize();
    DrawContext context{world, alpha, {-object.pivot().x * size.x, -object.pivot().y * size.y}, size};
    for (auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) g->Draw(*this, context);
    for (auto& child : object.children()) DrawObject(*child, world, alpha);
}

SDL_Texture* Renderer::TextureFor(const Sprite* sprite) {
    if (!sprite) {
        if (!white_) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_FillRect(s, nullptr, 0xffffffff);
            white_ = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
        }
        return white_;
    }
    auto it = spriteTextures_.find(sprite->id());
    if (it != spriteTextures_.end()) return it->second;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, sprite->surface());
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    spriteTextures_[sprite->id()] = texture;
    return texture;
}

void Renderer::DrawTexture(SDL_Texture* texture, Vec2 localMin, Vec2 localSize, const Affine& world, Color tint) {
    if (!texture || tint.a <= 0) return;
    Vec2 centre = world.Apply({localMin.x + localSize.x / 2, localMin.y + localSize.y / 2});
    float sx = std::hypot(world.a, world.b), sy = std::hypot(world.c, world.d);
    bool mirrored = world.a * world.d - world.b * world.c < 0;
    float w = std::fabs(localSize.x) * sx * scale_, h = std::fabs(localSize.y) * sy * scale_;
    if (w < 0.5f || h < 0.5f) return;
    Vec2 p = CanvasToPixel(centre);
    SDL_FRect dst{p.x - w / 2, p.y - h / 2, w, h};
    SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(texture, Channel(tint.a));
    double angle = -world.RotationDegrees();
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void Renderer::DrawSprite(const Sprite* sprite, const DrawContext& context, Color tint) {
    tint.a = Clamp01(tint.a) * context.alpha;
    DrawTexture(TextureFor(sprite), context.rectMin, context.rectSize, context.world, tint);
}

const Renderer::TextTexture* Renderer::TextTextureFor(std::string_view line, int pixelSize, bool bold) {
    auto it = textCache_.find(TextKeyView{line, pixelSize, bold});
    if (it == textCache_.end()) {
        TextTexture entry;
        if (TTF_Font* font = FontAt(pixelSize, bold)) {
            std::string owned(line);
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, owned.c_str(), SDL_Color{255, 255, 255, 255})) {
                entry.texture = SDL_CreateTextureFromSurface(renderer_, s);
                entry.w = s->w;
                entry.h = s->h;
                SDL_FreeSurface(s);
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
            }
        }
        it = textCache_.emplace(TextKey{std::string(line), pixelSize, bold}, entry).first;
    }
    it->second.lastUsed = GameTime::frameCount();
    return &it->second;
}

void Renderer::TrimTextCache() {
    const int64_t now = GameTime::frameCount();
    for (auto it = textCache_.begin(); it != textCache_.end();) {
        if (now - it->second.lastUsed > 120) {
            SDL_DestroyTexture(it->second.texture);
            it = textCache_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::DrawText(const Text& text, const DrawContext& context) {
    if (text.text().empty()) return;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize() * scale_)));
    const TextShadow* shadow = text.gameObject().GetComponent<TextShadow>();
    const float lineHeight = LineHeight(text.fontSize(), text.bold());
    int lines = 0;
    ForEachLine(text.text(), [&](std::string_view) { ++lines; });
    float top = context.rectMin.y + context.rectSize.y / 2 + lines * lineHeight / 2;
    ForEachLine(text.text(), [&](std::string_view line) {
        top -= lineHeight;
        if (line.empty()) return;
        const TextTexture* t = TextTextureFor(line, pixelSize, text.bold());
        if (!t || !t->texture) return;
        Vec2 size{t->w / scale_, t->h / scale_};
        float left = context.rectMin.x;
        if (text.alignment == TextAlign::Center) left += (context.rectSize.x - size.x) / 2;
        if (text.alignment == TextAlign::Right) left += context.rectSize.x - size.x;
        Vec2 min{left, top + (lineHeight - size.y) / 2};
        if (shadow && shadow->isActiveAndEnabled()) {
            Color s = shadow->color;
            s.a = Clamp01(s.a) * Clamp01(text.color().a) * context.alpha;
            DrawTexture(t->texture, {min.x + shadow->distance.x, min.y + shadow->distance.y}, size, context.world, s);
        }
        Color c = text.color();
        c.a = Clamp01(c.a) * context.alpha;
        DrawTexture(t->texture, min, size, context.world, c);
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
    ok = ok && IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Error("cannot save the screenshot " + path + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

Vec2 Renderer::WindowToCanvas(Vec2 point) const {
    float ratio = 1;
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (ww > 0) ratio = static_cast<float>(outputW_) / ww;
    }
    Vec2 px{point.x * ratio, point.y * ratio};
    return {(px.x - offset_.x) / scale_ - canvasWidth / 2, canvasHeight / 2 - (px.y - offset_.y) / scale_};
}

Vec2 Renderer::CanvasToWindow(Vec2 canvas) const {
    float ratio = 1;
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (ww > 0) ratio = static_cast<float>(outputW_) / ww;
    }
    Vec2 px = CanvasToPixel(canvas);
    return {px.x / ratio, px.y / ratio};
}

float Renderer::MeasureWidth(std::string_view text, float size, bool bold) {
    TTF_Font* font = FontAt(kMeasureSize, bold);
    if (!font) return 0;
    float widest = 0;
    ForEachLine(text, [&](std::string_view line) {
        int w = 0, h = 0;
        std::string owned(line);
        TTF_SizeUTF8(font, owned.c_str(), &w, &h);
        widest = std::max(widest, static_cast<float>(w));
    });
    return widest * size / kMeasureSize;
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
