#include "engine/span_image.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cwchar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessellon::engine {
namespace {

uint32_t Alpha(uint32_t pixel) { return pixel >> 24; }

// Each of the four channels times m / 255, rounded; two channels at a time in the halves of a word.
uint32_t Scaled(uint32_t pixel, uint32_t m) {
    uint32_t even = (pixel & 0x00ff00ff) * m + 0x00800080;
    even = ((even + ((even >> 8) & 0x00ff00ff)) >> 8) & 0x00ff00ff;
    uint32_t odd = ((pixel >> 8) & 0x00ff00ff) * m + 0x00800080;
    odd = (odd + ((odd >> 8) & 0x00ff00ff)) & 0xff00ff00;
    return even | odd;
}

// The colour times its alpha; the alpha stays.
uint32_t Premultiplied(uint32_t pixel) { return (Scaled(pixel, Alpha(pixel)) & 0x00ffffff) | (pixel & 0xff000000); }

// A premultiplied pixel over what is there.
uint32_t Over(uint32_t s, uint32_t d) { return s + Scaled(d, 255 - Alpha(s)); }

#if defined(__SSE2__)
// x / 255, rounded, in each 16-bit lane (x at most 255 * 255).
__m128i Div255(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels in 16-bit lanes: the source, times m / 255 unless m is 255, over the destination.
__m128i OverWide(__m128i s, __m128i d, uint32_t m) {
    if (m != 255) s = Div255(_mm_mullo_epi16(s, _mm_set1_epi16(static_cast<int16_t>(m))));
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);  // each pixel's alpha in its 4 lanes
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(s, Div255(_mm_mullo_epi16(d, rest)));
}
#endif

// The premultiplied pixels, times m / 255, over the row.
void BlendRow(const uint32_t* source, uint32_t* out, int count, uint32_t m) {
    int k = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; k + 4 <= count; k += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + k));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + k));
        const __m128i low = OverWide(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), m);
        const __m128i high = OverWide(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), m);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(low, high));
    }
#endif
    for (; k < count; ++k) out[k] = Over(m == 255 ? source[k] : Scaled(source[k], m), out[k]);
}

// Runs of opaque pixels at least this long are copied; shorter ones are blended with what is
// around them.
constexpr int kCopiedRun = 8;
// Stretches of one opaque colour at least this long are filled with it, not copied: a layer of a
// screen is mostly such stretches (its background, panels, cells), and a fill only writes.
constexpr int kFilledRun = 16;
static_assert(sizeof(wchar_t) == 4, "a row of pixels is filled as a row of wide characters");
// Clear gaps shorter than this inside a blended run are blended too (they leave the output as it
// was), so that a shape's rims on both sides of a short gap make one run.
constexpr int kSkippedGap = 8;
// A blended run is widened over clear pixels to this length where it can: one step of the blend.
constexpr int kBlendWidth = 4;

enum class Kind { Clear, Opaque, Translucent };

// The runs of one row of premultiplied pixels, as (x, length, opaque), in order.
template <class Emit>
void RowRuns(const uint32_t* pixels, int width, Emit emit) {
    const auto kind = [&](int at) {
        return pixels[at] == 0 ? Kind::Clear : Alpha(pixels[at]) == 255 ? Kind::Opaque : Kind::Translucent;
    };
    int blendFrom = -1, blendTo = -1, lastEnd = 0;
    const auto flush = [&] {
        if (blendFrom < 0) return;
        while (blendTo - blendFrom < kBlendWidth && blendTo < width && kind(blendTo) == Kind::Clear) ++blendTo;
        while (blendTo - blendFrom < kBlendWidth && blendFrom > lastEnd && kind(blendFrom - 1) == Kind::Clear) --blendFrom;
        emit(blendFrom, blendTo - blendFrom, false);
        lastEnd = blendTo;
        blendFrom = -1;
    };
    for (int x = 0; x < width;) {
        const Kind k = kind(x);
        int end = x + 1;
        // Each kind's own test: most of a layer is long runs of clear or of opaque pixels.
        if (k == Kind::Clear) {
            while (end < width && pixels[end] == 0) ++end;
        } else if (k == Kind::Opaque) {
            while (end < width && Alpha(pixels[end]) == 255) ++end;
        } else {
            while (end < width && pixels[end] != 0 && Alpha(pixels[end]) != 255) ++end;
        }
        if (k == Kind::Clear) {
            if (end - x >= kSkippedGap) flush();
        } else if (k == Kind::Opaque && end - x >= kCopiedRun) {
            flush();
            emit(x, end - x, true);
            lastEnd = end;
        } else {
            if (blendFrom < 0) blendFrom = x;
            blendTo = end;
        }
        x = end;
    }
    flush();
}

}  // namespace

