#include "engine/span_image.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using tessellon::engine::SpanImage;

constexpr uint32_t kFormat = SDL_PIXELFORMAT_ARGB8888;

uint32_t* Pixel(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch) + x;
}

// A picture of 9 x 3 pixels with every kind of run after every other: clear, opaque and
// translucent ones, some longer than the four pixels blended at a time.
SDL_Surface* Fixture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 9, 3, 32, kFormat);
    const std::array<uint32_t, 3> alphas{0, 128, 255};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 9; ++x) {
            const uint32_t a = y == 1 ? 96 : alphas[(x / 2 + y) % 3];  // the middle row all translucent
            *Pixel(s, x, y) = a << 24 | (40u + 20 * x) << 16 | (200u - 15 * y) << 8 | (17u * x);
        }
    return s;
}

// "over" in real numbers: the picture's colour, its alpha times the blit's, over an opaque output.
uint32_t Expected(uint32_t source, uint32_t under, int blitAlpha) {
    const double a = (source >> 24) / 255.0 * blitAlpha / 255.0;
    uint32_t out = 0xff000000;
    for (int shift : {0, 8, 16}) {
        const double s = (source >> shift) & 0xff, d = (under >> shift) & 0xff;
        out |= static_cast<uint32_t>(std::lround(s * a + d * (1 - a))) << shift;
    }
    return out;
}

bool Near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 1) return false;
    return true;
}

// A picture of 40 x 2 pixels whose rows hold stretches of one opaque colour long enough to be
// filled, between copied and translucent pixels.
SDL_Surface* FilledFixture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 2, 32, kFormat);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool stretch = x >= 5 + y * 3 && x < 27 + y * 3;
            *Pixel(s, x, y) = stretch ? 0xff3060c0u : (x % 3 ? 0xffu : 0x80u) << 24 | (40u + 5 * x) << 16 | 0x2080;
        }
    return s;
}

// The picture blitted inside, over each edge of the output and of its clip rectangle, and fully
// outside, at full and partial alpha: each pixel "over" what was there, the others unchanged.
void ExpectBlitsLikeOver(SDL_Surface* picture) {
    auto image = SpanImage::From(picture, kFormat);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), picture->w);
    EXPECT_EQ(image->height(), picture->h);
    struct Case {
        int x, y, alpha;
    };
    const int w = picture->w, h = picture->h;
    const Case cases[] = {{3, 2, 255}, {3, 2, 100}, {-4, 1, 255}, {8, -1, 255}, {-2, 5, 180}, {10, 6, 255}, {-w - 1, 2, 255}, {60, 2, 255}};
    SDL_Surface* output = SDL_CreateRGBSurfaceWithFormat(0, w + 12, h + 6, 32, SDL_PIXELFORMAT_XRGB8888);
    const SDL_Rect clip{0, 0, w + 10, h + 5};
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.x) + "," + std::to_string(c.y) + " alpha " + std::to_string(c.alpha));
        for (int y = 0; y < output->h; ++y)
            for (int x = 0; x < output->w; ++x) *Pixel(output, x, y) = 0xff000000u | (11u * x) << 16 | (23u * y) << 8 | 0x30;
        SDL_Surface* before = SDL_DuplicateSurface(output);
        SDL_SetClipRect(output, &clip);
        image->BlitTo(output, c.x, c.y, static_cast<uint8_t>(c.alpha));
        for (int y = 0; y < output->h; ++y)
            for (int x = 0; x < output->w; ++x) {
                const bool covered = x >= c.x && x < c.x + w && y >= c.y && y < c.y + h && x < clip.w && y < clip.h;
                const uint32_t under = *Pixel(before, x, y);
                const uint32_t expected = covered ? Expected(*Pixel(picture, x - c.x, y - c.y), under, c.alpha) : under;
                EXPECT_TRUE(Near(*Pixel(output, x, y), expected))
                    << x << "," << y << ": " << std::hex << *Pixel(output, x, y) << " expected " << expected;
            }
        SDL_FreeSurface(before);
    }
    SDL_FreeSurface(output);
}

TEST(SpanImage, BlitsLikeOverAtAnyAlphaAndClipsAtEveryEdge) {
    for (SDL_Surface* picture : {Fixture(), FilledFixture()}) {
        SCOPED_TRACE(std::to_string(picture->w) + " x " + std::to_string(picture->h));
        ExpectBlitsLikeOver(picture);
        SDL_FreeSurface(picture);
    }
}

// Two pictures meet where pixels of both that are not clear fall on one another, not where only
// their rectangles or clear pixels do; a rectangle meets a picture where it covers such a pixel.
TEST(SpanImage, MeetsWhereNeitherPixelIsClear) {
    SDL_Surface* ring = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, kFormat);  // a frame 3 pixels wide
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) *Pixel(ring, x, y) = (x < 3 || x >= 27 || y < 3 || y >= 27) ? 0xff204080u : 0;
    SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, kFormat);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) *Pixel(dot, x, y) = 0x80402010u;
    auto frame = SpanImage::From(ring, kFormat), spot = SpanImage::From(dot, kFormat);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(spot, nullptr);
    struct Case {
        int x, y;
        bool meets;
    };
    for (const Case& c : {Case{13, 13, false}, Case{1, 13, true}, Case{25, 25, true}, Case{26, 10, true}, Case{5, 5, false},
                          Case{30, 13, false}, Case{-4, -4, false}, Case{-3, -3, true}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(frame->Meets(0, 0, *spot, c.x, c.y), c.meets);
        EXPECT_EQ(spot->Meets(c.x, c.y, *frame, 0, 0), c.meets);
        EXPECT_EQ(frame->Meets(0, 0, c.x, c.y, c.x + 4, c.y + 4), c.meets);
    }
    SDL_FreeSurface(ring);
    SDL_FreeSurface(dot);
}

}  // namespace
