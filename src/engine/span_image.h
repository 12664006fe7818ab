#pragma once
// A picture kept for the software renderer's blits into a 32-bit output: each row as runs of
// opaque and of translucent pixels, the clear ones left out. Colours are stored multiplied by their
// alpha, so that a blend is one multiply a channel, four pixels at a time where the processor can,
// and the whole picture can be drawn at any alpha without a copy of its own (a fade draws the same
// picture every frame). All four channels are treated alike: the picture only has to share the
// output's channel order, whose fourth channel gets the same "over".
// Long opaque runs are copied, their stretches of one colour filled; everything between them (a
// shape's soft rim, short opaque stretches, short clear gaps) is one translucent run, blended four
// pixels at a time: a clear pixel blended leaves the output as it was and an opaque one replaces
// it, so the picture drawn is the same.
#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Surface;

namespace tessellon::engine {

class SpanImage {
public:
    // The surface's pixels in the given 32-bit format with alpha in its top byte (the output's
    // channel order); nullptr when it cannot be converted.
    static std::unique_ptr<SpanImage> From(SDL_Surface* surface, uint32_t format);
    // A surface in that format whose colours are already multiplied by their alpha (a layer drawn
    // by the renderer).
    static std::unique_ptr<SpanImage> FromPremultiplied(SDL_Surface* surface);

    // Never the same for two pictures made in the process: what a picture drawn is, for a record
    // of a frame's drawing.
    uint64_t serial() const { return serial_; }
    // Every pixel opaque: a blit at full alpha hides whatever was under its rectangle.
    bool opaque() const { return opaque_; }

    int width() const { return width_; }
    int height() const { return height_; }
    // Draws the picture with its top left corner at (x, y), inside the output's clip rectangle, its
    // alpha times alpha / 255.
    void BlitTo(SDL_Surface* output, int x, int y, uint8_t alpha = 255) const;
    // Whether any of its pixels that are not clear, drawn with its top left corner at (x, y), falls
    // on the rectangle [left, right) x [top, bottom), or on one of the other's drawn at (ox, oy):
    // whether the order in which the two are drawn can matter.
    bool Meets(int x, int y, int left, int top, int right, int bottom) const;
    bool Meets(int x, int y, const SpanImage& other, int ox, int oy) const;
    // One colour in the same layout (multiplied by its alpha, alpha in the top byte) over a row.
    static void BlendColour(uint32_t* row, int count, uint32_t premultiplied);
    // A pixel of the layout (alpha in the top byte) with its colour multiplied by its alpha.
    static uint32_t Premultiply(uint32_t pixel);
    // Premultiplied pixels in the same layout, their alpha times alpha / 255, over a row.
    static void Blend(const uint32_t* source, uint32_t* row, int count, uint8_t alpha);

private:
    SpanImage();
    static std::unique_ptr<SpanImage> Build(SDL_Surface* converted, bool premultiply);
    struct Run {
        uint16_t x, length;
        bool opaque;
        bool filled;     // every pixel the one colour kept for it
        uint32_t first;  // index of its first pixel in pixels_
    };
    void AddRun(const uint32_t* row, int x, int length, bool opaque, bool filled);
    void AddOpaque(const uint32_t* row, int x, int length);
    uint32_t PixelOf(const Run& run, int offset) const;
    uint64_t serial_ = 0;
    bool opaque_ = false;
    int width_ = 0, height_ = 0;
    std::vector<Run> runs_;
    std::vector<uint32_t> rowStart_;  // the first run of each row, and the end of the last
    std::vector<uint32_t> pixels_;
};

}  // namespace tessellon::engine