void SpanImage::BlendColour(uint32_t* row, int count, uint32_t premultiplied) {
    int k = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), colour = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(premultiplied)), zero);
    for (; k + 4 <= count; k += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + k));
        const __m128i low = OverWide(colour, _mm_unpacklo_epi8(d, zero), 255);
        const __m128i high = OverWide(colour, _mm_unpackhi_epi8(d, zero), 255);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + k), _mm_packus_epi16(low, high));
    }
#endif
    for (; k < count; ++k) row[k] = Over(premultiplied, row[k]);
}

SpanImage::SpanImage() {
    static std::atomic<uint64_t> made{0};
    serial_ = ++made;
}

uint32_t SpanImage::Premultiply(uint32_t pixel) { return Premultiplied(pixel); }

void SpanImage::Blend(const uint32_t* source, uint32_t* row, int count, uint8_t alpha) {
    BlendRow(source, row, count, alpha);
}

std::unique_ptr<SpanImage> SpanImage::From(SDL_Surface* surface, uint32_t format) {
    if (!surface || surface->w > 0xffff) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
    if (!converted) return nullptr;
    auto image = Build(converted, true);
    SDL_FreeSurface(converted);
    return image;
}

std::unique_ptr<SpanImage> SpanImage::FromPremultiplied(SDL_Surface* surface) {
    if (!surface || surface->w > 0xffff || surface->format->BytesPerPixel != 4) return nullptr;
    return Build(surface, false);
}

std::unique_ptr<SpanImage> SpanImage::Build(SDL_Surface* converted, bool premultiply) {
    std::unique_ptr<SpanImage> image(new SpanImage());
    const int w = converted->w, h = converted->h;
    image->width_ = w;
    image->height_ = h;
    image->rowStart_.assign(h + 1, 0);
    std::vector<uint32_t> premultiplied(premultiply ? static_cast<size_t>(w) : 0);
    const auto row = [&](int y) {
        const auto* pixels = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(converted->pixels) + y * converted->pitch);
        if (!premultiply) return pixels;
        for (int x = 0; x < w; ++x) premultiplied[x] = Premultiplied(pixels[x]);
        return static_cast<const uint32_t*>(premultiplied.data());
    };
    // Counted first, so that each list is allocated once at its size.
    size_t runs = 0, pixels = 0;
    for (int y = 0; y < h; ++y)
        RowRuns(row(y), w, [&](int, int length, bool) {
            ++runs;
            pixels += length;
        });
    image->runs_.reserve(runs);
    image->pixels_.reserve(pixels);
    bool opaque = h > 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* p = row(y);
        int covered = 0;
        RowRuns(p, w, [&](int x, int length, bool copied) {
            opaque = opaque && copied;
            covered += length;
            if (copied) image->AddOpaque(p, x, length);
            else image->AddRun(p, x, length, false, false);
        });
        opaque = opaque && covered == w;
        image->rowStart_[y + 1] = static_cast<uint32_t>(image->runs_.size());
    }
    image->opaque_ = opaque;
    return image;
}

void SpanImage::AddRun(const uint32_t* row, int x, int length, bool opaque, bool filled) {
    runs_.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(length), opaque, filled, static_cast<uint32_t>(pixels_.size())});
    pixels_.insert(pixels_.end(), row + x, row + x + (filled ? 1 : length));
}

