#pragma once
// A picture kept for the software renderer's blits into a 32-bit output: each row as runs of
// opaque and of translucent pixels, the clear ones left out. Colours are stored multiplied by their
// alpha, so that a blend is one multiply a channel, four pixels at a time where the processor can,
// and the whole picture can be drawn at any alpha without a copy of its own (a fade draws the same
// picture every frame). All four channels are treated alike: the picture only has to share the
// output's channel order, whose fourth channel gets the same "over".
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

    int width() const { return width_; }
    int height() const { return height_; }
    // Draws the picture with its top left corner at (x, y), inside the output's clip rectangle, its
    // alpha times alpha / 255.
    void BlitTo(SDL_Surface* output, int x, int y, uint8_t alpha = 255) const;
    // One colour in the same layout (multiplied by its alpha, alpha in the top byte) over a row.
    static void BlendColour(uint32_t* row, int count, uint32_t premultiplied);

private:
    SpanImage() = default;
    struct Run {
        uint16_t x, length;
        bool opaque;
        uint32_t first;  // index of its first pixel in pixels_
    };
    int width_ = 0, height_ = 0;
    std::vector<Run> runs_;
    std::vector<uint32_t> rowStart_;  // the first run of each row, and the end of the last
    std::vector<uint32_t> pixels_;
};

}  // namespace tessellon::engine