// An opaque run as its stretches of one colour long enough to be filled, and copied runs between them.
void SpanImage::AddOpaque(const uint32_t* row, int x, int length) {
    const int end = x + length;
    int copiedFrom = x;
    for (int at = x; at < end;) {
        int same = at + 1;
        while (same < end && row[same] == row[at]) ++same;
        if (same - at >= kFilledRun) {
            if (at > copiedFrom) AddRun(row, copiedFrom, at - copiedFrom, true, false);
            AddRun(row, at, same - at, true, true);
            copiedFrom = same;
        }
        at = same;
    }
    if (end > copiedFrom) AddRun(row, copiedFrom, end - copiedFrom, true, false);
}

uint32_t SpanImage::PixelOf(const Run& run, int offset) const { return pixels_[run.first + (run.filled ? 0 : offset)]; }

bool SpanImage::Meets(int x, int y, int left, int top, int right, int bottom) const {
    for (int row = std::max(0, top - y); row < std::min(height_, bottom - y); ++row)
        for (uint32_t k = rowStart_[row]; k < rowStart_[row + 1]; ++k) {
            const Run& run = runs_[k];
            for (int at = std::max(x + run.x, left); at < std::min(x + run.x + run.length, right); ++at)
                if (PixelOf(run, at - x - run.x) != 0) return true;
        }
    return false;
}

bool SpanImage::Meets(int x, int y, const SpanImage& other, int ox, int oy) const {
    const int top = std::max(y, oy), bottom = std::min(y + height_, oy + other.height_);
    for (int row = top; row < bottom; ++row) {
        // Both rows' runs go left to right: walked together.
        uint32_t a = rowStart_[row - y], b = other.rowStart_[row - oy];
        const uint32_t aEnd = rowStart_[row - y + 1], bEnd = other.rowStart_[row - oy + 1];
        while (a < aEnd && b < bEnd) {
            const Run &p = runs_[a], &q = other.runs_[b];
            const int pFrom = x + p.x, pTo = pFrom + p.length, qFrom = ox + q.x, qTo = qFrom + q.length;
            for (int at = std::max(pFrom, qFrom); at < std::min(pTo, qTo); ++at)
                if (PixelOf(p, at - pFrom) != 0 && other.PixelOf(q, at - qFrom) != 0) return true;
            if (pTo <= qTo) ++a;
            else ++b;
        }
    }
    return false;
}

void SpanImage::BlitTo(SDL_Surface* output, int x, int y, uint8_t alpha) const {
    if (!output || output->format->BytesPerPixel != 4 || alpha == 0) return;
    SDL_Rect clip;
    SDL_GetClipRect(output, &clip);
    const int top = std::max(0, clip.y - y), bottom = std::min(height_, clip.y + clip.h - y);
    const int left = clip.x - x, right = clip.x + clip.w - x;  // the visible columns of the picture
    if (top >= bottom || left >= width_ || right <= 0) return;
    if (SDL_MUSTLOCK(output) && SDL_LockSurface(output) != 0) return;
    for (int row = top; row < bottom; ++row) {
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(output->pixels) + (y + row) * output->pitch) + x;
        for (uint32_t k = rowStart_[row]; k < rowStart_[row + 1]; ++k) {
            const Run& run = runs_[k];
            const int from = std::max<int>(run.x, left), to = std::min<int>(run.x + run.length, right);
            if (from >= to) continue;
            uint32_t* at = out + from;
            const int count = to - from;
            if (run.filled) {
                if (alpha == 255) std::wmemset(reinterpret_cast<wchar_t*>(at), static_cast<wchar_t>(pixels_[run.first]), count);
                else BlendColour(at, count, Scaled(pixels_[run.first], alpha));
                continue;
            }
            const uint32_t* source = pixels_.data() + run.first + (from - run.x);
            if (run.opaque && alpha == 255) {
                std::memcpy(at, source, static_cast<size_t>(count) * 4);
            } else {
                BlendRow(source, at, count, alpha);
            }
        }
    }
    if (SDL_MUSTLOCK(output)) SDL_UnlockSurface(output);
}

}  // namespace tessellon::engine
